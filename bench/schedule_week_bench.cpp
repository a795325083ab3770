// The calendar's week view with 500 appointments of 10 professionals: laying them out and
// painting the whole time grid (every tile, not only the part in sight) offscreen. One frame
// is 16 ms. Run with --benchmark_repetitions=N for the median of N runs (the default below
// uses 5).
#include "app/views/appointments/time_grid_view.h"
#include "app/widgets/avatar.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Entry i lands on day i % 7 after the Sunday, starts at hour 8 + (i / 7) % 12 and minute (i % 4)
// * 15, and lasts 30 + 15 * (i % 5) minutes. For example, i = 9 is the Tuesday at 09:15 and lasts
// 90 minutes. The professional is i % 10 and the status is i % 3, so the 500 entries overlap
// heavily on every day.
constexpr int kAppointments = 500;
constexpr int kProfessionals = 10;
const QDate kSunday(2024, 5, 5);

std::vector<CalendarEntry> weekOfAppointments() {
    std::vector<CalendarEntry> entries;
    for (int i = 0; i < kAppointments; ++i) {
        const QDateTime start =
            AppointmentTime::wallClock(kSunday.addDays(i % 7), QTime(8 + (i / 7) % 12, (i % 4) * 15));
        const int professional = i % kProfessionals;
        entries.push_back(
            {.id = i + 1,
             .start = start,
             .end = start.addSecs(60 * (30 + 15 * (i % 5))),
             .avatarUrl = QStringLiteral("https://img.quorvel.com.br/avatar/%1.png").arg(professional),
             .text = QStringLiteral(" %1 - Cliente número %2")
                         .arg(start.toString(QStringLiteral("HH:mm")))
                         .arg(i),
             .status = static_cast<AppointmentStatus>(i % 3)});
    }
    return entries;
}

void BM_WeekOf500AppointmentsLaidOutAndPainted(benchmark::State& state) {
    // The picture loader ignores the URL and always returns the default picture, so no avatar
    // loading enters the timed loop.
    appointments::TimeGridView view(appointments::TimeGridView::Span::Week,
                                    [](const QString&) { return widgets::Avatar::defaultPicture(25); });
    view.resize(1030, 700);
    // The grid is sized to the full 24 hours, so render() paints every tile instead of only the
    // rows inside the 700-pixel view.
    view.grid()->resize(1000, 24 * appointments::TimeGrid::kHourHeight);
    QImage canvas(view.grid()->size(), QImage::Format_ARGB32_Premultiplied);
    const std::vector<CalendarEntry> entries = weekOfAppointments();
    for (auto _ : state) {
        // Each iteration lays out the week again and paints into the same canvas. The painter ends
        // when the iteration ends, so each paint finishes inside the timed part.
        view.show(kSunday, entries);
        QPainter painter(&canvas);
        view.grid()->render(&painter);
    }
    // After timing, every entry must have a tile with some width and at least half an hour's
    // height, less 2 pixels. The shortest appointment is 30 minutes, so any shorter tile means it
    // was squeezed or dropped.
    int tiles = 0;
    for (const CalendarEntry& entry : entries) {
        const std::optional<QRect> tile = view.grid()->tileRect(entry.id);
        tiles += tile && tile->width() > 0 && tile->height() >= appointments::TimeGrid::kHourHeight / 2 - 2;
    }
    if (tiles != kAppointments)
        state.SkipWithError("not every appointment has its tile");
}

BENCHMARK(BM_WeekOf500AppointmentsLaidOutAndPainted)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
