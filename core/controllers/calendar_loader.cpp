/*
 * Fetches the appointments, then the professionals on the first load only, and turns them into
 * calendar entries. Each load takes a sequence number, and only the load holding the newest number
 * emits loaded or failed.
 */
#include "core/controllers/calendar_loader.h"

#include "core/backend/api_service.h"
#include "core/records/appoitment_model.h"
#include "core/runtime/clock.h"

#include <QDebug>

void CalendarLoader::load(std::optional<qint64> selectedProfessional) {
    // The number is taken before the request goes out, so a load started later always outranks
    // this one, whichever answer arrives first.
    const quint64 request = ++m_latest;
    ApiService::getAppointments().then(
        this, [this, request, selectedProfessional](const ApiResult<QList<AppoitmentModel>>& answer) {
            if (!answer.ok())
                return fail(request, answer.error());
            // The appointments are copied into the continuation, which runs at once when the
            // professionals are already known.
            withProfessionals(request, [this, request, selectedProfessional, appointments = answer.value()] {
                finish(request, appointments, selectedProfessional);
            });
        });
}

void CalendarLoader::withProfessionals(quint64 request, std::function<void()> next) {
    if (m_professionals)
        return next();
    ApiService::getProfessionals().then(
        this, [this, request, next = std::move(next)](const ApiResult<QList<Professional>>& answer) {
            if (!answer.ok())
                return fail(request, answer.error());
            // An overlapping load may have fetched them first; the list is built once.
            if (!m_professionals)
                m_professionals = ScheduleProfessional::professionalsOf(answer.value());
            next();
        });
}

void CalendarLoader::finish(quint64 request, const QList<AppoitmentModel>& appointments,
                            std::optional<qint64> selected) {
    // A load superseded by a newer one is dropped here without emitting anything.
    if (request != m_latest)
        return;
    // One `now` serves every entry, so all statuses are judged at the same instant.
    const QDateTime now = runtime::Clock::instance().now();
    std::vector<CalendarEntry> entries;
    entries.reserve(appointments.size());
    for (const AppoitmentModel& appointment : appointments)
        if (std::optional<CalendarEntry> entry =
                CalendarEntry::of(appointment, *m_professionals, selected, now))
            entries.push_back(std::move(*entry));
    emit loaded(entries);
}

void CalendarLoader::fail(quint64 request, const ApiError& error) {
    qWarning().noquote() << QStringLiteral("Error fetching appointments from API: ") + error.message;
    // Failures of older loads are still logged but not emitted.
    if (request == m_latest)
        emit failed(error);
}
