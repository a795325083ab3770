/*
 * Decodes with a converter state, so an invalid or unfinished sequence is counted rather than
 * quietly replaced, and it yields nullopt.
 */
#include "core/text/utf8_text.h"

#include <QTextCodec>

std::optional<QString> strictUtf8(const QByteArray& bytes) {
    QTextCodec::ConverterState state;
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return std::nullopt;
    return text;
}
