#include "core/controllers/sales_flow.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/kept_cancellation.h"
#include "core/fiscal/kept_sat_session.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_call.h"
#include "core/fiscal/sat_service.h"

// The SAT device's step of a cancellation: the device reached through SatCall, so that a
// cancellation it made is never lost nor asked for twice.
namespace sales_flow {
namespace {

const QString kSatCancelUnanswered = QStringLiteral(
    "O SAT não respondeu; o cupom fiscal pode ter sido cancelado. Cancele de novo para consultar o SAT.");
const QString kNoCancellationDocument = QStringLiteral("O SAT não devolveu o cupom de cancelamento: ");
const QString kCancellingWait = QStringLiteral("Cancelando o cupom fiscal no SAT… (até 3 min)");
const QString kAskingWait = QStringLiteral("Consultando o SAT sobre o cancelamento… (até 3 min)");

// The code of a reply that carries a cancellation.
const QString kCancelledCode = QStringLiteral("07000");
// Shorter documents in a reply are error texts, not a cancellation.
constexpr int kMinimumDocumentLength = 10;

// The cancellation document a reply carries, when it carries one that can be read.
std::optional<QString> cancellationOf(const SatReply& reply) {
    const QString xml = reply.value(QStringLiteral("xml"));
    return NfcService::isCancellation(xml) ? std::optional<QString>(xml) : std::nullopt;
}

// Whether a reply tells what the device did: a cancellation document that can be read, or a
// refusal (another code than a cancellation's, and no document).
bool tellsCancellation(const SatReply& reply) {
    return cancellationOf(reply) || SatService::isRefusal(reply, kCancelledCode, kMinimumDocumentLength);
}

} // namespace

QString cancelledOnSat(SatService& sat, const Sale& sale, const QString& cancelXml) {
    const qint64 saleId = sale.id.value_or(0);
    const SatCall call{
        .keptFile = KeptSatSession::ofCancellation(saleId),
        .sendingWait = kCancellingWait,
        .lookUpWait = kAskingWait,
        .send = [&] { return sat.CancelarUltimaVenda(*sale.access_key, cancelXml); },
        .tells = tellsCancellation,
    };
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
    }
    const std::optional<QString> document = cancellationOf(outcome.reply);
    if (!document) {
        KeptSatSession::forget(call.keptFile);
        throw FiscalError(kNoCancellationDocument + outcome.reply.value(QStringLiteral("mensagem")));
    }
    // The session goes once the document is in its file, which then tells what the device did.
    if (KeptCancellation::keep(saleId, *document))
        KeptSatSession::forget(call.keptFile);
    return *document;
}

} // namespace sales_flow
