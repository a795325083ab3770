#include "core/backend/api_service.h"
#include "core/controllers/change_look_up.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sale_fiscal_steps.h"
#include "core/controllers/sale_session.h"
#include "core/controllers/sales_flow.h"
#include "core/controllers/unconfirmed_change.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/kept_cancellation.h"
#include "core/fiscal/kept_cfe.h"
#include "core/fiscal/kept_sale_files.h"
#include "core/fiscal/kept_sat_session.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_service.h"
#include "core/records/company.h"
#include "core/records/sale.h"
#include "core/runtime/clock.h"
#include "core/runtime/navigation.h"

#include <QPointer>

// Cancelling a sale. The SAT device's side is settled before the backend is told, so that the
// backend never holds a sale cancelled while the device keeps its CF-e valid: a cancellation or an
// issue the device may have made under a session left behind is asked about, a CF-e the backend
// was not told of is reported to it, and a CF-e the device still accepts to cancel is cancelled
// there; then the backend cancels the sale.
namespace sales_flow {
namespace {

using Claim = SaleFiscalSteps::Claim;

// What a cancellation holds from its press to its end: the sale's fiscal steps, claimed, and the
// session it was asked in, which each of its requests speaks for; none goes out, and the device is
// not called, once the operator has signed out of it.
struct Cancellation {
    Claim claim;
    ApiSession session;
};

const QString kCancelDone = QStringLiteral("Venda cancelada com sucesso!");
const QString kCancelFailed = QStringLiteral("Não foi possivel cancelar a venda!");
const QString kCancelledQuestion = QStringLiteral("se a venda foi cancelada");
const QString kMayBeCancelled =
    QStringLiteral("A venda pode ter sido cancelada. Confira em Vendas antes de cancelar de novo.");
const QString kSatCancelFailed = QStringLiteral("Erro no cancelamento da ultima venda");
const QString kCheckBeforeCancelling = QStringLiteral("Use EMITIR NFE na venda e confira antes de cancelar.");
const QString kCfeNotReported =
    QStringLiteral("O cupom fiscal da venda não pôde ser informado ao servidor (%1); nada foi cancelado.");
const QString kNoAccessKey = QStringLiteral("A venda não tem chave de acesso");
const QString kSessionEnded =
    QStringLiteral("a sessão em que o cancelamento foi pedido foi encerrada; nada foi cancelado");
const QString kSatCancelWork = QStringLiteral("o cancelamento do cupom fiscal");
const QString kCancelWork = QStringLiteral("o cancelamento da venda");

// A CF-e can be cancelled on the SAT device for 3 h 15 min after its emission.
constexpr qint64 kSatCancelWindowSeconds = 10800 + 900;

// When the sale's CF-e was issued, for the device's window: the time its own document bears, on the
// device's clock, when the sale carries it. The backend gives back the emission time it was told
// without a zone, which this computer would read in its own.
QDateTime issuedAt(const Sale& sale) {
    const std::optional<QDateTime> onTheDocument =
        sale.authorization_xml ? NfcService::issuedAt(*sale.authorization_xml) : std::nullopt;
    return onTheDocument.value_or(*sale.emission_at);
}

bool insideSatWindow(const Sale& sale) {
    return sale.emission_at &&
           runtime::Clock::instance().now() < issuedAt(sale).addSecs(kSatCancelWindowSeconds);
}

// Whether the sale may have met the SAT device: a product sale of a company of "SP" that is not
// cancelled yet.
bool meetsTheDevice(const Sale& sale, const Company& company) {
    return company.state == QLatin1String("SP") && sale.hasProducts() && !sale.canceled_at;
}

// The end of a cancellation: the success dialog, or the error with why (`reason`).
void endCancel(const QPointer<SalesController>& controller, bool cancelled, const QString& reason) {
    if (cancelled)
        routes::showSuccessThen(kCancelDone, kSuccessDelay);
    else
        tellFailure(kCancelFailed, reason);
    if (controller)
        emit controller->changed();
}

// The cancellation may have been made and nothing could tell (`whyUnchecked`): the operator checks
// before repeating it.
void tellMayBeCancelled(const QPointer<SalesController>& controller, const ApiError& unclear,
                        const QString& whyUnchecked) {
    tellUnconfirmedChange(kMayBeCancelled, kCancelledQuestion, unclear, whyUnchecked);
    if (controller)
        emit controller->changed();
}

// The sale as the backend holds it now, to see whether it is cancelled.
ApiFuture<Sale> fetchedSale(qint64 saleId, const ApiSession& session) {
    ApiFuture<Sale> fetched;
    ApiService::getSale(saleId, session).then(application(), [fetched, saleId](const ApiResult<Sale>& sale) {
        fetched.complete(answeredSale(saleId, sale));
    });
    return fetched;
}

// The answer to the cancellation did not confirm it (`failure`): what the failure itself tells, or
// the sale does, so that the operator is not invited to cancel a cancelled sale again.
void settleCancel(const QPointer<SalesController>& controller, qint64 saleId, const ApiError& failure,
                  CounterWork::Token work, const Cancellation& cancellation) {
    lookUpChange<Sale>(
        failure, [saleId, session = cancellation.session] { return fetchedSale(saleId, session); },
        [](const Sale& sale) {
            return sale.status == QLatin1String("CANCELED") ? Sighting::found() : Sighting::notFound();
        },
        [controller, failure, work, cancellation](const CheckedChange<Sale>& checked) mutable {
            const CounterWork::Token step = std::move(work);
            if (checked.outcome == ChangeOutcome::Unknown)
                return tellMayBeCancelled(controller, failure, checked.whyUnknown);
            endCancel(controller, checked.outcome == ChangeOutcome::Made, failure.reason());
        });
}

// The backend's step, the last of a cancellation.
void tellBackend(const QPointer<SalesController>& controller, const Sale& sale, const QString& reason,
                 const Cancellation& cancellation) {
    // Begun once the device's step is over, so that the window's close names the step still to come.
    CounterWork::Token work = CounterWork::instance().begin(kCancelWork);
    ApiService::cancelSale(sale, reason, cancellation.session)
        .then(application(), [controller, saleId = sale.id.value_or(0), cancellation,
                              work = std::move(work)](const ApiResult<bool>& cancelled) mutable {
            CounterWork::Token step = std::move(work);
            if (cancelled.ok())
                endCancel(controller, cancelled.value(), QString());
            else
                settleCancel(controller, saleId, cancelled.error(), std::move(step), cancellation);
        });
}

void markCancelled(Sale& sale, const QString& reason, const QString& document) {
    sale.reason_for_cancel = reason;
    if (!sale.canceled_at)
        sale.canceled_at = runtime::Clock::instance().now();
    sale.cancel_xml = document;
}

// The device has already cancelled the sale's CF-e when its cancellation document is kept (the
// backend step failed after it, or the window closed): `sale` is marked cancelled with that
// document for the backend step alone, as the device refuses a second cancellation of one CF-e.
bool resumeKeptCancellation(Sale& sale, const QString& reason) {
    const std::optional<QString> kept = KeptCancellation::readFor(sale);
    if (kept)
        markCancelled(sale, reason, *kept);
    return kept.has_value();
}

// The SAT library of the company, loaded the first time the cancellation needs the device: a sale
// that never met it is cancelled without it.
class SatOnDemand final {
public:
    explicit SatOnDemand(Company company) : m_company(std::move(company)) {}
    SatService& operator()() {
        if (!m_sat)
            m_sat.emplace(m_company.sat_model.value_or(QString()), m_company, satLoader());
        return *m_sat;
    }
    const Company& company() const { return m_company; }

private:
    Company m_company;
    std::optional<SatService> m_sat;
};

// Cancels the sale's CF-e on the device while it still accepts it; the sale is marked cancelled
// only once the device has answered with the cancellation document.
void cancelYoungCfe(SatOnDemand& sat, Sale& sale, const QString& reason) {
    if (!insideSatWindow(sale))
        return;
    if (!sale.access_key || sale.access_key->isEmpty())
        throw FiscalError(kNoAccessKey);
    const CounterWork::Token work = CounterWork::instance().begin(kSatCancelWork);
    const QString cancelXml = NfcService::cancelXml(*sale.access_key, sat.company());
    markCancelled(sale, reason, cancelledOnSat(sat(), sale, cancelXml));
}

// The CF-e the device issued for the sale as this computer knows it: in its file, or from the
// device about an issue session the sale left behind, which must be settled before the sale is
// cancelled anywhere.
std::optional<NfcService::CfeInfo> cfeKnownHere(SatOnDemand& sat, const Sale& sale) {
    if (std::optional<NfcService::CfeInfo> kept = KeptCfe::readFor(sale))
        return kept;
    if (!KeptSatSession::read(KeptSatSession::ofIssue(*sale.id)))
        return std::nullopt;
    try {
        return cfeOfKeptIssue(sat(), sale);
    } catch (const FiscalError& error) {
        throw FiscalError(error.message() + QLatin1Char(' ') + kCheckBeforeCancelling);
    }
}

// Settles the device's side of the cancellation of `sale` (meetsTheDevice). Returns the CF-e the
// backend must be told of before anything is cancelled; nullopt when the backend can be told of
// the cancellation now (`sale` then carries the device's cancellation, when it made one). Throws
// when the device's side cannot be settled: nothing is cancelled then.
std::optional<NfcService::CfeInfo> settleDeviceSide(Sale& sale, const QString& reason,
                                                    const Company& company) {
    SatOnDemand sat(company);
    // A cancellation the device may have made is asked about whatever the time since the CF-e.
    if (KeptSatSession::read(KeptSatSession::ofCancellation(*sale.id))) {
        if (const std::optional<QString> document = cancellationOfKeptSession(sat(), sale)) {
            markCancelled(sale, reason, *document);
            return std::nullopt;
        }
    }
    const std::optional<NfcService::CfeInfo> cfe = cfeKnownHere(sat, sale);
    if (cfe && (!sale.access_key || sale.access_key->isEmpty()))
        return cfe;
    cancelYoungCfe(sat, sale, reason);
    return std::nullopt;
}

// A CF-e the backend was not told of: reported first, so that the backend holds the document it
// will hold cancelled, then cancelled on the device while it still accepts it, then the sale on
// the backend. Whatever fails ends the cancellation there, told with why.
void reportThenCancel(const QPointer<SalesController>& controller, Sale sale, const NfcService::CfeInfo& cfe,
                      const QString& reason, const Company& company, const Cancellation& cancellation) {
    recordCfe(sale, cfe, cfe.accessKey);
    CounterWork::Token work = CounterWork::instance().begin(kCancelWork);
    ApiService::postIssueCfe(sale, cancellation.session)
        .then(application(), [controller, sale, reason, company, cancellation,
                              work = std::move(work)](const ApiResult<Json>& reported) mutable {
            const CounterWork::Token step = std::move(work);
            if (!reported.ok())
                return endCancel(controller, false, kCfeNotReported.arg(reported.error().reason()));
            if (!cancellation.session.lasts())
                return endCancel(controller, false, kSessionEnded);
            try {
                SatOnDemand sat(company);
                cancelYoungCfe(sat, sale, reason);
            } catch (const std::exception& error) {
                return endCancel(controller, false, QString::fromUtf8(error.what()));
            }
            tellBackend(controller, sale, reason, cancellation);
        });
}

} // namespace
} // namespace sales_flow

using namespace sales_flow;

void SalesController::cancelSale(Sale& sale, const QString& reason) {
    const Cancellation cancellation{
        SaleFiscalSteps::claim(sale.id.value_or(0), SaleFiscalSteps::kCancellation),
        SaleSession::current().api};
    emit changed();
    const QPointer<SalesController> self(this);
    const std::optional<Company> company = sessionCompany();
    if (KeptSaleFiles::settle(sale) == KeptSaleFiles::Whose::Anothers)
        throw FiscalError(kSatCancelFailed + QLatin1Char('\n') +
                          kFilesOfAnotherSale.arg(sale.id.value_or(0)) +
                          QStringLiteral("; nada foi cancelado."));
    if (!resumeKeptCancellation(sale, reason) && company && meetsTheDevice(sale, *company)) {
        std::optional<NfcService::CfeInfo> unreported;
        try {
            unreported = settleDeviceSide(sale, reason, *company);
        } catch (const std::exception& error) {
            throw FiscalError(kSatCancelFailed + QLatin1Char('\n') + QString::fromUtf8(error.what()));
        }
        if (unreported)
            return reportThenCancel(self, sale, *unreported, reason, *company, cancellation);
    }
    tellBackend(self, sale, reason, cancellation);
}
