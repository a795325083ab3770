/*
 * Builds the three tax groups of one sale item, ICMS, PIS and COFINS, in the nodemap form, each
 * picked from the product's codes. Only fixed sets of codes are accepted; a missing or other code
 * throws FiscalError naming the product, so a caller gets all three groups or an exception.
 */
#include "core/fiscal/cfe_tax_groups.h"

#include "core/fiscal/fiscal_error.h"
#include "core/text/node_map.h"

#include <QStringList>

namespace cfe {
namespace {

using nodemap::element;
using nodemap::group;

// Codes outside these lists are refused, as their messages say they need data the product record
// does not have.
const QStringList kSimpleNationalCsosn{QStringLiteral("102"), QStringLiteral("300"), QStringLiteral("400"),
                                       QStringLiteral("500")};
const QString kSimpleNationalCst = QStringLiteral("49");
const QStringList kNotTaxedCst{QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"),
                               QStringLiteral("08"), QStringLiteral("09")};

// How the messages name a product: "CAFÉ (código 101)".
QString productName(const SaleItem& item) {
    return QStringLiteral("%1 (código %2)")
        .arg(item.item_name.value_or(QString()), item.item_id ? QString::number(*item.item_id) : QString());
}

Json icms(const SaleItem& item, const Product& product) {
    const QString csosn = product.csosn_id.value_or(QString());
    if (csosn.isEmpty())
        throw FiscalError(QStringLiteral("O produto %1 não tem CSOSN").arg(productName(item)));
    if (!kSimpleNationalCsosn.contains(csosn))
        throw FiscalError(
            QStringLiteral("O CSOSN %1 do produto %2 pede dados que o cadastro do produto não tem")
                .arg(csosn, productName(item)));
    // A missing origin is still written, as an empty string.
    const Json origin = product.origin_id ? Json(std::to_string(*product.origin_id)) : Json("");
    // Every accepted CSOSN goes under the same ICMSSN102 group, with the CSOSN element carrying
    // the product's own code, e.g. "400".
    return group("ICMS", group("ICMSSN102", Json::array({element("Orig", origin),
                                                         element("CSOSN", csosn.toStdString())})));
}

// PIS or COFINS (`tax`) by its CST.
Json contribution(const char* tax, const std::optional<QString>& cst, const SaleItem& item) {
    const QString code = cst.value_or(QString());
    const QString taxName = QString::fromLatin1(tax);
    if (code.isEmpty())
        throw FiscalError(QStringLiteral("O produto %1 não tem CST de %2").arg(productName(item), taxName));
    QString kind;
    if (code == kSimpleNationalCst)
        kind = QStringLiteral("SN");
    else if (kNotTaxedCst.contains(code))
        kind = QStringLiteral("NT");
    else
        throw FiscalError(
            QStringLiteral("O CST de %1 %2 do produto %3 pede alíquota e base de cálculo, que o "
                           "cadastro do produto não tem")
                .arg(taxName, code, productName(item)));
    // The inner group's name is the tax followed by the kind: "PIS" with CST "49" gives PISSN,
    // "COFINS" with "06" gives COFINSNT.
    const std::string name = (taxName + kind).toStdString();
    return group(tax, group(name.c_str(), element("CST", code.toStdString())));
}

} // namespace

Json taxGroups(const SaleItem& item, const Product& product) {
    // ICMS is built first, then PIS, then COFINS; the first missing or refused code throws, so
    // later codes are not checked.
    return Json::array({icms(item, product), contribution("PIS", product.pis_id, item),
                        contribution("COFINS", product.cofins_id, item)});
}

} // namespace cfe
