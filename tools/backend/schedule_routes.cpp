/*
 * Serves appointments and a per-professional sales report from BackendData. fill validates a
 * request body and writes the appointment fields, and both create and update run it. Each
 * successful create or update also appends a full copy of the record to appointmentHistory under
 * its id, so history returns every state in order, starting with the creation. The report groups
 * non-cancelled sales in a day range by salesman and lays out payments in the order of the payment
 * method list.
 */
#include "tools/backend/backend_data.h"
#include "tools/backend/router.h"

#include <map>

namespace standin {
namespace {

// Validates an appointment body and fills `stored` from it; "" or the reason it is refused.
// Times are kept in the backend's own zone, whatever zone they were sent in; an appointment
// without a customer is a counter customer's.
std::string fill(BackendData& data, const Json& body, Json& stored) {
    const Json appointment = body.value("appointment", Json::object());
    const auto professional = integerOf(appointment.value("professional_id", Json()));
    const Json customerId = appointment.value("customer_id", Json());
    const auto service = integerOf(appointment.value("service_id", Json()));
    const auto start = instantOf(textOf(appointment, "started_at"));
    const auto end = instantOf(textOf(appointment, "ended_at"));
    const std::string status = textOf(appointment, "status");
    // Checks run in the order professional, customer, service, times, status, and only the first
    // failure is reported.
    if (!professional || !data.user(*professional))
        return "Profissional não encontrado";
    const Json* customer = nullptr;
    // A null customer_id skips the lookup and leaves customer null, which makes every customer
    // field below null.
    if (!customerId.is_null()) {
        const auto id = integerOf(customerId);
        customer = id ? BackendData::byId(data.customers, *id) : nullptr;
        if (!customer)
            return "Cliente não encontrado";
    }
    if (!service || !BackendData::byId(data.services, *service))
        return "Serviço não encontrado";
    // The end must be strictly after the start; equal times are refused.
    if (!start || !end || *end <= *start)
        return "Horário inválido";
    if (status != "SCHEDULED" && status != "CONFIRMED" && status != "CANCELED")
        return "Situação inválida";
    // Reads a key of the customer, or null when there is no customer.
    const auto field = [customer](const char* key) {
        return customer ? customer->value(key, Json()) : Json();
    };
    // The named key of the first element of a customer list, or null when the list is absent or
    // empty.
    const auto first = [&field](const char* list, const char* key) {
        const Json values = field(list);
        return values.is_array() && !values.empty() ? values[0].value(key, Json()) : Json();
    };
    stored["customer_id"] = field("id");
    stored["customer_name"] = field("short_name");
    stored["customer_federal_tax_id"] = field("federal_tax_id");
    stored["customer_email"] = first("emails", "address");
    stored["customer_phone"] = first("phones", "number");
    stored["professional_id"] = *professional;
    stored["service_id"] = *service;
    // A missing note is stored as an empty string.
    stored["note"] = appointment.value("note", Json(""));
    stored["status"] = status;
    // Rewriting through timeText stores the instants in the backend's zone.
    stored["started_at"] = timeText(*start);
    stored["ended_at"] = timeText(*end);
    return {};
}

Reply list(BackendData& data, Call&) {
    return {200, Json{{"appointments", data.appointments}}};
}

Reply create(BackendData& data, Call& call) {
    // The id is set before validation, so it is already in place when fill writes the other
    // fields.
    Json stored{{"id", data.newId()}};
    if (const std::string problem = fill(data, call.body, stored); !problem.empty())
        return Reply::failure(422, "messages", problem);
    stored["deleted_at"] = nullptr;
    stored["created_by_id"] = call.session->userId;
    stored["updated_by_id"] = call.session->userId;
    stored["created_at"] = nowText();
    stored["user_name"] = data.userRef(call.session->userId)["name"];
    stored["changes_to_text"] = "Agendamento criado";
    data.appointments.push_back(stored);
    // History starts with a copy of the created record.
    data.appointmentHistory[stored["id"].get<long long>()] = Json::array({stored});
    return {200, Json{{"appointment", std::move(stored)}}};
}

Reply update(BackendData& data, Call& call) {
    Json* stored = BackendData::byId(data.appointments, call.id());
    if (!stored)
        return Reply::failure(404, "messages", "Agendamento não encontrado");
    // Validation works on a copy, so a refused update leaves the stored appointment untouched.
    Json changed = *stored;
    if (const std::string problem = fill(data, call.body, changed); !problem.empty())
        return Reply::failure(422, "messages", problem);
    changed["updated_by_id"] = call.session->userId;
    // created_at is set to now so each history entry carries the time of its own change.
    changed["created_at"] = nowText();
    changed["user_name"] = data.userRef(call.session->userId)["name"];
    // A status change is described with the new status; any other change gets a generic text.
    changed["changes_to_text"] = changed["status"] != (*stored)["status"]
                                     ? "Situação alterada para " + textOf(changed, "status")
                                     : std::string("Agendamento alterado");
    *stored = changed;
    // Each successful update appends one more entry to the history.
    data.appointmentHistory[call.id()].push_back(changed);
    return {200, Json{{"appointment", std::move(changed)}}};
}

Reply history(BackendData& data, Call& call) {
    // Only ids created through create have a history; any other id gets 404.
    const auto found = data.appointmentHistory.find(call.id());
    if (found == data.appointmentHistory.end())
        return Reply::failure(404, "messages", "Agendamento não encontrado");
    return {200, found->second};
}

// Running sums for one salesman; payments holds amounts keyed by payment method id.
struct ProfessionalTotals {
    Json name;
    long long sales = 0;
    double services = 0, products = 0;
    std::map<long long, double> payments; // by payment method id
};

// A professional's amounts by payment method as the report sends them: first the sum of them
// all, then one amount per payment method, in the order of the payment method list.
Json paymentsByPosition(const BackendData& data, const ProfessionalTotals& row) {
    double all = 0;
    Json amounts = Json::array();
    for (const Json& method : data.paymentMethods) {
        const auto found = row.payments.find(method["id"].get<long long>());
        // A method with no payments contributes 0, and payments under ids absent from
        // paymentMethods appear neither in a position nor in the leading sum. Example: methods 1,
        // 2 and 3 with payments {1: 30, 3: 20} give [50, 30, 0, 20].
        const double amount = found == row.payments.end() ? 0.0 : found->second;
        amounts.push_back(amount);
        all += amount;
    }
    amounts.insert(amounts.begin(), all);
    return amounts;
}

// The live sales of the days asked, by salesman: count, products and services, payments.
Reply salesPerProfessional(BackendData& data, Call& call) {
    const std::string from = dayOf(call.param("start_date"));
    const std::string to = dayOf(call.param("end_date"));
    std::map<long long, ProfessionalTotals> rows;
    for (const Json& sale : data.sales) {
        const std::string day = dayOf(textOf(sale, "created_at"));
        // Sales outside the inclusive day range, cancelled sales and sales without a salesman
        // object are left out.
        if (day < from || day > to || sale["status"] == "CANCELED" || !sale["salesman"].is_object())
            continue;
        ProfessionalTotals& row = rows[sale["salesman"]["id"].get<long long>()];
        // The name is taken from the last sale seen for that id.
        row.name = sale["salesman"]["name"];
        ++row.sales;
        // Every line that is not a product counts as a service.
        for (const Json& item : sale["sale_items"])
            (item["item_type"] == "Product" ? row.products : row.services) +=
                numberOf(item["subtotal"]).value_or(0);
        for (const Json& payment : sale["sale_payments"])
            row.payments[payment["payment_method_id"].get<long long>()] +=
                numberOf(payment["amount"]).value_or(0);
    }
    Json professionals = Json::array();
    // The map keeps rows in ascending salesman id order.
    for (const auto& [id, row] : rows)
        professionals.push_back({{"professional_name", row.name},
                                 {"sales_count", row.sales},
                                 {"services_total", row.services},
                                 {"products_total", row.products},
                                 {"products_services_total", row.services + row.products},
                                 {"payments", paymentsByPosition(data, row)}});
    return {200, Json{{"professionals", std::move(professionals)}}};
}

} // namespace

void addScheduleRoutes(Router& router) {
    router.add("GET", "/appointments", list);
    router.add("POST", "/appointments", create);
    router.add("PUT", "/appointments/(\\d+)", update);
    router.add("GET", "/appointments/(\\d+)/history", history);
    router.add("GET", "/reports/sales_per_professional", salesPerProfessional);
}

} // namespace standin
