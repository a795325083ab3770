// Signing in on a new installation, changing company, a sign-in that fails half-way and one
// the disk cannot keep; requests that speak for the session they began in.

#include "api_fixture.h"

#include "core/session/storage_service.h"
#include "core/store/local_store.h"
#include "core/store/value_writer.h"

namespace {

// Drives ApiService's sign-in, company change, password reset and session-bound calls against the
// test server, then reads back what StorageService holds. A successful sign-in sends two requests:
// the sign-in, then the users list carrying the new token. The session is stored only once both
// have succeeded. The failure cases capture the stored values beforehand and compare them
// afterwards. A refused, half-finished or unstorable sign-in must leave the earlier session
// untouched. ApiSession::stored takes a snapshot of a session so that later requests can keep
// speaking for it.
class ApiSigninTest : public ApiFixture {};

TEST_F(ApiSigninTest, FirstSignInStoresTheWholeSessionWithTheNewToken) {
    // With no token stored yet, the sign-in goes out with "null" in both the company and
    // authorization headers.
    ASSERT_TRUE(stored(StorageService::kAuthToken).isNull());
    const auto result =
        await(ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123")));
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();

    const auto log = m_server.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].target, "/auth/v1/signin");
    EXPECT_EQ(log[0].body, R"({"email":"operador@quorvel.com.br","password":"quorvel123"})");
    EXPECT_EQ(log[0].header("X-Company-Id"), "null");
    EXPECT_EQ(log[0].header("Authorization"), "null");

    const QString token = stored(StorageService::kAuthToken).text().value_or(QString());
    // The token's value is not fixed, so only its length is checked. The users list request must
    // carry it unchanged, together with company 1 from the sign-in answer.
    EXPECT_EQ(token.size(), 40);
    EXPECT_EQ(log[1].target, "/private/v1/users/list");
    EXPECT_EQ(log[1].header("Authorization"), token.toStdString());
    EXPECT_EQ(log[1].header("X-Company-Id"), "1");

    const Company* company = stored(StorageService::kCompany).record<Company>();
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->state, QStringLiteral("SP"));
    EXPECT_EQ(company->sat_model, QStringLiteral("MOVANE"));
    EXPECT_EQ(stored(StorageService::kCompanyId), store::StoreValue(1));
    ASSERT_NE(stored(StorageService::kCompanies).list(), nullptr);
    EXPECT_EQ(stored(StorageService::kCompanies).list()->size(), 2u);
    EXPECT_EQ(stored(StorageService::kOperatorId), store::StoreValue(1));
    EXPECT_EQ(stored(StorageService::kOperatorName), store::StoreValue(QStringLiteral("Operador Demo")));
    EXPECT_TRUE(stored(StorageService::kOperatorPhoto).isNull());
    EXPECT_EQ(stored(StorageService::kPickupId), store::StoreValue(1));
    EXPECT_EQ(stored(StorageService::kComplementId), store::StoreValue(2));
    EXPECT_EQ(stored(StorageService::kDefaultAccountId), store::StoreValue(1));
    const auto* professionals = stored(StorageService::kProfessionals).list();
    ASSERT_NE(professionals, nullptr);
    ASSERT_EQ(professionals->size(), 3u);
    EXPECT_EQ(professionals->at(1).record<Professional>()->name, QStringLiteral("Ana Souza"));

    // A company change: the selection writes the new id, the backend answers a token for it.
    store(StorageService::kCompanyId, 2);
    // Clearing the log makes lastRequest the change-company call. Its header already shows the
    // stored id 2, while Authorization still carries the old token. The answer replaces that token
    // with one whose server-side session is bound to company 2.
    m_server.clearRequests();
    ASSERT_TRUE(await(ApiService::postChangeCompany(2)).ok());
    EXPECT_EQ(lastRequest().header("X-Company-Id"), "2");
    EXPECT_EQ(lastRequest().header("Authorization"), token.toStdString());
    const QString companyToken = stored(StorageService::kAuthToken).text().value_or(QString());
    EXPECT_NE(companyToken, token);
    EXPECT_EQ(m_server.withData([&](standin::BackendData& data) {
        return data.sessions.at(companyToken.toStdString()).companyId;
    }),
              2);
}

