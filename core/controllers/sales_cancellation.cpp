#include "core/backend/api_service.h"
#include "core/controllers/change_look_up.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sales_flow.h"
#include "core/controllers/unconfirmed_change.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/kept_cancellation.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_service.h"
#include "core/records/company.h"
#include "core/records/sale.h"
#include "core/runtime/clock.h"
#include "core/runtime/navigation.h"

#include <QPointer>

// Cancelling a sale: its CF-e on the SAT device while that still accepts it, then the backend.
namespace sales_flow {
namespace {

const QString kCancelDone = QStringLiteral("Venda cancelada com sucesso!");
const QString kCancelFailed = QStringLiteral("Não foi possivel cancelar a venda!");
const QString kCancelledQuestion = QStringLiteral("se a venda foi cancelada");
const QString kMayBeCancelled =
    QStringLiteral("A venda pode ter sido cancelada. Confira em Vendas antes de cancelar de novo.");
const QString kSatCancelFailed = QStringLiteral("Erro no cancelamento da ultima venda");
const QString kSatCancelWork = QStringLiteral("o cancelamento do cupom fiscal");
const QString kCancelWork = QStringLiteral("o cancelamento da venda");

// A CF-e can be cancelled on the SAT device for 3 h 15 min after its emission.
constexpr qint64 kSatCancelWindowSeconds = 10800 + 900;

bool insideSatWindow(const Sale& sale) {
    return runtime::Clock::instance().now() < sale.emission_at->addSecs(kSatCancelWindowSeconds);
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
ApiFuture<Sale> fetchedSale(qint64 saleId) {
    ApiFuture<Sale> fetched;
    ApiService::getSale(saleId).then(application(), [fetched, saleId](const ApiResult<Sale>& sale) {
        fetched.complete(answeredSale(saleId, sale));
    });
    return fetched;
}

// The answer to the cancellation did not confirm it (`failure`): what the failure itself tells, or
// the sale does, so that the operator is not invited to cancel a cancelled sale again.
void settleCancel(const QPointer<SalesController>& controller, qint64 saleId, const ApiError& failure,
                  CounterWork::Token work) {
    lookUpChange<Sale>(
        failure, [saleId] { return fetchedSale(saleId); },
        [](const Sale& sale) {
            return sale.status == QLatin1String("CANCELED") ? Sighting::found() : Sighting::notFound();
        },
        [controller, failure, work](const CheckedChange<Sale>& checked) mutable {
            const CounterWork::Token step = std::move(work);
            if (checked.outcome == ChangeOutcome::Unknown)
                return tellMayBeCancelled(controller, failure, checked.whyUnknown);
            endCancel(controller, checked.outcome == ChangeOutcome::Made, failure.reason());
        });
}

// The device has already cancelled the sale's CF-e when its cancellation document is kept (the
// backend step failed after it, or the window closed): `sale` is marked cancelled with that
// document for the backend step alone, as the device refuses a second cancellation of one CF-e.
bool resumeKeptCancellation(Sale& sale, const QString& reason) {
    const std::optional<QString> kept = KeptCancellation::read(sale.id.value_or(0));
    if (!kept)
        return false;
    sale.reason_for_cancel = reason;
    if (!sale.canceled_at)
        sale.canceled_at = runtime::Clock::instance().now();
    sale.cancel_xml = *kept;
    return true;
}

} // namespace

bool cancelsOnSat(const Sale& sale, const Company& company) {
    return company.state == QLatin1String("SP") && sale.hasProducts() && sale.emission_at &&
           !sale.canceled_at && insideSatWindow(sale);
}

// The sale is marked cancelled only once the device has answered with the cancellation document.
void cancelOnSat(Sale& sale, const QString& reason) {
    const CounterWork::Token work = CounterWork::instance().begin(kSatCancelWork);
    try {
        const auto company = SalesController::sessionCompany();
        if (!company)
            throw FiscalError(QStringLiteral("A empresa da sessão não pôde ser lida"));
        if (!sale.access_key || sale.access_key->isEmpty())
            throw FiscalError(QStringLiteral("A venda não tem chave de acesso"));
        SatService sat(company->sat_model.value_or(QString()), *company, satLoader());
        const QString document = cancelledOnSat(sat, sale, NfcService::cancelXml(*sale.access_key, *company));
        sale.reason_for_cancel = reason;
        sale.canceled_at = runtime::Clock::instance().now();
        sale.cancel_xml = document;
    } catch (const std::exception& error) {
        throw FiscalError(kSatCancelFailed + QLatin1Char('\n') + QString::fromUtf8(error.what()));
    }
}

} // namespace sales_flow

using namespace sales_flow;

void SalesController::cancelSale(Sale& sale, const QString& reason) {
    emit changed();
    if (!resumeKeptCancellation(sale, reason) && cancelsOnSat(sale, sessionCompany().value_or(Company{})))
        cancelOnSat(sale, reason);
    // Begun once the device step is over, so that the window's close names the step still to come.
    CounterWork::Token work = CounterWork::instance().begin(kCancelWork);
    const QPointer<SalesController> self(this);
    ApiService::cancelSale(sale, reason)
        .then(application(), [self, saleId = sale.id.value_or(0),
                              work = std::move(work)](const ApiResult<bool>& cancelled) mutable {
            CounterWork::Token step = std::move(work);
            if (cancelled.ok())
                endCancel(self, cancelled.value(), QString());
            else
                settleCancel(self, saleId, cancelled.error(), std::move(step));
        });
}
