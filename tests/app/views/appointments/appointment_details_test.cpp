/*
 * Drives the appointment details page from the calendar against the backend data held by the
 * session. The tests open a tile, read labels and buttons by objectName, press the actions and
 * check the PUT bodies that are sent. The fixture's helpers build on ScheduleFixture: openDetails
 * clicks a tile and waits for the page to load, text and buttons read what is shown, setStatus
 * edits the backend's copy before a page reads it, and lastPut extracts the appointment object
 * from the latest PUT for an id. Several tests also check where the navigator's stack ends up.
 */
#include "app/views/appointments/appointment_details.h"
#include "app/views/appointments/appointment_new.h"
#include "app/views/appointments/history_text.h"
#include "app/views/appointments/status_look.h"
#include "app/views/shell/home_page.h"
#include "schedule_fixture.h"
#include "support/no_request_under_way.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

using namespace std::chrono_literals;
using appointments::StatusLook;
using testsupport::waitUntil;
using testsupport::waitUntilNoRequestUnderWay;

// buttons() lists texts in this order, not in the page's layout order, so every expected list
// follows it.
const QStringList kAllButtons{QStringLiteral("historyButton"), QStringLiteral("newSaleButton"),
                              QStringLiteral("reopenButton"),  QStringLiteral("editButton"),
                              QStringLiteral("confirmButton"), QStringLiteral("deleteButton")};

class AppointmentDetailsTest : public testsupport::ScheduleFixture {
protected:
    // Waits for the details page to be on top and then for its service label to be non-empty, so
    // the reads that follow see loaded values. A failed ASSERT here returns only from this helper.
    void openDetails(qint64 id) {
        clickTile(id);
        ASSERT_TRUE(waitForTop(QStringLiteral("appointmentDetails")));
        ASSERT_TRUE(waitUntil([&] {
            auto* service = find<QLabel>(QStringLiteral("detailsService"));
            return service && !service->text().isEmpty();
        }));
    }
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Collects the texts of the buttons that exist, in kAllButtons order, and skips any name that
    // has no button.
    QStringList buttons() const {
        QStringList shown;
        for (const QString& name : kAllButtons)
            if (find<QPushButton>(name))
                shown << find<QPushButton>(name)->text();
        return shown;
    }
    // Writes the status string into the backend's copy of the appointment, so the next openDetails
    // reads the new value.
    void setStatus(qint64 id, const char* status) {
        session.backend().withData([&](standin::BackendData& data) {
            (*standin::BackendData::byId(data.appointments, id))["status"] = status;
        });
    }
    // Returns the latest PUT body to /appointments/<id>, narrowed to its appointment member, or an
    // empty Json when that member is missing.
    Json lastPut(qint64 id) const {
        return lastBody("PUT", "/appointments/" + std::to_string(id)).value("appointment", Json());
    }
};

