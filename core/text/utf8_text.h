#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// `bytes` read as UTF-8; nullopt when they hold a sequence that is not UTF-8, which a lenient
// reading would turn into replacement characters and pass on as text.
std::optional<QString> strictUtf8(const QByteArray& bytes);
