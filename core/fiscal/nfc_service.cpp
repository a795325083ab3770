/*
 * Builds the CF-e sale and cancellation documents for the SAT device as node maps, writes them
 * through XmlParserService::hashToXmlString, and reads back what the device returns. saleXml puts
 * ide, emit, dest, one det per product item, total and pgto in that order, and cuts the payments
 * to productsCents. productsCents totals the same written quantities, prices and discounts the
 * device totals, so the two agree. Every number passes through an exact type and fitting, so a
 * value that does not fit throws FiscalError before anything is sent. The reading side decodes
 * base64 strictly, keeps attributes, and turns a missing group into an empty object or nullopt
 * instead of failing.
 */
#include "core/fiscal/nfc_service.h"

#include "core/fiscal/cfe_tax_groups.h"
#include "core/fiscal/device_clock.h"
#include "core/fiscal/fiscal_error.h"
#include "core/runtime/app_settings.h"
#include "core/runtime/clock.h"
#include "core/text/exact_decimal.h"
#include "core/text/node_map.h"
#include "core/text/utf8_text.h"
#include "core/text/xml_parser_service.h"

#include <algorithm>
#include <cstdint>

namespace {

using Node = NfcService::Node;

// The published data of the SAT standard's test environment.
constexpr const char* kTestSoftwareHouseCnpj = "16716114000172";
constexpr const char* kTestSignAc = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";
// Written as numeroCaixa in every document; readCfe reads numeroCaixa back as the invoice series.
constexpr const char* kCashRegister = "001";
// Written for vOutro, vItem12741 and vCFeLei12741, which are zero in every sale document.
constexpr const char* kZeroAmount = "0.00";

using nodemap::digitsOf;
using nodemap::element;
using nodemap::group;
using nodemap::kTestEmitterCnpj;
using nodemap::kTestEmitterIe;
using nodemap::withAttributes;

// Absent values give an element with empty content.
Node text(const std::optional<QString>& value) {
    // An absent value still yields the element, holding an empty string node rather than a null
    // one.
    return value ? Node(value->toStdString()) : Node("");
}

Node text(const std::optional<qint64>& value) {
    // An id of 42 becomes the text "42".
    return value ? Node(std::to_string(*value)) : Node("");
}

// A value of the sale that does not fit in exact units is no value the device can total: the
// document is refused before it is sent.
const QString kBeyondTheLimit = QStringLiteral("A venda tem um valor que passa do limite do cupom fiscal");

template <class Exact> Exact fitting(const std::optional<Exact>& value) {
    // A tryOf gives nullopt when the value does not fit its exact type. That becomes a FiscalError
    // with kBeyondTheLimit, so callers get a value or an exception, never a nullopt.
    if (!value)
        throw FiscalError(kBeyondTheLimit);
    return *value;
}

std::string amount(const std::optional<double>& value) {
    // An absent value counts as 0.0, so a sale item without a discount still writes vDesc as zero
    // instead of failing.
    return fitting(Money::tryOf(value.value_or(0.0))).text();
}

std::string quantity(const std::optional<double>& value) {
    // Same as amount, with the Quantity type for qCom.
    return fitting(Quantity::tryOf(value.value_or(0.0))).text();
}

// A unit price with its third decimal when it has one (30.999), else with two (12.50): the
// device multiplies what is written, so a price rounded to the cent would change the total.
std::string unitPrice(const std::optional<double>& value) {
    std::string text = fitting(UnitPrice::tryOf(value.value_or(0.0))).text();
    // Only one trailing character is dropped. If UnitPrice writes three decimals, 12.500 becomes
    // 12.50 and 12.000 becomes 12.00, while 30.999 keeps its third decimal.
    if (text.back() == '0')
        text.pop_back();
    return text;
}

// What the device adds up for a product item from what is written: qCom × vUnCom by the item
// rule (indRegra "A"), less vDesc.
std::optional<Money> itemNet(const SaleItem& item) {
    // Absent quantity or price counts as zero. For example, 3 × 30.999 = 92.997 is rounded to
    // 93.00 by itemAmount, and a 1.00 discount leaves 92.00.
    const std::optional<Money> gross = itemAmount(item.qty.value_or(0.0), item.price.value_or(0.0));
    const std::optional<Money> discount = Money::tryOf(item.discount.value_or(0.0));
    // nullopt when the gross or the discount does not fit; productsCents then fails through
    // fitting.
    return gross && discount ? gross->minus(*discount) : std::nullopt;
}

bool isProduct(const SaleItem& item) {
    // An exact match only: any other item_type, services included, is left out of both items and
    // productsCents.
    return item.item_type == QLatin1String("Product");
}

bool isProduction(const Company& company) {
    // Any env_id other than 1 selects the test data in ide and emit.
    return company.env_id == 1;
}

// The setting's 14 digits (punctuation is allowed in it). Without them the device would refuse
// the document with a code the operator cannot read, so it is refused here, before sending.
std::string softwareHouseCnpj() {
    // digitsOf keeps only digits, so a CNPJ written with dots, a slash and a dash still counts 14.
    // It is called only in production, so the test environment never needs the setting.
    std::string cnpj = digitsOf(AppSettings::softwareHouseCnpj());
    if (cnpj.size() != 14)
        throw FiscalError(QStringLiteral("CNPJ da software house não configurado"));
    return cnpj;
}

Node ide(const Company& company) {
    const bool production = isProduction(company);
    // The conditional calls softwareHouseCnpj only in production. cancelXml builds ide too, so it
    // throws for a missing setting just as saleXml does.
    return group("ide", Node::array({
                            element("CNPJ", production ? softwareHouseCnpj() : kTestSoftwareHouseCnpj),
                            element("signAC", production ? text(company.sat_sign_ac) : Node(kTestSignAc)),
                            element("numeroCaixa", kCashRegister),
                        }));
}

Node emit(const Company& company) {
    const bool production = isProduction(company);
    // cRegTribISSQN and indRatISSQN are fixed values for every company; only the two tax ids
    // switch with the environment.
    return group("emit",
                 Node::array({
                     element("CNPJ", production ? digitsOf(company.federal_tax_id) : kTestEmitterCnpj),
                     element("IE", production ? digitsOf(company.state_tax_id) : kTestEmitterIe),
                     element("cRegTribISSQN", "1"),
                     element("indRatISSQN", "N"),
                 }));
}

const Product* productOf(const SaleItem& item, const QList<Product>& products) {
    // Both ids must be present and equal. An item without an id matches no product, and with
    // duplicates the first product in the list wins.
    for (const Product& product : products)
        if (product.id && product.id == item.item_id)
            return &product;
    return nullptr;
}

Node det(int number, const SaleItem& item, const Product& product) {
    Node prod = group("prod", Node::array({
                                  element("cProd", text(item.item_id)),
                                  element("xProd", text(item.item_name)),
                                  element("NCM", text(product.ncm_id)),
                                  element("CFOP", text(product.cfop)),
                                  element("uCom", text(product.unit_id)),
                                  element("qCom", quantity(item.qty)),
                                  element("vUnCom", unitPrice(item.price)),
                                  element("indRegra", "A"),
                                  element("vDesc", amount(item.discount)),
                                  element("vOutro", kZeroAmount),
                              }));
    // vItem12741 comes first in imposto, then the groups cfe::taxGroups returns, in the order it
    // returns them.
    Node taxes = Node::array({element("vItem12741", kZeroAmount)});
    for (Node& tax : cfe::taxGroups(item, product))
        taxes.push_back(std::move(tax));
    Node imposto = group("imposto", std::move(taxes));
    // The item number goes into the nItem attribute of det.
    return withAttributes(group("det", Node::array({std::move(prod), std::move(imposto)})),
                          Node{{"nItem", std::to_string(number)}});
}

} // namespace

