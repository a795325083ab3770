/*
 * Builds the receipt as a node tree and turns it into XML text. saleXml drives the build: the
 * issuer group, the consumer group from NfcService, the item groups from items(), the totals, and
 * the payments from payments(), all wrapped in infCFe under the root Cupom. An amount missing from
 * the sale is written as zero rather than refused, so a sale lacking figures still yields a
 * document.
 */
#include "core/fiscal/cupom_service.h"

#include "core/fiscal/nfc_service.h"
#include "core/text/decimal_text.h"
#include "core/text/node_map.h"
#include "core/text/xml_parser_service.h"

namespace {

using Node = cupomService::Node;

// The issuer that the SAT standard publishes for its test environment.
constexpr const char* kTestName = "NOME DA SUA EMPRESA";
constexpr const char* kOtherMethod = "Outros";

using nodemap::digitsOf;
using nodemap::element;
using nodemap::group;

// Item and payment amounts are fixed at two decimals, and an absent value is written as 0.00.
std::string amount(const std::optional<double>& value) {
    return roundedDecimalText(value.value_or(0.0), 2);
}

Node issuer(const Company& company) {
    // Any env_id other than 1 swaps the CNPJ, the IE and the name for the SAT test issuer's
    // values.
    const bool production = company.env_id == 1;
    return group(
        "emit",
        Node::array({
            element("CNPJ", production ? digitsOf(company.federal_tax_id) : nodemap::kTestEmitterCnpj),
            element("IE", production ? digitsOf(company.state_tax_id) : nodemap::kTestEmitterIe),
            element("company", production ? company.name.value_or(QString()).toStdString() : kTestName),
            element("cRegTribISSQN", "1"),
            element("indRatISSQN", "N"),
        }));
}

// The sale's posted subtotal, discount and total are written as they come, not summed from its
// items, and go through shortestDecimalText rather than the fixed two decimals of amount().
Node totals(const Sale& sale) {
    return group("total", Node::array({
                              element("vProd", shortestDecimalText(sale.subtotal.value_or(0.0))),
                              element("vDesc", shortestDecimalText(sale.discount.value_or(0.0))),
                              element("vNF", shortestDecimalText(sale.total.value_or(0.0))),
                          }));
}

Node methodName(const std::optional<QString>& name) {
    // A payment with no method name gets an empty cMP, while a present name of zero or one
    // characters becomes kOtherMethod.
    if (!name)
        return "";
    return name->size() < 2 ? kOtherMethod : name->toStdString();
}

} // namespace

QString cupomService::saleXml(const Sale& sale, const Company& company) {
    Node body = Node::array({issuer(company), NfcService::dest(sale)});
    for (Node& det : items(sale))
        body.push_back(std::move(det));
    body.push_back(totals(sale));
    body.push_back(payments(sale.sale_payments));
    Node info = group("infCFe", std::move(body));
    info["attrs"] = Node{{"versaoDadosEnt", "0.07"}};
    return XmlParserService::hashToXmlString(group("Cupom", std::move(info)));
}

Node cupomService::items(const Sale& sale) {
    Node list = Node::array();
    int number = 0;
    for (const SaleItem& item : sale.sale_items) {
        Node prod = group("prod", Node::array({
                                      element("cProd", item.item_id ? std::to_string(*item.item_id) : ""),
                                      element("xProd", item.item_name.value_or(QString()).toStdString()),
                                      element("qCom", roundedDecimalText(item.qty.value_or(0.0), 4)),
                                      element("vUnCom", amount(item.price)),
                                      element("indRegra", "A"),
                                      element("vDesc", amount(item.discount)),
                                      element("vOutro", "0.00"),
                                      element("vItem", amount(item.subtotal)),
                                  }));
        Node det = group("det", std::move(prod));
        // Pre-incremented, so the first item gets nItem 1 and the third gets nItem 3.
        det["attrs"] = Node{{"nItem", std::to_string(++number)}};
        list.push_back(std::move(det));
    }
    return list;
}

Node cupomService::payments(const QList<SalePayment>& payments) {
    Node methods = Node::array();
    for (const SalePayment& payment : payments)
        methods.push_back(group("MP", Node::array({element("cMP", methodName(payment.payment_method_name)),
                                                   element("vMP", amount(payment.amount))})));
    return group("pgto", std::move(methods));
}
