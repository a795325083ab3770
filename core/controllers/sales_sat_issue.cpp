#include "core/backend/api_service.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sale_fiscal_steps.h"
#include "core/controllers/sales_flow.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/issued_when.h"
#include "core/fiscal/kept_cancellation.h"
#include "core/fiscal/kept_cfe.h"
#include "core/fiscal/kept_sale_files.h"
#include "core/fiscal/kept_sat_session.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_call.h"
#include "core/fiscal/sat_service.h"
#include "core/records/company.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/runtime/navigation.h"

#include <functional>
#include <memory>

// The CF-e of a company of "SP": built here, signed and registered by the SAT device, kept in
// the application-data folder, reported to the backend and printed. A CF-e the device or the
// library refuses is told in the error dialog with the reply's code and message; one that cannot
// be built because the sale or the products did not come, with why they did not. The device is
// reached through SatCall, so that a CF-e it issued is never issued again, and one issue of a
// sale at a time (SaleFiscalSteps).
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
const QString kSatAnsweredAnothersCfe = QStringLiteral(
    "O SAT respondeu com um cupom fiscal que não é o desta venda; o cupom desta venda pode ter sido "
    "emitido.");
const QString kSatAnsweredACancellation =
    QStringLiteral("O SAT respondeu com o cancelamento de um cupom fiscal, não com o cupom desta venda; o "
                   "cupom desta venda pode ter sido emitido.");
const QString kAskBeforeIssuing = QStringLiteral("Use EMITIR NFE para consultar antes de emitir de novo.");
const QString kIssuingWait = QStringLiteral("Emitindo o cupom fiscal no SAT… (até 3 min)");
const QString kAskingWait = QStringLiteral("Consultando o SAT sobre o cupom fiscal… (até 3 min)");

// The code of a reply that carries an issued CF-e.
const QString kIssuedCode = QStringLiteral("06000");

// What an issue holds until it ends: its sale, against a second fiscal step of the sale, the
// counter's work, so that closing the window does not cut it off before its receipt is printed,
// and the session its requests speak for, the one the sale was paid in.
struct IssueHold {
    SaleFiscalSteps::Claim sale;
    CounterWork::Token work;
    ApiSession session;
};

// The snackbar of a CF-e the backend was not told about, with why.
void tellNotSynced(qint64 saleId, const QString& reason) {
    Navigation::instance().showFailureSnackbar(kCfeReportRefused.arg(saleId) + QStringLiteral(": ") + reason);
}

// Tells the backend about an issued CF-e and the operator what it answered, then prints the
// receipt whatever the answer: the CF-e exists on the device and the consumer is owed it. A
// refused report stays pending in the sale's file: the next issue of the sale reports it again
// instead of issuing anew.
void reportCfe(const Sale& sale, const IssueHold& hold) {
    ApiService::postIssueCfe(sale, hold.session)
        .then(application(), [sale, hold](const ApiResult<Json>& answer) {
            if (answer.ok()) {
                logDocument(QStringLiteral("CF-e report answer:"),
                            QString::fromStdString(answer.value().dump()));
                if (answer.value().is_object() && answer.value().value("result", Json()) == "success")
                    Navigation::instance().showSnackbar(kCfeSynced);
            } else {
                console(answer.error().message);
                tellNotSynced(sale.id.value_or(0), answer.error().reason());
            }
            printFiscalReceipt(sale);
        });
}

// Whether a reply tells what the device did with the sale: a CF-e that can be read, or a refusal
// (another code than an issued CF-e's, and no document). A CF-e that cannot be read tells nothing:
// the device may have issued it all the same.
bool tellsIssue(const SatReply& reply) {
    return SatService::cfeOf(reply) || SatService::isRefusal(reply, kIssuedCode, SatService::kShortestCfe);
}

// Whether the reply the device kept for a session may be the sale's: a session number used again
// (after a restart, or written into another sale's session file) gives another sale's CF-e, or a
// cancellation. A refusal issued nothing that could be taken for the sale's.
bool isTheSales(const SatReply& reply, const Sale& sale) {
    if (const std::optional<NfcService::CfeInfo> cfe = SatService::cfeOf(reply))
        return KeptCfe::couldBeTheSales(*cfe, sale);
    return !SatService::cancellationOf(reply);
}

// Whether the reply the device kept for a session carries a document that is certainly another
// sale's: a CF-e, or a cancellation, that could never be what the device did with the sale.
bool isAnotherSales(const SatReply& reply, const Sale& sale) {
    if (const std::optional<NfcService::CfeInfo> cfe = SatService::cfeOf(reply))
        return KeptCfe::isAnotherSales(*cfe, sale);
    const std::optional<QString> cancellation = SatService::cancellationOf(reply);
    return cancellation && KeptCancellation::isAnotherSalesAtItsIssue(*cancellation, sale);
}

// Whether the reply the device kept for a session carries a document, of either kind, that it issued
// before the sale was made (IssuedWhen).
bool madeBeforeTheSale(const SatReply& reply, const Sale& sale) {
    const std::optional<QString> document = SatService::documentOf(reply);
    return document && issuedWhen(*document, sale) == IssuedWhen::BeforeTheSale;
}

