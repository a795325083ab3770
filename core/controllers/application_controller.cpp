/*
 * Reads the session values from the store on demand and caches each in an optional member, so once
 * a value is found, later reads on the same instance do not go to the store again. Writing the
 * company id updates the store and the cache together. Changing company has two steps: the id is
 * stored, then the backend is asked to switch. Only when the backend agrees is the chosen
 * company's entry copied from the stored list into the single-company keys and the home page
 * opened. changed is emitted before the request and again after its answer, whatever that answer
 * is.
 */
#include "core/controllers/application_controller.h"

#include "core/backend/api_service.h"
#include "core/records/company.h"
#include "core/records/professional.h"
#include "core/runtime/navigation.h"
#include "core/session/session_save_failure.h"
#include "core/session/storage_service.h"
#include "core/store/store_error.h"

namespace {

// Shown for every failed change except storage failures, whose own message is shown instead.
const QString kChangeFailed = QStringLiteral("Não foi selecionar a unidade! Tente novamente!");

void showError(const QString& text) {
    routes::Navigation::instance().showMessage(QStringLiteral("Erro"), text, QStringLiteral("Fechar"));
}

// An empty result leaves the caller's cache empty, so the next getter call reads the store again.
std::optional<qint64> storedInteger(QLatin1String key) {
    return StorageService::storage().read(QString(key)).integer();
}

// The stored value as the JSON the records read; a missing key reads as null.
Json storedJson(QLatin1String key) {
    const store::StoreValue value = StorageService::storage().read(QString(key));
    // The store value goes through its JSON text to become the Json type the record readers take.
    return Json::parse(value.toJson().dump());
}

} // namespace

ApplicationController::ApplicationController(QObject* parent) : QObject(parent) {}

std::optional<qint64> ApplicationController::getCompanyId() {
    // Only an empty cache reads the store; once found, the id is not read again on this instance,
    // so another instance's setCompanyId is not seen here.
    if (!m_companyId)
        m_companyId = storedInteger(StorageService::kCompanyId);
    return m_companyId;
}

QList<Company> ApplicationController::getCompanies() {
    if (!m_companies)
        m_companies = companiesFromJsonArray(storedJson(StorageService::kCompanies));
    return *m_companies;
}

QList<Professional> ApplicationController::getOperators() {
    if (!m_operators) {
        const store::StoreValue value =
            StorageService::storage().read(QString(StorageService::kProfessionals));
        const store::StoreValue::List* list = value.list();
        // A value that is not a list throws and nothing is cached, so the next call tries the
        // store again.
        if (!list)
            throw RecordReadError::wrongKind("professionals", "a list of professionals", Json());
        QList<Professional> operators;
        for (const store::StoreValue& item : *list) {
            const Professional* professional = item.record<Professional>();
            // A single item that is not a Professional record fails the whole read; a partial list
            // is never cached.
            if (!professional)
                throw RecordReadError::wrongKind("professionals[]", "a professional", Json());
            operators.append(*professional);
        }
        m_operators = operators;
    }
    return *m_operators;
}

std::optional<qint64> ApplicationController::getOperatorId() {
    if (!m_operatorId)
        m_operatorId = storedInteger(StorageService::kOperatorId);
    return m_operatorId;
}

void ApplicationController::setCompanyId(qint64 id) {
    // The store is written first: when the write throws, m_companyId keeps its old value.
    StorageService::storage().write(QString(StorageService::kCompanyId), store::StoreValue(id));
    m_companyId = id;
}

void ApplicationController::chooseCompany(qint64 id) {
    try {
        setCompanyId(id);
    } catch (const store::StoreError& error) {
        // The change would go out under the company of the sign-in.
        showError(sessionSaveFailure(error));
        return;
    }
    changeCompany(id);
}

void ApplicationController::changeCompany(qint64 id) {
    // The first changed comes before the request and the second after its answer, whatever the
    // result.
    emit changed();
    // Taken before the request, so returnHome gets the place the change was asked from, not
    // wherever the operator is when the answer arrives.
    const routes::Navigation::Place startedIn = routes::Navigation::instance().place();
    ApiService::postChangeCompany(id).then(this, [this, id, startedIn](const ApiResult<bool>& result) {
        if (!result.ok()) {
            // A storage failure carries its own message; any other kind shows kChangeFailed.
            showError(result.error().kind == ApiError::Kind::Storage ? result.error().message
                                                                     : kChangeFailed);
        } else {
            try {
                // Storing comes first: a store error skips the home page and shows the reason
                // instead.
                storeChosenCompany(id);
                routes::Navigation::instance().returnHome(0, startedIn);
            } catch (const store::StoreError& error) {
                showError(sessionSaveFailure(error));
            }
        }
        emit changed();
    });
}

void ApplicationController::storeChosenCompany(qint64 id) {
    // Fiscal documents and the app bar read "company": it must be the company worked in, with
    // the finance categories and account of that company.
    const store::StoreValue companies = StorageService::storage().read(QString(StorageService::kCompanies));
    const Json list = Json::parse(companies.toJson().dump());
    // A missing or non-list value stores nothing and shows nothing.
    if (!list.is_array())
        return;
    for (const Json& entry : list) {
        // Entries are compared as JSON, so only an integer id equal to `id` matches; the first
        // match is the one used.
        if (!entry.is_object() || entry.value("id", Json()) != Json(id))
            continue;
        store::StoreValue company;
        try {
            // A matching entry that Company cannot read leaves all four keys as they were.
            company = store::StoreValue::fromRecord(Company::fromJson(entry));
        } catch (const RecordReadError&) {
            return;
        }
        // An id the chosen company lacks is cleared: another company's category or account
        // must never receive this company's entries.
        const auto integer = [&entry](const char* member) {
            // Example: an entry with "pickup_category_id": 7 and no "default_account_id" stores 7
            // for the pickup id and an empty value for the account.
            const auto found = entry.find(member);
            return found != entry.end() && found->is_number_integer()
                       ? store::StoreValue(found->get<qint64>())
                       : store::StoreValue();
        };
        // One writeAll, so the company and its three ids change together.
        StorageService::storage().writeAll({
            {StorageService::kCompany, std::move(company)},
            {StorageService::kPickupId, integer("pickup_category_id")},
            {StorageService::kComplementId, integer("complement_category_id")},
            {StorageService::kDefaultAccountId, integer("default_account_id")},
        });
        return;
    }
}

QString ApplicationController::unitName() {
    const std::optional<qint64> id = getCompanyId();
    if (!id)
        return {};
    try {
        // Both ids are optionals; the first company whose id equals the stored one gives the name.
        for (const Company& company : getCompanies())
            if (company.id == id)
                return company.name.value_or(QString());
    } catch (const RecordReadError&) {
        // No companies stored: the unit stays unnamed.
    }
    return {};
}
