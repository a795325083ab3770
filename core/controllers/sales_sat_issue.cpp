#include "core/backend/api_service.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sales_flow.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/io_service.h"
#include "core/fiscal/kept_sat_session.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_call.h"
#include "core/fiscal/sat_service.h"
#include "core/records/company.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/runtime/navigation.h"

#include <memory>

// The CF-e of a company of "SP": built here, signed and registered by the SAT device, kept in
// the application-data folder, reported to the backend and printed. A CF-e the device or the
// library refuses is told in the error dialog with the reply's code and message; one that cannot
// be built because the sale or the products did not come, with why they did not. The device is
// reached through SatCall, so that a CF-e it issued is never issued again.
namespace sales_flow {
namespace {

using routes::Navigation;

const QString kSatDisconnected = QStringLiteral("SAT Desconectado");
const QString kCfeIssued = QStringLiteral("Cupom Fiscal Emitido com sucesso");
const QString kCfeNotWritten =
    QStringLiteral("Cupom Fiscal emitido, mas o arquivo do cupom não pôde ser gravado neste computador");
const QString kCfeSynced = QStringLiteral("Cupom Fiscal Sincronizado com sucesso");
const QString kCfeReportRefused = QStringLiteral("Não foi possivel sincronizar o Cupom Fiscal da venda %1");
const QString kTheProducts = QStringLiteral("os produtos");
const QString kSatUnanswered = QStringLiteral("O SAT não respondeu; o cupom fiscal pode ter sido emitido.");
const QString kAskBeforeIssuing = QStringLiteral("Use EMITIR NFE para consultar antes de emitir de novo.");
const QString kIssuingWait = QStringLiteral("Emitindo o cupom fiscal no SAT… (até 3 min)");
const QString kAskingWait = QStringLiteral("Consultando o SAT sobre o cupom fiscal… (até 3 min)");

// The code of a reply that carries an issued CF-e.
const QString kIssuedCode = QStringLiteral("06000");
// Shorter documents in a reply are error texts, not a CF-e.
constexpr int kMinimumCfeLength = 100;

// The snackbar of a CF-e the backend was not told about, with why.
void tellNotSynced(qint64 saleId, const QString& reason) {
    Navigation::instance().showFailureSnackbar(kCfeReportRefused.arg(saleId) + QStringLiteral(": ") + reason);
}

// Tells the backend about an issued CF-e and the operator what it answered, then prints the
// receipt whatever the answer: the CF-e exists on the device and the consumer is owed it. A
// refused report stays pending in the sale's file: the next issue of the sale reports it again
// instead of issuing anew.
void reportCfe(const Sale& sale, const ApiSession& session, const CounterWork::Token& work) {
    ApiService::postIssueCfe(sale, session).then(application(), [sale, work](const ApiResult<Json>& answer) {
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

// The CF-e a reply carries, when it carries one that can be read (SatService has decoded it into
// "xml" already).
std::optional<NfcService::CfeInfo> cfeOf(const SatReply& reply) {
    if (reply.value(QStringLiteral("arquivoCFeBase64")).size() <= kMinimumCfeLength ||
        !reply.contains(QStringLiteral("xml")))
        return std::nullopt;
    return NfcService::readCfe(reply.value(QStringLiteral("xml")));
}

// Whether a reply tells what the device did with the sale: a CF-e that can be read, or a refusal
// (another code than an issued CF-e's, and no document). A CF-e that cannot be read tells nothing:
// the device may have issued it all the same.
bool tellsIssue(const SatReply& reply) {
    return cfeOf(reply) || SatService::isRefusal(reply, kIssuedCode, kMinimumCfeLength);
}

// What the device did with the sale (a reply that tellsIssue): its CF-e kept, reported and
// printed, or its refusal told with the reply's code and message. Success is told, and the
// session forgotten, only once the CF-e is in its file.
void take(Sale sale, const SatReply& reply, const ApiSession& session,
          const std::shared_ptr<HomeReturn>& home, const CounterWork::Token& work) {
    const QString keptFile = KeptSatSession::ofIssue(*sale.id);
    const auto info = cfeOf(reply);
    if (!info) {
        KeptSatSession::forget(keptFile);
        if (reply.value(QStringLiteral("CCCC")) == kSatDisconnected)
            return Navigation::instance().showFailureSnackbar(kSatNotConnected);
        return tellNotIssued(home, reply.value(QStringLiteral("EEEEE")),
                             reply.value(QStringLiteral("mensagem")));
    }
    record(sale, *info, reply.value(QStringLiteral("chaveConsulta")).mid(3));
    if (IoService::write(saleFileName(*sale.id), *sale.authorization_xml)) {
        KeptSatSession::forget(keptFile);
        Navigation::instance().showSnackbar(kCfeIssued);
    } else {
        // The kept session lets a later issue take the CF-e from the device instead of issuing it again.
        Navigation::instance().showFailureSnackbar(kCfeNotWritten);
    }
    reportCfe(sale, session, work);
}

// The device may have issued the CF-e while its reply was lost: the operator must not issue it
// again before the device has been asked.
void tellUnanswered(const std::shared_ptr<HomeReturn>& home) {
    console(kSatUnanswered);
    if (home)
        home->tell(kSatUnanswered, kAskBeforeIssuing);
    else
        tellFailure(kSatUnanswered, kAskBeforeIssuing);
}

void send(const Sale& sale, const QString& xml, const SaleSession& owner,
          const std::shared_ptr<SatService>& sat, const std::shared_ptr<HomeReturn>& home,
          const CounterWork::Token& work) {
    logDocument(QStringLiteral("XML Sat"), xml);
    const QString activationCode = owner.company.sat_activation_code.value_or(QString());
    const SatCall call{
        .keptFile = KeptSatSession::ofIssue(*sale.id),
        .sendingWait = kIssuingWait,
        .lookUpWait = kAskingWait,
        .send = [&] { return sat->enviarDados(activationCode, xml); },
        .tells = tellsIssue,
    };
    const SatCall::Outcome outcome = call.run(*sat);
    switch (outcome.kind) {
    case SatCall::Outcome::Kind::Told:
        console(QStringLiteral("SAT: ") + outcome.reply.value(QStringLiteral("mensagem")));
        return take(sale, outcome.reply, owner.api, home, work);
    case SatCall::Outcome::Kind::NotConnected:
        return Navigation::instance().showFailureSnackbar(kSatNotConnected);
    case SatCall::Outcome::Kind::NotKept:
        return tellNotIssued(home, QString(), outcome.message);
    case SatCall::Outcome::Kind::NoSession:
        return tellNotIssued(home, outcome.code, outcome.message);
    case SatCall::Outcome::Kind::Unanswered:
        return tellUnanswered(home);
    }
}

void sendToSat(const Sale& sale, const QList<Product>& products, const SaleSession& owner,
               const std::shared_ptr<SatService>& sat, const std::shared_ptr<HomeReturn>& home,
               const CounterWork::Token& work) {
    try {
        send(sale, NfcService::saleXml(sale, products, owner.company), owner, sat, home, work);
    } catch (const FiscalError& error) {
        // A document the device would refuse never leaves: the operator is told why.
        console(error.message());
        Navigation::instance().showFailureSnackbar(error.message());
    }
}

// A CF-e already issued for the sale (its file is there): report it again rather than
// registering a second CF-e for the same sale on the device.
bool reportIssuedCfe(qint64 saleId, const ApiSession& session, const CounterWork::Token& work) {
    const auto kept = IoService::read(saleFileName(saleId));
    const auto info = kept ? NfcService::readCfe(*kept) : std::nullopt;
    if (!info || info->accessKey.isEmpty())
        return false;
    ApiService::getSale(saleId, session)
        .then(application(), [saleId, info = *info, session, work](const ApiResult<Sale>& fetched) {
            const ApiResult<Sale> answered = answeredSale(saleId, fetched);
            if (!answered.ok())
                return tellNotSynced(saleId, fetchFailure(kTheSale, answered.error()));
            Sale sale = answered.value();
            record(sale, info, info.accessKey);
            reportCfe(sale, session, work);
        });
    return true;
}

} // namespace

// The token of the work goes along every step, so that closing the window does not cut the
// issue off before its receipt is printed.
void emitCfe(qint64 saleId, const SaleSession& owner, const std::shared_ptr<HomeReturn>& home) {
    const CounterWork::Token work = CounterWork::instance().begin(sale_work::kSatIssue);
    if (reportIssuedCfe(saleId, owner.api, work))
        return;
    const Company& company = owner.company;
    auto sat = std::make_shared<SatService>(company.sat_model.value_or(QString()), company, satLoader());
    ApiService::getSale(saleId, owner.api)
        .then(application(), [saleId, owner, sat, home, work](const ApiResult<Sale>& fetched) {
            const ApiResult<Sale> sale = answeredSale(saleId, fetched);
            if (!sale.ok())
                return tellNotIssued(home, QString(), fetchFailure(kTheSale, sale.error()));
            // A sale of services alone has no CF-e to issue.
            if (!sale.value().hasProducts())
                return;
            ApiService::getProducts(owner.api).then(
                application(),
                [sale = sale.value(), owner, sat, home, work](const ApiResult<QList<Product>>& products) {
                    if (products.ok())
                        sendToSat(sale, products.value(), owner, sat, home, work);
                    else
                        tellNotIssued(home, QString(), fetchFailure(kTheProducts, products.error()));
                });
        });
}

} // namespace sales_flow
