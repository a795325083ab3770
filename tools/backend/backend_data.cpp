#include "tools/backend/backend_data.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace standin {
namespace {

// The state text picks one of two fixed profiles. "SP" gets the SAT fields set, the CSC fields
// null and nfe_activated false. Any other state gets a CSC id and token, nfe_activated true and
// null SAT fields. The finance ids (pickup 1, complement 2, account 1) point at the categories and
// the account id that demo() sets up.
Json company(long long id, const std::string& name, const std::string& state, const std::string& cnpj) {
    const bool sp = state == "SP";
    return Json{{"id", id},
                {"name", name},
                {"env_id", 2},
                {"sat_sign_ac", sp ? std::string(344, 'A') : ""},
                {"federal_tax_id", cnpj},
                {"state_tax_id", sp ? "111111111111" : "0012345670012"},
                {"printer_model", "ORN_I9"},
                {"state", state},
                {"csc_id", sp ? Json(nullptr) : Json(1)},
                {"csc_token", sp ? Json(nullptr) : Json("DEMO-CSC-0001")},
                {"nfe_activated", !sp},
                {"auto_issue", false},
                {"sat_activation_code", sp ? Json("12345678") : Json(nullptr)},
                {"sat_model", sp ? Json("MOVANE") : Json(nullptr)},
                {"primary_color", sp ? "#00374B" : "#6A1B9A"},
                {"logo_url", nullptr},
                {"pickup_category_id", 1},
                {"complement_category_id", 2},
                {"default_account_id", 1},
                {"address", sp ? "Avenida Paulista" : "Rua da Bahia"},
                {"address_number", sp ? "1000" : "250"},
                {"neighborhood", sp ? "Bela Vista" : "Centro"},
                {"city_name", sp ? "São Paulo" : "Belo Horizonte"},
                {"city_code", sp ? "3550308" : "3106200"},
                {"zip", sp ? "01310100" : "30160011"}};
}

Json account(long long id, const std::string& name, const std::string& email, const std::string& profile) {
    return Json{{"id", id},
                {"name", name},
                {"profile", profile},
                {"avatar_url", nullptr},
                {"email", email},
                {"username", email.substr(0, email.find('@'))},
                {"password", "quorvel123"},
                {"company_ids", {1, 2}}};
}

// available is passed as a Json so that a count (12) and a weight text ("3.5") are both stored as
// given. byWeight switches the unit to "KG", turns on capture_weight_on_scale and picks the other
// ncm_id. The unit_id set here is what buildSale copies into an item's measurement_id.
Json product(long long id, const std::string& name, const std::string& price, Json available,
             const std::string& barCode, bool byWeight = false) {
    return Json{{"id", id},
                {"available", std::move(available)},
                {"name", name},
                {"amount", price},
                {"origin_id", 0},
                {"photos", nullptr},
                {"ncm_id", byWeight ? "04069090" : "33051000"},
                {"cfop", "5102"},
                {"unit_id", byWeight ? "KG" : "UN"},
                {"csosn_id", "102"},
                {"pis_id", "49"},
                {"cofins_id", "49"},
                {"capture_weight_on_scale", byWeight},
                {"bar_code", barCode}};
}

// Services are always available (1). They keep their unit under "measurement_id" rather than a
// product's "unit_id", and buildSale reads one or the other by item type.
Json service(long long id, const std::string& name, const std::string& price) {
    return Json{{"id", id},
                {"available", 1},
                {"name", name},
                {"amount", price},
                {"origin_id", "0"},
                {"photo_url", nullptr},
                {"ncm", "00000000"},
                {"cfop", "5933"},
                {"measurement_id", "UN"},
                {"csosn_id", "102"},
                {"pis_id", "49"},
                {"cofins_id", "49"},
                {"courtesy_id", nullptr}};
}

// Every customer shares one address, city, state and channel. City id 3106200 and state id 31
// match entries of the cities and states lists, and channel 2 matches the channels list. Phones
// and emails are arrays holding one object each, even when the email is empty.
Json customer(long long id, const std::string& name, const std::string& taxId, const std::string& phone,
              const std::string& email) {
    return Json{{"id", id},
                {"short_name", name},
                {"full_name", name},
                {"federal_tax_id", taxId},
                {"phones", Json::array({{{"number", phone}}})},
                {"emails", Json::array({{{"address", email}}})},
                {"zip", "30160011"},
                {"address", "Rua da Bahia"},
                {"address_number", "100"},
                {"city", {{"id", 3106200}, {"name", "Belo Horizonte"}}},
                {"country", {{"id", 1}, {"name", "Brasil"}}},
                {"state", {{"id", 31}, {"short_name", "MG"}}},
                {"neighborhood", "Centro"},
                {"gender", nullptr},
                {"birthdate", "1990-05-20"},
                {"complement", ""},
                {"contributor_type", "9"},
                {"channel", {{"id", 2}, {"name", "Indicação"}}}};
}

// Shape shared by channels and categories: only id and name.
Json named(long long id, const std::string& name) {
    return Json{{"id", id}, {"name", name}};
}

// Start and end are built from a day text and HH:MM times with a fixed -03:00 offset, so from
// "10:00" gives "<day>T10:00:00.000-03:00". Status starts as "SCHEDULED" and created_at is the
// current time. The customer contact fields are the same for every appointment, whatever
// customerId is.
Json appointment(long long id, long long customerId, const std::string& customerName,
                 long long professionalId, long long serviceId, const std::string& day,
                 const std::string& from, const std::string& to) {
    return Json{{"id", id},
                {"customer_id", customerId},
                {"customer_name", customerName},
                {"customer_federal_tax_id", "12345678909"},
                {"customer_email", "cliente@example.com"},
                {"customer_phone", "31999990000"},
                {"professional_id", professionalId},
                {"service_id", serviceId},
                {"note", ""},
                {"status", "SCHEDULED"},
                {"started_at", day + "T" + from + ":00.000-03:00"},
                {"ended_at", day + "T" + to + ":00.000-03:00"},
                {"deleted_at", nullptr},
                {"created_by_id", 1},
                {"updated_by_id", 1},
                {"created_at", nowText()},
                {"user_name", "Operador Demo"},
                {"changes_to_text", "Agendamento criado"}};
}

// Gives the reports something before today: one closed cashier that was open from 32 to 24 hours
// ago, and two sales created 26 hours ago, inside that window. The cashier is pushed before the
// sales because buildSale looks the cashier up by id. The bodies also name users 2 and 3, customer
// 1, product 1, services 1 and 2 and payment methods 1 and 2, so demo() must call this only after
// filling those lists.
void seedEarlierSales(BackendData& data) {
    const auto yesterday = std::chrono::system_clock::now() - std::chrono::hours(24);
    const std::string opened = timeText(yesterday - std::chrono::hours(8));
    data.cashiers.push_back(Json{{"id", 1},
                                 {"status", "CLOSED"},
                                 {"created_at", opened},
                                 {"updated_at", timeText(yesterday)},
                                 {"opened_by", 1},
                                 {"closed_by", 1},
                                 {"start_amount", "100.00"},
                                 {"end_amount", "210.00"},
                                 {"deposit", "0.00"},
                                 {"note", nullptr},
                                 {"closed_at", timeText(yesterday)}});
    // Posted bodies in the client's shape, with amounts as numbers. The first sale is 50.0 + 32.9
    // = 82.9, paid by method 2 for customer 1. The second is 35.0 paid by method 1 with no
    // customer. Each item carries only the six keys that hasOnlyItemKeys allows.
    const Json posted[] = {
        {{"customer_id", 1},
         {"total", 82.9},
         {"subtotal", 82.9},
         {"discount", 0.0},
         {"cashier_id", 1},
         {"salesman_id", 2},
         {"sale_items",
          {{{"item_type", "Service"},
            {"item_id", 1},
            {"price", 50.0},
            {"qty", 1.0},
            {"discount", 0.0},
            {"subtotal", 50.0}},
           {{"item_type", "Product"},
            {"item_id", 1},
            {"price", 32.9},
            {"qty", 1.0},
            {"discount", 0.0},
            {"subtotal", 32.9}}}},
         {"sale_payments", {{{"payment_method_id", 2}, {"amount", 82.9}, {"change", 0}, {"parcels", "1"}}}}},
        {{"customer_id", nullptr},
         {"total", 35.0},
         {"subtotal", 35.0},
         {"discount", 0.0},
         {"cashier_id", 1},
         {"salesman_id", 3},
         {"sale_items",
          {{{"item_type", "Service"},
            {"item_id", 2},
            {"price", 35.0},
            {"qty", 1.0},
            {"discount", 0.0},
            {"subtotal", 35.0}}}},
         {"sale_payments", {{{"payment_method_id", 1}, {"amount", 35.0}, {"change", 0}, {"parcels", "1"}}}}}};
    // Both sales are created by user 1 with the same timestamp. On fresh data buildSale numbers
    // them 5001 and 5002 and formats their amounts as decimal texts.
    for (const Json& body : posted)
        data.sales.push_back(data.buildSale(body, 1, timeText(yesterday - std::chrono::hours(2))).sale);
}

// A posted sale item carries these keys and no other: the backend takes nothing more.
bool hasOnlyItemKeys(const Json& item) {
    // Every key of the item must be one of these six, so a posted item that also carries, say,
    // "name" fails the sale. An empty object passes here; missing keys are caught by buildSale's
    // own checks.
    static const std::array<std::string, 6> kKeys{"item_type", "item_id",  "price",
                                                  "qty",       "discount", "subtotal"};
    return std::all_of(item.items().begin(), item.items().end(), [](const auto& entry) {
        return std::find(kKeys.begin(), kKeys.end(), entry.key()) != kKeys.end();
    });
}

// A unit price as the backend keeps it: two decimals, or three when it has a third (30.999).
std::string priceText(double price) {
    // A three-decimal text loses at most one trailing zero. "32.900" becomes "32.90", "30.500"
    // becomes "30.50" and "30.999" stays, so two decimals remain.
    std::string text = decimalText(price, 3);
    if (text.back() == '0')
        text.pop_back();
    return text;
}

} // namespace

