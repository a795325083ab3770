/*
 * Builds the payment list from a CF-e "pgto" or an NF-e "pag" record, naming each payment by its
 * code, and writes it back under the CF-e keys.
 */
#include "core/receipts/pgto.h"

#include <utility>

namespace danfe {
namespace {

constexpr std::pair<const char*, const char*> kPaymentCodes[] = {
    {"01", "Dinheiro"},
    {"02", "Cheque"},
    {"03", "Cartao de Credito"},
    {"04", "Cartao de Debito"},
    {"05", "Credito Loja"},
    {"10", "Vale Alimentacao"},
    {"11", "Vale Refeicao"},
    {"12", "Vale Presente"},
    {"13", "Vale Combustivel"},
    {"14", "Duplicata Mercantil"},
    {"15", "Boleto Bancario"},
    {"16", "Depósito Bancário"},
    {"17", "PIX"},
    {"18", "Transferência bancária, Carteira Digital"},
    {"19", "Cashback, Cartão Fidelidade"},
    {"90", "Sem Pagamento"},
    {"99", "Outros"},
};

} // namespace

Text MP::methodName(const Text& code) {
    // No code, or a code outside the table, gives no name; "1" does not match "01".
    if (!code)
        return std::nullopt;
    for (const auto& [known, name] : kPaymentCodes) {
        if (*code == QLatin1String(known))
            return QString::fromUtf8(name);
    }
    return std::nullopt;
}

MP MP::fromMap(const Json& map) {
    requireObject(map, "MP");
    // The CF-e keys win when present; cMP ends up holding the method's name, not its code.
    return danfe::MP{methodName(readText(map, has(map, "cMP") ? "cMP" : "tPag")),
                     readText(map, has(map, "vMP") ? "vMP" : "vPag")};
}

Json MP::toMap() const {
    return Json{{"cMP", danfe::toJson(cMP)}, {"vMP", danfe::toJson(vMP)}};
}

Pgto Pgto::fromMap(const Json& map) {
    requireObject(map, "pgto");
    Pgto pgto;
    if (has(map, "MP")) {
        // "MP" wins over "detPag" when both exist; a single object yields a one-entry list.
        pgto.MP = readList<danfe::MP>(entry(map, "MP"));
    } else if (has(map, "detPag")) {
        pgto.MP = readList<danfe::MP>(entry(map, "detPag"));
        // Only an empty "detPag" array becomes absent; an empty "MP" array stays an empty list.
        if (pgto.MP->empty())
            pgto.MP.reset();
    }
    pgto.vTroco = readText(map, "vTroco");
    return pgto;
}

Json Pgto::toMap() const {
    Json payments;
    if (MP) {
        payments = Json::array();
        for (const danfe::MP& payment : *MP)
            payments.push_back(payment.toMap());
    }
    // Absent payments are written as null, and present ones always as an array.
    return Json{{"MP", payments}, {"vTroco", danfe::toJson(vTroco)}};
}

} // namespace danfe
