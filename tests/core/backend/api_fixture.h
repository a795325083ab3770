#pragma once

#include "core/backend/api_service.h"
#include "core/records/appoitment_model.h"
#include "core/records/cashier.h"
#include "core/records/categorie.h"
#include "core/records/channel.h"
#include "core/records/check_cashier.h"
#include "core/records/city.h"
#include "core/records/company.h"
#include "core/records/credit.h"
#include "core/records/customer.h"
#include "core/records/entries.h"
#include "core/records/entries_cashier.h"
#include "core/records/mymaterial.h"
#include "core/records/payment.h"
#include "core/records/position_cashier.h"
#include "core/records/product.h"
#include "core/records/professional.h"
#include "core/records/sale.h"
#include "core/records/sale_per_professional.h"
#include "core/records/service.h"
#include "core/records/statie.h"
#include "core/store/store_value.h"
#include "platform/files/fake_file_system.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/await_answer.h"
#include "support/temp_folder.h"
#include "tools/backend/backend_server.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::await;

// A fresh backend stand-in on a free loopback port and a fresh, empty local store for each test,
// on a disk the test can fill; the client's base address points at the stand-in.
class ApiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs the demo operator in through the client.
    void signIn();
    store::StoreValue stored(const QString& key) const;
    void store(const QString& key, store::StoreValue value);
    // The last request the stand-in received.
    standin::LoggedRequest lastRequest() const;

    standin::BackendServer m_server;
    testsupport::TempFolder m_folder;
    std::shared_ptr<testsupport::FakeFileSystem> m_disk = std::make_shared<testsupport::FakeFileSystem>();
};
