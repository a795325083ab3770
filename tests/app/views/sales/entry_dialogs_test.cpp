/*
 * Builds the weight and barcode entry dialogs directly, without the fixture or a navigator, and
 * watches two outputs: the callback each one takes and its closeRequested signal, counted with
 * QSignalSpy. The weight dialog hands the parsed weight to its callback and closes only when the
 * callback returns true. The barcode dialog hands over the typed text once, and never when it is
 * closed.
 */
#include "app/views/sales/cod_modal.h"
#include "app/views/sales/kg_modal.h"
#include "support/print_qstring.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

// One weight case holds the starting value and the text it shows, the digits typed over the whole
// field, the text then shown, and the weight the callback must receive.
struct WeightCase {
    double start;
    const char* startText;
    const char* typed; // nullptr: confirmed as it starts
    const char* shown;
    double weight;
};

TEST(EntryDialogsTest, TheWeightFieldKeepsThreeDecimalsAndConfirmsTheWeight) {
    // As these cases show, typed digits take three decimals once there are three or more: "1500"
    // shows 1,500 and confirms 1.5, "120" shows ,120 and confirms 0.12, while "12" stays 12 and
    // confirms 12.0.
    const WeightCase cases[] = {
        {1.0, "1,0", "1500", "1,500", 1.5},    {1.0, "1,0", "120", ",120", 0.12},
        {1.0, "1,0", "12", "12", 12.0},        {1.0, "1,0", nullptr, "1,0", 1.0},
        {0.75, "0,75", nullptr, "0,75", 0.75},
    };
    for (const WeightCase& each : cases) {
        std::optional<double> received;
        sales::kGModal dialog(each.start, [&](double weight) {
            received = weight;
            return true;
        });
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("weightField"));
        EXPECT_EQ(field->text(), QString::fromUtf8(each.startText));
        if (each.typed) {
            field->selectAll();
            QTest::keyClicks(field, QString::fromUtf8(each.typed));
        }
        EXPECT_EQ(field->text(), QString::fromUtf8(each.shown));
        // The spy starts after typing, so it counts only the close that Return causes.
        QSignalSpy closed(&dialog, &sales::kGModal::closeRequested);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(received.has_value()) << each.shown;
        EXPECT_DOUBLE_EQ(*received, each.weight) << each.shown;
        EXPECT_EQ(closed.count(), 1);
    }
}

TEST(EntryDialogsTest, AWeightTheCallbackCannotTakeKeepsTheDialogOpen) {
    int calls = 0;
    // The callback refuses its first weight and accepts every later one, so the first click must
    // leave the dialog open and the second must close it.
    sales::kGModal dialog(1.0, [&](double) { return ++calls > 1; });
    QSignalSpy closed(&dialog, &sales::kGModal::closeRequested);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(closed.count(), 0);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
}

TEST(EntryDialogsTest, TheBarcodeDialogHandsOverWhatWasTypedOnceAndFecharHandsNothing) {
    QStringList codes;
    sales::codModal dialog([&](const QString& code) { codes << code; });
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("codeField"));
    QSignalSpy closed(&dialog, &sales::codModal::closeRequested);
    // An empty field is refused with an error, and the dialog does not close.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.errorText(), QStringLiteral("Por favor, insira um valor"));
    EXPECT_EQ(closed.count(), 0);
    // Two spaces count as a value and are handed over as typed, not trimmed; the second Return
    // after acceptance hands over nothing more.
    QTest::keyClicks(field, QStringLiteral("  "));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(codes, QStringList{QStringLiteral("  ")});

    sales::codModal closedDialog([&](const QString& code) { codes << code; });
    QSignalSpy dismissed(&closedDialog, &sales::codModal::closeRequested);
    QTest::keyClicks(closedDialog.findChild<QLineEdit*>(QStringLiteral("codeField")), QStringLiteral("789"));
    // The close button emits closeRequested but never calls the callback, even with 789 typed in
    // the field.
    QTest::mouseClick(closedDialog.findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(codes.size(), 1);
}

} // namespace
