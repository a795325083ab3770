#include "core/backend/api_service.h"
#include "core/controllers/sales_flow.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/io_service.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_service.h"
#include "core/records/company.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/runtime/navigation.h"

#include <algorithm>
#include <memory>

// The CF-e of a company of "SP": built here, signed and registered by the SAT device, kept in
// the application-data folder, reported to the backend and printed. A CF-e the device or the
// library refuses is told in the error dialog with the reply's code and message; one that cannot
// be built because the sale or the products did not come, with why they did not.
namespace sales_flow {
namespace {

using routes::Navigation;

const QString kSatDisconnected = QStringLiteral("SAT Desconectado");
const QString kSatNotConnected = QStringLiteral("SAT não está conectado.");
const QString kCfeIssued = QStringLiteral("Cupom Fiscal Emitido com sucesso");
const QString kCfeSynced = QStringLiteral("Cupom Fiscal Sincronizado com sucesso");
const QString kCfeReportRefused = QStringLiteral("Não foi possivel sincronizar o Cupom Fiscal da venda %1");
const QString kTheProducts = QStringLiteral("os produtos");

// Shorter documents in a reply are error texts, not a CF-e.
constexpr int kMinimumCfeLength = 100;

// The library answers with nothing at all when it has no device to talk to (unplugged, or
// found again only by this call): the device is as good as disconnected.
bool isEmpty(const SatReply& reply) {
    return std::all_of(reply.cbegin(), reply.cend(), [](const QString& field) { return field.isEmpty(); });
}

// The snackbar of a CF-e the backend was not told about, with why.
void tellNotSynced(qint64 saleId, const QString& reason) {
    Navigation::instance().showSnackbar(kCfeReportRefused.arg(saleId) + QStringLiteral(": ") + reason);
}

// Tells the backend about an issued CF-e and the operator what it answered, then prints the
// receipt whatever the answer: the CF-e exists on the device and the consumer is owed it. A
// refused report stays pending in the sale's file: the next issue of the sale reports it again
// instead of issuing anew.
void reportCfe(const Sale& sale) {
    ApiService::postIssueCfe(sale).then(application(), [sale](const ApiResult<Json>& answer) {
        if (answer.ok()) {
            logDocument(QStringLiteral("CF-e report answer:"), QString::fromStdString(answer.value().dump()));
            if (answer.value().is_object() && answer.value().value("result", Json()) == "success")
                Navigation::instance().showSnackbar(kCfeSynced);
        } else {
            console(answer.error().message);
            tellNotSynced(sale.id.value_or(0), answer.error().reason());
        }
        printFiscalReceipt(sale);
    });
}

void record(Sale& sale, const NfcService::CfeInfo& info, const QString& accessKey) {
    sale.authorization_xml = info.xml;
    sale.invoice_number = info.invoiceNumber;
    sale.invoice_serie = info.invoiceSerie;
    sale.emission_at = info.emissionAt;
    sale.access_key = accessKey;
}

void sendToSat(Sale sale, const QList<Product>& products, const Company& company,
               const std::shared_ptr<SatService>& sat, const std::shared_ptr<HomeReturn>& home) {
    SatReply reply;
    QString xml;
    try {
        xml = NfcService::saleXml(sale, products, company);
        reply = sat->enviarDados(company.sat_activation_code.value_or(QString()), xml);
    } catch (const FiscalError& error) {
        // A document the device would refuse never leaves: the operator is told why.
        console(error.message());
        Navigation::instance().showSnackbar(error.message());
        return;
    }
    logDocument(QStringLiteral("XML Sat"), xml);
    console(QStringLiteral("SAT: ") + reply.value(QStringLiteral("mensagem")));
    if (reply.value(QStringLiteral("CCCC")) == kSatDisconnected || isEmpty(reply)) {
        Navigation::instance().showSnackbar(kSatNotConnected);
        return;
    }
    const QString document = reply.value(QStringLiteral("arquivoCFeBase64"));
    if (document.size() <= kMinimumCfeLength) {
        tellNotIssued(home, reply.value(QStringLiteral("EEEEE")), reply.value(QStringLiteral("mensagem")));
        return;
    }
    Navigation::instance().showSnackbar(kCfeIssued);
    const auto info = NfcService::getInfo(document);
    if (!info)
        return;
    record(sale, *info, reply.value(QStringLiteral("chaveConsulta")).mid(3));
    IoService::write(saleFileName(*sale.id), *sale.authorization_xml);
    reportCfe(sale);
}

// A CF-e already issued for the sale (its file is there): report it again rather than
// registering a second CF-e for the same sale on the device.
bool reportIssuedCfe(qint64 saleId) {
    const auto kept = IoService::read(saleFileName(saleId));
    const auto info = kept ? NfcService::readCfe(*kept) : std::nullopt;
    if (!info || info->accessKey.isEmpty())
        return false;
    ApiService::getSale(saleId).then(application(), [saleId, info = *info](const ApiResult<Sale>& fetched) {
        const ApiResult<Sale> answered = answeredSale(saleId, fetched);
        if (!answered.ok())
            return tellNotSynced(saleId, fetchFailure(kTheSale, answered.error()));
        Sale sale = answered.value();
        record(sale, info, info.accessKey);
        reportCfe(sale);
    });
    return true;
}

} // namespace

void emitCfe(qint64 saleId, const Company& company, const std::shared_ptr<HomeReturn>& home) {
    if (reportIssuedCfe(saleId))
        return;
    auto sat = std::make_shared<SatService>(company.sat_model.value_or(QString()), company, satLoader());
    ApiService::getSale(saleId).then(
        application(), [saleId, company, sat, home](const ApiResult<Sale>& fetched) {
            const ApiResult<Sale> sale = answeredSale(saleId, fetched);
            if (!sale.ok())
                return tellNotIssued(home, QString(), fetchFailure(kTheSale, sale.error()));
            // A sale of services alone has no CF-e to issue.
            if (!sale.value().hasProducts())
                return;
            ApiService::getProducts().then(application(), [sale = sale.value(), company, sat,
                                                           home](const ApiResult<QList<Product>>& products) {
                if (products.ok())
                    sendToSat(sale, products.value(), company, sat, home);
                else
                    tellNotIssued(home, QString(), fetchFailure(kTheProducts, products.error()));
            });
        });
}

} // namespace sales_flow
