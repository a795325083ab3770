/*
 * Carries out the account calls of the backend client on ApiRequest: sign-in, password reset and
 * change, switching company and the professionals list. The sign-in runs in three steps on one
 * future: a POST speaking for no session whose answer sessionAnswer checks whole, then a users
 * list fetched with the new company id and token, then a single writeAll of both to the store. A
 * failure after the 201 is marked credentialsAccepted. authHeader gives the four headers every
 * request carries.
 */
#include "core/backend/api_service.h"

#include "core/backend/api_request.h"
#include "core/records/company.h"
#include "core/records/professional.h"
#include "core/session/storage_service.h"
#include "core/store/store_error.h"

using api::ApiRequest;
using api::Decoding;
using api::FailureRule;

namespace {

const QString kSigninPath = QStringLiteral("/auth/v1/signin");
const QString kForgotPasswordPath = QStringLiteral("/auth/v1/authentications/forgot_password");
const QString kChangePasswordPath = QStringLiteral("/private/v1/users/change_password");
const QString kChangeCompanyPath = QStringLiteral("/private/v1/users/change_company");
const QString kUsersPath = QStringLiteral("/private/v1/users/list");

// The status of an accepted sign-in, also used to tell apart a failure that came after acceptance.
constexpr int kSignedIn = 201;

// A failure of a step after the backend accepted the credentials.
ApiError acceptedThen(ApiError failure) {
    failure.credentialsAccepted = true;
    return failure;
}

ApiRequest professionalsRequest() {
    return ApiRequest("GET", kUsersPath).expect(200, Decoding::Declared);
}

// A sign-in answer checked whole before anything is stored.
struct SessionAnswer {
    Json content;
    Json user;
    Company company;
    QString token;
    QString companyId;
};

// Each memberAt throws a Type error for a missing step, and get on a member of the wrong JSON kind
// throws too, which readFailure also turns into Type; a company id 42 becomes the text "42".
SessionAnswer sessionAnswer(const Json& document) {
    SessionAnswer answer;
    answer.content = ApiRequest::memberAt(document, {"content"});
    answer.user = ApiRequest::memberAt(answer.content, {"user"});
    const Json& company = ApiRequest::memberAt(answer.user, {"default_company"});
    answer.company = Company::fromJson(company);
    answer.token = QString::fromStdString(ApiRequest::memberAt(answer.user, {"token"}).get<std::string>());
    answer.companyId = QString::number(ApiRequest::memberAt(company, {"id"}).get<qint64>());
    // The login reads the stored companies right after: they must all read as companies.
    companiesFromJsonArray(ApiRequest::memberAt(answer.content, {"companies"}));
    return answer;
}

// A key the object lacks is stored as a null value, not left out.
store::StoreValue stored(const Json& object, const char* key) {
    return store::StoreValue::fromJson(nlohmann::json(object.value(key, Json())));
}

// One write for the whole session: a disk that refuses it leaves the previous session whole,
// never a mix of the two.
void storeSession(const SessionAnswer& answer, const QList<Professional>& professionals) {
    // Present, as sessionAnswer already read it.
    const Json& company = answer.user["default_company"];
    store::StoreValue::List list;
    for (const Professional& professional : professionals)
        list.push_back(store::StoreValue::fromRecord(professional));
    StorageService::storage().writeAll({
        {StorageService::kAuthToken, stored(answer.user, "token")},
        {StorageService::kCompany, store::StoreValue::fromRecord(answer.company)},
        {StorageService::kCompanyId, stored(company, "id")},
        {StorageService::kCompanies, stored(answer.content, "companies")},
        {StorageService::kOperatorId, stored(answer.user, "id")},
        {StorageService::kOperatorName, stored(answer.user, "name")},
        {StorageService::kOperatorPhoto, stored(answer.user, "avatar_url")},
        {StorageService::kPickupId, stored(company, "pickup_category_id")},
        {StorageService::kComplementId, stored(company, "complement_category_id")},
        {StorageService::kDefaultAccountId, stored(company, "default_account_id")},
        {StorageService::kProfessionals, std::move(list)},
        // The cashier open here was the session's signed out of, perhaps of another company; the
        // sales page's check tells this session's.
        {StorageService::kCashierId, store::StoreValue()},
    });
}

} // namespace