// Fills the lists in an order where references resolve. Companies point at categories 1 and 2 and
// account 1. Customers point at city 3106200, state 31 and channel 2, and appointments at users 2
// and 3 and services 1 and 2. The seeded sales need cashier, user, customer, product, service and
// payment method ids, which is why seedEarlierSales runs last.
BackendData BackendData::demo() {
    BackendData data;
    data.companies = {company(1, "Quorvel Demo São Paulo", "SP", "11222333000181"),
                      company(2, "Quorvel Demo Belo Horizonte", "MG", "22333444000192")};
    data.users = {account(1, "Operador Demo", "operador@quorvel.com.br", "admin"),
                  account(2, "Ana Souza", "ana@quorvel.com.br", "PROFESSIONAL"),
                  account(3, "Bruno Lima", "bruno@quorvel.com.br", "PROFESSIONAL")};
    // Product ids run 1 to 13 in order. Product 3 is the only one sold by weight, with its stock
    // as the text "3.5", and product 4 has none in stock.
    data.products = {product(1, "Shampoo Hidratante 300ml", "32.90", 12, "7891000100103"),
                     product(2, "Condicionador 300ml", "29.90", 8, "7891000100110"),
                     product(3, "Queijo Minas Frescal", "49.90", "3.5", "2000030000002", true),
                     product(4, "Pomada Modeladora", "24.50", 0, "7891000100127"),
                     product(5, "Óleo de Argan 60ml", "45.00", 6, "7891000100134"),
                     product(6, "Máscara Capilar 250g", "39.90", 10, "7891000100141"),
                     product(7, "Escova Redonda", "59.90", 4, "7891000100158"),
                     product(8, "Pente de Madeira", "15.00", 20, "7891000100165"),
                     product(9, "Gel Fixador 240g", "18.90", 15, "7891000100172"),
                     product(10, "Esmalte Vermelho", "9.90", 30, "7891000100189"),
                     product(11, "Removedor de Esmalte", "12.50", 18, "7891000100196"),
                     product(12, "Lixa de Unha", "3.50", 50, "7891000100202"),
                     product(13, "Protetor Térmico", "42.00", 7, "7891000100219")};
    data.services = {service(1, "Corte de cabelo", "50.00"), service(2, "Barba", "35.00"),
                     service(3, "Manicure", "30.00"), service(4, "Escova", "45.00")};
    // buildSale copies each method's name and sefaz_id into every payment that uses it.
    data.paymentMethods = {{{"id", 1}, {"name", "Dinheiro"}, {"sefaz_id", "01"}},
                           {{"id", 2}, {"name", "Cartão de Crédito"}, {"sefaz_id", "03"}},
                           {{"id", 3}, {"name", "Cartão de Débito"}, {"sefaz_id", "04"}},
                           {{"id", 4}, {"name", "PIX"}, {"sefaz_id", "17"}}};
    // Each card brand's image_url is a fixed prefix followed by the brand name and ".png", so
    // "Visa" ends in "Visa.png".
    for (const auto& [id, name] : {std::pair{1, "Visa"}, {2, "Mastercard"}, {3, "Elo"}, {4, "Hipercard"}})
        data.cardBrands.push_back(
            {{"id", id},
             {"name", name},
             {"image_url", std::string("https://img.quorvel.com.br/flags/") + name + ".png"}});
    data.customers = {customer(1, "Maria Oliveira", "12345678909", "31988887777", "maria@example.com"),
                      customer(2, "João Santos", "98765432100", "31977776666", "joao@example.com"),
                      customer(3, "Padaria Pão Quente Ltda", "33444555000103", "3133334444", "")};
    data.states = {{{"id", 35}, {"short_name", "SP"}, {"full_name", "São Paulo"}},
                   {{"id", 31}, {"short_name", "MG"}, {"full_name", "Minas Gerais"}},
                   {{"id", 33}, {"short_name", "RJ"}, {"full_name", "Rio de Janeiro"}},
                   {{"id", 41}, {"short_name", "PR"}, {"full_name", "Paraná"}}};
    data.cities = {{{"id", 3550308}, {"name", "São Paulo"}, {"state_id", 35}},
                   {{"id", 3509502}, {"name", "Campinas"}, {"state_id", 35}},
                   {{"id", 3106200}, {"name", "Belo Horizonte"}, {"state_id", 31}},
                   {{"id", 3170206}, {"name", "Uberlândia"}, {"state_id", 31}},
                   {{"id", 3304557}, {"name", "Rio de Janeiro"}, {"state_id", 33}},
                   {{"id", 4106902}, {"name", "Curitiba"}, {"state_id", 41}}};
    data.channels = {named(1, "Instagram"), named(2, "Indicação"), named(3, "Google"), named(4, "Passante")};
    data.categories = {named(1, "Sangria"), named(2, "Complemento"), named(3, "Despesas gerais"),
                       named(4, "Vendas"), named(5, "Fornecedores")};
    // Matches default_account_id in both companies.
    data.accountId = 1;
    // Material 102 sits below its minimum_quantity (5 against 10); the other two are above theirs.
    data.materials = {
        {{"id", 101}, {"name", "Luvas descartáveis"}, {"available", 40}, {"minimum_quantity", 10}},
        {{"id", 102}, {"name", "Papel toalha"}, {"available", 5}, {"minimum_quantity", 10}},
        {{"id", 103}, {"name", "Álcool 70%"}, {"available", 12}, {"minimum_quantity", 4}}};
    // Both appointments fall on the current day, so the day's schedule is not empty on fresh data.
    const std::string today = dayOf(nowText());
    data.appointments = {appointment(1, 1, "Maria Oliveira", 2, 1, today, "10:00", "10:45"),
                         appointment(2, 2, "João Santos", 3, 2, today, "15:30", "16:00")};
    // Each appointment's history starts with one version, the appointment as created, keyed by its
    // id.
    for (const Json& each : data.appointments)
        data.appointmentHistory[each["id"].get<long long>()] = Json::array({each});
    seedEarlierSales(data);
    return data;
}