// Work that belongs to a session (a sale) keeps speaking for it after another operator has signed
// in, and sends nothing more once it has ended.
TEST_F(ApiSigninTest, ARequestGivenASessionSpeaksForItAndNoneGoesOutOnceItHasEnded) {
    signIn();
    bool lasting = true;
    // The snapshot keeps the first operator's token and company. Its lasting callback decides
    // whether a request may still go out, and setting lasting to false later makes the next
    // request fail unsent.
    ApiSession paidIn = ApiSession::stored();
    paidIn.lasting = [&lasting] { return lasting; };
    ASSERT_TRUE(
        await(ApiService::signin(QStringLiteral("ana@quorvel.com.br"), QStringLiteral("quorvel123"))).ok());
    store(StorageService::kCompanyId, 2);
    const std::string nextToken = stored(StorageService::kAuthToken).text().value_or(QString()).toStdString();
    ASSERT_NE(paidIn.token.toStdString(), nextToken);

    // Given paidIn, the request carries the first session's token and company 1, even though
    // storage now holds the second operator's token and company 2. Without an argument, the stored
    // session is used.
    ASSERT_TRUE(await(ApiService::getProducts(paidIn)).ok());
    EXPECT_EQ(lastRequest().header("Authorization"), paidIn.token.toStdString());
    EXPECT_EQ(lastRequest().header("X-Company-Id"), "1");
    ASSERT_TRUE(await(ApiService::getProducts()).ok());
    EXPECT_EQ(lastRequest().header("Authorization"), nextToken);
    EXPECT_EQ(lastRequest().header("X-Company-Id"), "2");

    lasting = false;
    // Taking the count before the call proves that the ended session sent nothing. The failure is
    // of kind Network, is marked neverSent, and carries its own reason.
    const std::size_t sent = m_server.requests().size();
    const auto ended = await(ApiService::getProducts(paidIn));
    ASSERT_FALSE(ended.ok());
    EXPECT_EQ(ended.error().kind, ApiError::Kind::Network);
    EXPECT_TRUE(ended.error().neverSent);
    EXPECT_EQ(ended.error().reason(),
              QStringLiteral("a sessão em que o pedido foi feito foi encerrada antes do envio"));
    EXPECT_EQ(m_server.requests().size(), sent);
}

// After "Sair", the next sign-in (or forgotten password) carries nothing of the session signed out
// of: neither its token nor its company goes out with the next operator's credentials, and the
// cashier that session found open here is not taken for the new one's.
TEST_F(ApiSigninTest, ASignInAfterAnotherSessionCarriesNothingOfIt) {
    signIn();
    store(StorageService::kCompanyId, 2);
    // A stored cashier id lets the test check that the next sign-in clears it.
    store(StorageService::kCashierId, 1234);
    m_server.clearRequests();

    ASSERT_TRUE(await(ApiService::forgetPassword(QStringLiteral("ana@quorvel.com.br"))).ok());
    ASSERT_TRUE(
        await(ApiService::signin(QStringLiteral("ana@quorvel.com.br"), QStringLiteral("quorvel123"))).ok());
    const auto log = m_server.requests();
    // The three requests are the password reset, the sign-in, and the users list that follows it.
    // Only the first two go out without a session, so only they must carry "null" headers.
    ASSERT_EQ(log.size(), 3U);
    for (const standin::LoggedRequest& request : {log[0], log[1]}) {
        EXPECT_EQ(request.header("X-Company-Id"), "null") << request.target;
        EXPECT_EQ(request.header("Authorization"), "null") << request.target;
    }
    EXPECT_EQ(log[1].target, "/auth/v1/signin");
    EXPECT_TRUE(stored(StorageService::kCashierId).isNull());
}

TEST_F(ApiSigninTest, FailedSignInKeepsThePreviousSession) {
    signIn();
    // Values are captured before the failures and compared after each one.
    const store::StoreValue token = stored(StorageService::kAuthToken);
    const store::StoreValue professionals = stored(StorageService::kProfessionals);

    const auto wrong =
        await(ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("errada")));
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().kind, ApiError::Kind::Value);
    EXPECT_EQ(wrong.error().value, "E-mail ou senha inválidos");
    // credentialsAccepted is false because the sign-in itself was refused. In both later cases it
    // is true: the credentials were accepted, but a later step failed.
    EXPECT_FALSE(wrong.error().credentialsAccepted);

    // The users list fails after a valid answer: nothing is written, not even the token.
    m_server.overrideRoute("GET", "/private/v1/users/list",
                           {500, "application/json", R"({"messages":"fora"})", {}});
    // Only the users list fails, with a 500. Its messages text becomes the error value, and
    // neither the token nor the professionals change.
    const auto halfway =
        await(ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123")));
    ASSERT_FALSE(halfway.ok());
    EXPECT_EQ(halfway.error().value, "fora");
    EXPECT_TRUE(halfway.error().credentialsAccepted);
    EXPECT_EQ(stored(StorageService::kAuthToken), token);
    EXPECT_EQ(stored(StorageService::kProfessionals), professionals);

    // An answer without a usable company writes nothing either.
    m_server.clearOverrides();
    // With default_company null, no company can be stored. The answer fails as a Type error, and
    // its token "t" is never written.
    m_server.overrideRoute(
        "POST", "/auth/v1/signin",
        {201, "application/json", R"({"content":{"user":{"token":"t","default_company":null}}})", {}});
    const auto shapeless = await(ApiService::signin(QStringLiteral("a"), QStringLiteral("b")));
    ASSERT_FALSE(shapeless.ok());
    EXPECT_EQ(shapeless.error().kind, ApiError::Kind::Type);
    EXPECT_TRUE(shapeless.error().credentialsAccepted);
    EXPECT_EQ(stored(StorageService::kAuthToken), token);
}

