#pragma once

#include "support/window_fixture.h"

namespace testsupport {

// A screen test's surroundings: the window, signed in as the stand-in's operator on company 2
// ("MG") and 1280 wide, with a clock fixed at 17 May 2024 14:30.
class ScreenFixture : public WindowFixture {
protected:
    static inline const QDate kToday{2024, 5, 17};

    ScreenFixture();

    // Makes company `companyId` the session's, with `changes` over the stand-in's record.
    void useCompany(qint64 companyId, const Json& changes = Json::object());
    // Opens a cashier on the stand-in, starting with `startAmount`, and stores it as this
    // workstation's; returns its id.
    qint64 openCashier(const std::string& startAmount = "150.00");
    // Adds a sale of cashier `cashierId` to the stand-in, created at `createdAt` (the backend's
    // text form), from a posted body with `changes` applied to the built sale; returns its id.
    qint64 addSale(qint64 cashierId, const std::string& createdAt, const Json& changes = Json::object());
    // "Realizar Sangria" from the entries of cashier `cashierId`: the amount typed as the operator
    // types it ("2500" for 25,00), then confirmed.
    void askForPickup(qint64 cashierId, const QString& amountDigits);
};

} // namespace testsupport
