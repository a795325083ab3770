/*
 * Drives the new-appointment form opened from a free slot of the day calendar set up by
 * ScheduleFixture. It checks what the form shows, how it validates, what JSON it posts to
 * /appointments and how it closes. Each test first opens the form with clickSlot and waitForTop.
 * It then picks values with choose and the scripted date and time pickers, and reads back the
 * request the backend received through postedAppointment.
 */
#include "app/views/appointments/appointment_new.h"
#include "schedule_fixture.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using namespace std::chrono_literals;
using appointments::AppointmentNew;
using testsupport::waitUntil;

// Adds form-level helpers to ScheduleFixture; they look widgets up by object name on every call
// rather than keeping pointers.
class AppointmentNewTest : public testsupport::ScheduleFixture {
protected:
    AppointmentNew* form() const { return find<AppointmentNew>(QStringLiteral("appointmentNew")); }
    // Reads the visible text of a named field whatever widget it is: a line edit first, then a
    // combo box's current item, then a button's label, and an empty string when none of them
    // matches.
    QString text(const QString& name) const {
        if (auto* field = find<QLineEdit>(name))
            return field->text();
        if (auto* box = find<QComboBox>(name))
            return box->currentText();
        auto* button = find<QAbstractButton>(name);
        return button ? button->text() : QString();
    }
    bool shows(const QString& name) const { return find<QLabel>(name) != nullptr; }
    // Picks an item as a user would: it waits for the item to appear, since the lists fill
    // asynchronously, then sets the index and emits activated by hand, because setCurrentIndex
    // alone does not emit activated and handlers bound to it would not run.
    void choose(const QString& box, const QString& item) {
        auto* combo = find<QComboBox>(box);
        ASSERT_NE(combo, nullptr) << box.toStdString();
        ASSERT_TRUE(waitUntil([&] { return combo->findText(item) >= 0; })) << item.toStdString();
        const int index = combo->findText(item);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Opens the form on today's free 10:00 slot, with both lists arrived.
    void openAtTen() {
        clickSlot(10);
        ASSERT_TRUE(waitForTop(QStringLiteral("appointmentNew")));
        // Waits until the form holds three professionals and four services, so later choose calls
        // do not race the loading lists.
        ASSERT_TRUE(waitUntil([&] {
            return form()->form().allProfessional.size() == 3 && form()->form().allServices.size() == 4;
        }));
    }
    // The appointment object inside the body of the last POST to /appointments.
    Json postedAppointment() const { return lastBody("POST", "/appointments").value("appointment", Json()); }
};

// The 10:00 slot pre-fills date, time, a 30-minute length and a 10:30 end. Submitting without a
// professional, then without a service, shows one error at a time and sends nothing. A complete
// form posts local wall-clock times and leaves only the calendar open.
TEST_F(AppointmentNewTest, AFreeSlotOpensANewAppointmentThereWhichPostsItsWallClockTimesAndCloses) {
    openAtTen();
    // The selected slot carries the -03:00 offset.
    EXPECT_EQ(screen()->state().selectedDate.toString(Qt::ISODate),
              QStringLiteral("2024-05-10T10:00:00-03:00"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("appointmentTitle"))->text(), QStringLiteral("Novo Agendamento"));
    EXPECT_EQ(text(QStringLiteral("appointmentDateField")), QStringLiteral("10/05/2024"));
    EXPECT_EQ(text(QStringLiteral("appointmentTimeField")), QStringLiteral("10:00"));
    EXPECT_EQ(text(QStringLiteral("appointmentDurationField")), QStringLiteral("00:30"));
    EXPECT_EQ(text(QStringLiteral("endTimeField")), QStringLiteral("10:30"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("professionalField"))->count(), 3); // the prompt, Ana, Bruno
    EXPECT_EQ(text(QStringLiteral("professionalField")), QStringLiteral("Selecionar o profissional"));
    EXPECT_FALSE(shows(QStringLiteral("serviceError")));
    testsupport::saveScreenshot(&window, QStringLiteral("appointment_new"));

    // Validation reports the professional first; the service error only appears once a
    // professional is chosen.
    click(QStringLiteral("submitAppointment"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("professionalError"))->text(),
              QStringLiteral("Por favor, selecione um profissional."));
    choose(QStringLiteral("professionalField"), QStringLiteral("Ana Souza"));
    click(QStringLiteral("submitAppointment"));
    EXPECT_FALSE(shows(QStringLiteral("professionalError")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("serviceError"))->text(),
              QStringLiteral("Por favor, selecione um serviço."));
    testsupport::saveScreenshot(&window, QStringLiteral("appointment_new_validation"));
    EXPECT_TRUE(requests("POST", "/appointments").empty());
    EXPECT_EQ(topName(), QStringLiteral("appointmentNew"));

    choose(QStringLiteral("serviceField"), QStringLiteral("Barba"));
    // Changing the length from 00:30 to 01:00 moves the end from 10:30 to 11:00.
    choose(QStringLiteral("appointmentDurationField"), QStringLiteral("01:00"));
    EXPECT_EQ(text(QStringLiteral("endTimeField")), QStringLiteral("11:00"));
    QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("noteField")), QStringLiteral("Primeira vez"));
    click(QStringLiteral("submitAppointment"));
    EXPECT_EQ(window.navigator().entryCount(), 1); // closed at once, the calendar stays
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    // Ana Souza and Barba post as ids 2 and 2, no chosen customer posts a null customer_id, and
    // both times carry milliseconds and no offset.
    EXPECT_EQ(postedAppointment(), (Json{{"professional_id", 2},
                                         {"note", "Primeira vez"},
                                         {"customer_id", nullptr},
                                         {"status", "SCHEDULED"},
                                         {"service_id", 2},
                                         {"started_at", "2024-05-10T10:00:00.000"},
                                         {"ended_at", "2024-05-10T11:00:00.000"}}));
    // Two seconds later the navigator still holds only the calendar.
    scheduler.advance(2s);
    EXPECT_EQ(window.navigator().entryCount(), 1);
    // The calendar does not reload by itself.
    EXPECT_EQ(requests("GET", "/appointments").size(), 1U);
}

