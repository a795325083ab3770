/*
 * Runs one SAT call so its outcome can be recovered if the reply is lost. Before sending, the
 * sale's files are claimed and a fresh session number is kept on the disk; after a reply that
 * tells nothing, the device is asked about that session. run first settles any session left by an
 * earlier attempt and sends anew only when there was none, the device knew none, or it was another
 * sale's and was set aside. The optional callbacks (tells, belongs, isAnothers, keptForThisSale,
 * madeBeforeTheSale, claimFiles) judge the replies; keptReply turns the same settling into a reply
 * or a FiscalError.
 */
#include "core/fiscal/sat_call.h"

#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/kept_sale_files.h"
#include "core/fiscal/kept_sat_session.h"
#include "core/fiscal/sat_service.h"
#include "core/runtime/navigation.h"
#include "core/store/file_refusal_text.h"

namespace {

using Kind = SatCall::Outcome::Kind;

const QString kSessionNotKept =
    QStringLiteral("Não foi possível gravar o número da sessão do SAT (%1); nada foi enviado ao SAT.");
const QString kSaleNotMarked = QStringLiteral(
    "Não foi possível gravar a identificação da venda junto aos seus arquivos fiscais (%1); nada foi enviado "
    "ao SAT.");
const QString kDataFolder = QStringLiteral("de dados do aplicativo");

SatCall::Outcome told(const SatReply& reply) {
    return {Kind::Told, reply, {}, {}};
}

// `what`: the text of what could not be written, with the refusal in its %1.
SatCall::Outcome notKept(const QString& what, const platform::FileFailure& failure) {
    // The refusal kind is turned into text naming the application-data folder and placed into the
    // %1 of `what`.
    return {Kind::NotKept, {}, {}, what.arg(fileRefusalText(failure.kind, kDataFolder))};
}

} // namespace

SatCall::Outcome SatCall::run(SatService& sat) const {
    // Checked first, so nothing is read, claimed or drawn while no device is there.
    if (!sat.dispositivoConectado())
        return {Kind::NotConnected, {}, {}, {}};
    if (std::optional<Outcome> earlier = settleKept(sat))
        return *earlier;
    return sendAnew(sat);
}

std::optional<SatCall::Outcome> SatCall::settleKept(SatService& sat) const {
    const std::optional<int> kept = KeptSatSession::read(keptFile);
    if (!kept)
        return std::nullopt;
    // keptReply reaches this point without run's connection check.
    if (!sat.dispositivoConectado())
        return Outcome{Kind::NotConnected, {}, {}, {}};
    const SatLookup earlier = lookUp(sat, *kept);
    // The device never had that session, so it is forgotten and a new call may go ahead.
    if (earlier.outcome == SatLookup::Outcome::NoSession) {
        KeptSatSession::forget(keptFile);
        return std::nullopt;
    }
    // When the session cannot be set aside, the earlier answer stands and no new session is drawn.
    if (showsAnothers(earlier) && setAside(*kept))
        return std::nullopt;
    return toldBy(earlier);
}

bool SatCall::showsAnothers(const SatLookup& kept) const {
    if (kept.outcome != SatLookup::Outcome::Reply)
        return false;
    // For files marked as this sale's, only a reply made before the sale shows another's;
    // otherwise isAnothers decides. A missing callback counts as "not another's".
    if (keptForThisSale && keptForThisSale())
        return madeBeforeTheSale && madeBeforeTheSale(kept.reply);
    return isAnothers && isAnothers(kept.reply);
}

bool SatCall::setAside(int session) const {
    // Renamed, not forgotten: whoever looks into that other sale finds its session there.
    const platform::FileOutcome failure = KeptSaleFiles::setAside(
        keptFile, QStringLiteral("the device keeps a document that is not this sale's for its session %1")
                      .arg(session));
    // An empty FileOutcome means the file was set aside.
    return !failure;
}

std::optional<SatReply> SatCall::keptReply(SatService& sat, const Untold& untold) const {
    const std::optional<Outcome> settled = settleKept(sat);
    if (!settled)
        return std::nullopt;
    // Every outcome other than Told becomes a FiscalError carrying the caller's text for that
    // case.
    switch (settled->kind) {
    case Kind::Told:
        return settled->reply;
    case Kind::NotConnected:
        throw FiscalError(untold.notConnected);
    case Kind::NotThisCalls:
        throw FiscalError(untold.notThisCalls(settled->reply));
    default:
        throw FiscalError(untold.unanswered);
    }
}

SatCall::Outcome SatCall::sendAnew(SatService& sat) const {
    // Claimed before a session is drawn, so nothing reaches the device when the files cannot be
    // marked as this sale's.
    if (const platform::FileOutcome failure = claimFiles ? claimFiles() : std::nullopt)
        return notKept(kSaleNotMarked, *failure);
    const int session = sat.newSession();
    // The session is on the disk before the send; if it cannot be kept, nothing is sent.
    if (const platform::FileOutcome failure = KeptSatSession::keep(keptFile, session))
        return notKept(kSessionNotKept, *failure);
    SatReply reply;
    try {
        // The wait lasts only for the send itself.
        const routes::BlockingWait wait(sendingWait);
        reply = send();
    } catch (...) {
        // Refused before anything went out: there is no outcome to ask about.
        KeptSatSession::forget(keptFile);
        throw;
    }
    if (tells(reply))
        return told(reply);
    // A device gone since would leave the look-up waiting in vain for the whole of its time.
    if (!sat.dispositivoConectado())
        return {Kind::Unanswered, {}, {}, {}};
    const SatLookup lookup = lookUp(sat, session);
    // Any answer other than NoSession is judged by toldBy, as a kept one is.
    if (lookup.outcome != SatLookup::Outcome::NoSession)
        return toldBy(lookup);
    KeptSatSession::forget(keptFile);
    // The device holds nothing under the session, so it is forgotten; the look-up's code and
    // message go back to the caller.
    return {Kind::NoSession, {}, lookup.code, lookup.message};
}

SatCall::Outcome SatCall::toldBy(const SatLookup& lookup) const {
    if (lookup.outcome != SatLookup::Outcome::Reply)
        return {Kind::Unanswered, {}, {}, {}};
    // Asked first: a document of the other kind tells nothing of this call, but it is an answer.
    if (belongs && !belongs(lookup.reply))
        return {Kind::NotThisCalls, lookup.reply, {}, {}};
    return tells(lookup.reply) ? told(lookup.reply) : Outcome{Kind::Unanswered, {}, {}, {}};
}

SatLookup SatCall::lookUp(SatService& sat, int session) const {
    const routes::BlockingWait wait(lookUpWait);
    return sat.consultarNumeroSessao(session);
}
