/*
 * Builds the backend requests for the schedule: listing appointments, creating and updating one,
 * reading one appointment's history, and a sales-per-professional report over a date range. Create
 * and update share appointment(), which wraps the fields in an "appointment" object, sends absent
 * optional values as JSON null, and renders times with bodyDateTime, while the report puts its
 * dates in the query through queryDateTime. Create always sets status "SCHEDULED", and update
 * takes the status from its caller. None of these methods takes a session argument.
 */
#include "core/backend/api_service.h"

#include "core/backend/api_request.h"
#include "core/backend/text_forms.h"
#include "core/records/appoitment_model.h"
#include "core/records/sale_per_professional.h"

#include <QUrl>

using api::ApiRequest;
using api::Decoding;

namespace {

const QString kAppointmentsPath = QStringLiteral("/appointments");
const QString kAppointmentPath = QStringLiteral("/appointments/%1");
const QString kHistoryPath = QStringLiteral("/appointments/%1/history");
const QString kReportPath = QStringLiteral("/reports/sales_per_professional");

// An empty optional becomes JSON null. A QString is first turned into std::string, and other types
// such as qint64 go in as they are; for example, an empty std::optional<qint64> gives null and 42
// gives 42.
template <class T> Json nullable(const std::optional<T>& value) {
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

Json appointment(std::optional<qint64> professionalId, const std::optional<QString>& note,
                 std::optional<qint64> customerId, const QString& status, std::optional<qint64> serviceId,
                 const QDateTime& start, const QDateTime& end) {
    return Json{{"appointment",
                 {{"professional_id", nullable(professionalId)},
                  {"note", nullable(note)},
                  {"customer_id", nullable(customerId)},
                  {"status", status.toStdString()},
                  {"service_id", nullable(serviceId)},
                  {"started_at", api::bodyDateTime(start).toStdString()},
                  {"ended_at", api::bodyDateTime(end).toStdString()}}}};
}

} // namespace

// The list sits under the top-level "appointments" member.
ApiFuture<QList<AppoitmentModel>> ApiService::getAppointments() {
    return ApiRequest("GET", kAppointmentsPath)
        .expect(200, Decoding::Declared)
        .fetch<QList<AppoitmentModel>>(ApiRequest::listAt(appointementsFromJsonArray, {"appointments"}));
}

ApiFuture<bool> ApiService::postAppointment(std::optional<qint64> professionalId,
                                            const std::optional<QString>& note,
                                            std::optional<qint64> customerId, std::optional<qint64> serviceId,
                                            const QDateTime& start, const QDateTime& end) {
    // Creation expects 200, not 201.
    return ApiRequest("POST", kAppointmentsPath)
        .body(
            appointment(professionalId, note, customerId, QStringLiteral("SCHEDULED"), serviceId, start, end))
        .expect(200)
        .send();
}

ApiFuture<bool> ApiService::updateAppointment(const QString& appointmentId,
                                              std::optional<qint64> professionalId,
                                              const std::optional<QString>& note,
                                              std::optional<qint64> customerId, const QString& status,
                                              std::optional<qint64> serviceId, const QDateTime& start,
                                              const QDateTime& end) {
    // The id comes as text; encoded, it stays one path segment whatever it holds.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(appointmentId));
    // For example, an id of "a/b" is sent as "a%2Fb", so the path stays /appointments/<id>.
    return ApiRequest("PUT", kAppointmentPath.arg(segment))
        .body(appointment(professionalId, note, customerId, status, serviceId, start, end))
        .expect(200)
        .send();
}

ApiFuture<QList<AppoitmentModel>> ApiService::getHistoryAppointment(qint64 appointmentId) {
    // The answer document is handed whole to appointementsFromJsonArray, with no member picked out
    // first as getAppointments does.
    return ApiRequest("GET", kHistoryPath.arg(appointmentId))
        .expect(200, Decoding::Declared)
        .fetch<QList<AppoitmentModel>>(appointementsFromJsonArray);
}

// The parameters come end first, then start, while the query sends start_date before end_date;
// callers must keep that order.
ApiFuture<QList<SalePerProfessional>> ApiService::getSalesPerProfessional(const QDateTime& end,
                                                                          const QDateTime& start) {
    return ApiRequest("GET", kReportPath)
        .query(QStringLiteral("start_date"), api::queryDateTime(start))
        .query(QStringLiteral("end_date"), api::queryDateTime(end))
        .expect(200, Decoding::Declared)
        .fetch<QList<SalePerProfessional>>(
            ApiRequest::listAt(salesProfissionalFromJsonArray, {"professionals"}));
}
