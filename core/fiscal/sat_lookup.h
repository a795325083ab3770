#pragma once

#include "core/fiscal/sat_reply.h"

#include <QString>

// What the SAT device tells of an earlier session, asked after the reply of that session was
// lost: whether it did anything under that number and, when it did, the reply it kept.
struct SatLookup {
    enum class Outcome {
        Reply,      // the device kept a reply for the session: `reply`, as the session got it
        NoSession,  // the device did nothing under that number: `code` and `message` say so
        Unanswered, // no answer that settles it: the session may have done its work
    };
    Outcome outcome = Outcome::Unanswered;
    SatReply reply;
    QString code;
    QString message;
};
