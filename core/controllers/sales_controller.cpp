#include "core/controllers/sales_controller.h"

#include "core/backend/api_service.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/last_sale_kept.h"
#include "core/controllers/sale_content.h"
#include "core/controllers/sale_hold.h"
#include "core/controllers/sales_flow.h"
#include "core/controllers/unconfirmed_change.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/fiscal_log.h"
#include "core/records/company.h"
#include "core/runtime/navigation.h"
#include "core/session/session_save_failure.h"
#include "core/session/storage_service.h"
#include "core/store/store_error.h"
#include "core/text/money_text.h"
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
const QString kReadButton = QStringLiteral("OK");
// Under the success told away from the sale's page, over what may be another cart.
const QString kWhichSale = QStringLiteral("Venda nº %1, de %2, paga anteriormente.");

// After a sale the operator must not be left without a way on: an issue that cannot start
// is told in a snackbar and the sale stays posted.
void issueOrTell(qint64 saleId, const SaleSession& sale, const std::shared_ptr<HomeReturn>& home) {
    try {
        issue(saleId, sale, home);
    } catch (const FiscalError& error) {
        console(error.message());
        Navigation::instance().showFailureSnackbar(error.message());
    }
}

Navigation::DialogAction issueAction(const std::shared_ptr<Navigation::DialogId>& dialog, qint64 saleId,
                                     const SaleSession& sale, bool thenHome) {
    return {kIssueButton, QStringLiteral("issueButton"), true, [dialog, saleId, sale, thenHome] {
                Navigation::instance().closeDialog(*dialog);
                issueOrTell(saleId, sale, thenHome ? returnHomeLater(sale.place) : nullptr);
            }};
}

void offerIssue(qint64 saleId, const SaleSession& sale) {
    auto dialog = std::make_shared<Navigation::DialogId>();
    *dialog = Navigation::instance().showSuccessWithActions(
        kSaleDone, {issueAction(dialog, saleId, sale, true),
                    {kNewSaleButton, QStringLiteral("newSaleButton"), false, [dialog, place = sale.place] {
                         if (!Navigation::instance().returnHome(kHomeSalesPage, place))
                             Navigation::instance().closeDialog(*dialog);
                     }}});
}

// The operator left the page the sale was paid on before it was answered: another cart may be on
// the page now, or the login page after "Sair". The outcome is told over whatever shows, takes no
// page away and stays until the operator has read it, so that nobody sells the same goods again
// thinking this sale lost. Its fiscal document is its company's; after "Sair" none of its requests
// goes out, and the document is left for the sale's detail in that company.
void tellAwayFromItsPage(qint64 saleId, double total, const SaleSession& sale) {
    const std::optional<bool> autoIssue = sale.company.auto_issue;
    // Under the sale's outcome, which the operator reads first.
    if (autoIssue == true && !sale.lasts())
        tellNotIssued(nullptr, QString(), kIssueInItsCompany.arg(sale.company.name.value_or(QString())));
    auto dialog = std::make_shared<Navigation::DialogId>();
    std::vector<Navigation::DialogAction> actions;
    if (autoIssue == false && sale.lasts())
        actions.push_back(issueAction(dialog, saleId, sale, false));
    actions.push_back({kReadButton, QStringLiteral("saleDoneReadButton"), actions.empty(),
                       [dialog] { Navigation::instance().closeDialog(*dialog); }});
    *dialog = Navigation::instance().showOutcomeToRead(
        kSaleDone, kWhichSale.arg(saleId).arg(moneyText(total)), std::move(actions));
    if (autoIssue == true && sale.lasts())
        issueOrTell(saleId, sale, nullptr);
}

void completeSale(qint64 saleId, double total, const SaleSession& sale) {
    if (!sale.onItsPage())
        return tellAwayFromItsPage(saleId, total, sale);
    const std::optional<bool> autoIssue = sale.company.auto_issue;
    if (autoIssue == false)
        return offerIssue(saleId, sale);
    const std::shared_ptr<HomeReturn> home =
        returnHomeLater(sale.place, Navigation::instance().showSuccess(kSaleDone));
    if (autoIssue == true)
        issueOrTell(saleId, sale, home);
}

// One sale post until its outcome is shown: who hears it, the counter work held until then, the
// amount paid and what the sale belongs to.
struct PostEnd {
    QPointer<SalesController> controller;
    SalesController::OnPosted onPosted;
    CounterWork::Token work;
    double total = 0;
    SaleSession sale = SaleSession::current();
};