Node NfcService::dest(const Sale& sale) {
    const std::string document = digitsOf(sale.customer_federal_tax_id);
    // The name is upper-cased; an absent name gives an empty xNome.
    const Node name = element("xNome", sale.customer_short_name.value_or(QString()).toUpper().toStdString());
    if (document.size() == 11)
        return group("dest", Node::array({element("CPF", document), name}));
    if (document.size() == 14)
        return group("dest", Node::array({element("CNPJ", document), name}));
    // Neither 11 nor 14 digits: the name is dropped too, leaving only the empty CPF.
    return group("dest", element("CPF", ""));
}

Node NfcService::items(const Sale& sale, const QList<Product>& products) {
    Node dets = Node::array();
    int number = 0;
    for (const SaleItem& item : sale.sale_items) {
        // Skipped items take no number, so items [product, service, product] become nItem 1 and 2,
        // with no gap.
        if (!isProduct(item))
            continue;
        const Product* product = productOf(item, products);
        if (!product)
            throw FiscalError(
                QStringLiteral("O produto %1 não está na lista de produtos")
                    .arg(item.item_id ? QString::number(*item.item_id) : QStringLiteral("sem código")));
        // Pre-increment, so numbering starts at 1.
        dets.push_back(det(++number, item, *product));
    }
    return dets;
}

