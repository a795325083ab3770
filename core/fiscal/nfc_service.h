#pragma once

#include "core/records/company.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/text/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The CF-e documents the application writes for the SAT device: the sale data XML (layout
// "0.07") and the cancellation XML, built as node maps and written by
// XmlParserService::hashToXmlString (no declaration, no white space, no self-closing element,
// decimals with "." whatever the locale). A company whose `env_id` is not 1 is in the test
// environment and its documents carry the published test data of the SAT standard in place of
// its own and the software house's.
class NfcService final {
public:
    using Node = Json;

    // What the application keeps of a CF-e the SAT device returned.
    struct CfeInfo {
        QString xml;           // the document as text
        QString invoiceNumber; // CFe › infCFe › ide › nCFe
        QString invoiceSerie;  // CFe › infCFe › ide › numeroCaixa (the cash register is the series)
        QDateTime emissionAt;  // ide › dEmi and hEmi on the device's clock; when it was read without them
        QString accessKey;     // the 44 digits of infCFe's "Id", without "CFe"; empty when absent
        std::optional<qint64> totalCents; // infCFe › total › vCFe; nullopt when absent or unreadable
    };

    // The sale XML of `sale` for `company`, with the fiscal codes of each product item taken
    // from `products` (the backend's current list). Throws FiscalError when a product item has
    // no product of its id in the list, when its product's tax codes need data the product record
    // does not have (cfe::taxGroups), when a quantity, a price, a discount, an item's amount, a
    // payment or their sum does not fit in exact units, and in the production environment when the
    // setting of the software house's CNPJ holds no 14 digits ("CNPJ da software house não
    // configurado").
    static QString saleXml(const Sale& sale, const QList<Product>& products, const Company& company);
    // One `det` per product item of the sale, numbered from 1; services are left out.
    static Node items(const Sale& sale, const QList<Product>& products);
    // The `pgto` group: one `MP` per payment, taken in order until they cover `centsToCover`,
    // the last one cut to what is left (at least the first payment is written). A CF-e holds a
    // sale's products only, so the payments for its services stay out and no change shows.
    static Node payments(const QList<SalePayment>& payments, qint64 centsToCover);
    // What the device will total for the sale's product items, in cents: per item, quantity ×
    // unit price as written, rounded to the cent, less the item's discount. Throws FiscalError
    // when an amount or the sum does not fit.
    static qint64 productsCents(const Sale& sale);
    // The consumer group: a document of 11 digits is a CPF, of 14 digits a CNPJ (digits are
    // counted, so punctuation does not matter); any other document leaves only an empty CPF.
    static Node dest(const Sale& sale);

    // The cancellation XML of the CF-e with `accessKey` (the 44 digits, without "CFe"). Throws
    // FiscalError as saleXml does for the software house's CNPJ.
    static QString cancelXml(const QString& accessKey, const Company& company);

    // The document a SAT reply carries in base64, as text; nullopt when the base64 is damaged
    // or its bytes are not UTF-8.
    static std::optional<QString> decodeDocument(const QString& base64);
    // Reads a CF-e sent back in base64; nullopt when it cannot be decoded (decodeDocument) or
    // is no CF-e (no CFe › infCFe › ide).
    static std::optional<CfeInfo> getInfo(const QString& base64);
    // The same for a CF-e already in text form.
    static std::optional<CfeInfo> readCfe(const QString& xml);
    // Whether `xml` reads as a CF-e cancellation (an XML document of root CFeCanc).
    static bool isCancellation(const QString& xml);
    // When the device issued `xml`, a CF-e or a cancellation: its own ide › dEmi and hEmi, read on the
    // device's clock (onTheDeviceClock) whatever this computer's zone; nullopt when it has none that
    // read.
    static std::optional<QDateTime> issuedAt(const QString& xml);
    // The access key (the 44 digits, without "CFe") of the CF-e a cancellation document cancels
    // (CFeCanc › infCFe's "chCanc"); nullopt when `xml` is no cancellation or names none.
    static std::optional<QString> cancelledKey(const QString& xml);

    NfcService() = delete;
};
