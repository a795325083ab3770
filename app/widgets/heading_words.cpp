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

bool isVowel(QChar letter) {
    return QStringLiteral("aeiouáéíóúâêôãõàü").contains(letter.toLower());
}

// Consonant pairs that open a syllable together ("pro", "cha", "lho"), so a break goes before
// the pair, never inside it.
bool opensTogether(QChar first, QChar second) {
    static const QStringList pairs =
        QStringLiteral("bl br cl cr dl dr fl fr gl gr pl pr tl tr vl vr ch lh nh").split(QLatin1Char(' '));
    return pairs.contains(QString(first.toLower()) + second.toLower());
}

// Whether a syllable starts at `at` as Portuguese splits words: before a consonant (or a pair
// that opens together) followed by a vowel, so "Desconto" breaks as "Des-con-to" and
// "Horário" as "Ho-rá-rio".
bool syllableStartsAt(const QString& word, int at) {
    const auto letter = [&](int i) { return i >= 0 && i < word.size() ? word[i] : QChar(); };
    if (isVowel(letter(at)) || !letter(at).isLetter())
        return false;
    if (isVowel(letter(at + 1)))
        return !opensTogether(letter(at - 1), letter(at));
    return opensTogether(letter(at), letter(at + 1)) && isVowel(letter(at + 2));
}

// How many letters of `rest` the next line-ending piece takes: the longest start that ends at a
// syllable and fits `room` with its hyphen, else the longest start that fits at all; at least one.
int pieceLength(const QString& rest, const QFontMetrics& metrics, int room) {
    const int longest = rest.size() > kLeastTail ? rest.size() - kLeastTail : rest.size() - 1;
    const auto fits = [&](int take) {
        return metrics.horizontalAdvance(rest.left(take) + QLatin1Char('-')) <= room;
    };
    for (int take = longest; take > 1; --take)
        if (syllableStartsAt(rest, take) && fits(take))
            return take;
    int take = longest;
    while (take > 1 && !fits(take))
        --take;
    return take;
}

// `word` cut into pieces that each fit `room` with their hyphen, at syllables where they fit; a
// piece keeps one letter at least, however narrow the room.
QString broken(const QString& word, const QFontMetrics& metrics, int room) {
    QStringList pieces;
    QString rest = word;
    while (rest.size() > 1 && metrics.horizontalAdvance(rest) > room) {
        const int take = pieceLength(rest, metrics, room);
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
