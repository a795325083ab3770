#include "core/controllers/sales_controller.h"

#include "core/backend/api_service.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sale_content.h"
#include "core/controllers/sales_flow.h"
#include "core/controllers/unconfirmed_change.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/fiscal_log.h"
#include "core/records/company.h"
#include "core/runtime/navigation.h"
#include "core/session/session_save_failure.h"
#include "core/session/storage_service.h"
#include "platform/library_loader.h"

#include <QCoreApplication>
#include <QPointer>

namespace sales_flow {
namespace {

using routes::Navigation;

const QString kSaleDone = QStringLiteral("Venda concluída com sucesso!");
const QString kSaleFailed = QStringLiteral("Não foi possivel realizar a venda!");
const QString kSaleMadeQuestion = QStringLiteral("se a venda foi registrada");
const QString kIssueButton = QStringLiteral(" EMITIR NFE");
const QString kNewSaleButton = QStringLiteral("NOVA VENDA");

// After a sale the operator must not be left without a way on: an issue that cannot start
// is told in a snackbar and the sale stays posted.
void issueOrTell(qint64 saleId, const std::shared_ptr<HomeReturn>& home) {
    try {
        issue(saleId, home);
    } catch (const FiscalError& error) {
        console(error.message());
        Navigation::instance().showSnackbar(error.message());
    }
}

void offerIssue(qint64 saleId) {
    auto dialog = std::make_shared<Navigation::DialogId>();
    *dialog = Navigation::instance().showSuccessWithActions(
        kSaleDone, {{kIssueButton, QStringLiteral("issueButton"), true,
                     [dialog, saleId] {
                         Navigation::instance().closeDialog(*dialog);
                         issueOrTell(saleId, returnHomeLater());
                     }},
                    {kNewSaleButton, QStringLiteral("newSaleButton"), false,
                     [] { Navigation::instance().replaceAllWithHome(kHomeSalesPage); }}});
}

void completeSale(qint64 saleId) {
    const auto company = SalesController::sessionCompany();
    const std::optional<bool> autoIssue = company ? company->auto_issue : std::nullopt;
    if (autoIssue == false) {
        offerIssue(saleId);
        return;
    }
    Navigation::instance().showSuccess(kSaleDone);
    const std::shared_ptr<HomeReturn> home = returnHomeLater();
    if (autoIssue == true)
        issueOrTell(saleId, home);
}

// One sale post until its outcome is shown: who hears it, and the counter work held until then.
struct PostEnd {
    QPointer<SalesController> controller;
    SalesController::OnPosted onPosted;
    CounterWork::Token work;
};

void finish(PostEnd& post, SalesController::PostOutcome outcome) {
    if (post.onPosted)
        post.onPosted(outcome);
    if (post.controller)
        emit post.controller->changed();
    post.work.reset();
}

void postMade(PostEnd& post, qint64 saleId) {
    // The backend holds the sale whatever the disk says: it goes on with this id, not the one in
    // the store.
    writeOrTell(StorageService::kIdXml, saleId);
    completeSale(saleId);
    finish(post, SalesController::PostOutcome::Made);
}

void postNotMade(PostEnd& post, const QString& reason) {
    tellFailure(kSaleFailed, reason);
    finish(post, SalesController::PostOutcome::NotMade);
}

// The sale may exist: the operator checks the sales before the cart is paid again.
void postUnknown(PostEnd& post, const ApiError& unread, const ApiError& lookUp) {
    tellUnconfirmedChange(SalesController::kSaleMayHaveBeenMade, kSaleMadeQuestion, unread, lookUp);
    finish(post, SalesController::PostOutcome::Unknown);
}

// No answer tells whether the sale was made (`unread`): the cashier's sales do, a sale found
// being taken as the answer.
void lookUpSale(PostEnd post, const ApiError& unread, qint64 cashierId, std::optional<qint64> lastKnownId,
                const SaleContent& posted) {
    findPostedSale(cashierId, lastKnownId, posted)
        .then(application(),
              [post, unread, cashierId](const ApiResult<std::optional<qint64>>& found) mutable {
                  if (!found.ok()) {
                      console(QStringLiteral("Sales of cashier %1 not listed: %2")
                                  .arg(cashierId)
                                  .arg(found.error().message));
                      return postUnknown(post, unread, found.error());
                  }
                  if (found.value())
                      return postMade(post, *found.value());
                  console(QStringLiteral(
                              "A sale whose answer could not be read is not among the sales of cashier %1")
                              .arg(cashierId));
                  postNotMade(post, unread.reason());
              });
}

} // namespace

Devices& devices() {
    static Devices installed;
    return installed;
}

platform::LibraryLoader& satLoader() {
    return devices().satLoader ? *devices().satLoader : platform::LibraryLoader::system();
}

PrinterController receiptPrinter() {
    return devices().spoolers ? PrinterController(devices().spoolers) : PrinterController();
}

QObject* application() {
    return QCoreApplication::instance();
}

void console(const QString& text) {
    qCInfo(lcFiscal).noquote() << text;
}

void logDocument(const QString& label, const QString& document) {
    qCDebug(lcFiscal).noquote() << label << document;
}

QString saleFileName(qint64 saleId) {
    return QStringLiteral("sale_%1_cfe.xml").arg(saleId);
}

ApiResult<Sale> answeredSale(qint64 saleId, const ApiResult<Sale>& fetched) {
    if (!fetched.ok()) {
        console(QStringLiteral("Sale %1 not fetched: %2").arg(saleId).arg(fetched.error().message));
        return fetched;
    }
    Sale sale = fetched.value();
    if (sale.id.value_or(saleId) != saleId) {
        ApiError another;
        another.kind = ApiError::Kind::Type;
        another.message =
            QStringLiteral("Asked for sale %1, the backend answered with sale %2").arg(saleId).arg(*sale.id);
        console(another.message);
        return another;
    }
    sale.id = saleId;
    return sale;
}

void issue(qint64 saleId, const std::shared_ptr<HomeReturn>& home) {
    const Company company = SalesController::sessionCompany().value_or(Company{});
    if (company.state == QLatin1String("SP"))
        emitCfe(saleId, company, home);
    else
        emitNfce(saleId, home);
}

} // namespace sales_flow