// Linear scan that returns a pointer into the list, valid only until the list changes size.
// Elements without "id" are skipped, and with duplicate ids the first one wins. Being static, it
// serves any of the lists.
Json* BackendData::byId(Json& list, long long id) {
    for (Json& each : list)
        if (each.contains("id") && each["id"] == id)
            return &each;
    return nullptr;
}

// Same search over users, read-only; the first user with the id wins.
const Json* BackendData::user(long long id) const {
    for (const Json& each : users)
        if (each["id"] == id)
            return &each;
    return nullptr;
}

// Returns the first cashier whose status is "OPEN". buildSale does not use it, so a sale may name
// a closed cashier, as the seeded sales do.
Json* BackendData::openCashier() {
    for (Json& each : cashiers)
        if (each["status"] == "OPEN")
            return &each;
    return nullptr;
}

// Gives a null Json rather than an object when no user has the id, so callers can write the result
// straight into a record.
Json BackendData::userRef(long long id) const {
    const Json* found = user(id);
    return found ? Json{{"id", id}, {"name", (*found)["name"]}} : Json(nullptr);
}

// Checks run in a fixed order: amounts, cashier, salesman, customer, each item, item count, then
// each payment. The first failure returns an empty sale with its message. Nothing is added to
// sales here; the caller stores the result. Item and payment ids come from newId() as they are
// built, so a body rejected at a later item or payment still uses up ids. The sale id is taken
// only after every check passes.
BackendData::BuiltSale BackendData::buildSale(const Json& posted, long long userId,
                                              const std::string& createdAt) {
    const auto total = numberOf(posted.value("total", Json()));
    const auto subtotal = numberOf(posted.value("subtotal", Json()));
    const auto discount = numberOf(posted.value("discount", Json()));
    // total, subtotal and discount must each be present and numeric; unlike an item's discount, a
    // missing sale discount fails here.
    if (!total || !subtotal || !discount)
        return {{}, "Valores da venda inválidos"};
    const auto cashierId = integerOf(posted.value("cashier_id", Json()));
    // The cashier is looked up by id among all cashiers, open or closed.
    Json* cashier = cashierId ? byId(cashiers, *cashierId) : nullptr;
    if (!cashier)
        return {{}, "Caixa não encontrado"};
    const auto salesmanId = integerOf(posted.value("salesman_id", Json()));
    if (!salesmanId || !user(*salesmanId))
        return {{}, "Vendedor não encontrado"};
    // Stays null when customer_id yields no integer, for example when the key is absent. An id
    // that is given but unknown fails the sale.
    Json customer = nullptr;
    if (const auto customerId = integerOf(posted.value("customer_id", Json()))) {
        Json* found = byId(customers, *customerId);
        if (!found)
            return {{}, "Cliente não encontrado"};
        // Only id, short_name and federal_tax_id of the customer are embedded in the sale.
        customer = {{"id", *customerId},
                    {"short_name", (*found)["short_name"]},
                    {"federal_tax_id", (*found)["federal_tax_id"]}};
    }
    Json items = Json::array();
    for (const Json& item : posted.value("sale_items", Json::array())) {
        const std::string type = textOf(item, "item_type");
        const auto itemId = integerOf(item.value("item_id", Json()));
        // item_type picks the list: "Product" searches products and "Service" searches services.
        // Any other type, or an item_id that is not an integer, finds no catalogue entry and fails
        // the item.
        Json* catalogue = !itemId             ? nullptr
                          : type == "Product" ? byId(products, *itemId)
                          : type == "Service" ? byId(services, *itemId)
                                              : nullptr;
        const auto price = numberOf(item.value("price", Json()));
        const auto qty = numberOf(item.value("qty", Json()));
        // An item's discount defaults to 0.0 when the key is missing; price, qty and subtotal have
        // no default.
        const auto itemDiscount = numberOf(item.value("discount", Json(0.0)));
        const auto itemSubtotal = numberOf(item.value("subtotal", Json()));
        if (!catalogue || !price || !qty || !itemDiscount || !itemSubtotal || !hasOnlyItemKeys(item))
            return {{}, "Item da venda inválido"};
        // qty keeps three decimals, so 1.0 becomes "1.000", and price goes through priceText. The
        // item's name and unit are copied from the catalogue entry.
        items.push_back({{"id", newId()},
                         {"qty", decimalText(*qty, 3)},
                         {"item_type", type},
                         {"item_name", (*catalogue)["name"]},
                         {"item_id", *itemId},
                         {"price", priceText(*price)},
                         {"subtotal", decimalText(*itemSubtotal)},
                         {"discount", decimalText(*itemDiscount)},
                         {"used_points", 0},
                         {"discount_reason", nullptr},
                         {"measurement_id",
                          type == "Product" ? (*catalogue)["unit_id"] : (*catalogue)["measurement_id"]}});
    }
    // A body with no sale_items, or with an empty array, is refused.
    if (items.empty())
        return {{}, "A venda não tem itens"};
    Json payments = Json::array();
    // Payments are optional: a missing or empty sale_payments list passes, and the payment amounts
    // are not compared with the total.
    for (const Json& payment : posted.value("sale_payments", Json::array())) {
        const auto methodId = integerOf(payment.value("payment_method_id", Json()));
        Json* method = methodId ? byId(paymentMethods, *methodId) : nullptr;
        const auto amount = numberOf(payment.value("amount", Json()));
        if (!method || !amount)
            return {{}, "Pagamento inválido"};
        // parcels falls back to 1 when it yields no integer.
        payments.push_back({{"id", newId()},
                            {"parcels", integerOf(payment.value("parcels", Json(1))).value_or(1)},
                            {"amount", decimalText(*amount)},
                            {"payment_method_id", *methodId},
                            {"payment_method_name", (*method)["name"]},
                            {"nsu", textOf(payment, "nsu")},
                            {"payment_method_sefaz_id", (*method)["sefaz_id"]}});
    }
    // The salesman was already found above, so this is an object and salesman["name"] is the
    // user's name.
    Json salesman = userRef(*salesmanId);
    // Every sale is stored as DONE with null fiscal fields (access key, XML, emission time). The
    // cashier is embedded with the status it has at the time of the sale.
    Json sale{{"id", newSaleId()},
              {"created_by_id", userId},
              {"created_at", createdAt},
              {"emission_at", nullptr},
              {"status", "DONE"},
              {"total", decimalText(*total)},
              {"subtotal", decimalText(*subtotal)},
              {"discount", decimalText(*discount)},
              {"sale_items", std::move(items)},
              {"sale_payments", std::move(payments)},
              {"customer", std::move(customer)},
              {"professional_name", salesman["name"]},
              {"access_key", nullptr},
              {"authorization_xml", nullptr},
              {"reason_for_cancel", nullptr},
              {"cancel_xml", nullptr},
              {"canceled_at", nullptr},
              {"canceled_by", nullptr},
              {"cashier", {{"id", *cashierId}, {"status", (*cashier)["status"]}}},
              {"salesman", std::move(salesman)}};
    return {std::move(sale), {}};
}

} // namespace standin
