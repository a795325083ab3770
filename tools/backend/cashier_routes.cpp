/*
 * Handles the cashier lifecycle and its money over the shared BackendData. open, changeStart,
 * close and reopen move a cashier record between OPEN and CLOSED, and open and reopen refuse while
 * openCashier finds one, so these handlers never make a second cashier open. Sales link to a
 * cashier through their nested cashier id, and finance entries through cashier_id. Money is summed
 * in integer cents: keptByMethod nets each sale's cash change, totalsOf adds up sales and entries
 * for one cashier, and position and listCashiers report those sums as decimal text.
 * addCashierRoutes binds each handler to its method and path.
 */
#include "tools/backend/backend_data.h"
#include "tools/backend/router.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace standin {
namespace {

// Category id stamped on every row built from a sale payment in cashierEntries and financeEntries,
// and used to look up the category name shown on those rows.
constexpr long long kSalesCategory = 4;

// Shared 404 for handlers whose cashier id is unknown; reopen also uses it when there are no
// cashiers at all.
Reply noCashier() {
    return Reply::failure(404, "messages", "Caixa não encontrado");
}

// Linear scan that returns the name of the first item whose id equals id. It returns null when the
// list is empty or nothing matches, so a missing category shows as a null name instead of failing
// the request.
Json nameOf(const Json& list, const Json& id) {
    for (const Json& each : list)
        if (each["id"] == id)
            return each["name"];
    return nullptr;
}

// Numeric value of a stored amount as numberOf reads it. Anything unreadable counts as 0, so a bad
// amount adds nothing to a total instead of failing it.
double amountOf(const Json& value) {
    return numberOf(value).value_or(0);
}

// A sale counts for a cashier only when its nested cashier id matches and it is not canceled.
// Totals and the entry list use this test; cashierSales does not, so it also lists canceled sales.
bool liveSaleOf(const Json& sale, long long cashierId) {
    return sale["cashier"]["id"] == cashierId && sale["status"] != "CANCELED";
}

// Reports the cashier that openCashier finds, with only its id, opening time and start amount. The
// reply is 404 when no cashier is open.
Reply check(BackendData& data, Call&) {
    const Json* open = data.openCashier();
    if (!open)
        return Reply::failure(404, "messages", "Nenhum caixa aberto");
    return Reply::content(200, {{"id", (*open)["id"]},
                                {"created_at", (*open)["created_at"]},
                                {"start_amount", (*open)["start_amount"]}});
}

// Refuses while a cashier is open. The start amount must read as a number of zero or more and is
// stored as decimal text. The session user becomes the opener, and every closing field starts as
// null.
Reply open(BackendData& data, Call& call) {
    if (data.openCashier())
        return Reply::failure(422, "messages", "Já existe um caixa aberto");
    const auto amount = numberOf(call.body.value("start_amount", Json()));
    if (!amount || *amount < 0)
        return Reply::failure(422, "messages", "Valor de abertura inválido");
    const std::string now = nowText();
    Json cashier{{"id", data.newId()},
                 {"status", "OPEN"},
                 {"created_at", now},
                 {"updated_at", now},
                 {"opened_by", call.session->userId},
                 {"closed_by", nullptr},
                 {"start_amount", decimalText(*amount)},
                 {"end_amount", nullptr},
                 {"deposit", nullptr},
                 {"note", nullptr},
                 {"closed_at", nullptr}};
    // The reply carries the same values as the stored record; later changes go through
    // data.cashiers.
    data.cashiers.push_back(cashier);
    return Reply::content(201, cashier);
}

// Changes the opening amount of the cashier named in the path, and only while it is still OPEN and
// the amount is a non-negative number. A closed cashier or a bad amount gives 422; an unknown id
// gives 404.
Reply changeStart(BackendData& data, Call& call) {
    Json* cashier = BackendData::byId(data.cashiers, call.id());
    if (!cashier)
        return noCashier();
    const auto amount = numberOf(call.body.value("start_amount", Json()));
    if ((*cashier)["status"] != "OPEN" || !amount || *amount < 0)
        return Reply::failure(422, "messages", "Não foi possível alterar o valor de abertura");
    (*cashier)["start_amount"] = decimalText(*amount);
    (*cashier)["updated_at"] = nowText();
    return Reply::content(200, *cashier);
}

// Closes whichever cashier is open, not one named in the path. The counted end amount and the
// deposit both come from query parameters rather than the body, and both must read as numbers. The
// session user becomes closed_by, and one timestamp serves both closed_at and updated_at.
Reply close(BackendData& data, Call& call) {
    Json* cashier = data.openCashier();
    const auto end = numberOf(Json(call.param("end_amount")));
    const auto deposit = numberOf(Json(call.param("deposit")));
    if (!cashier)
        return Reply::failure(422, "messages", "Nenhum caixa aberto");
    if (!end || !deposit)
        return Reply::failure(422, "messages", "Valores de fechamento inválidos");
    const std::string now = nowText();
    (*cashier)["status"] = "CLOSED";
    (*cashier)["end_amount"] = decimalText(*end);
    (*cashier)["deposit"] = decimalText(*deposit);
    (*cashier)["closed_by"] = call.session->userId;
    (*cashier)["closed_at"] = now;
    (*cashier)["updated_at"] = now;
    return Reply::content(200, *cashier);
}

// Reopens the cashier with the highest id, whatever its status, and only when none is open. Only
// status, closed_at, closed_by and updated_at change; end_amount and deposit keep the values
// written at closing.
Reply reopen(BackendData& data, Call&) {
    if (data.openCashier())
        return Reply::failure(422, "messages", "Já existe um caixa aberto");
    // The first cashier seeds the search, and each later one with a larger id replaces it, so the
    // choice does not depend on list order.
    Json* last = nullptr;
    for (Json& cashier : data.cashiers)
        if (!last || cashier["id"].get<long long>() > (*last)["id"].get<long long>())
            last = &cashier;
    if (!last)
        return noCashier();
    (*last)["status"] = "OPEN";
    (*last)["closed_at"] = nullptr;
    (*last)["closed_by"] = nullptr;
    (*last)["updated_at"] = nowText();
    return Reply::content(200, *last);
}

// Amounts in cents: the backend keeps them as decimal texts of two decimals, which add up exactly so.
long long centsOf(const Json& value) {
    // Rounds rather than truncates. 0.29 * 100 comes out as 28.999999999999996 in double
    // arithmetic: llround gives 29, where a cast would give 28.
    return std::llround(amountOf(value) * 100);
}

// Converts cents back to the decimal text the backend stores; for example, 13500 cents is passed
// to decimalText as 135.
std::string centsText(long long cents) {
    return decimalText(static_cast<double>(cents) / 100);
}

// Per-cashier sums in cents built by totalsOf: sales net of change, plus the finance entries split
// by operation.
struct Totals {
    long long sales = 0, pickups = 0, complements = 0, expenses = 0;
    std::map<long long, std::pair<Json, long long>> byMethod; // method id → (name, total)
};

// A payment counts as cash only when payment_method_sefaz_id is exactly the text "01"; only such
// payments give back change in keptByMethod.
bool paidInCash(const Json& payment) {
    return payment["payment_method_sefaz_id"] == "01";
}

// What a sale kept, by payment method: its total. A client posts a cash payment as the whole
// amount handed over, with no change, and gives the change back from the drawer: what was paid
// beyond the total is taken off its cash payments.
std::map<long long, std::pair<Json, long long>> keptByMethod(const Json& sale) {
    // Keyed by payment_method_id, so two payments of the same method in one sale add into a single
    // total.
    std::map<long long, std::pair<Json, long long>> kept;
    // Change starts at minus the sale total and adds each payment. For a total of 50.00 paid with
    // card 20.00 and cash 40.00, that is -5000 + 2000 + 4000 = 1000 cents of change.
    long long change = -centsOf(sale["total"]);
    for (const Json& payment : sale["sale_payments"])
        change += centsOf(payment["amount"]);
    for (const Json& payment : sale["sale_payments"]) {
        long long amount = centsOf(payment["amount"]);
        // Change comes off the cash payments in the order they appear, each down to zero at most.
        // In the example, the card keeps 2000 and the cash keeps 4000 - 1000 = 3000, which adds
        // back up to the 5000 total. If the payments fall short of the total, change is negative
        // and nothing is taken. Change beyond all cash payments stays unapplied.
        if (change > 0 && paidInCash(payment)) {
            const long long given = std::min(change, amount);
            amount -= given;
            change -= given;
        }
        auto& [name, total] = kept[payment["payment_method_id"].get<long long>()];
        name = payment["payment_method_name"];
        total += amount;
    }
    return kept;
}

// Scans every sale and every entry on each call, so listCashiers does one full scan per cashier.
Totals totalsOf(const BackendData& data, long long cashierId) {
    Totals totals;
    for (const Json& sale : data.sales) {
        if (!liveSaleOf(sale, cashierId))
            continue;
        // Each method's kept amount goes both to its own line and to the overall sales sum, so
        // sales equals the sum of byMethod.
        for (const auto& [id, method] : keptByMethod(sale)) {
            auto& [name, total] = totals.byMethod[id];
            name = method.first;
            total += method.second;
            totals.sales += method.second;
        }
    }
    // Entries match on cashier_id. Those posted while no cashier was open carry null and match no
    // cashier.
    for (const Json& entry : data.entries) {
        if (entry["cashier_id"] != cashierId)
            continue;
        // Operation "D" counts as a pickup and "C" as a complement. Anything else counts as an
        // expense, including the empty operation that postEntry accepts.
        const std::string operation = textOf(entry, "operation");
        (operation == "D"   ? totals.pickups
         : operation == "C" ? totals.complements
                            : totals.expenses) += centsOf(entry["amount"]);
    }
    return totals;
}

// Position of the cashier named in the path: its stored fields, its sales per payment method, its
// entry sums as decimal text, and its closing amount.
Reply position(BackendData& data, Call& call) {
    const Json* cashier = BackendData::byId(data.cashiers, call.id());
    if (!cashier)
        return noCashier();
    const Totals totals = totalsOf(data, call.id());
    Json payments = Json::array();
    for (const auto& [id, method] : totals.byMethod)
        payments.push_back(
            {{"payment_method_id", id}, {"name", method.first}, {"total", centsText(method.second)}});
    // The sales of the cashier, and what its drawer should hold at the closing.
    const long long start = centsOf((*cashier)["start_amount"]);
    // The expected drawer amount counts sales of every payment method. For example, start 10000 +
    // sales 5000 + complements 2000 - pickups 3000 - expenses 500 = 13500 cents.
    const long long expected = start + totals.sales + totals.complements - totals.pickups - totals.expenses;
    // total goes out as a plain number of units, while the other sums go out as decimal text.
    return Reply::content(200, {{"id", (*cashier)["id"]},
                                {"opened_by", data.userRef((*cashier)["opened_by"].get<long long>())},
                                {"start_amount", (*cashier)["start_amount"]},
                                {"outgoing", centsText(totals.expenses)},
                                {"pickup", centsText(totals.pickups)},
                                {"complement", centsText(totals.complements)},
                                {"total", static_cast<double>(totals.sales) / 100},
                                {"end_amount", (*cashier)["end_amount"]},
                                // Once closed, what was counted at the closing.
                                {"closing", (*cashier)["end_amount"].is_null() ? Json(centsText(expected))
                                                                               : (*cashier)["end_amount"]},
                                {"deposit", (*cashier)["deposit"]},
                                {"note", (*cashier)["note"]},
                                {"payments", std::move(payments)},
                                {"created_at", (*cashier)["created_at"]},
                                {"updated_at", (*cashier)["updated_at"]},
                                {"closed_at", (*cashier)["closed_at"]}});
}

// Builds one list for the cashier: a row for each payment of each live sale, then each of its
// stored entries. Sale rows are marked as not deletable, and entry rows as deletable.
Reply cashierEntries(BackendData& data, Call& call) {
    if (!BackendData::byId(data.cashiers, call.id()))
        return noCashier();
    Json list = Json::array();
    for (const Json& sale : data.sales) {
        if (!liveSaleOf(sale, call.id()))
            continue;
        // These amounts are the payments as posted, before keptByMethod takes off change, so a
        // cash row can exceed what the sale kept.
        for (const Json& payment : sale["sale_payments"])
            list.push_back({{"id", payment["id"]},
                            {"sale_id", sale["id"]},
                            {"amount", payment["amount"]},
                            {"category", {{"name", nameOf(data.categories, kSalesCategory)}}},
                            {"payment_method", {{"name", payment["payment_method_name"]}}},
                            {"created_by", data.userRef(sale["created_by_id"].get<long long>())},
                            {"description", "Venda #" + sale["id"].dump()},
                            {"operation", "C"},
                            {"is_sale", "true"},
                            {"can_delete", "false"},
                            {"created_at", sale["created_at"]}});
    }
    // Entry rows keep their stored operation and creator, and their category name is looked up by
    // category_id.
    for (const Json& entry : data.entries) {
        if (entry["cashier_id"] != call.id())
            continue;
        list.push_back({{"id", entry["id"]},
                        {"sale_id", nullptr},
                        {"amount", entry["amount"]},
                        {"category", {{"name", nameOf(data.categories, entry["category_id"])}}},
                        {"payment_method", nullptr},
                        {"created_by", entry["created_by"]},
                        {"description", entry["description"]},
                        {"operation", entry["operation"]},
                        {"is_sale", "false"},
                        {"can_delete", "true"},
                        {"created_at", entry["created_at"]}});
    }
    return Reply::content(200, std::move(list));
}

// Lists every sale of the cashier as stored, canceled ones included.
Reply cashierSales(BackendData& data, Call& call) {
    if (!BackendData::byId(data.cashiers, call.id()))
        return noCashier();
    Json list = Json::array();
    for (const Json& sale : data.sales)
        if (sale["cashier"]["id"] == call.id())
            list.push_back(sale);
    return Reply::content(200, std::move(list));
}

// Walks the list from the back, so later-added cashiers come first. Each row's sales total is
// recomputed through totalsOf, and closed_by_name stays null until the cashier has been closed.
Reply listCashiers(BackendData& data, Call&) {
    Json list = Json::array();
    for (auto cashier = data.cashiers.rbegin(); cashier != data.cashiers.rend(); ++cashier) {
        const long long id = (*cashier)["id"].get<long long>();
        const Json closedBy = (*cashier)["closed_by"];
        list.push_back(
            {{"id", id},
             {"created_at", (*cashier)["created_at"]},
             {"opened_by_name", data.userRef((*cashier)["opened_by"].get<long long>())["name"]},
             {"start_amount", (*cashier)["start_amount"]},
             {"updated_at", (*cashier)["updated_at"]},
             {"closed_by_name",
              closedBy.is_null() ? Json(nullptr) : data.userRef(closedBy.get<long long>())["name"]},
             {"total_amount", centsText(totalsOf(data, id).sales)},
             {"end_amount", (*cashier)["end_amount"]}});
    }
    return Reply::content(200, {{"cashier", std::move(list)}});
}

Reply categories(BackendData& data, Call&) {
    return Reply::content(200, {{"categories", data.categories}});
}

// The finance entries of the days asked: those written by clients and one per payment of each
// live sale.
Reply financeEntries(BackendData& data, Call& call) {
    // Both ends are reduced to a day, and each item's created_at day is compared against them as
    // text, inclusive at both ends.
    const std::string from = dayOf(call.param("start_date"));
    const std::string to = dayOf(call.param("end_date"));
    const auto inRange = [&](const Json& item) {
        const std::string day = dayOf(textOf(item, "created_at"));
        return day >= from && day <= to;
    };
    Json list = Json::array();
    for (const Json& entry : data.entries)
        if (inRange(entry))
            list.push_back(entry);
    for (const Json& sale : data.sales) {
        // Only canceled sales are dropped here; there is no cashier condition, so sales of every
        // cashier appear.
        if (!inRange(sale) || sale["status"] == "CANCELED")
            continue;
        // Each payment is shaped like a posted entry, dated and attributed by its sale, with
        // status PAYED and operation C, and its amount is the amount as posted.
        for (const Json& payment : sale["sale_payments"])
            list.push_back({{"id", payment["id"]},
                            {"unit_id", 1},
                            {"category_id", kSalesCategory},
                            {"created_by_id", sale["created_by_id"]},
                            {"cashier_id", sale["cashier"]["id"]},
                            {"payment_metod_id", payment["payment_method_id"]},
                            {"relatable_id", sale["id"]},
                            {"amount", payment["amount"]},
                            {"description", "Venda #" + sale["id"].dump()},
                            {"status", "PAYED"},
                            {"relatable_type", "Sale"},
                            {"operation", "C"},
                            {"payment_method", {{"name", payment["payment_method_name"]}}},
                            {"created_by_name", data.userRef(sale["created_by_id"].get<long long>())["name"]},
                            {"created_at", sale["created_at"]},
                            {"updated_at", sale["created_at"]},
                            {"due_date", dayOf(textOf(sale, "created_at"))},
                            {"deleted_at", nullptr},
                            {"created_by", data.userRef(sale["created_by_id"].get<long long>())}});
    }
    return Reply::content(200, {{"entries", std::move(list)}});
}

// Checks run in this order: category, amount, account, operation, and the first failure is
// returned. The amount must be above zero; account_id may be absent or must equal data.accountId;
// operation may be D, C or empty.
Reply postEntry(BackendData& data, Call& call) {
    const auto category = integerOf(call.body.value("category_id", Json()));
    const auto amount = numberOf(call.body.value("amount", Json()));
    const Json account = call.body.value("account_id", Json());
    const std::string operation = textOf(call.body, "operation");
    if (!category || !BackendData::byId(data.categories, *category))
        return Reply::failure(422, "messages", "Categoria não encontrada");
    if (!amount || *amount <= 0)
        return Reply::failure(422, "messages", "Valor inválido");
    if (!account.is_null() && account != data.accountId)
        return Reply::failure(422, "messages", "Conta não encontrada");
    if (operation != "D" && operation != "C" && !operation.empty())
        return Reply::failure(422, "messages", "Operação inválida");
    // The entry is tied to the cashier open at posting time, or to none. totalsOf then counts it
    // only for that cashier.
    const Json* open = data.openCashier();
    const std::string now = nowText();
    // status is PAYED only when payed reads exactly "TRUE"; any other value, or none at all,
    // stores PENDING.
    Json entry{{"id", data.newId()},
               {"unit_id", 1},
               {"category_id", *category},
               {"created_by_id", call.session->userId},
               {"cashier_id", open ? (*open)["id"] : Json(nullptr)},
               {"payment_metod_id", nullptr},
               {"relatable_id", nullptr},
               {"amount", decimalText(*amount)},
               {"description", textOf(call.body, "description")},
               {"status", textOf(call.body, "payed") == "TRUE" ? "PAYED" : "PENDING"},
               {"relatable_type", nullptr},
               {"operation", operation},
               {"payment_method", nullptr},
               {"created_by_name", data.userRef(call.session->userId)["name"]},
               {"created_at", now},
               {"updated_at", now},
               {"due_date", dayOf(textOf(call.body, "due_date"))},
               {"deleted_at", nullptr},
               {"created_by", data.userRef(call.session->userId)}};
    data.entries.push_back(entry);
    return Reply::content(201, std::move(entry));
}

// Removes a posted entry by id. Sale rows are not in data.entries, so their ids give 404 here.
Reply deleteEntry(BackendData& data, Call& call) {
    for (auto entry = data.entries.begin(); entry != data.entries.end(); ++entry) {
        if ((*entry)["id"] == call.id()) {
            // Returning right after erase keeps the loop from advancing an iterator that erase has
            // invalidated.
            data.entries.erase(entry);
            return Reply::content(200, nullptr);
        }
    }
    return Reply::failure(404, "messages", "Lançamento não encontrado");
}

} // namespace

// Routes with a (\d+) group are the ones whose handlers read call.id(). close and reopen take no
// id; they act on the open cashier and the highest-id cashier.
void addCashierRoutes(Router& router) {
    router.add("GET", "/private/v1/cashiers/check_cashier", check);
    router.add("POST", "/private/v1/cashiers", open);
    router.add("DELETE", "/private/v1/cashiers", close);
    router.add("GET", "/private/v1/cashiers/reopen", reopen);
    router.add("GET", "/private/v1/cashiers/list", listCashiers);
    router.add("PUT", "/private/v1/cashiers/(\\d+)", changeStart);
    router.add("GET", "/private/v1/cashiers/(\\d+)", position);
    router.add("GET", "/private/v1/cashiers/(\\d+)/entries", cashierEntries);
    router.add("GET", "/private/v1/cashiers/(\\d+)/sales", cashierSales);
    router.add("GET", "/private/v1/categories/list", categories);
    router.add("GET", "/private/v1/entries/list", financeEntries);
    router.add("POST", "/private/v1/entries", postEntry);
    router.add("DELETE", "/entries/(\\d+)", deleteEntry);
}

} // namespace standin
