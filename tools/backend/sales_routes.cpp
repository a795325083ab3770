/*
 * Handles the sale lifecycle against the shared BackendData. It creates sales against the open
 * cashier and takes their products from stock, lists and reads sales, and cancels them. It also
 * records a fiscal document issued by the client, issues an NFC-e locally with buildNfce, and
 * answers requests to e-mail it. Status moves from "DONE" to "ISSUED" or "CANCELED", and issuing
 * requires "DONE". Error replies use the "messages" key, except on the NFC-e routes, which use
 * "message".
 */
#include "tools/backend/backend_data.h"
#include "tools/backend/nfce_builder.h"
#include "tools/backend/router.h"

namespace standin {
namespace {

Reply notFound() {
    return Reply::failure(404, "messages", "Venda não encontrada");
}

// Lowers each product's available quantity by the line's qty and stores it as text with three
// decimals; non-product lines leave stock alone.
void takeFromStock(BackendData& data, const Json& sale) {
    for (const Json& item : sale["sale_items"]) {
        if (item["item_type"] != "Product")
            continue;
        Json* product = BackendData::byId(data.products, item["item_id"].get<long long>());
        const double left = numberOf((*product)["available"]).value_or(0) - numberOf(item["qty"]).value_or(0);
        (*product)["available"] = decimalText(left, 3);
    }
}

Reply postSale(BackendData& data, Call& call) {
    const Json* open = data.openCashier();
    // The body's cashier_id must equal the id of the open cashier; with no cashier open, every
    // sale is refused.
    if (!open || integerOf(call.body.value("cashier_id", Json())) != (*open)["id"].get<long long>())
        return Reply::failure(422, "messages", "O caixa da venda não está aberto");
    BackendData::BuiltSale built = data.buildSale(call.body, call.session->userId, nowText());
    if (!built.error.empty())
        return Reply::failure(422, "messages", built.error);
    // Stock is taken only after buildSale succeeds, so a refused sale changes nothing.
    takeFromStock(data, built.sale);
    data.sales.push_back(built.sale);
    return Reply::content(201, std::move(built.sale));
}

Reply getSale(BackendData& data, Call& call) {
    const Json* sale = BackendData::byId(data.sales, call.id());
    return sale ? Reply::content(200, *sale) : notFound();
}

Reply listSales(BackendData& data, Call& call) {
    const std::string from = dayOf(call.param("start_date"));
    const std::string to = dayOf(call.param("end_date"));
    const std::string salesman = call.param("salesman_id");
    Json sales = Json::array();
    for (const Json& sale : data.sales) {
        const std::string day = dayOf(textOf(sale, "created_at"));
        // The salesman id is compared as JSON text, so a numeric id 12 matches the query value
        // "12".
        const bool bySalesman = salesman.empty() || sale["salesman"]["id"].dump() == salesman;
        // Days are compared as text, and both bounds are inclusive.
        if (day >= from && day <= to && bySalesman)
            sales.push_back(sale);
    }
    return Reply::content(200, {{"sales", std::move(sales)}});
}

Reply cancelSale(BackendData& data, Call& call) {
    Json* sale = BackendData::byId(data.sales, call.id());
    if (!sale)
        return notFound();
    // The reason comes from the query string and is checked before the status.
    const std::string reason = call.param("reason_for_cancel");
    if (reason.empty())
        return Reply::failure(422, "messages", "Informe o motivo do cancelamento");
    if ((*sale)["status"] == "CANCELED")
        return Reply::failure(422, "messages", "Venda já cancelada");
    (*sale)["status"] = "CANCELED";
    (*sale)["reason_for_cancel"] = reason;
    (*sale)["canceled_at"] = nowText();
    (*sale)["canceled_by"] = data.userRef(call.session->userId);
    return Reply::content(200, *sale);
}

Reply reportCfe(BackendData& data, Call& call) {
    // A missing or non-integer sale_id gives the same 404 as an unknown id.
    const auto saleId = integerOf(call.body.value("sale_id", Json()));
    Json* sale = saleId ? BackendData::byId(data.sales, *saleId) : nullptr;
    if (!sale)
        return notFound();
    if ((*sale)["status"] == "CANCELED")
        return Reply::failure(422, "messages", "Venda cancelada");
    // Keys missing from the body are stored as null.
    for (const char* key : {"access_key", "authorization_xml", "invoice_number", "invoice_serie"})
        (*sale)[key] = call.body.value(key, Json());
    (*sale)["emission_at"] = call.body.value("emission_at", Json());
    (*sale)["status"] = "ISSUED";
    return Reply::content(200, {{"result", "success"},
                                {"id", *saleId},
                                {"status", "ISSUED"},
                                {"access_key", (*sale)["access_key"]}});
}

bool hasProducts(const Json& sale) {
    for (const Json& item : sale["sale_items"])
        if (item["item_type"] == "Product")
            return true;
    return false;
}

Reply issueNfce(BackendData& data, Call& call) {
    const auto saleId = integerOf(call.body.value("sale_id", Json()));
    Json* sale = saleId ? BackendData::byId(data.sales, *saleId) : nullptr;
    if (!sale)
        return Reply::failure(404, "message", "Venda não encontrada");
    // Only "DONE" sales qualify, so a second issue, or an issue after cancelling, is refused.
    if ((*sale)["status"] != "DONE")
        return Reply::failure(422, "message", "A venda já foi emitida ou cancelada");
    if (!hasProducts(*sale))
        return Reply::failure(422, "message", "A venda não tem produtos");
    const Json* company = BackendData::byId(data.companies, call.session->companyId);
    // The post-increment consumes an invoice number for every issue that reaches this line.
    const IssuedNfce nfce = buildNfce(*company, *sale, data.products, data.nextInvoiceNumber++, nowText());
    (*sale)["status"] = "ISSUED";
    (*sale)["access_key"] = nfce.accessKey;
    (*sale)["authorization_xml"] = nfce.xml;
    (*sale)["emission_at"] = nfce.emissionAt;
    (*sale)["invoice_number"] = nfce.number;
    (*sale)["invoice_serie"] = nfce.series;
    return Reply::content(201, {{"sale_id", *saleId},
                                {"authorization_xml", nfce.xml},
                                {"invoice_number", nfce.number},
                                {"invoice_serie", nfce.series},
                                {"emission_at", nfce.emissionAt},
                                {"access_key", nfce.accessKey}});
}

Reply emailNfce(BackendData& data, Call& call) {
    // sale_id arrives as query text and is wrapped in Json so integerOf can read it.
    const auto saleId = integerOf(Json(call.param("sale_id")));
    const Json* sale = saleId ? BackendData::byId(data.sales, *saleId) : nullptr;
    if (!sale || (*sale)["status"] != "ISSUED")
        return Reply::failure(422, "message", "A venda não tem documento fiscal emitido");
    const std::string email = call.param("email");
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos)
        return Reply::failure(422, "message", "E-mail inválido");
    // failure is used with status 200 only to build the {"message": ...} body.
    return Reply::failure(200, "message", "Documento enviado para " + email);
}

} // namespace

void addSalesRoutes(Router& router) {
    router.add("POST", "/private/v1/pos", postSale);
    router.add("GET", "/private/v1/sales/list", listSales);
    router.add("GET", "/private/v1/sales/(\\d+)", getSale);
    router.add("DELETE", "/private/v1/pos/(\\d+)", cancelSale);
    router.add("PUT", "/private/v1/pos/cfe_issue", reportCfe);
    router.add("POST", "/private/v1/nfces", issueNfce);
    router.add("GET", "/private/v1/nfces/print", emailNfce);
}

} // namespace standin