Node NfcService::payments(const QList<SalePayment>& salePayments, qint64 centsToCover) {
    Node mps = Node::array();
    // A negative sum to cover is treated as zero.
    Money left = std::max(Money::fromUnits(centsToCover), Money());
    for (const SalePayment& payment : salePayments) {
        // The check runs only after something is written, so the first payment always appears, as
        // vMP 0.00 when nothing is left to cover.
        if (!mps.empty() && left == Money())
            break;
        std::string code;
        if (payment.payment_method_sefaz_id) {
            const QString id = *payment.payment_method_sefaz_id;
            // An id shorter than two characters gets a leading "0" ("3" becomes "03"); an absent
            // id leaves cMP empty.
            code = (id.size() < 2 ? QLatin1String("0") + id : id).toStdString();
        }
        // For example, to cover 50.00 with payments of 30.00 and 40.00, the first is written as
        // 30.00 and the second is cut to 20.00; any later payment stops the loop.
        const Money paid = std::min(fitting(Money::tryOf(payment.amount.value_or(0.0))), left);
        left -= paid;
        mps.push_back(group("MP", Node::array({element("cMP", code), element("vMP", paid.text())})));
    }
    return group("pgto", mps);
}

qint64 NfcService::productsCents(const Sale& sale) {
    CheckedSum<2> total;
    for (const SaleItem& item : sale.sale_items)
        if (isProduct(item))
            total += itemNet(item);
    // The sum of the items' exact net amounts, returned in whole cents: 92.00 gives 9200.
    return fitting(total.value()).units();
}

QString NfcService::saleXml(const Sale& sale, const QList<Product>& products, const Company& company) {
    Node children = Node::array({ide(company), emit(company), dest(sale)});
    for (Node& det : items(sale, products))
        children.push_back(std::move(det));
    children.push_back(group("total", element("vCFeLei12741", kZeroAmount)));
    // The payments are cut to what the device will total, so they match the products' total rather
    // than the whole sale's.
    children.push_back(payments(sale.sale_payments, productsCents(sale)));
    // versaoDadosEnt is an attribute of infCFe, not an element.
    Node infCFe = withAttributes(group("infCFe", std::move(children)), Node{{"versaoDadosEnt", "0.07"}});
    return XmlParserService::hashToXmlString(group("CFe", std::move(infCFe)));
}

QString NfcService::cancelXml(const QString& accessKey, const Company& company) {
    const Node children =
        Node::array({ide(company), group("emit", nullptr), group("dest", nullptr), group("total", nullptr)});
    const Node infCFe =
        withAttributes(group("infCFe", children), Node{{"chCanc", "CFe" + accessKey.toStdString()}});
    return XmlParserService::hashToXmlString(group("CFeCanc", infCFe));
}

