/*
 * Checks how CalendarEntry::of turns an appointment record into what the calendar shows, and how
 * ScheduleProfessional builds its professional lists. The clock is fixed at kNow and a
 * professional list is passed in. An entry comes back only when the appointment is to be shown. It
 * carries its start as Brasília wall-clock time, a status that can become Late, a " HH:mm - name"
 * text and its professional's avatar. The last test checks which users the filter offers and that
 * the full list keeps every user.
 */
#include "core/controllers/calendar_entry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The tests run in Tokyo (UTC+9): what the calendar shows must not depend on it.
const QDateTime kNow(QDate(2024, 5, 10), QTime(8, 0)); // 2024-05-09T23:00:00Z

// The first item, with no id, is the "anyone" choice. Bruno has no picture, so his entries get an
// empty avatar.
const QList<ScheduleProfessional> kProfessionals{
    {std::nullopt, ScheduleProfessional::kAnyone, {}},
    {2, QStringLiteral("Ana Souza"), QStringLiteral("http://127.0.0.1/ana.png")},
    {3, QStringLiteral("Bruno Lima"), {}},
};

AppoitmentModel appointment(const char* status, const char* start, std::optional<qint64> professional = 2) {
    AppoitmentModel record;
    record.id = 41;
    record.status = QString::fromLatin1(status);
    record.started_at = QString::fromLatin1(start);
    // 18:00Z is 15:00 in Brasília, the end time the professional test checks.
    record.ended_at = QStringLiteral("2024-05-10T18:00:00.000Z");
    record.professional_id = professional;
    record.customer_name = QStringLiteral("Maria");
    return record;
}

TEST(CalendarEntryTest, ShowsTheBrasiliaWallClockAndTheStatusWhateverTheComputersZone) {
    struct Case {
        const char* name;
        AppoitmentModel record;
        QDateTime start; // the wall clock shown; invalid when the appointment is left out
        AppointmentStatus status;
    };
    const auto at = [](int day, int hour) {
        return AppointmentTime::wallClock(QDate(2024, 5, day), QTime(hour, 0));
    };
    // Worked: 17:00Z on the 10th minus three hours is 14:00. 12:00Z on the 9th is 09:00, before
    // the 20:00 of kNow, so a scheduled appointment turns Late. A confirmed one keeps its status,
    // and an unknown status falls back to Scheduled without turning Late. A start exactly at now
    // is not yet Late. 02:00+09:00 on the 11th is the same instant as 17:00Z on the 10th.
    const Case cases[] = {
        {"scheduled later", appointment("SCHEDULED", "2024-05-10T17:00:00.000Z"), at(10, 14),
         AppointmentStatus::Scheduled},
        {"scheduled and passed", appointment("SCHEDULED", "2024-05-09T12:00:00.000Z"), at(9, 9),
         AppointmentStatus::Late},
        {"starting right now", appointment("SCHEDULED", "2024-05-09T23:00:00.000Z"), at(9, 20),
         AppointmentStatus::Scheduled},
        {"confirmed and passed", appointment("CONFIRMED", "2024-05-09T12:00:00.000Z"), at(9, 9),
         AppointmentStatus::Confirmed},
        {"unknown status", appointment("NO_SHOW", "2024-05-09T12:00:00.000Z"), at(9, 9),
         AppointmentStatus::Scheduled},
        {"canceled", appointment("CANCELED", "2024-05-10T17:00:00.000Z"), {}, AppointmentStatus::Scheduled},
        {"offset of Brasília", appointment("SCHEDULED", "2024-05-10T14:00:00.000-03:00"), at(10, 14),
         AppointmentStatus::Scheduled},
        {"offset of Tokyo", appointment("SCHEDULED", "2024-05-11T02:00:00+09:00"), at(10, 14),
         AppointmentStatus::Scheduled},
        {"no zone: Brasília wall clock", appointment("SCHEDULED", "2024-05-10T14:00:00.000"), at(10, 14),
         AppointmentStatus::Scheduled},
        {"unreadable start", appointment("SCHEDULED", "amanhã"), {}, AppointmentStatus::Scheduled},
    };
    for (const Case& c : cases) {
        const std::optional<CalendarEntry> entry =
            CalendarEntry::of(c.record, kProfessionals, std::nullopt, kNow);
        // An invalid expected start marks the cases that yield no entry: the canceled one and the
        // unreadable start.
        ASSERT_EQ(entry.has_value(), c.start.isValid()) << c.name;
        if (!entry)
            continue;
        EXPECT_EQ(entry->start.date(), c.start.date()) << c.name;
        EXPECT_EQ(entry->start.time(), c.start.time()) << c.name;
        EXPECT_EQ(entry->status, c.status) << c.name;
        // Text is a leading space, the start as HH:mm, " - ", then the customer name.
        EXPECT_EQ(entry->text, QStringLiteral(" %1 - Maria").arg(c.start.toString(QStringLiteral("HH:mm"))))
            << c.name;
    }
}

