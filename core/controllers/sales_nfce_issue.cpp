#include "core/backend/api_service.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sales_flow.h"
#include "core/fiscal/kept_cfe.h"
#include "core/records/backend_date_time.h"
#include "core/records/json_read.h"
#include "core/records/sale.h"

// The NFC-e of a company outside "SP": issued by the backend, which answers with the authorised
// document; it is kept in the application-data folder and printed. A failure is told in the
// error dialog with why: the backend's status and message, or what went wrong.
namespace sales_flow {
namespace {

void recordNfce(Sale sale, const Json& content) {
    const auto text = [&content](const char* key) {
        return QString::fromStdString(textForm(content.value(key, Json())));
    };
    const auto emission = parseIsoDateTime(textForm(content.value("emission_at", Json())));
    if (!emission || !content.value("authorization_xml", Json()).is_string()) {
        console(QStringLiteral("NFC-e answer without a readable document or emission time"));
        return;
    }
    sale.authorization_xml = text("authorization_xml");
    sale.invoice_number = text("invoice_number");
    sale.invoice_serie = text("invoice_serie");
    sale.emission_at = *emission;
    sale.access_key = text("access_key");
    KeptCfe::keep(sale, *sale.authorization_xml);
    printFiscalReceipt(sale);
    logDocument(QStringLiteral("NFC-e answer:"), QString::fromStdString(content.dump()));
}

// A refusal the backend explained carries its status as the code, like the device's; any other
// failure (no answer, an error page, an answer that cannot be read) is told by its reason alone,
// which names the status where there was one.
void tellFailed(const ApiError& error, const std::shared_ptr<HomeReturn>& home) {
    const bool explained = !error.backendMessage.isEmpty() && error.status > 0;
    tellNotIssued(home, explained ? QString::number(error.status) : QString(), error.reason());
}

void askBackend(const Sale& sale, const ApiSession& session, const std::shared_ptr<HomeReturn>& home,
                CounterWork::Token work) {
    ApiService::sendDanfe(*sale.id, session)
        .then(application(), [sale, home, work = std::move(work)](const ApiResult<Json>& answer) mutable {
            const CounterWork::Token step = std::move(work);
            if (!answer.ok())
                tellFailed(answer.error(), home);
            else if (answer.value().is_object())
                recordNfce(sale, answer.value());
        });
}

} // namespace

void emitNfce(qint64 saleId, const ApiSession& session, const std::shared_ptr<HomeReturn>& home) {
    // Closing the window waits until the document is recorded and printed, or told as refused. A
    // request's handler may outlive its step (its deadline holds it), so each step takes the token
    // out and hands it only to the step that follows.
    CounterWork::Token work = CounterWork::instance().begin(sale_work::kNfceIssue);
    ApiService::getSale(saleId, session)
        .then(application(),
              [saleId, session, home, work = std::move(work)](const ApiResult<Sale>& fetched) mutable {
                  const CounterWork::Token step = std::move(work);
                  const ApiResult<Sale> sale = answeredSale(saleId, fetched);
                  if (!sale.ok())
                      tellNotIssued(home, QString(), fetchFailure(kTheSale, sale.error()));
                  else if (sale.value().hasProducts())
                      askBackend(sale.value(), session, home, step);
              });
}

} // namespace sales_flow
