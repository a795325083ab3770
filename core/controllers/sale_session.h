#pragma once

#include "core/backend/api_session.h"
#include "core/records/company.h"
#include "core/runtime/navigation.h"

// What a sale belongs to, taken when it is paid: where the operator paid it (the signed-in session
// and the page), the session its requests speak for and the company it is a sale of. Every request
// of the sale, from the listing before its post to the report of its fiscal document, goes out
// under that session, and none once the operator has signed out of it; its fiscal document is the
// company's; its outcome leads away only from the page it was paid on. A step of the counter (the
// cashier's opening, closing, entries, ...) belongs to one taken when it is asked, in the same way
// (BusinessController).
struct SaleSession {
    routes::Navigation::Place place;
    ApiSession api;
    Company company;

    // The window's session and page now, with the stored credentials and company.
    static SaleSession current();

    // Whether the operator is still signed in to the session the sale was paid in.
    bool lasts() const { return api.lasts(); }
    // Whether the operator is still on the page the sale was paid on.
    bool onItsPage() const;
};