TEST(CalendarEntryTest,
     TheChosenProfessionalKeepsOnlyTheirsAndUnknownProfessionalsShowWithTheDefaultPicture) {
    struct Case {
        std::optional<qint64> professional;
        std::optional<qint64> selected;
        bool shown;
        const char* avatar;
    };
    // An appointment shows when no professional is selected or when its own matches the selection.
    // The avatar comes from kProfessionals and is empty for Bruno and for ids missing from the
    // list.
    const Case cases[] = {
        {2, std::nullopt, true, "http://127.0.0.1/ana.png"},
        {2, 2, true, "http://127.0.0.1/ana.png"},
        {3, 2, false, ""},
        {3, std::nullopt, true, ""},
        // A user outside the filter list (another profile) or an appointment without professional.
        {9, std::nullopt, true, ""},
        {9, 2, false, ""},
        {std::nullopt, std::nullopt, true, ""},
        {std::nullopt, 2, false, ""},
    };
    for (const Case& c : cases) {
        const auto entry =
            CalendarEntry::of(appointment("SCHEDULED", "2024-05-10T17:00:00.000Z", c.professional),
                              kProfessionals, c.selected, kNow);
        // -1 in the trace name marks an empty optional.
        const std::string name =
            std::to_string(c.professional.value_or(-1)) + " in " + std::to_string(c.selected.value_or(-1));
        ASSERT_EQ(entry.has_value(), c.shown) << name;
        if (entry) {
            EXPECT_EQ(entry->avatarUrl, QString::fromLatin1(c.avatar)) << name;
            EXPECT_EQ(entry->id, 41) << name;
            EXPECT_EQ(entry->end.time(), QTime(15, 0)) << name;
        }
    }
}

TEST(CalendarEntryTest, AnAppointmentWithoutCustomerNameEndsAfterTheDash) {
    AppoitmentModel record = appointment("SCHEDULED", "2024-05-10T17:00:00.000Z");
    // With no customer name, nothing follows the dash.
    record.customer_name.reset();
    EXPECT_EQ(CalendarEntry::of(record, kProfessionals, std::nullopt, kNow)->text,
              QStringLiteral(" 14:00 - "));
}

TEST(ScheduleProfessionalTest, TheFilterOffersProfessionalsAndTheDetailsEveryUser) {
    const QList<Professional> users{
        {.id = 1, .name = QStringLiteral("Operador"), .profile = QStringLiteral("admin")},
        {.id = 2,
         .name = QStringLiteral("Ana"),
         .profile = QStringLiteral("PROFESSIONAL"),
         .avatar_url = QStringLiteral("http://a")},
        {.id = 3, .name = QStringLiteral("Bruno"), .profile = QStringLiteral("professional")}};
    // Ana, whose profile is "PROFESSIONAL", is kept. "admin" and the lowercase "professional" are
    // both left out, after the leading "Indiferente" item.
    const QList<ScheduleProfessional> filter = ScheduleProfessional::professionalsOf(users);
    ASSERT_EQ(filter.size(), 2);
    EXPECT_EQ(filter[0], (ScheduleProfessional{std::nullopt, QStringLiteral("Indiferente"), {}}));
    EXPECT_EQ(filter[1], (ScheduleProfessional{2, QStringLiteral("Ana"), QStringLiteral("http://a")}));
    const QList<ScheduleProfessional> everyone = ScheduleProfessional::everyoneOf(users);
    ASSERT_EQ(everyone.size(), 4);
    // find with nullopt returns the anyone item. Bruno is absent from the filter, so find there
    // returns nullptr.
    EXPECT_EQ(ScheduleProfessional::find(everyone, 3)->name, QStringLiteral("Bruno"));
    EXPECT_EQ(ScheduleProfessional::find(everyone, std::nullopt)->name, QStringLiteral("Indiferente"));
    EXPECT_EQ(ScheduleProfessional::find(filter, 3), nullptr);
}

} // namespace