ApiService::Headers ApiService::authHeader() {
    return authHeader(ApiSession::stored());
}

// The token goes out as the Authorization value as it is; exchange adds the charset to
// Content-Type when there is a body.
ApiService::Headers ApiService::authHeader(const ApiSession& session) {
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
            {QStringLiteral("X-Origin"), QStringLiteral("PDV_DESKTOP")},
            {QStringLiteral("X-Company-Id"), session.companyId},
            {QStringLiteral("Authorization"), session.token}};
}

ApiFuture<bool> ApiService::signin(const QString& email, const QString& password) {
    ApiFuture<bool> done;
    ApiRequest("POST", kSigninPath)
        .session(ApiSession::none())
        .body(Json{{"email", email.toStdString()}, {"password", password.toStdString()}})
        .expect(kSignedIn, Decoding::Utf8)
        .fetch<SessionAnswer>(sessionAnswer)
        .then([done](const ApiResult<SessionAnswer>& answer) {
            // A failure on status 201 means the backend accepted the credentials and its answer
            // could not be read; any other status, such as a refusal, stays as it came.
            if (!answer.ok())
                return done.complete(answer.error().status == kSignedIn ? acceptedThen(answer.error())
                                                                        : answer.error());
            const SessionAnswer session = answer.value();
            professionalsRequest()
                .session(ApiSession{session.companyId, session.token, {}})
                .fetch<QList<Professional>>(ApiRequest::listAt(professionalsFromJsonArray, {"content"}))
                .then([done, session](const ApiResult<QList<Professional>>& professionals) {
                    // Every failure from here on comes after acceptance.
                    if (!professionals.ok())
                        return done.complete(acceptedThen(professionals.error()));
                    try {
                        // A StoreError becomes a Storage error with status 201, and the previous
                        // session stays whole.
                        storeSession(session, professionals.value());
                    } catch (const store::StoreError&) {
                        return done.complete(
                            acceptedThen(ApiRequest::readFailure(std::current_exception(), kSignedIn)));
                    }
                    // True only once the whole session is written.
                    done.complete(true);
                });
        });
    return done;
}

// Speaks for no session; a 201 is success, and any other status fails with the "error" text or the
// unknown-error text.
ApiFuture<bool> ApiService::forgetPassword(const QString& email) {
    return ApiRequest("POST", kForgotPasswordPath)
        .session(ApiSession::none())
        .body(Json{{"email", email.toStdString()}})
        .expect(201)
        .failWith(FailureRule::ErrorOrUnknown)
        .send();
}

// Sent with the stored session; on a status other than 201 the failure is the "message" member.
ApiFuture<bool> ApiService::changePassword(const QString& password, const QString& newPassword) {
    return ApiRequest("POST", kChangePasswordPath)
        .body(Json{{"password", password.toStdString()}, {"new_password", newPassword.toStdString()}})
        .expect(201)
        .failWith(FailureRule::Message)
        .send();
}

ApiFuture<bool> ApiService::postChangeCompany(qint64 companyId) {
    return ApiRequest("POST", kChangeCompanyPath)
        .body(Json{{"company_id", companyId}})
        .expect(201, Decoding::Declared)
        .fetch<bool>([](const Json& document) {
            // The "content" member is the new token, and only it is written here; the write
            // happens while the answer is read, so a store failure becomes a Storage error through
            // readFailure.
            const Json& token = ApiRequest::memberAt(document, {"content"});
            StorageService::storage().write(StorageService::kAuthToken,
                                            store::StoreValue::fromJson(nlohmann::json(token)));
            return true;
        });
}

// Records without an id are left out by listAt and logged.
ApiFuture<QList<Professional>> ApiService::getProfessionals() {
    return professionalsRequest().fetch<QList<Professional>>(
        ApiRequest::listAt(professionalsFromJsonArray, {"content"}));
}
