#pragma once

#include <QString>

#include <stdexcept>

// A fiscal issue or cancellation that cannot go on: the SAT library missing or broken, a sale
// without what its document needs. The message is shown to the operator as it stands.
class FiscalError final : public std::runtime_error {
public:
    explicit FiscalError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};