using namespace sales_flow;

SalesController::SalesController(QObject* parent) : QObject(parent) {}

SalesController::~SalesController() = default;

std::optional<Company> SalesController::sessionCompany() {
    try {
        if (const Company* company =
                StorageService::storage().read(StorageService::kCompany).record<Company>())
            return *company;
    } catch (const std::exception& error) {
        console(QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

void SalesController::setFiscalReceiptPrinter(FiscalReceiptPrinter printer) {
    devices().fiscalReceiptPrinter = std::move(printer);
}

void SalesController::setReceiptSpoolers(PrinterController::SpoolerFactory spoolers) {
    devices().spoolers = std::move(spoolers);
}

void SalesController::setLibraryLoader(platform::LibraryLoader* libraryLoader) {
    devices().satLoader = libraryLoader;
}

void SalesController::create(std::optional<qint64> customerId, double total, double subtotal, double discount,
                             qint64 cashierId, qint64 salesmanId, const Json& payments, const Json& items,
                             OnPosted onPosted) {
    emit changed();
    PostEnd post{this, std::move(onPosted), CounterWork::instance().begin(kTheSale)};
    const std::optional<qint64> lastKnownId =
        StorageService::storage().read(StorageService::kIdXml).integer();
    const SaleContent posted = SaleContent::ofPosted(total, items, payments);
    ApiService::postSales(customerId, total, subtotal, discount, cashierId, salesmanId, items, payments)
        .then(application(), [post, cashierId, lastKnownId, posted](const ApiResult<qint64>& answer) mutable {
            if (answer.ok())
                postMade(post, answer.value());
            else if (answer.error().refusedByBackend())
                postNotMade(post, answer.error().reason());
            else
                lookUpSale(std::move(post), answer.error(), cashierId, lastKnownId, posted);
        });
}

void SalesController::emitNfe(qint64 saleId) {
    issue(saleId, nullptr);
}
