/*
 * Tests drive the overlay date and time pickers through a real navigator. Each test asks a picker
 * for a value, checks that its dialog is on top, changes the calendar or time edit, then confirms
 * or dismisses it. It then checks what reached the answer callback and that the navigator is back
 * on the plain page. The fixture installs its navigator with routes::Navigation before any picker
 * is asked and removes it on teardown.
 */
#include "app/navigator.h"
#include "app/views/shell/overlay_date_picker.h"
#include "app/views/shell/overlay_time_picker.h"
#include "app/widgets/plain_text.h"
#include "support/manual_scheduler.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <memory>
#include <optional>

namespace {

class PickerDialogsTest : public ::testing::Test {
protected:
    PickerDialogsTest() {
        navigator.resize(800, 700);
        auto* page = widgets::plainLabel(QStringLiteral("página"));
        page->setObjectName(QStringLiteral("page"));
        navigator.push(page);
        // Installed before any test runs, since the pickers are handed no navigator yet their
        // dialogs appear on this one.
        routes::Navigation::install(&navigator);
        navigator.show();
    }
    // Cleared here, while the member navigator still exists, so no later test can reach it after
    // it is destroyed.
    ~PickerDialogsTest() override { routes::Navigation::install(nullptr); }

    // Closed dialogs linger until deleted on the event loop; only the one showing counts.
    template <class T> T* find(const QString& name) const {
        for (T* widget : navigator.findChildren<T*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    QString topName() const {
        return navigator.topWidget() ? navigator.topWidget()->objectName() : QString();
    }
    void click(const QString& name) {
        auto* button = find<QPushButton>(name);
        // A fatal assertion here ends only this helper, so the calling test carries on after a
        // missing button.
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void pickDate(QDate initial, QDate first, QDate last, QObject* context) {
        datePicker.pickDate({initial, first, last}, context,
                            [this](const QDate& date) { pickedDate = date; });
    }

    testsupport::ManualScheduler scheduler;
    routes::Navigator navigator;
    shell::OverlayDatePicker datePicker;
    shell::OverlayTimePicker timePicker;
    // Lives as long as the fixture, so answers tied to it can arrive in every test.
    QObject context;
    std::optional<QDate> pickedDate;
    std::optional<QTime> pickedTime;
};

TEST_F(PickerDialogsTest, DateDialogOffersOnlyItsBoundsAndAnswersTheConfirmedDay) {
    const QDate first(2000, 1, 1);
    const QDate last(2024, 5, 17);
    pickDate(QDate(2030, 1, 1), first, last, &context);
    ASSERT_EQ(topName(), QStringLiteral("datePickerDialog"));
    auto* calendar = find<QCalendarWidget>(QStringLiteral("datePickerCalendar"));
    EXPECT_EQ(calendar->minimumDate(), first);
    EXPECT_EQ(calendar->maximumDate(), last);
    // The start 2030-01-01 lies after last (2024-05-17), so the dialog opens on last.
    EXPECT_EQ(calendar->selectedDate(), last); // a start beyond the bounds is moved inside them
    // A date after the maximum is refused, leaving the selection at last.
    calendar->setSelectedDate(QDate(2024, 6, 1));
    EXPECT_EQ(calendar->selectedDate(), last);

    calendar->setSelectedDate(QDate(2024, 5, 3));
    testsupport::saveScreenshot(&navigator, QStringLiteral("date_picker_dialog"));
    click(QStringLiteral("datePickerOk"));
    EXPECT_EQ(pickedDate, QDate(2024, 5, 3));
    EXPECT_EQ(topName(), QStringLiteral("page"));
}

TEST_F(PickerDialogsTest, CancellingOrLosingTheAskerAnswersNothing) {
    const QDate day(2024, 5, 17);
    pickDate(day, QDate(2000, 1, 1), day, &context);
    click(QStringLiteral("datePickerCancel"));
    EXPECT_EQ(topName(), QStringLiteral("page"));

    pickDate(day, QDate(2000, 1, 1), day, &context);
    // The point (5, 5) is the navigator's corner, outside the dialog, so the click dismisses it.
    QTest::mouseClick(navigator.childAt(5, 5), Qt::LeftButton);
    EXPECT_EQ(topName(), QStringLiteral("page"));

    auto asker = std::make_unique<QObject>();
    pickDate(day, QDate(2000, 1, 1), day, asker.get());
    // The asker is destroyed while its dialog is open; confirming afterwards must still close the
    // dialog.
    asker.reset();
    click(QStringLiteral("datePickerOk"));
    EXPECT_EQ(topName(), QStringLiteral("page"));
    // Covers all three rounds: cancel, outside click and lost asker all left pickedDate empty.
    EXPECT_FALSE(pickedDate.has_value());
}

TEST_F(PickerDialogsTest, TimeDialogKeepsItsBoundsAndConfirmsWithOkOrEnter) {
    // The start 21:30:15 is past the 20:00 maximum, so the edit opens at 20:00; 7:00 below is
    // raised to 8:00.
    const widgets::TimePicker::Request request{QTime(21, 30, 15), QTime(8, 0), QTime(20, 0)};
    const auto picked = [this](const QTime& time) { pickedTime = time; };
    timePicker.pickTime(request, &context, picked);
    ASSERT_EQ(topName(), QStringLiteral("timePickerDialog"));
    auto* edit = find<QTimeEdit>(QStringLiteral("timePickerEdit"));
    EXPECT_EQ(edit->time(), QTime(20, 0));
    edit->setTime(QTime(7, 0));
    EXPECT_EQ(edit->time(), QTime(8, 0));
    edit->setTime(QTime(14, 45));
    testsupport::saveScreenshot(&navigator, QStringLiteral("time_picker_dialog"));
    click(QStringLiteral("timePickerOk"));
    EXPECT_EQ(pickedTime, QTime(14, 45));
    EXPECT_EQ(topName(), QStringLiteral("page"));

    // Cleared so the next check proves the Enter path answered on its own.
    pickedTime.reset();
    // The request gives only a start time; Return confirms it unchanged as 9:05.
    timePicker.pickTime({QTime(9, 5)}, &context, picked);
    edit = find<QTimeEdit>(QStringLiteral("timePickerEdit"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(pickedTime, QTime(9, 5));
    EXPECT_EQ(topName(), QStringLiteral("page"));
}

} // namespace
