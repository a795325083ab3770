#pragma once

#include "core/backend/api_future.h"
#include "core/backend/api_session.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The records the operations read; include a record's header where its fields are used.
struct AppoitmentModel;
struct Cashier;
struct Categorie;
struct Channel;
struct CheckCashier;
struct City;
struct Company;
struct Credit;
struct Customer;
struct Entries;
struct SaleIdentity;
struct EntriesCashier;
struct Mymaterial;
struct Payment;
struct PositionCashier;
struct Product;
struct Professional;
struct Sale;
struct SalePerProfessional;
struct Service;
struct Statie;

// The application's only client of its backend: one static, asynchronous operation per backend
// endpoint. Each call starts at once on the UI thread and returns an ApiFuture that completes
// later with the result or an ApiError (see api_future.h):
// - the base address is the setting AppSettings::backendUrl();
// - every request carries the four headers of authHeader(), read from the store when it is sent;
//   the operations of a sale's road (its post, the listings and fetches that go with it, its fiscal
//   document) and of the counter's steps (the cashier's opening, opening amount, closing and
//   reopening, its entries, and the open-cashier check and the cashier's entries that look them
//   up) take the session they speak for instead, when given one (`as`), and a request of a
//   session that has ended is not sent: it fails as a Network error with ApiError::neverSent; the
//   sign-in and the forgotten password speak for no session: "null" in both headers, whoever
//   signed in before;
// - query values are percent-encoded; bodies are JSON objects with their keys in a fixed order,
//   amounts written as the shortest decimal with at least one decimal ("100.0");
// - only the one expected status counts as success; any other fails by the operation's rule:
//   the backend's "messages" value (Kind::Value) unless the operation says otherwise;
// - answers without a declared charset are read as UTF-8;
// - every exchange has the transfer time-out of the settings (30 s by default).
// A failed operation writes nothing to the store.
class ApiService final {
public:
    using Headers = QList<QPair<QString, QString>>;

    // "Content-Type" "application/json", "X-Origin" "PDV_DESKTOP", "X-Company-Id" and
    // "Authorization" from the store keys "companyId" and "authToken" ("null" when unset), in
    // this order. Reads the store each time.
    static Headers authHeader();
    // The same headers with the company and token of `session`.
    static Headers authHeader(const ApiSession& session);
    // Ends nothing on the backend and changes nothing locally; true.
    static bool signout() { return true; }

    // Session, company, users and password.
    // Signs in and, once the answer is complete (its companies list included, every entry a
    // readable company) and the company's users have been fetched with the new token, stores the
    // session (eleven keys, and "cashierID" cleared: which cashier is open here is for the new
    // session's check to tell; in one write) and completes with true. The sign-in request itself
    // speaks for no session. On any failure nothing of the previous session is overwritten; a
    // failure after the backend accepted the credentials (its answer unreadable, the users list,
    // the store) has ApiError::credentialsAccepted set, and a store that cannot keep the session
    // fails it with ApiError::Kind::Storage.
    static ApiFuture<bool> signin(const QString& email, const QString& password);
    // Fails with the backend's "error", or the text "Unknown error occurred.".
    static ApiFuture<bool> forgetPassword(const QString& email);
    // Fails with the backend's "message".
    static ApiFuture<bool> changePassword(const QString& password, const QString& newPassword);
    // Stores the token the backend returns for the company under "authToken"; a store that
    // cannot keep it fails the call with ApiError::Kind::Storage.
    static ApiFuture<bool> postChangeCompany(qint64 companyId);
    static ApiFuture<QList<Professional>> getProfessionals();

