// A company change makes the chosen company the one worked in, finance ids included.

#include "core/backend/api_service.h"
#include "core/controllers/application_controller.h"
#include "core/records/company.h"
#include "core/session/storage_service.h"
#include "support/app_session.h"
#include "support/recording_navigation.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Returns the stored value as an optional integer, so the checks below can expect an absent key as
// std::nullopt as well as a number.
std::optional<qint64> storedInteger(QLatin1String key) {
    return StorageService::storage().read(QString(key)).integer();
}

TEST(ApplicationControllerTest, ACompanyChangeReplacesTheFinanceIdsWithTheChosenCompanysOrClearsThem) {
    struct Case {
        const char* name;
        Json financeIds; // of company 2 in the sign-in answer; members absent when empty
        std::optional<qint64> pickup, complement, account;
    };
    const Case cases[] = {
        {"entry with its own ids",
         {{"pickup_category_id", 21}, {"complement_category_id", 22}, {"default_account_id", 23}},
         21,
         22,
         23},
        {"entry without them", Json::object(), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        testsupport::AppSession session;
        testsupport::RecordingNavigation navigation;
        session.backend().withData([&](standin::BackendData& data) {
            // Index 1 holds the company the test switches to. Its three finance ids are erased
            // before the case's ids are merged in, so an empty financeIds object leaves that
            // company with none at all.
            Json& chosen = data.companies[1];
            for (const char* key : {"pickup_category_id", "complement_category_id", "default_account_id"})
                chosen.erase(key);
            chosen.update(each.financeIds);
        });
        bool signedIn = false;
        ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123"))
            .then([&](const ApiResult<bool>& result) { signedIn = result.ok(); });
        ASSERT_TRUE(testsupport::waitUntil([&] { return signedIn; }));
        // Precondition: sign-in stores the default company's pickup id, 1. So after the change, 21
        // or an absent value can only have come from the chosen company.
        ASSERT_EQ(storedInteger(StorageService::kPickupId), 1); // the default company's

        ApplicationController controller;
        controller.setCompanyId(2);
        // The change finishes asynchronously and ends with home page 0 shown; the wait below
        // watches for exactly that.
        controller.changeCompany(2);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigation.shows(QStringLiteral("home: 0")); }));

        const Company* company =
            StorageService::storage().read(QString(StorageService::kCompany)).record<Company>();
        ASSERT_NE(company, nullptr);
        EXPECT_EQ(company->id, 2);
        // In the second case each key must be gone after the change rather than keep the default
        // company's values.
        EXPECT_EQ(storedInteger(StorageService::kPickupId), each.pickup);
        EXPECT_EQ(storedInteger(StorageService::kComplementId), each.complement);
        EXPECT_EQ(storedInteger(StorageService::kDefaultAccountId), each.account);
    }
}

} // namespace
