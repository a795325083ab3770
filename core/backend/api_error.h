#pragma once

#include "core/text/json.h"

#include <QString>

// Why a backend call failed.
struct ApiError {
    // What a gateway in front of the backend answers when it gave up waiting for it: 504, and
    // 524 from some fronts.
    static constexpr int kGatewayTimeout = 504;
    static constexpr int kFrontTimeout = 524;
    enum class Kind {
        Value,     // the backend's error value (its "messages", "message" or "error"), or false
        Exception, // an error object with a message (`message`), for the operations that raise one
        Type,      // an answer of another shape than expected (a missing member, a wrong kind)
        Format,    // an answer that is not JSON, or a value in a format that cannot be read
        TooLarge,  // an answer larger than the client reads (the answer cap), not read further
        Network,   // no answer, or one cut short: connection refused or dropped, name not
                   // resolved, TLS refused
        Timeout,   // no complete answer within the request deadline
        Storage,   // the answer was good but what it carried could not be kept in the session
                   // store; `message` is what the operator is told ("Não foi possível salvar a
                   // sessão: disco cheio.")
    };
    Kind kind = Kind::Network;
    Json value;      // Kind::Value: the value exactly as decoded (a text, a list of texts, false...)
    QString message; // a readable account; for Kind::Value the value's text form, cut (boundedText)
    int status = 0;  // the HTTP status, 0 when none arrived
    // The explanation the backend wrote into an error answer (its "messages", "message" or
    // "error" text, a list joined with "; "), whatever the operation's own failure value is, cut
    // to what a screen shows (boundedText); empty when it sent none.
    QString backendMessage;
    // Set by the sign-in when the backend had accepted the e-mail and password and a later step
    // failed (reading its answer, the users list, storing the session).
    bool credentialsAccepted = false;
    // Set with Network when the request cannot have reached the backend: the connection was
    // refused, the server's name was not found or the secure connection was not made, so not a
    // byte of the request went out.
    bool neverSent = false;
    // Set when the answer's body was a JSON object, the backend's own form of answer. A gateway's
    // or a web server's page, an empty, cut or oversized answer is none: whatever its status, it
    // may come from a front that answered in the backend's place.
    bool jsonAnswer = false;

    // No answer arrived (Network, Timeout). After a request that changes data, whether the
    // backend made the change is unknown: it may have, and only the answer was lost.
    bool unanswered() const { return kind == Kind::Network || kind == Kind::Timeout; }
    // The request went out and the backend's own answer did not come back: no answer at all (the
    // connection dropped, the deadline passed), a 5xx, which a gateway or a load balancer in front
    // of the backend gives at once while the request may still reach it (502, 503, 504, 524), or
    // any answer without the backend's JSON. The backend may still be making the change, so a
    // look-up that does not find it yet does not tell that it was not made.
    bool mayStillBeUnderWay() const { return !neverSent && (unanswered() || status >= 500 || !jsonAnswer); }
    // The backend plainly refused: a 4xx answer that says why in its own words. After a request
    // that changes data this is the only failure that tells the change was not made; after any
    // other (no answer, the deadline, an answer that cannot be read, a 5xx) it may have been.
    bool refusedByBackend() const { return status >= 400 && status < 500 && !backendMessage.isEmpty(); }

    // What an operator is told, in Portuguese: the backend's explanation when it sent one,
    // otherwise what went wrong with the network or with the answer. Never empty.
    QString reason() const;
};