    // Sales and fiscal documents.
    // Posts a finished sale; yields the new sale's id, with what else of the sale the answer tells
    // (SaleIdentity::ofAnswer). `saleItems` and `salePayments` are JSON arrays of the item and
    // payment objects, sent as given.
    static ApiFuture<SaleIdentity> postSales(std::optional<qint64> customerId, double total, double subtotal,
                                             double discount, qint64 cashierId, qint64 salesmanId,
                                             const Json& saleItems, const Json& salePayments,
                                             const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<Sale> getSale(qint64 saleId, const std::optional<ApiSession>& as = std::nullopt);
    // As getSale, but fails with an Exception whose message is the backend's "messages".
    static ApiFuture<Sale> saleShow(qint64 saleId);
    // The sales of the day of `day` (sent as both start and end) of a salesman, or of everyone.
    static ApiFuture<QList<Sale>> getSales(const QDateTime& day, std::optional<qint64> salesmanId);
    // Fails with false on any status but 200.
    static ApiFuture<bool> cancelSale(const Sale& sale, const QString& reason,
                                      const std::optional<ApiSession>& as = std::nullopt);
    // Reports a CF-e issued through the SAT device; the answer's "content".
    static ApiFuture<Json> postIssueCfe(const Sale& sale, const std::optional<ApiSession>& as = std::nullopt);
    // Has the backend issue the sale's NFC-e; the answer's "content". Fails with "message".
    static ApiFuture<Json> sendDanfe(qint64 saleId, const std::optional<ApiSession>& as = std::nullopt);
    // Has the backend e-mail the sale's fiscal document. Fails with "message".
    static ApiFuture<bool> sendEmailNFE(qint64 saleId, const QString& email);

    // Cashier and finance entries.
    // One record; its id is CheckCashier::kNoOpenCashier when no cashier is open: the backend's
    // own 404 {"messages":"Nenhum caixa aberto"}, or a null "content". Any other answer but a 200
    // (another 404 included: a proxy's or a server's "Not Found" says nothing of the cashier) fails
    // with an Exception; a 200 without "content", or whose cashier has no integer id, fails with a
    // Type error.
    static ApiFuture<QList<CheckCashier>> checkCashier(const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<bool> postNewCashier(double startAmount,
                                          const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<bool> postNewStartAmount(qint64 cashierId, double startAmount,
                                              const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<bool> postCloseCashier(double deposit, double endAmount,
                                            const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<bool> postReopenCashier(const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<QList<Cashier>> getCashiers();
    static ApiFuture<QList<PositionCashier>> getCashierPosition(qint64 cashierId);
    static ApiFuture<QList<EntriesCashier>> getEntries(qint64 cashierId,
                                                       const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<QList<Sale>> getSaleByCashier(qint64 cashierId);
    // The same list with each sale read from its id, cashier, total, items and payments alone
    // (saleContentsFromJsonArray), on a worker thread: a busy cashier's list runs to megabytes,
    // which the window's thread never reads.
    static ApiFuture<QList<Sale>>
    getSaleContentsByCashier(qint64 cashierId, const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<QList<Categorie>> getCategories();
    static ApiFuture<QList<Entries>> getEntriesIndex(const QDateTime& day);
    // `operation`: "D" a cash pickup, "C" a cash complement, "" an expense. The account is the
    // stored "defaultAccountId"; both dates are the current local time. Succeeds on a 201 with the
    // new entry's id when the answer carries it ("content"."id"), none when it does not: nothing
    // else of the answer is read, and no answer on a 201 fails the call.
    static ApiFuture<std::optional<qint64>> postEntries(qint64 categoryId, const QString& description,
                                                        double amount, const QString& operation,
                                                        const std::optional<ApiSession>& as = std::nullopt);
    // Fails with false on any status but 200.
    static ApiFuture<bool> cancelEntry(qint64 entryId);

    // Catalogue, stock, supplies and adjustments.
    static ApiFuture<QList<Product>> getProducts(const std::optional<ApiSession>& as = std::nullopt);
    static ApiFuture<QList<Product>> getProductsLimit();
    static ApiFuture<QList<Product>> getProductsFilter(const QString& search);
    static ApiFuture<QList<Product>> getProductBarCode(qint64 barcode);
    static ApiFuture<QList<Service>> getServices();
    static ApiFuture<QList<Mymaterial>> getMymaterials();
    static ApiFuture<bool> postMaterials(const QString& name, qint64 initialQuantity, qint64 minimumQuantity);
    // `operatorText` "true" adds to the stock, "false" takes away.
    static ApiFuture<bool> postAdjusts(qint64 itemId, const QString& reason, const QString& operatorText,
                                       qint64 quantity);

    // Customers and reference lists.
    struct CustomerValues {
        QString shortName;
        QString federalTaxId;
        QString phone;
        QString email;
        std::optional<qint64> cityId;
        std::optional<qint64> stateId;
        QString address;
        QString zip;
        QString neighborhood;
        std::optional<qint64> addressNumber;
        QString complement;
        std::optional<qint64> channelId;
        QString birthdate;
        QString contributorType;
    };
    static ApiFuture<QList<Customer>> getCustomers(const QString& search);
    // The answer's "content" object itself.
    static ApiFuture<Json> getCustomerById(qint64 customerId);
    static ApiFuture<bool> postCustumers(const CustomerValues& customer);
    static ApiFuture<bool> updateCustomers(qint64 customerId, const CustomerValues& customer);
    static ApiFuture<QList<Statie>> getState();
    static ApiFuture<QList<City>> getCity(qint64 stateId);
    static ApiFuture<QList<Channel>> getChannels();
    static ApiFuture<QList<Payment>> getPayment();
    static ApiFuture<QList<Credit>> getCredit();

    // Appointments and reports.
    static ApiFuture<QList<AppoitmentModel>> getAppointments();
    // An id or a note left out goes as null (a counter customer has no id). The
    // times are written as they are held: a UTC value ends with "Z", a local one has no zone.
    static ApiFuture<bool> postAppointment(std::optional<qint64> professionalId,
                                           const std::optional<QString>& note,
                                           std::optional<qint64> customerId, std::optional<qint64> serviceId,
                                           const QDateTime& start, const QDateTime& end);
    // `appointmentId` is the id's decimal text; the whole appointment is sent, as postAppointment.
    static ApiFuture<bool> updateAppointment(const QString& appointmentId,
                                             std::optional<qint64> professionalId,
                                             const std::optional<QString>& note,
                                             std::optional<qint64> customerId, const QString& status,
                                             std::optional<qint64> serviceId, const QDateTime& start,
                                             const QDateTime& end);
    static ApiFuture<QList<AppoitmentModel>> getHistoryAppointment(qint64 appointmentId);
    // Note the order: the end first, then the start.
    static ApiFuture<QList<SalePerProfessional>> getSalesPerProfessional(const QDateTime& end,
                                                                         const QDateTime& start);

    ApiService() = delete;
};
