#include "core/text/bounded_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

const QString kEllipsis = QStringLiteral("…");
const QChar kZeroWidthSpace(0x200B);

// Where the character that `position` falls in begins. Whether a character ends before
// `position` depends on what comes up to it and on the unit at `position` alone, so only that
// much of a text that may run to megabytes is looked at.
int characterStart(const QString& text, int position) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.constData(), position + 1);
    characters.setPosition(position);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return characters.position();
}

// Whether `unit` continues the character before it: a break opportunity cannot go before it.
bool continuesACharacter(QChar unit) {
    const QChar::Category category = unit.category();
    return unit.isLowSurrogate() || category == QChar::Mark_NonSpacing ||
           category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
}

// `text` with a break opportunity wherever kOutsideTextLongestRun characters have passed without
// one: the places where a line may end are those of Unicode's line-breaking rules, which a label
// follows too (after a blank, a hyphen, a slash before a letter...).
QString withBreakableRuns(const QString& text) {
    QTextBoundaryFinder lineEnds(QTextBoundaryFinder::Line, text);
    QString broken;
    broken.reserve(text.size() + text.size() / kOutsideTextLongestRun);
    int sinceBreak = 0;
    for (int i = 0; i < text.size(); ++i) {
        lineEnds.setPosition(i);
        if (lineEnds.isAtBoundary()) {
            sinceBreak = 0;
        } else if (sinceBreak >= kOutsideTextLongestRun && !text[i].isSpace() &&
                   !continuesACharacter(text[i])) {
            broken.append(kZeroWidthSpace);
            sinceBreak = 0;
        }
        if (!continuesACharacter(text[i]))
            ++sinceBreak;
        broken.append(text[i]);
    }
    return broken;
}

} // namespace

QString shortenedText(const QString& text) {
    int end = std::min<int>(text.size(), kOutsideTextMostCharacters);
    for (int i = 0, lines = 1; i < end; ++i) {
        if (text[i] == QLatin1Char('\n') && ++lines > kOutsideTextMostLines) {
            end = i;
            break;
        }
    }
    if (end == text.size())
        return text;
    // The ellipsis takes the place of the last unit that would fit.
    end = std::min(end, kOutsideTextMostCharacters - static_cast<int>(kEllipsis.size()));
    return text.left(characterStart(text, end)) + kEllipsis;
}

QString boundedText(const QString& text) {
    return withBreakableRuns(shortenedText(text));
}
