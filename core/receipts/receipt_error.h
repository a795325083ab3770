#pragma once

#include <QString>

#include <stdexcept>

// The one failure of the receipt road: a fiscal document that cannot be read, a value that
// cannot be formatted, a text the printer cannot print, or a spooler step that failed. Its
// message is the text the operator may be shown after "Erro ao imprimir Cupom Fiscal: ".
class ReceiptError final : public std::runtime_error {
public:
    explicit ReceiptError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