namespace {

QString textAt(const Node& object, const char* name) {
    // Anything that is not a string, a number or an object included, reads as an empty QString.
    const Node value = object.is_object() ? object.value(name, Node()) : Node();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The infCFe group of a document of root `root` (CFe, CFeCanc); an empty object when `xml` is none.
Node infCFeOf(const QString& xml, const char* root) {
    const XmlParserService::Tree tree =
        XmlParserService::toTree(xml, XmlParserService::Shape::WithAttributes);
    // A parse failure or a missing root or infCFe gives an empty object, so callers can call value
    // on it without checks. Attributes appear as keys with a leading underscore, as _Id and
    // _chCanc are read below.
    const Node document = tree.ok() && tree.value.is_object() ? tree.value.value(root, Node()) : Node();
    const Node infCFe = document.is_object() ? document.value("infCFe", Node()) : Node();
    return infCFe.is_object() ? infCFe : Node::object();
}

// When the device issued a document: the dEmi (yyyyMMdd) and hEmi (HHmmss) of its `ide`, on the
// device's clock.
std::optional<QDateTime> emissionOf(const Node& ide) {
    const QDate day = QDate::fromString(textAt(ide, "dEmi"), QStringLiteral("yyyyMMdd"));
    const QTime clock = QTime::fromString(textAt(ide, "hEmi"), QStringLiteral("HHmmss"));
    // Both parts must parse; either one missing or malformed gives nullopt.
    if (!day.isValid() || !clock.isValid())
        return std::nullopt;
    return onTheDeviceClock(day, clock);
}

} // namespace

std::optional<QString> NfcService::decodeDocument(const QString& base64) {
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return bytes ? strictUtf8(*bytes) : std::nullopt;
}

std::optional<NfcService::CfeInfo> NfcService::getInfo(const QString& base64) {
    const std::optional<QString> xml = decodeDocument(base64);
    return xml ? readCfe(*xml) : std::nullopt;
}

std::optional<NfcService::CfeInfo> NfcService::readCfe(const QString& xml) {
    const Node infCFe = infCFeOf(xml, "CFe");
    const Node ide = infCFe.value("ide", Node());
    if (!ide.is_object())
        return std::nullopt;
    // An absent Id leaves the access key empty, as CfeInfo documents.
    QString accessKey = textAt(infCFe, "_Id");
    if (accessKey.startsWith(QLatin1String("CFe")))
        accessKey.remove(0, 3);
    // When dEmi or hEmi does not read, this computer's current time stands in, so emissionAt is
    // never null.
    const QDateTime emission = emissionOf(ide).value_or(runtime::Clock::instance().now());
    const Node total = infCFe.value("total", Node());
    const std::optional<Money> vCFe =
        total.is_object() ? Money::parse(textAt(total, "vCFe")) : std::optional<Money>();
    // For example, a vCFe of "12.34" becomes 1234 cents; a missing or unparsable vCFe gives
    // nullopt, not zero.
    const std::optional<qint64> totalCents = vCFe ? std::optional<qint64>(vCFe->units()) : std::nullopt;
    return CfeInfo{xml, textAt(ide, "nCFe"), textAt(ide, "numeroCaixa"), emission, accessKey, totalCents};
}

std::optional<QString> NfcService::cancelledKey(const QString& xml) {
    QString cancelled = textAt(infCFeOf(xml, "CFeCanc"), "_chCanc");
    if (cancelled.startsWith(QLatin1String("CFe")))
        cancelled.remove(0, 3);
    // A CFeCanc without chCanc, or any other document, gives nullopt.
    return cancelled.isEmpty() ? std::nullopt : std::optional<QString>(cancelled);
}

std::optional<QDateTime> NfcService::issuedAt(const QString& xml) {
    const Node cfe = infCFeOf(xml, "CFe");
    // An empty infCFe means the document is not a CFe, so the CFeCanc form is tried for its ide.
    return emissionOf((cfe.empty() ? infCFeOf(xml, "CFeCanc") : cfe).value("ide", Node()));
}

bool NfcService::isCancellation(const QString& xml) {
    const XmlParserService::Tree tree =
        XmlParserService::toTree(xml, XmlParserService::Shape::WithAttributes);
    // Only the root element is checked; the content of the cancellation is not read.
    return tree.ok() && tree.value.is_object() && tree.value.contains("CFeCanc");
}