TEST_F(ApiSigninTest, ASignInAnswerWithUnreadableCompaniesStoresNothing) {
    signIn();
    const store::StoreValue token = stored(StorageService::kAuthToken);
    const store::StoreValue companies = stored(StorageService::kCompanies);
    // The answer reuses the stored token, so it is the operator name "Outro Operador" and the
    // companies list that would reveal a write.
    const Json user = {{"token", token.text().value_or(QString()).toStdString()},
                       {"id", 9},
                       {"name", "Outro Operador"},
                       {"default_company", {{"id", 1}, {"name", "Quorvel Demo São Paulo"}}}};
    struct Case {
        const char* name;
        std::optional<Json> companies; // nullopt: no "companies" member
    };
    // Each case breaks companies in a different way: missing, null, an object instead of an array,
    // an entry that is no object, or an id given as text. Every one must fail the whole sign-in.
    const Case cases[] = {
        {"no companies member", std::nullopt},
        {"companies is null", Json()},
        {"companies is an object", Json{{"id", 2}}},
        {"an entry that is no object", Json::array({Json{{"id", 2}, {"name", "B"}}, 42})},
        {"an entry whose id is a text", Json::array({Json{{"id", "dois"}, {"name", "B"}}})},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Json content = {{"user", user}};
        // nullopt leaves the member out entirely, whereas Json() writes an explicit null.
        if (each.companies)
            content["companies"] = *each.companies;
        m_server.overrideRoute("POST", "/auth/v1/signin",
                               {201, "application/json", Json{{"content", content}}.dump(), {}});
        EXPECT_FALSE(await(ApiService::signin(QStringLiteral("a"), QStringLiteral("b"))).ok());
        EXPECT_EQ(stored(StorageService::kOperatorName), store::StoreValue(QStringLiteral("Operador Demo")));
        EXPECT_EQ(stored(StorageService::kCompanies), companies);
        EXPECT_EQ(stored(StorageService::kAuthToken), token);
    }
    // The same answer with readable companies is stored whole.
    m_server.overrideRoute(
        "POST", "/auth/v1/signin",
        {201,
         "application/json",
         Json{{"content", {{"user", user}, {"companies", Json::array({Json{{"id", 1}, {"name", "A"}}})}}}}
             .dump(),
         {}});
    ASSERT_TRUE(await(ApiService::signin(QStringLiteral("a"), QStringLiteral("b"))).ok());
    // The same user with one readable company succeeds, which shows that the earlier failures came
    // from companies alone.
    EXPECT_EQ(stored(StorageService::kOperatorName), store::StoreValue(QStringLiteral("Outro Operador")));
}

TEST_F(ApiSigninTest, ASessionTheDiskCannotKeepFailsWithTheReasonAndLeavesThePreviousOneWhole) {
    // Every key a sign-in writes. After each refused write, all of them must read back byte for
    // byte as before.
    const QLatin1String keys[] = {
        StorageService::kAuthToken,        StorageService::kCompany,      StorageService::kCompanyId,
        StorageService::kCompanies,        StorageService::kOperatorId,   StorageService::kOperatorName,
        StorageService::kOperatorPhoto,    StorageService::kPickupId,     StorageService::kComplementId,
        StorageService::kDefaultAccountId, StorageService::kProfessionals};
    // A record read back from the file is another object: values compare by their stored bytes.
    const auto encoded = [](QLatin1String key) {
        QByteArray bytes;
        // Encoding goes through the store's own writer and adapters, so records compare by content
        // rather than by object identity.
        store::ValueWriter(bytes, store::LocalStore::instance().adapters())
            .writeValue(StorageService::storage().read(key));
        return bytes;
    };
    signIn();
    std::vector<QByteArray> previous;
    for (const QLatin1String key : keys)
        previous.push_back(encoded(key));
    const auto expectPrevious = [&] {
        for (std::size_t i = 0; i < previous.size(); ++i)
            EXPECT_EQ(encoded(keys[i]), previous[i]) << keys[i].data();
    };
    const store::StoreValue token = stored(StorageService::kAuthToken);

    // The disk is set to refuse writes, so the sign-in gets its answers but cannot save them. The
    // error is of kind Storage, with the disk's reason in its message.
    m_disk->refuseFromWrite(1);
    const auto signin =
        await(ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123")));
    ASSERT_FALSE(signin.ok());
    EXPECT_EQ(signin.error().kind, ApiError::Kind::Storage);
    EXPECT_EQ(signin.error().message, QStringLiteral("Não foi possível salvar a sessão: disco cheio."));
    expectPrevious();

    const auto change = await(ApiService::postChangeCompany(2));
    ASSERT_FALSE(change.ok());
    EXPECT_EQ(change.error().kind, ApiError::Kind::Storage);
    expectPrevious();

    // What memory held is what the file gives back.
    store::LocalStore::instance().close();
    store::LocalStore::instance().openBox(StorageService::kBoxName);
    expectPrevious();

    // With room again, the same sign-in succeeds and replaces the token, which shows that the
    // earlier failures came from the disk.
    m_disk->makeRoom();
    ASSERT_TRUE(
        await(ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123")))
            .ok());
    EXPECT_NE(stored(StorageService::kAuthToken), token);
}

} // namespace
