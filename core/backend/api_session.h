#pragma once

#include <QString>

#include <functional>

// The session a backend request speaks for: the company and the token its "X-Company-Id" and
// "Authorization" headers carry, and whether that session still lasts. Most requests speak for
// the session stored when they are sent; work that belongs to the session it began in (a sale, from
// its payment to its fiscal document) keeps the one it began with, so that it never goes out under
// the next operator's token or company. A request of a session that has ended is not sent.
struct ApiSession {
    QString companyId; // the company id's digits, or "null" when the store holds none
    QString token;     // the token exactly as the backend issued it, or "null"
    // Whether the session still lasts; empty: as long as the process.
    std::function<bool()> lasting;

    bool lasts() const { return !lasting || lasting(); }

    // The session of the store now: "companyId" and "authToken" as header texts.
    static ApiSession stored();
    // No session: "null" in both headers, as before the first sign-in. What a sign-in speaks for,
    // so that the token and company of a session signed out of never go out with the next
    // operator's credentials.
    static ApiSession none();
};