TEST_F(AppointmentNewTest, TheEndFollowsTheStartAndTheLengthIntoTheNextDay) {
    openAtTen();
    choose(QStringLiteral("professionalField"), QStringLiteral("Bruno Lima"));
    choose(QStringLiteral("serviceField"), QStringLiteral("Manicure"));

    // Only the length changes: the start stays.
    choose(QStringLiteral("appointmentDurationField"), QStringLiteral("01:45"));
    EXPECT_EQ(text(QStringLiteral("endTimeField")), QStringLiteral("11:45"));
    EXPECT_EQ(text(QStringLiteral("appointmentTimeField")), QStringLiteral("10:00"));

    // The date picker is asked for any day from 2000-01-01 to 2100-01-01 and answers with the
    // queued 3 June.
    datePicker.queue(QDate(2024, 6, 3));
    click(QStringLiteral("appointmentDateField"));
    ASSERT_EQ(datePicker.requests().size(), 1U);
    EXPECT_EQ(datePicker.requests()[0].first, QDate(2000, 1, 1));
    EXPECT_EQ(datePicker.requests()[0].last, QDate(2100, 1, 1));
    EXPECT_EQ(text(QStringLiteral("appointmentDateField")), QStringLiteral("03/06/2024"));
    timePicker.queue(QTime(22, 30));
    click(QStringLiteral("appointmentTimeField"));
    // The time picker opens on the current start, 10:00, and returns the queued 22:30.
    EXPECT_EQ(timePicker.requests().at(0).initial, QTime(10, 0));
    choose(QStringLiteral("appointmentDurationField"), QStringLiteral("02:00"));
    // 22:30 plus two hours wraps the shown end to 00:30, while the post below gives that end the
    // next day's date.
    EXPECT_EQ(text(QStringLiteral("endTimeField")), QStringLiteral("00:30"));
    // A cancelled picker changes nothing.
    timePicker.queue(std::nullopt);
    click(QStringLiteral("appointmentTimeField"));
    EXPECT_EQ(text(QStringLiteral("appointmentTimeField")), QStringLiteral("22:30"));

    click(QStringLiteral("submitAppointment"));
    ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/appointments").empty(); }));
    EXPECT_EQ(postedAppointment()["started_at"], "2024-06-03T22:30:00.000");
    EXPECT_EQ(postedAppointment()["ended_at"], "2024-06-04T00:30:00.000");
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
}

// Runs two customers through the same flow. One is chosen by search in the customer picker and
// posts its id 1. Removing the customer leaves the counter customer, which posts a null
// customer_id.
TEST_F(AppointmentNewTest, TheCustomerComesFromThePickerAndTheCounterCustomerGoesWithoutId) {
    struct Case {
        const char* name;
        Json sent;
    };
    for (const Case& c : {Case{"Maria Oliveira", 1}, Case{"VENDA BALCÃO", nullptr}}) {
        clickSlot(9);
        ASSERT_TRUE(waitForTop(QStringLiteral("appointmentNew")));
        click(QStringLiteral("customerSearchButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("modalSalesType")));
        // A null expected id selects the removal path instead of the search.
        if (c.sent.is_null()) {
            click(QStringLiteral("removeCustomerButton"));
        } else {
            QTest::keyClicks(find<QLineEdit>(QStringLiteral("customerSearchField")), QStringLiteral("maria"));
            ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("customerRow0")) != nullptr; }));
            testsupport::saveScreenshot(&window, QStringLiteral("appointment_customer_picker"));
            QTest::mouseClick(find<QWidget>(QStringLiteral("customerRow0")), Qt::LeftButton);
        }
        ASSERT_EQ(topName(), QStringLiteral("appointmentNew")) << c.name;
        EXPECT_EQ(text(QStringLiteral("customerField")), QString::fromUtf8(c.name));
        choose(QStringLiteral("professionalField"), QStringLiteral("Ana Souza"));
        choose(QStringLiteral("serviceField"), QStringLiteral("Escova"));
        click(QStringLiteral("submitAppointment"));
        ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << c.name;
        EXPECT_EQ(postedAppointment()["customer_id"], c.sent) << c.name;
        // Advances the scheduler two seconds, as after the first test's save, before the next
        // iteration clicks a slot.
        scheduler.advance(2s);
    }
}

// Cancel closes the form without a request. Then a 201 reply whose body is an empty object is
// still treated as a failure and shows the error message.
TEST_F(AppointmentNewTest, CancelSendsNothingAndARefusalShowsTheControllersError) {
    clickSlot(11);
    ASSERT_TRUE(waitForTop(QStringLiteral("appointmentNew")));
    click(QStringLiteral("cancelAppointment"));
    EXPECT_EQ(window.navigator().entryCount(), 1);

    // The override answers at once with status 201 and body {}.
    session.backend().overrideRoute("POST", "/appointments", {201, "application/json", "{}", 0ms});
    openAtTen();
    choose(QStringLiteral("professionalField"), QStringLiteral("Ana Souza"));
    choose(QStringLiteral("serviceField"), QStringLiteral("Barba"));
    click(QStringLiteral("submitAppointment"));
    ASSERT_TRUE(waitUntil([&] { return !messageText().isEmpty(); }));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possível realizar o cadastro!"));
}

} // namespace
