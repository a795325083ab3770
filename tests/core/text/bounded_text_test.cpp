/*
 * Checks boundedText, which limits outside text to kOutsideTextMostCharacters UTF-16 units and
 * kOutsideTextMostLines lines, ends a cut with an ellipsis, and adds zero-width breaks inside runs
 * longer than kOutsideTextLongestRun characters; shortenedText only cuts. Each case gives an input
 * and its exact output, and expectBounded also checks the size limit.
 */
#include "core/text/bounded_text.h"
#include "support/print_qstring.h"

#include <gtest/gtest.h>

namespace {

const QString kEllipsis = QStringLiteral("…");
const QString kBreak = QStringLiteral("\u200B");
const QString kSmile = QStringLiteral("\U0001F642"); // two UTF-16 units
const QString kBoldA = QStringLiteral("\U0001D400"); // a letter of two UTF-16 units
const QString kAccented = QStringLiteral("e\u0301"); // a letter and its combining accent

// `count` units of short words.
QString words(int count) {
    // words(5) is "ab ab": the repeated pattern is cut to exactly count units, so lengths can be
    // set right at the limit.
    return QStringLiteral("ab ").repeated(count).left(count);
}

QString lines(int count) {
    QStringList all;
    for (int line = 1; line <= count; ++line)
        all << QString::number(line);
    return all.join(QLatin1Char('\n'));
}

QString run(int count) {
    return QString(count, QLatin1Char('W'));
}

struct Case {
    const char* name;
    QString text;
    QString bounded;
};

void expectBounded(const Case& each) {
    SCOPED_TRACE(each.name);
    const QString bounded = boundedText(each.text);
    EXPECT_EQ(bounded, each.bounded);
    // Inserted breaks are removed before counting, so they do not use up the limit.
    EXPECT_LE(QString(bounded).remove(kBreak).size(), kOutsideTextMostCharacters);
}

TEST(BoundedTextTest, AnOutsideTextIsCutBetweenCharactersWithAnEllipsis) {
    const int most = kOutsideTextMostCharacters;
    // The ellipsis takes one unit, so a cut keeps most - 1 units; a surrogate pair or a letter
    // with its accent that would straddle that point is dropped whole, as in the cases at most -
    // 2. A "\r\n" counts as one line break.
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"markup, short", QStringLiteral("<h1>Sangria</h1>"), QStringLiteral("<h1>Sangria</h1>")},
        {"as long as allowed", words(most), words(most)},
        {"one unit too long", words(most + 1), words(most - 1) + kEllipsis},
        {"a megabyte", words(1024 * 1024), words(most - 1) + kEllipsis},
        {"two units across the cut", words(most - 2) + kSmile + words(10), words(most - 2) + kEllipsis},
        {"two units before the cut", words(most - 3) + kSmile + words(10),
         words(most - 3) + kSmile + kEllipsis},
        {"an accent across the cut", words(most - 2) + kAccented + words(10), words(most - 2) + kEllipsis},
        {"as many lines as allowed", lines(kOutsideTextMostLines), lines(kOutsideTextMostLines)},
        {"a line too many", lines(kOutsideTextMostLines + 1), lines(kOutsideTextMostLines) + kEllipsis},
        {"thousands of line breaks", QString(5000, QLatin1Char('\n')),
         QString(kOutsideTextMostLines - 1, QLatin1Char('\n')) + kEllipsis},
        {"Windows line breaks", QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7"),
         QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6") + kEllipsis},
    };
    for (const Case& each : cases)
        expectBounded(each);
}

// A label wraps only at blanks: a longer run of characters is given invisible places to break.
TEST(BoundedTextTest, ALongRunWithoutBlanksCanBreakBetweenItsCharacters) {
    static_assert(kOutsideTextLongestRun == 30, "the runs below are written for 30");
    // The megabyte case keeps nine runs of 30 and one of 29, which is 299 W's, or most - 1 units
    // before the ellipsis, the same count the log's cut keeps at the end.
    const Case cases[] = {
        {"as long as allowed", run(30) + QStringLiteral(" ") + run(30),
         run(30) + QStringLiteral(" ") + run(30)},
        {"one character too long", run(31), run(30) + kBreak + run(1)},
        {"a megabyte in one word", run(1024 * 1024), (run(30) + kBreak).repeated(9) + run(29) + kEllipsis},
        {"two units at the end of a run", run(29) + kBoldA + run(1), run(29) + kBoldA + kBreak + run(1)},
        {"a line may end around a pictograph", run(29) + kSmile + run(29), run(29) + kSmile + run(29)},
        {"an accent at the end of a run", run(29) + kAccented + run(1),
         run(29) + kAccented + kBreak + run(1)},
        {"a line break ends a run", run(20) + QStringLiteral("\n") + run(20),
         run(20) + QStringLiteral("\n") + run(20)},
    };
    for (const Case& each : cases)
        expectBounded(each);
    // The log wraps nothing: it gets the cut alone.
    EXPECT_EQ(shortenedText(run(1024 * 1024)), run(kOutsideTextMostCharacters - 1) + kEllipsis);
}

} // namespace
