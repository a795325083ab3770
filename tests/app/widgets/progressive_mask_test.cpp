/*
 * Tests ProgressiveMask, which lays the digits a user types into a pattern (CPF, CNPJ, phone, CEP,
 * date) as they arrive. Most tests install a mask on a real QLineEdit, drive it with QTest key
 * events, and read back its text, caret and emitted signals. One test calls formatEdit directly
 * with a raw text and caret, to check the formatting step without a widget. The last tests cover
 * setTextAsIs, which shows a stored text unformatted until the next edit, and an install overload
 * whose callable picks the pattern at each edit.
 */
#include "app/widgets/progressive_mask.h"
#include "support/print_qstring.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using widgets::ProgressiveMask;

namespace {

// One typing case: the mask to install, the keys typed one at a time, and the text the field must
// show afterwards.
struct TypedCase {
    const ProgressiveMask& mask;
    const char* typed; // key by key
    const char* shown;
};

TEST(ProgressiveMaskTest, TypingLaysTheDigitsIntoThePatternAsTheyCome) {
    const TypedCase cases[] = {
        {ProgressiveMask::cpf(), "12345678909", "123.456.789-09"},
        {ProgressiveMask::cpf(), "123", "123"},
        {ProgressiveMask::cpf(), "1234", "123.4"},
        {ProgressiveMask::cnpj(), "11222333000181", "11.222.333/0001-81"},
        {ProgressiveMask::phone(), "1", "(1"},
        {ProgressiveMask::phone(), "119", "(11) 9"},
        {ProgressiveMask::phone(), "11987654321", "(11) 98765-4321"},
        {ProgressiveMask::cep(), "01310100", "01310-100"},
        {ProgressiveMask::date(), "20051990", "20/05/1990"},
        // Letters, blanks and the mask's own characters typed by hand are dropped.
        {ProgressiveMask::cpf(), "12a3 .-4", "123.4"},
        // A full field refuses more digits.
        {ProgressiveMask::cpf(), "123456789091", "123.456.789-09"},
        {ProgressiveMask::cep(), "0131010099", "01310-100"},
    };
    // Each case gets a fresh field, so no text, caret or mask carries over from the case before.
    for (const TypedCase& each : cases) {
        QLineEdit field;
        ProgressiveMask::install(&field, each.mask);
        QTest::keyClicks(&field, QString::fromUtf8(each.typed));
        EXPECT_EQ(field.text(), QString::fromUtf8(each.shown)) << each.typed;
        // Typing always happens at the end, so the caret must end up past any mask characters
        // inserted along the way, not among them.
        EXPECT_EQ(field.cursorPosition(), field.text().size()) << each.typed;
    }
}

// One call to formatEdit: the text and caret just after an edit, and the text and caret it must
// turn into.
struct EditCase {
    const char* text;
    int caret;
    const char* formatted; // nullptr: refused
    int formattedCaret;
};

TEST(ProgressiveMaskTest, AnEditKeepsTheCaretAfterTheSameDigit) {
    // Example: in "1923.456.789-0" with the caret at 2 (after "19"), the digits 19234567890
    // regroup as "192.345.678-90", and the caret stays after the second digit, still at 2.
    const EditCase cases[] = {
        {"1923.456.789-0", 2, "192.345.678-90", 2}, // typed in the middle
        {"123456.789-09", 3, "123.456.789-09", 3},  // the dot deleted: the caret stays before it
        {"123.", 4, "123", 3},                      // the last digit after a dot deleted
        {"123.456.789-09", 0, "123.456.789-09", 0}, // pasted whole
        {"", 0, "", 0},
        {"x", 1, "", 0},
        {"1923.456.789-09", 2, nullptr, 0}, // a twelfth digit
    };
    for (const EditCase& each : cases) {
        const auto formatted = ProgressiveMask::cpf().formatEdit({QString::fromUtf8(each.text), each.caret});
        // A refused edit comes back as an empty optional, and there is no text or caret to
        // compare.
        if (!each.formatted) {
            EXPECT_FALSE(formatted.has_value()) << each.text;
            continue;
        }
        ASSERT_TRUE(formatted.has_value()) << each.text;
        EXPECT_EQ(formatted->text, QString::fromUtf8(each.formatted)) << each.text;
        EXPECT_EQ(formatted->caret, each.formattedCaret) << each.text;
    }
}

// With "(11) 9876" in the field, each backspace removes one digit. When the 9 goes, the ") " that
// only separated it goes too, so "(11) 9" becomes "(11" and the caret never stops behind a mask
// character.
TEST(ProgressiveMaskTest, BackspacingWalksBackOverTheMaskCharacters) {
    QLineEdit field;
    ProgressiveMask::install(&field, ProgressiveMask::phone());
    QTest::keyClicks(&field, QStringLiteral("119876"));
    ASSERT_EQ(field.text(), QStringLiteral("(11) 9876"));
    QStringList seen;
    // Six presses, one per digit typed, so the last one must leave the field empty.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(&field, Qt::Key_Backspace);
        seen << field.text();
    }
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("(11) 987"), QStringLiteral("(11) 98"), QStringLiteral("(11) 9"),
                           QStringLiteral("(11"), QStringLiteral("(1"), QString()}));
}