// What the operator reads when the device answers about the sale's session with `reply`, a document
// that is not the sale's CF-e: named as what it is.
QString answeredAnothers(const SatReply& reply) {
    return SatService::cancellationOf(reply) ? kSatAnsweredACancellation : kSatAnsweredAnothersCfe;
}

// The sale's CF-e through the device: `send` sends it under the service's session.
SatCall issueCall(const Sale& sale, std::function<SatReply()> send) {
    const QString keptFile = KeptSatSession::ofIssue(*sale.id);
    return SatCall{
        .keptFile = keptFile,
        .claimFiles = [sale] { return KeptSaleFiles::claim(sale); },
        .sendingWait = kIssuingWait,
        .lookUpWait = kAskingWait,
        .send = std::move(send),
        .tells = tellsIssue,
        .belongs = [sale](const SatReply& reply) { return isTheSales(reply, sale); },
        .isAnothers = [sale](const SatReply& reply) { return isAnotherSales(reply, sale); },
        .keptForThisSale = std::bind_front(KeptSaleFiles::isKeptUnderTheSalesMark, sale, keptFile),
        .madeBeforeTheSale = [sale](const SatReply& reply) { return madeBeforeTheSale(reply, sale); },
    };
}

// What the device did with the sale (a reply that tellsIssue): its CF-e kept, reported and
// printed, or its refusal told with the reply's code and message. Success is told, and the
// session forgotten, only once the CF-e is in its file.
void take(Sale sale, const SatReply& reply, const std::shared_ptr<HomeReturn>& home, const IssueHold& hold) {
    const QString keptFile = KeptSatSession::ofIssue(*sale.id);
    const auto info = SatService::cfeOf(reply);
    if (!info) {
        KeptSatSession::forget(keptFile);
        if (reply.value(QStringLiteral("CCCC")) == kSatDisconnected)
            return Navigation::instance().showFailureSnackbar(kSatNotConnected);
        return tellNotIssued(home, reply.value(QStringLiteral("EEEEE")),
                             reply.value(QStringLiteral("mensagem")));
    }
    recordCfe(sale, *info, reply.value(QStringLiteral("chaveConsulta")).mid(3));
    if (KeptCfe::keep(sale, *sale.authorization_xml)) {
        KeptSatSession::forget(keptFile);
        Navigation::instance().showSnackbar(kCfeIssued);
    } else {
        // The kept session lets a later issue take the CF-e from the device instead of issuing it again.
        Navigation::instance().showFailureSnackbar(kCfeNotWritten);
    }
    reportCfe(sale, hold);
}

// The device may have issued the CF-e while nothing tells (`why`): the operator must not issue it
// again before the device has been asked.
void tellMayBeIssued(const std::shared_ptr<HomeReturn>& home, const QString& why) {
    console(why);
    if (home)
        home->tell(why, kAskBeforeIssuing);
    else
        tellFailure(why, kAskBeforeIssuing);
}

void send(const Sale& sale, const QString& xml, const Company& company,
          const std::shared_ptr<SatService>& sat, const std::shared_ptr<HomeReturn>& home,
          const IssueHold& hold) {
    logDocument(QStringLiteral("XML Sat"), xml);
    const QString activationCode = company.sat_activation_code.value_or(QString());
    const SatCall call = issueCall(sale, [&] { return sat->enviarDados(activationCode, xml); });
    const SatCall::Outcome outcome = call.run(*sat);
    switch (outcome.kind) {
    case SatCall::Outcome::Kind::Told:
        console(QStringLiteral("SAT: ") + outcome.reply.value(QStringLiteral("mensagem")));
        return take(sale, outcome.reply, home, hold);
    case SatCall::Outcome::Kind::NotConnected:
        return Navigation::instance().showFailureSnackbar(kSatNotConnected);
    case SatCall::Outcome::Kind::NotKept:
        return tellNotIssued(home, QString(), outcome.message);
    case SatCall::Outcome::Kind::NoSession:
        return tellNotIssued(home, outcome.code, outcome.message);
    case SatCall::Outcome::Kind::Unanswered:
        return tellMayBeIssued(home, kSatUnanswered);
    case SatCall::Outcome::Kind::NotThisCalls:
        return tellMayBeIssued(home, answeredAnothers(outcome.reply));
    }
}

// Records the CF-e kept in the sale's file on `sale` and reports it again, rather than registering a
// second CF-e for the same sale on the device.
void reportKeptCfe(Sale sale, const NfcService::CfeInfo& cfe, const IssueHold& hold) {
    recordCfe(sale, cfe, cfe.accessKey);
    reportCfe(sale, hold);
}

