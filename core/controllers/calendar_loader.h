#pragma once

#include "core/backend/api_error.h"
#include "core/controllers/calendar_entry.h"

#include <QObject>

#include <functional>

#include <optional>
#include <vector>

// Loads the calendar: every appointment of the company, and on the first load the professionals
// of the filter ("Indiferente" and the users of the professional profile), kept from then on.
// Loads may overlap; only the latest one reports, so an older answer arriving last is dropped.
// A load that fails (appointments or professionals not fetched) is written to the console and
// reported as a failure, not as a calendar without entries. Everything runs on the UI thread.
class CalendarLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalendarLoader)

public:
    explicit CalendarLoader(QObject* parent = nullptr) : QObject(parent) {}

    // Starts a load of the entries of every professional, or of one.
    void load(std::optional<qint64> selectedProfessional = std::nullopt);

    // The filter list; nothing until a load has fetched it.
    const std::optional<QList<ScheduleProfessional>>& professionals() const { return m_professionals; }

signals:
    // The entries of the latest load, in the order of the backend's appointments.
    void loaded(const std::vector<CalendarEntry>& entries);
    // The latest load failed; the entries shown before still stand.
    void failed(const ApiError& error);

private:
    void withProfessionals(quint64 request, std::function<void()> next);
    void finish(quint64 request, const QList<AppoitmentModel>& appointments, std::optional<qint64> selected);
    void fail(quint64 request, const ApiError& error);

    std::optional<QList<ScheduleProfessional>> m_professionals;
    quint64 m_latest = 0;
};
