#include "core/controllers/sales_flow.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/kept_cancellation.h"
#include "core/fiscal/kept_sale_files.h"
#include "core/fiscal/kept_sat_session.h"
#include "core/fiscal/sat_call.h"
#include "core/fiscal/sat_service.h"

#include <functional>

// The SAT device's step of a cancellation: the device reached through SatCall, so that a
// cancellation it made is never lost nor asked for twice.
namespace sales_flow {
namespace {

const QString kSatCancelUnanswered = QStringLiteral(
    "O SAT não respondeu; o cupom fiscal pode ter sido cancelado. Cancele de novo para consultar o SAT.");
const QString kSatAnsweredAnothers =
    QStringLiteral("O SAT respondeu com um cancelamento que não é o do cupom desta venda; o cupom pode ter "
                   "sido cancelado. Cancele de novo para consultar o SAT.");
const QString kNoCancellationDocument = QStringLiteral("O SAT não devolveu o cupom de cancelamento: ");
const QString kCancellingWait = QStringLiteral("Cancelando o cupom fiscal no SAT… (até 3 min)");
const QString kAskingWait = QStringLiteral("Consultando o SAT sobre o cancelamento… (até 3 min)");

// The code of a reply that carries a cancellation.
const QString kCancelledCode = QStringLiteral("07000");
// Shorter documents in a reply are error texts, not a cancellation.
constexpr int kMinimumDocumentLength = 10;

// Whether a reply tells what the device did: a cancellation document that can be read, or a
// refusal (another code than a cancellation's, and no document).
bool tellsCancellation(const SatReply& reply) {
    return SatService::cancellationOf(reply) ||
           SatService::isRefusal(reply, kCancelledCode, kMinimumDocumentLength);
}

// The cancellation of the sale's CF-e through the device: `send` sends it under the service's session.
SatCall cancellationCall(const Sale& sale, std::function<SatReply()> send) {
    const QString keptFile = KeptSatSession::ofCancellation(sale.id.value_or(0));
    return SatCall{
        .keptFile = keptFile,
        .claimFiles = [sale] { return KeptSaleFiles::claim(sale); },
        .sendingWait = kCancellingWait,
        .lookUpWait = kAskingWait,
        .send = std::move(send),
        .tells = tellsCancellation,
        // A session number used again gives the cancellation of another sale's CF-e, or a CF-e.
        .belongs =
            [sale](const SatReply& reply) {
                if (const std::optional<QString> document = SatService::cancellationOf(reply))
                    return KeptCancellation::cancelsTheSalesCfe(*document, sale);
                return !SatService::cfeOf(reply);
            },
        // Whoever kept the session: the device refuses to cancel a CF-e twice, so the sale's is
        // cancelled anew at no risk, where asking again would tell the same at every press.
        .isAnothers =
            [sale](const SatReply& reply) {
                if (const std::optional<QString> document = SatService::cancellationOf(reply))
                    return KeptCancellation::cancelsAnotherCfe(*document, sale);
                return SatService::cfeOf(reply).has_value();
            },
    };
}

// The cancellation document of a reply that tells, kept in its file; nullopt for a refusal. The
// session goes once the document is in its file, which then tells what the device did.
std::optional<QString> keepCancellation(const SatCall& call, const Sale& sale, const SatReply& reply) {
    const std::optional<QString> document = SatService::cancellationOf(reply);
    if (!document || KeptCancellation::keep(sale, *document))
        KeptSatSession::forget(call.keptFile);
    return document;
}

} // namespace

QString cancelledOnSat(SatService& sat, const Sale& sale, const QString& cancelXml) {
    const SatCall call =
        cancellationCall(sale, [&] { return sat.CancelarUltimaVenda(*sale.access_key, cancelXml); });
    const SatCall::Outcome outcome = call.run(sat);
    switch (outcome.kind) {
    case SatCall::Outcome::Kind::Told:
        break;
    case SatCall::Outcome::Kind::NotConnected:
        throw FiscalError(kSatNotConnected);
    case SatCall::Outcome::Kind::NotKept:
        throw FiscalError(outcome.message);
    case SatCall::Outcome::Kind::NoSession:
        throw FiscalError(outcome.code + QStringLiteral(" - ") + outcome.message);
    case SatCall::Outcome::Kind::Unanswered:
        throw FiscalError(kSatCancelUnanswered);
    case SatCall::Outcome::Kind::NotThisCalls:
        throw FiscalError(kSatAnsweredAnothers);
    }
    const std::optional<QString> document = keepCancellation(call, sale, outcome.reply);
    if (!document)
        throw FiscalError(kNoCancellationDocument + outcome.reply.value(QStringLiteral("mensagem")));
    return *document;
}

std::optional<QString> cancellationOfKeptSession(SatService& sat, const Sale& sale) {
    const SatCall call = cancellationCall(sale, {});
    const std::optional<SatReply> kept = call.keptReply(
        sat, {kSatNotConnected, kSatCancelUnanswered, [](const SatReply&) { return kSatAnsweredAnothers; }});
    return kept ? keepCancellation(call, sale, *kept) : std::nullopt;
}

} // namespace sales_flow