TEST(ProgressiveMaskTest, SignalsCarryTheMaskedTextOnly) {
    QLineEdit field;
    ProgressiveMask::install(&field, ProgressiveMask::cep());
    // The spy is connected after install, so it records only the signals raised by the keys typed
    // below.
    QSignalSpy changed(&field, &QLineEdit::textChanged);
    QTest::keyClicks(&field, QStringLiteral("013101"));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("01310-1"));
    // Every emitted text is a fixed point of apply: masking it again changes nothing, so no
    // listener ever saw a half-formatted text.
    for (const QList<QVariant>& emitted : changed) {
        const QString text = emitted.at(0).toString();
        EXPECT_EQ(ProgressiveMask::cep().apply(text), text);
    }
}

TEST(ProgressiveMaskTest, AStoredTextShowsAsIsUntilTheNextEditAndEnterStillSubmits) {
    QLineEdit field;
    ProgressiveMask::install(&field, ProgressiveMask::phone());
    // The ten stored digits are shown exactly as given, with no parentheses or dash added.
    ProgressiveMask::setTextAsIs(&field, QStringLiteral("3133334444"));
    EXPECT_EQ(field.text(), QStringLiteral("3133334444"));
    QSignalSpy submitted(&field, &QLineEdit::returnPressed);
    // Return must still reach returnPressed while the field holds an unmasked text.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(submitted.count(), 1);
    // end(false) moves the caret to the end without selecting, so the typed 5 is appended rather
    // than replacing the text.
    field.end(false);
    QTest::keyClicks(&field, QStringLiteral("5"));
    // The 5 makes eleven digits, 31333344445, and the first edit after setTextAsIs formats the
    // whole field as "(31) 33334-4445".
    EXPECT_EQ(field.text(), QStringLiteral("(31) 33334-4445"));
    // setText goes through the mask as well, unlike setTextAsIs.
    field.setText(QStringLiteral("11987654321"));
    EXPECT_EQ(field.text(), QStringLiteral("(11) 98765-4321"));
}

TEST(ProgressiveMaskTest, TheChosenPatternAppliesFromTheNextEdit) {
    QLineEdit field;
    bool company = false;
    // The callable captures `company` by reference and is asked for a pattern at each edit, so
    // flipping the flag needs no new install.
    ProgressiveMask::install(&field, [&company]() -> const ProgressiveMask& {
        return company ? ProgressiveMask::cnpj() : ProgressiveMask::cpf();
    });
    // Twelve digits into the CPF pattern: the twelfth is refused, as in the typing table.
    QTest::keyClicks(&field, QStringLiteral("123456789091"));
    EXPECT_EQ(field.text(), QStringLiteral("123.456.789-09"));
    company = true;
    // The field is cleared after the switch, so the fourteen CNPJ digits start from an empty
    // field.
    field.clear();
    QTest::keyClicks(&field, QStringLiteral("11222333000181"));
    EXPECT_EQ(field.text(), QStringLiteral("11.222.333/0001-81"));
}

} // namespace