void sendToSat(const Sale& sale, const QList<Product>& products, const Company& company,
               const std::shared_ptr<SatService>& sat, const std::shared_ptr<HomeReturn>& home,
               const IssueHold& hold) {
    // The kept session the call asks about first must be the sale's.
    if (KeptSaleFiles::settle(sale) == KeptSaleFiles::Whose::Anothers)
        return tellNotIssued(home, QString(), kFilesOfAnotherSale.arg(*sale.id));
    // Looked at again right before the device: the file may have come while the sale and the
    // products were on their way (the kept session is looked at by the call itself).
    if (const std::optional<NfcService::CfeInfo> kept = KeptCfe::readFor(sale))
        return reportKeptCfe(sale, *kept, hold);
    // The device holds the window while it works: not over the page of whoever signed in since.
    if (!hold.session.lasts())
        return tellNotIssued(home, QString(), kIssueInItsCompany.arg(company.name.value_or(QString())));
    try {
        send(sale, NfcService::saleXml(sale, products, company), company, sat, home, hold);
    } catch (const FiscalError& error) {
        // A document the device would refuse never leaves: the operator is told why.
        console(error.message());
        Navigation::instance().showFailureSnackbar(error.message());
    }
}

std::shared_ptr<SatService> satOf(const Company& company) {
    return std::make_shared<SatService>(company.sat_model.value_or(QString()), company, satLoader());
}

// The issue of the sale the backend answered with: a CF-e already issued for it (its file is there)
// is reported again; otherwise the products are fetched and the sale goes to the device. `sat` is
// loaded here when it was not before.
void issueFetched(const Sale& sale, std::shared_ptr<SatService> sat, const Company& company,
                  const std::shared_ptr<HomeReturn>& home, const IssueHold& hold) {
    if (const std::optional<NfcService::CfeInfo> kept = KeptCfe::readFor(sale))
        return reportKeptCfe(sale, *kept, hold);
    // A sale of services alone has no CF-e to issue.
    if (!sale.hasProducts())
        return;
    try {
        if (!sat)
            sat = satOf(company);
    } catch (const FiscalError& error) {
        console(error.message());
        return Navigation::instance().showFailureSnackbar(error.message());
    }
    ApiService::getProducts(hold.session)
        .then(application(), [sale, company, sat, home, hold](const ApiResult<QList<Product>>& products) {
            if (products.ok())
                sendToSat(sale, products.value(), company, sat, home, hold);
            else
                tellNotIssued(home, QString(), fetchFailure(kTheProducts, products.error()));
        });
}

} // namespace

void recordCfe(Sale& sale, const NfcService::CfeInfo& cfe, const QString& accessKey) {
    sale.authorization_xml = cfe.xml;
    sale.invoice_number = cfe.invoiceNumber;
    sale.invoice_serie = cfe.invoiceSerie;
    sale.emission_at = cfe.emissionAt;
    sale.access_key = accessKey;
}

std::optional<NfcService::CfeInfo> cfeOfKeptIssue(SatService& sat, const Sale& sale) {
    SatCall call = issueCall(sale, {});
    if (sale.access_key && !sale.access_key->isEmpty()) {
        // The backend holds the sale's CF-e, which its cancellation cancels. A session left behind
        // that the device answers with a document that is not the sale's cannot be settled by
        // asking again, and would refuse the cancellation at every press: it is set aside, for
        // whoever looks into it, whoever kept it.
        call.isAnothers = [sale](const SatReply& reply) {
            return SatService::documentOf(reply) && !isTheSales(reply, sale);
        };
        call.keptForThisSale = {};
    }
    const std::optional<SatReply> kept =
        call.keptReply(sat, {kSatNotConnected, kSatUnanswered, answeredAnothers});
    if (!kept)
        return std::nullopt;
    const std::optional<NfcService::CfeInfo> cfe = SatService::cfeOf(*kept);
    // Written like every CF-e the device issued: the session goes once the file tells what it did.
    if (!cfe || KeptCfe::keep(sale, cfe->xml))
        KeptSatSession::forget(call.keptFile);
    return cfe;
}

void emitCfe(qint64 saleId, const SaleSession& owner, const std::shared_ptr<HomeReturn>& home) {
    const IssueHold hold{SaleFiscalSteps::claim(saleId, SaleFiscalSteps::kIssue),
                         CounterWork::instance().begin(sale_work::kSatIssue), owner.api};
    const Company& company = owner.company;
    // Loaded at once, so that an issue that cannot start is raised before anything is fetched;
    // unless a CF-e is kept under the sale's number, which needs no device when it is the sale's.
    std::shared_ptr<SatService> sat = KeptCfe::isKeptUnder(saleId) ? nullptr : satOf(company);
    ApiService::getSale(saleId, hold.session)
        .then(application(), [saleId, company, sat, home, hold](const ApiResult<Sale>& fetched) {
            const ApiResult<Sale> sale = answeredSale(saleId, fetched);
            // Without the sale nothing tells whose a CF-e kept under its number is (a backend
            // replaced since numbers its sales afresh): none is told as the sale's.
            if (!sale.ok())
                return tellNotIssued(home, QString(), fetchFailure(kTheSale, sale.error()));
            issueFetched(sale.value(), sat, company, home, hold);
        });
}

} // namespace sales_flow