void finish(PostEnd& post, SalesController::PostOutcome outcome) {
    if (post.onPosted)
        post.onPosted(outcome);
    if (post.controller)
        emit post.controller->changed();
    post.work.reset();
}

void postMade(PostEnd& post, const SaleIdentity& sale) {
    // The backend holds the sale whatever the disk says: it goes on with this id, not the one in
    // the store.
    LastSaleKept::keep(sale);
    completeSale(sale.id, post.total, post.sale);
    finish(post, SalesController::PostOutcome::Made);
}

void postNotMade(PostEnd& post, const QString& reason) {
    tellFailure(kSaleFailed, reason);
    finish(post, SalesController::PostOutcome::NotMade);
}

// The sale may exist: the operator checks the sales before the cart is paid again. `whyUnchecked`
// says why nothing could tell.
void postUnknown(PostEnd& post, const ApiError& unclear, const QString& whyUnchecked) {
    tellUnconfirmedChange(SalesController::kSaleMayHaveBeenMade, kSaleMadeQuestion, unclear, whyUnchecked);
    finish(post, SalesController::PostOutcome::Unknown);
}

// The answer did not tell whether the sale was made (`failure`): what the failure itself tells,
// or the cashier's sales do.
void settlePost(PostEnd post, const ApiError& failure, qint64 cashierId, const SalesBefore& before,
                const SaleContent& posted) {
    lookUpPostedSale(failure, cashierId, before, posted, post.sale.api,
                     [post, failure, cashierId](const CheckedChange<SaleIdentity>& checked) mutable {
                         switch (checked.outcome) {
                         case ChangeOutcome::Made:
                             return postMade(post, *checked.seen);
                         case ChangeOutcome::NotMade:
                             return postNotMade(post, failure.reason());
                         case ChangeOutcome::Unknown:
                             console(QStringLiteral("A sale of cashier %1 may have been made: %2")
                                         .arg(cashierId)
                                         .arg(checked.whyUnknown));
                             return postUnknown(post, failure, checked.whyUnknown);
                         }
                     });
}

// The counter's hold, written down before the sale goes out; a sale whose hold cannot be written
// down is not posted, so that no run can end with a sale made that the next one knows nothing of.
std::optional<SalesController::OnPosted> holdTheCounter(const SalesController::OnPosted& onPosted) {
    try {
        return SaleHold::instance().registering(onPosted);
    } catch (const store::StoreError& error) {
        console(QStringLiteral("Sale not posted: its hold was not stored: ") +
                QString::fromUtf8(error.what()));
        tellFailure(kSaleFailed, sessionSaveFailure(error));
        return std::nullopt;
    }
}

// Sends the sale once the sales made before it are known, so that a sale found after an answer
// that did not tell cannot be an earlier one of the same content.
void postAfterSalesBefore(PostEnd post, qint64 cashierId, const SaleContent& posted,
                          std::function<ApiFuture<SaleIdentity>()> send) {
    salesBefore(cashierId, post.sale.api)
        .then(application(), [post, cashierId, posted, send](const ApiResult<SalesBefore>& before) mutable {
            send().then(application(), [post, cashierId, posted, before = before.value()](
                                           const ApiResult<SaleIdentity>& answer) mutable {
                if (answer.ok())
                    postMade(post, answer.value());
                else
                    settlePost(std::move(post), answer.error(), cashierId, before, posted);
            });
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

void issue(qint64 saleId, const SaleSession& sale, const std::shared_ptr<HomeReturn>& home) {
    if (sale.company.state == QLatin1String("SP"))
        emitCfe(saleId, sale, home);
    else
        emitNfce(saleId, sale.api, home);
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
    std::optional<OnPosted> held = holdTheCounter(onPosted);
    if (!held) {
        // Heard once create() has returned, as every outcome is.
        QMetaObject::invokeMethod(
            application(),
            [self = QPointer<SalesController>(this), onPosted] {
                if (onPosted)
                    onPosted(PostOutcome::NotMade);
                if (self)
                    emit self->changed();
            },
            Qt::QueuedConnection);
        return;
    }
    PostEnd post{this, std::move(*held), CounterWork::instance().begin(sale_work::kRegistration), total};
    const SaleContent posted = SaleContent::ofPosted(total, items, payments);
    postAfterSalesBefore(post, cashierId, posted, [=, session = post.sale.api] {
        return ApiService::postSales(customerId, total, subtotal, discount, cashierId, salesmanId, items,
                                     payments, session);
    });
}

void SalesController::emitNfe(qint64 saleId) {
    issue(saleId, SaleSession::current(), nullptr);
}
