#pragma once

#include "core/fiscal/sat_lookup.h"
#include "core/fiscal/sat_reply.h"
#include "platform/file_system.h"

#include <QString>

#include <functional>
#include <optional>

class SatService;

// One sale or cancellation sent to the SAT device so that what the device did is never lost nor
// done twice. Its session number is written down on the disk before anything is sent
// (KeptSatSession) and stays until the caller has recorded the outcome; a session left by an
// earlier attempt, whose outcome nobody recorded, is asked about before anything is sent again.
// A reply that does not tell what the device did (lost, null, not UTF-8, or carrying a document
// that cannot be read) is asked about under a session of its own, unless the device is gone. The
// reply the device kept for a session is taken only when it belongs to this call: a session
// number used again would give another's, or a document of the other kind (a cancellation for a
// sale, a CF-e for a cancellation). A session left behind whose reply is certainly another sale's
// document was another sale's, kept under the same number of the backend (an earlier installation
// leaves its sessions unmarked): it is set aside and the call goes on as if it were not there. One
// this sale's own attempt kept (keptForThisSale) is set aside only when the device answers with what
// it made before the sale was (madeBeforeTheSale). Each call into the library holds the UI thread:
// its wait is shown before it starts.
struct SatCall {
    struct Outcome {
        enum class Kind {
            Told,         // `reply` tells what the device did; its session stays kept until the
                          // caller has recorded the outcome and forgets it (KeptSatSession)
            NotConnected, // no device: nothing was sent
            NotKept,      // the mark of the sale's files or the session could not be written
                          // down, so nothing was sent: `message` says which, and why
            NoSession,    // the device did nothing under the session: `code` and `message`
            Unanswered,   // nothing tells: the session stays kept for the next attempt
            NotThisCalls, // the device answered about the session with a document that is not this
                          // call's (`belongs`), in `reply`: nothing tells what it did with this one,
                          // and the session stays kept for the next attempt
        };
        Kind kind = Kind::Unanswered;
        SatReply reply;
        QString code;
        QString message;
    };

    QString keptFile; // where the session is written down (KeptSatSession)
    // Marks the files under the sale's number as the sale's before a new session is written down
    // there (KeptSaleFiles::claim); a failure sends nothing (NotKept). Empty: nothing to mark.
    std::function<platform::FileOutcome()> claimFiles;
    QString sendingWait; // what the window shows while the sale or cancellation is under way
    QString lookUpWait;  // what it shows while the device is asked about a session
    // Sends the sale or cancellation under the service's sessionNumber().
    std::function<SatReply()> send;
    // Whether a reply (the call's, or the one the device kept for its session) tells what the
    // device did: a document that can be read, or a refusal.
    std::function<bool(const SatReply&)> tells;
    // Whether a reply the device kept for a session, given by a look-up, may be this call's; one
    // that carries a document that is not leaves the outcome open (NotThisCalls), even when it is
    // of the other kind, which does not tell. Empty: every reply may.
    std::function<bool(const SatReply&)> belongs;
    // Whether a reply the device kept for a session carries a document, of either kind, that is
    // certainly another sale's, one this call's could never be. Empty: none is.
    std::function<bool(const SatReply&)> isAnothers;
    // Whether the session left behind was kept by this sale's own earlier attempt, under the mark of
    // its files (KeptSaleFiles::isKeptUnderTheSalesMark). A document that is not the sale's may then
    // be a later call under the number, hiding what the device did with this one: it is asked about
    // again at the next attempt, unless madeBeforeTheSale. Empty: none was.
    std::function<bool()> keptForThisSale;
    // Whether a reply the device kept for a session carries a document it made before the sale was.
    // The device keeps the last operation under a number, and a kept number is never drawn again:
    // under a session this sale's own attempt kept, that answer shows the attempt never reached the
    // device, and the session is set aside like another sale's. Empty: none is.
    std::function<bool(const SatReply&)> madeBeforeTheSale;

    // Throws FiscalError when the library lacks a function; nothing is sent then.
    Outcome run(SatService& sat) const;
    // What a step that only asks about the session left behind says when the device cannot tell.
    struct Untold {
        QString notConnected; // no device
        QString unanswered;   // nothing tells (Unanswered)
        // Of the reply the device answered with, a document that is not this call's.
        std::function<QString(const SatReply&)> notThisCalls;
    };
    // Only asks about the session an earlier attempt left behind, and sends nothing, for a step
    // that cannot go on before it knows: the reply the device kept for it, when that tells what
    // the device did and belongs here; nullopt when none is kept, the device did nothing under it
    // (it is then forgotten) or it was another sale's (it is then set aside). Throws FiscalError
    // with the text of `untold` that says why the device cannot tell (the session stays kept), and
    // as run() does.
    std::optional<SatReply> keptReply(SatService& sat, const Untold& untold) const;

private:
    // Asks about the session an earlier attempt left behind: nullopt when none is kept, the device
    // did nothing under it (it is then forgotten) or it was another sale's (it is then set aside).
    std::optional<Outcome> settleKept(SatService& sat) const;
    // Whether the look-up of the session left behind, `kept`, shows it to be another sale's.
    bool showsAnothers(const SatLookup& kept) const;
    // Sets aside the session left behind, another sale's; false when it could not be: it then
    // stays, and no new session may take its place.
    bool setAside(int session) const;
    // The device's answer about a session: told, when it kept a reply that tells and belongs here;
    // otherwise why it does not tell (Unanswered, NotThisCalls).
    Outcome toldBy(const SatLookup& lookup) const;
    SatLookup lookUp(SatService& sat, int session) const;
    Outcome sendAnew(SatService& sat) const;
};
