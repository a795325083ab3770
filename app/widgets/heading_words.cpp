#include "app/widgets/heading_words.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace widgets {
namespace {

// The words, each with the slash that ends it; the blanks and line breaks between them are
// what is left of the text.
const QRegularExpression& wordPattern() {
    static const QRegularExpression pattern(QStringLiteral("[^\\s/]*/|[^\\s/]+"));
    return pattern;
}

// Letters a break leaves for the next line at least, so that no letter or two stand alone.
constexpr int kLeastTail = 3;

// `word` cut into pieces that each fit `room` with their hyphen; a piece keeps one letter at
// least, however narrow the room.
QString broken(const QString& word, const QFontMetrics& metrics, int room) {
    QStringList pieces;
    QString rest = word;
    while (rest.size() > 1 && metrics.horizontalAdvance(rest) > room) {
        int take = rest.size() > kLeastTail ? rest.size() - kLeastTail : rest.size() - 1;
        while (take > 1 && metrics.horizontalAdvance(rest.left(take) + QLatin1Char('-')) > room)
            --take;
        pieces << rest.left(take) + QLatin1Char('-');
        rest = rest.mid(take);
    }
    pieces << rest;
    return pieces.join(QLatin1Char('\n'));
}

} // namespace

int widestHeadingWord(const QString& heading, const QFontMetrics& metrics) {
    int widest = 0;
    for (auto words = wordPattern().globalMatch(heading); words.hasNext();)
        widest = std::max(widest, metrics.horizontalAdvance(words.next().captured()));
    return widest;
}

QString breakWideWords(const QString& heading, const QFontMetrics& metrics, int room) {
    QString shown;
    int copied = 0;
    for (auto words = wordPattern().globalMatch(heading); words.hasNext();) {
        const QRegularExpressionMatch word = words.next();
        if (metrics.horizontalAdvance(word.captured()) <= room)
            continue;
        shown += heading.mid(copied, word.capturedStart() - copied) + broken(word.captured(), metrics, room);
        copied = word.capturedEnd();
    }
    return shown + heading.mid(copied);
}

} // namespace widgets