TEST_F(AppointmentDetailsTest, ShowTheAppointmentInBrasiliaTimeWithTheActionsOfItsStatus) {
    openDetails(501);
    EXPECT_EQ(text(QStringLiteral("detailsTitle")), QStringLiteral("Detalhes do Compromisso"));
    EXPECT_EQ(text(QStringLiteral("detailsCustomer")), QStringLiteral("Maria Oliveira"));
    EXPECT_EQ(text(QStringLiteral("detailsPhone")), QStringLiteral("31988887777"));
    EXPECT_EQ(text(QStringLiteral("detailsEmail")), QStringLiteral("maria@example.com"));
    EXPECT_EQ(text(QStringLiteral("detailsStatus")), QStringLiteral("AGENDADO"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("detailsStatus"))
                    ->styleSheet()
                    .contains(StatusLook::of(AppointmentStatus::Scheduled).color.name()));
    EXPECT_EQ(text(QStringLiteral("detailsProfessional")), QStringLiteral("Ana Souza"));
    EXPECT_EQ(text(QStringLiteral("detailsService")), QStringLiteral("Corte de cabelo"));
    // The stored times, which the PUT in the next test sends back as 17:00Z and 18:00Z, show here
    // as 14:00 - 15:00, three hours earlier.
    EXPECT_EQ(text(QStringLiteral("detailsTimes")), QStringLiteral("10/05/2024 14:00 - 15:00"));
    EXPECT_EQ(text(QStringLiteral("detailsNote")), QStringLiteral("Cliente prefere tesoura"));
    EXPECT_EQ(text(QStringLiteral("detailsCreatedBy")), QStringLiteral("Operador Demo"));
    EXPECT_EQ(text(QStringLiteral("detailsCreatedAt")), QStringLiteral("02/05/2024 09:15"));
    EXPECT_EQ(buttons(), (QStringList{QStringLiteral("HISTÓRICO"), QStringLiteral("EDITAR"),
                                      QStringLiteral("CONFIRMAR"), QStringLiteral("EXCLUIR")}));
    // One column, top to bottom, in this order.
    int previousBottom = 0;
    int left = -1;
    for (const char* name :
         {"detailsCustomer", "detailsPhone", "detailsEmail", "detailsStatus", "detailsProfessional",
          "detailsService", "detailsTimes", "detailsNote", "detailsCreatedBy", "detailsCreatedAt"}) {
        const QWidget* value = find<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(value, nullptr) << name;
        const QRect placed = rectInWindow(*value);
        // Each row must start strictly below the previous row's bottom. The first row's left edge
        // sets the column that every other row must share.
        EXPECT_GT(placed.top(), previousBottom) << name;
        if (left < 0)
            left = placed.left();
        EXPECT_EQ(placed.left(), left) << name;
        previousBottom = placed.bottom();
    }
    testsupport::saveScreenshot(&window, QStringLiteral("appointment_details"));

    struct Case {
        qint64 id;
        const char* status;
        const char* label;
        AppointmentStatus look;
        int buttonCount;
    };
    // Each case pops back to the calendar first, so openDetails starts from a tile. A SCHEDULED
    // appointment can still show ATRASADO with the Late look. CANCELED and NO_SHOW both show
    // AGENDADO, with the Scheduled look and four buttons.
    for (const Case& c : {Case{504, "CONFIRMED", "CONFIRMADO", AppointmentStatus::Confirmed, 3},
                          Case{502, "SCHEDULED", "ATRASADO", AppointmentStatus::Late, 4},
                          Case{501, "CANCELED", "AGENDADO", AppointmentStatus::Scheduled, 4},
                          Case{501, "NO_SHOW", "AGENDADO", AppointmentStatus::Scheduled, 4}}) {
        window.navigator().popToFirst();
        setStatus(c.id, c.status);
        openDetails(c.id);
        EXPECT_EQ(text(QStringLiteral("detailsStatus")), QString::fromLatin1(c.label)) << c.status;
        EXPECT_TRUE(find<QLabel>(QStringLiteral("detailsStatus"))
                        ->styleSheet()
                        .contains(StatusLook::of(c.look).color.name()))
            << c.status;
        EXPECT_EQ(buttons().size(), c.buttonCount) << c.status;
    }
    // 501 is left as NO_SHOW after the loop, and its buttons match those of a scheduled
    // appointment.
    EXPECT_EQ(buttons(), (QStringList{QStringLiteral("HISTÓRICO"), QStringLiteral("EDITAR"),
                                      QStringLiteral("CONFIRMAR"), QStringLiteral("EXCLUIR")}));
    window.navigator().popToFirst();
    openDetails(504);
    EXPECT_EQ(buttons(), (QStringList{QStringLiteral("HISTÓRICO"), QStringLiteral("CRIAR NOVA VENDA"),
                                      QStringLiteral("REABRIR")}));
}

