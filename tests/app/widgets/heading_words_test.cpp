/*
 * Checks the two helpers that fit table headings into narrow columns. widestHeadingWord measures
 * the widest word of a heading, where a word ends at a blank or just after a slash. breakWideWords
 * leaves a heading alone unless one of its words is wider than the room, and then splits that word
 * with a hyphen and a line break, at a syllable boundary where one fits. The cases check that
 * removing each inserted "-\n" gives back the heading, and that the pieces fit the room.
 */
#include "app/widgets/heading_words.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace {

using widgets::breakWideWords;
using widgets::widestHeadingWord;

// Every test measures with the same bold metrics it passes to the helpers, so rooms built from
// text widths line up exactly with what the helpers measure.
QFontMetrics headingMetrics() {
    QFont font;
    font.setWeight(QFont::Bold);
    return QFontMetrics(font);
}

TEST(HeadingWordsTest, AWordEndsAtABlankAndAfterASlash) {
    const QFontMetrics metrics = headingMetrics();
    EXPECT_EQ(widestHeadingWord(QStringLiteral("Profissional/Vendedor"), metrics),
              metrics.horizontalAdvance(QStringLiteral("Profissional/")));
    EXPECT_EQ(widestHeadingWord(QStringLiteral("Realizado Por"), metrics),
              metrics.horizontalAdvance(QStringLiteral("Realizado")));
    EXPECT_EQ(widestHeadingWord(QString(), metrics), 0);
}

TEST(HeadingWordsTest, OnlyAWordWiderThanItsRoomBreaksIntoPiecesThatFit) {
    const QFontMetrics metrics = headingMetrics();
    const auto width = [&](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
    struct Case {
        const char* heading;
        int room;
        bool breaks;
    };
    // A room exactly as wide as a word leaves the word whole, while one pixel less forces a break.
    const Case cases[] = {
        {"Profissional/Vendedor", width("Profissional/"), false},
        {"Realizado Por", width("Realizado"), false},
        {"Relacionado", width("Relacionado") - 1, true},
        {"Horário", width("Horário") - 1, true},
        {"Profissional/Vendedor", width("Vendedor") - 1, true},
        {"Realizado Por", width("Realiz"), true},
        // Narrower than any letter and its hyphen: a letter a line, and still an end.
        {"Desconto", 1, true},
    };
    for (const Case& c : cases) {
        const QString heading = QString::fromUtf8(c.heading);
        SCOPED_TRACE(testing::Message() << c.heading << " in " << c.room);
        const QString shown = breakWideWords(heading, metrics, c.room);
        EXPECT_EQ(shown != heading, c.breaks) << shown.toStdString();
        // Breaking only inserts "-\n" pairs, so removing them must restore the heading letter for
        // letter.
        EXPECT_EQ(QString(shown).remove(QStringLiteral("-\n")), heading) << shown.toStdString();
        // A room narrower than "W-" may not hold a letter and its hyphen, so pieces can overflow
        // it and the fit checks are skipped there. An unbroken heading has nothing to check.
        if (!c.breaks || c.room < width("W-"))
            continue;
        EXPECT_LE(widestHeadingWord(shown, metrics), c.room) << shown.toStdString();
        // No letter or two left alone on the line after a break.
        for (const QString& line : shown.split(QLatin1Char('\n')).mid(1))
            EXPECT_GE(line.section(QLatin1Char(' '), 0, 0).size(), 3) << shown.toStdString();
    }
}

TEST(HeadingWordsTest, AWordBreaksBetweenItsSyllablesWhereOneFits) {
    const QFontMetrics metrics = headingMetrics();
    const auto width = [&](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
    struct Case {
        const char* heading;
        const char* roomOf; // the room is as wide as this text
        const char* shown;
    };
    // The break goes at the last syllable boundary whose piece and hyphen still fit the room.
    // "Desco-" has room for "Des-" but not for "Descon-".
    const Case cases[] = {
        {"Desconto", "Desco-", "Des-\nconto"},
        {"Relacionado", "Relacion-", "Relacio-\nnado"},
        {"Horário", "Horári", "Horá-\nrio"},
        {"Profissional/Vendedor", "Profissio-", "Profissio-\nnal/Vende-\ndor"},
        {"Vendedor", "Vended-", "Vende-\ndor"},
        // A consonant pair that opens a syllable stays together.
        {"Cobrança", "brança", "Co-\nbrança"},
        {"Trabalho", "Trabal-", "Traba-\nlho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " in the room of " << c.roomOf);
        EXPECT_EQ(breakWideWords(QString::fromUtf8(c.heading), metrics, width(c.roomOf)),
                  QString::fromUtf8(c.shown));
    }
}

} // namespace