TEST_F(AppointmentDetailsTest, StatusChangesSendTheAppointmentBackAsReadWithTheNewStatus) {
    openDetails(501);
    click(QStringLiteral("confirmButton"));
    // The PUT resends every field as it was read and changes only status to CONFIRMED.
    EXPECT_EQ(window.navigator().entryCount(), 1); // the details close at once
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(lastPut(501), (Json{{"professional_id", 2},
                                  {"note", "Cliente prefere tesoura"},
                                  {"customer_id", 1},
                                  {"status", "CONFIRMED"},
                                  {"service_id", 1},
                                  {"started_at", "2024-05-10T17:00:00.000Z"},
                                  {"ended_at", "2024-05-10T18:00:00.000Z"}}));
    scheduler.advance(2s);

    // Reopened, and a note left out stays out.
    session.backend().withData([](standin::BackendData& data) {
        (*standin::BackendData::byId(data.appointments, 504)).erase("note");
    });
    // With the note erased, the row shows "-". The reopen PUT's note compares equal to null, so
    // neither "-" nor any old text is sent.
    openDetails(504);
    EXPECT_EQ(text(QStringLiteral("detailsNote")), QStringLiteral("-"));
    click(QStringLiteral("reopenButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(lastPut(504)["status"], "SCHEDULED");
    EXPECT_EQ(lastPut(504)["note"], nullptr);
    // 504's start time goes back unchanged, as stored.
    EXPECT_EQ(lastPut(504)["started_at"], "2024-05-10T19:00:00.000Z");
    scheduler.advance(2s);
}

TEST_F(AppointmentDetailsTest, ExcluirAsksFirstThenCancelsAndClosesEveryRouteAboveTheFirst) {
    openDetails(501);
    // cancelDelete returns to the details without sending a PUT. confirmDelete closes every route
    // above the first at once and sends status CANCELED.
    click(QStringLiteral("deleteButton"));
    ASSERT_EQ(topName(), QStringLiteral("deleteConfirmation"));
    click(QStringLiteral("cancelDelete"));
    EXPECT_EQ(topName(), QStringLiteral("appointmentDetails"));
    EXPECT_TRUE(requests("PUT", "/appointments/").empty());

    click(QStringLiteral("deleteButton"));
    click(QStringLiteral("confirmDelete"));
    EXPECT_EQ(window.navigator().entryCount(), 1);
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(lastPut(501)["status"], "CANCELED");
}

TEST_F(AppointmentDetailsTest, EditarOpensTheFormAtTheShownStartAndSavingSendsWallClockTimesAsScheduled) {
    // 70 minutes is not among the lengths offered.
    session.backend().withData([](standin::BackendData& data) {
        auto& appointment = *standin::BackendData::byId(data.appointments, 501);
        // An end of 18:10Z against the stored 17:00Z start makes the appointment 70 minutes long.
        appointment["ended_at"] = "2024-05-10T18:10:00.000Z";
        appointment["status"] = "CONFIRMED";
    });
    // Overwrites the CONFIRMED set just above, so the appointment opens as scheduled.
    setStatus(501, "SCHEDULED");
    openDetails(501);
    click(QStringLiteral("editButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("appointmentNew")));
    auto* form = find<appointments::AppointmentNew>(QStringLiteral("appointmentNew"));
    // Waits until the form holds 3 professionals and 4 services before reading the selected
    // values.
    ASSERT_TRUE(waitUntil(
        [&] { return form->form().allProfessional.size() == 3 && form->form().allServices.size() == 4; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("appointmentTitle"))->text(), QStringLiteral("Editar Agendamento"));
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("appointmentDateField"))->text(),
              QStringLiteral("10/05/2024"));
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("appointmentTimeField"))->text(), QStringLiteral("14:00"));
    // No offered length matches 70 minutes, so the duration has no selection while the end field
    // shows 15:10.
    EXPECT_EQ(find<QComboBox>(QStringLiteral("appointmentDurationField"))->currentIndex(), -1);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("endTimeField"))->text(), QStringLiteral("15:10"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("professionalField"))->currentText(),
              QStringLiteral("Ana Souza"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("serviceField"))->currentText(),
              QStringLiteral("Corte de cabelo"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerField"))->text(), QStringLiteral("Maria Oliveira"));
    testsupport::saveScreenshot(&window, QStringLiteral("appointment_edit"));

    click(QStringLiteral("submitAppointment"));
    EXPECT_EQ(window.navigator().entryCount(), 1); // the form and the details beneath it
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    // The times are sent as the wall-clock values in the form, 14:00 and 15:10, with no zone
    // suffix, unlike the Z times the status actions send.
    EXPECT_EQ(lastPut(501), (Json{{"professional_id", 2},
                                  {"note", "Cliente prefere tesoura"},
                                  {"customer_id", 1},
                                  {"status", "SCHEDULED"},
                                  {"service_id", 1},
                                  {"started_at", "2024-05-10T14:00:00.000"},
                                  {"ended_at", "2024-05-10T15:10:00.000"}}));
}

TEST_F(AppointmentDetailsTest, HistoricoRendersTheHtmlWhoseLinksAndPicturesFetchNothing) {
    session.backend().withData([](standin::BackendData& data) {
        // Copies the first history entry of 501 and appends the copy with a new user, time and
        // HTML text, so the modal shows two steps, historyText0 and historyText1.
        Json changed = data.appointmentHistory[501][0];
        changed["user_name"] = "Ana Souza";
        // 18:40 at -03:00 is shown as written, 03/05/2024 18:40.
        changed["created_at"] = "2024-05-03T18:40:00.000-03:00";
        changed["changes_to_text"] = "<p><b>Status</b> alterado de <i>Agendado</i> para <i>Confirmado</i>. "
                                     "<a href=\"/history-link\">Ver detalhes</a>"
                                     "<img src=\"/history-picture.png\"></p>";
        data.appointmentHistory[501].push_back(changed);
    });
    openDetails(501);
    click(QStringLiteral("historyButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("historyModal")));
    auto* step = find<appointments::HistoryText>(QStringLiteral("historyText1"));
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(
        step->toPlainText().startsWith(QStringLiteral("Status alterado de Agendado para Confirmado.")));
    EXPECT_EQ(text(QStringLiteral("historyTime1")), QStringLiteral("03/05/2024 18:40"));
    EXPECT_EQ(text(QStringLiteral("historyTime0")), QStringLiteral("02/05/2024 09:15"));
    testsupport::saveScreenshot(&window, QStringLiteral("appointment_history"));

    int clicked = 0;
    QObject::connect(step, &QTextBrowser::anchorClicked, [&clicked] { ++clicked; });
    const QTextCursor link = step->document()->find(QStringLiteral("Ver detalhes"));
    // Takes the y of the link's block and the x of a cursor two characters into the link text, so
    // the press lands on the anchor rather than on its edge.
    const QPoint at = step->cursorRect(QTextCursor(step->document()->findBlock(link.position()))).center();
    QTextCursor inside(step->document());
    inside.setPosition(link.selectionStart() + 2);
    QTest::mouseClick(step->viewport(), Qt::LeftButton, {},
                      QPoint(step->cursorRect(inside).center().x(), at.y()));
    EXPECT_EQ(clicked, 1); // the click reached the link...
    // Waits until no request is under way, so any GET started by the click or the picture would
    // already be recorded.
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_TRUE(step->source().isEmpty()); // ...which opened nothing
    EXPECT_EQ(topName(), QStringLiteral("historyModal"));
    EXPECT_TRUE(requests("GET", "/history-link").empty());
    EXPECT_TRUE(requests("GET", "/history-picture.png").empty());

    click(QStringLiteral("closeHistory"));
    EXPECT_EQ(topName(), QStringLiteral("appointmentDetails"));
}

TEST_F(AppointmentDetailsTest, CriarNovaVendaPutsTheSalesPageOverTheDetails) {
    openDetails(504);
    click(QStringLiteral("newSaleButton"));
    // The new-sale action pushes the home page with index 0 selected on top of the details, which
    // makes three entries.
    auto* home = dynamic_cast<shell::HomePage*>(window.navigator().topWidget());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->selectedIndex(), 0);
    EXPECT_EQ(window.navigator().entryCount(), 3); // calendar, details, sales page
}

TEST_F(AppointmentDetailsTest, WhatCannotBeReadShowsAsTheErrorOrInItsRow) {
    // The professional is unknown and the services cannot be fetched: the rest still shows.
    session.backend().withData([](standin::BackendData& data) {
        (*standin::BackendData::byId(data.appointments, 501))["professional_id"] = 77;
    });
    // With the services route failing, the service row shows "Erro: " followed by the server's
    // messages text. Professional id 77 matches nobody and shows N/A, yet all four buttons remain.
    session.backend().overrideRoute("GET", "/private/v1/services/list",
                                    {500, "application/json", R"({"messages":"fora do ar"})", 0ms});
    openDetails(501);
    EXPECT_EQ(text(QStringLiteral("detailsProfessional")), QStringLiteral("N/A"));
    EXPECT_EQ(text(QStringLiteral("detailsService")), QStringLiteral("Erro: fora do ar"));
    EXPECT_EQ(buttons().size(), 4);
    window.navigator().popToFirst();

    // The appointment is gone by the time the details ask for it; the calendar still shows it.
    session.backend().clearOverrides();
    // Removes an appointment from the backend after the calendar has loaded. The tile clicked next
    // still shows, but its details come up with the error title and the not-found text.
    session.backend().withData([](standin::BackendData& data) { data.appointments.erase(1); });
    clickTile(502);
    ASSERT_TRUE(waitUntil([&] { return find<QLabel>(QStringLiteral("detailsErrorText")) != nullptr; }));
    EXPECT_EQ(text(QStringLiteral("detailsErrorTitle")), QStringLiteral("Erro"));
    EXPECT_EQ(text(QStringLiteral("detailsErrorText")),
              QStringLiteral("Ocorreu um erro ao buscar o agendamento: agendamento não encontrado"));
    testsupport::saveScreenshot(&window, QStringLiteral("appointment_details_error"));
    click(QStringLiteral("closeDetails"));
    // closeDetails leaves only the calendar.
    EXPECT_EQ(window.navigator().entryCount(), 1);

    // The appointments cannot be fetched: the details say why, not that it is gone.
    session.backend().overrideRoute("GET", "/appointments",
                                    {500, "application/json", R"({"messages":"fora do ar"})", 0ms});
    clickTile(502);
    ASSERT_TRUE(waitUntil([&] { return find<QLabel>(QStringLiteral("detailsErrorText")) != nullptr; }));
    EXPECT_EQ(text(QStringLiteral("detailsErrorText")),
              QStringLiteral("Ocorreu um erro ao buscar o agendamento: fora do ar"));
    click(QStringLiteral("closeDetails"));
}

} // namespace
