#pragma once

#include "core/backend/api_future.h"
#include "core/controllers/change_look_up.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sale_session.h"
#include "core/controllers/sales_controller.h"
#include "core/fiscal/nfc_service.h"
#include "core/receipts/printer_controller.h"
#include "core/records/sale.h"
#include "core/records/sale_identity.h"
#include "core/runtime/navigation.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class LibraryLoader;
}
class SatService;
struct Company;
struct SaleContent;

// The steps SalesController's operations share, one file per job: posting (sales_controller.cpp),
// the return home after a sale (sales_home_return.cpp), the CF-e through the SAT device
// (sales_sat_issue.cpp), the NFC-e through the backend (sales_nfce_issue.cpp), cancellation
// (sales_cancellation.cpp, its SAT device step in sales_sat_cancellation.cpp), printing and e-mail
// (sales_printing.cpp). Everything runs on the UI thread.
namespace sales_flow {

using namespace std::chrono_literals;

inline constexpr auto kSuccessDelay = 2000ms;
inline constexpr int kHomeSalesPage = 0;
// The error dialog of a refused operation.
inline const QString kErrorTitle = QStringLiteral("Erro");
inline const QString kCloseButton = QStringLiteral("Fechar");
// The SAT device is not there: nothing was sent to it.
inline const QString kSatNotConnected = QStringLiteral("SAT não está conectado.");
// What the fetches of the fiscal road ask for, as their failures name it (fetchFailure).
inline const QString kTheSale = QStringLiteral("a venda");
// Why a sale's fiscal document was not issued once the operator had signed out of its session;
// %1: the sale's company.
inline const QString kIssueInItsCompany =
    QStringLiteral("a venda foi paga em uma sessão já encerrada; emita o cupom em Vendas, no detalhe da "
                   "venda, entrando na empresa %1");

// Why a fiscal step of a sale stops before the device: what this computer keeps under the sale's
// number was kept for another sale of that number and could not be set aside; %1: the number.
inline const QString kFilesOfAnotherSale =
    QStringLiteral("os arquivos fiscais que este computador guarda para outra venda de número %1 não puderam "
                   "ser separados");

// What tests install in place of the real devices, kept in one place: how a fiscal receipt is
// printed, the spooler receipts go to, and the loader of the SAT library.
struct Devices {
    SalesController::FiscalReceiptPrinter fiscalReceiptPrinter;
    PrinterController::SpoolerFactory spoolers;
    platform::LibraryLoader* satLoader = nullptr;
};
Devices& devices();
platform::LibraryLoader& satLoader();
// Each print makes its own printer controller, so a print never depends on a screen's instance.
PrinterController receiptPrinter();

// The object fiscal work is tied to: it outlives every screen.
QObject* application();
// A line of the fiscal road's diagnostics.
void console(const QString& text);
// A fiscal document or an answer carrying one: it holds the consumer's data, so it is written
// only when the fiscal category's debug level is turned on.
void logDocument(const QString& label, const QString& document);
// The sale the backend answered with when asked for `saleId`: an answer without an id is taken
// as that sale; an answer about another sale fails like a fetch that failed (with a line on the
// console for both).
ApiResult<Sale> answeredSale(qint64 saleId, const ApiResult<Sale>& fetched);

// The error dialog of an operation that failed: `text` with, under it, why (`reason`).
void tellFailure(const QString& text, const QString& reason);
// "não foi possível buscar <what>: <why>", the reason of a step that stopped because what it
// needed from the backend did not come; `what` has its article ("a venda").
QString fetchFailure(const QString& what, const ApiError& error);

// The new home page that follows a sale's success dialog. It removes every dialog, so a refusal
// the fiscal issue tells before it comes is held and shown over the new page. Once the operator has
// left the page the sale was paid on (another page, or signed out), no home page comes: its success
// dialog just closes. Until it has arrived, the sale's outcome is not all told: it is counter work.
class HomeReturn {
public:
    // `success` is the dialog to close when no home page comes (0: none).
    HomeReturn(routes::Navigation::Place startedIn, routes::Navigation::DialogId success);

    // Shows the error dialog with `text` and `reason` once the home page is there (at once when
    // it is).
    void tell(const QString& text, const QString& reason);
    // Replaces all pages with the home page, then shows what was held.
    void arrive();

private:
    struct Failure {
        QString text;
        QString reason;
    };
    routes::Navigation::Place m_startedIn;
    routes::Navigation::DialogId m_success;
    CounterWork::Token m_work;
    bool m_done = false;
    QList<Failure> m_held;
};
// After the success dialog's delay, a new home page on the sales page.
std::shared_ptr<HomeReturn> returnHomeLater(routes::Navigation::Place startedIn,
                                            routes::Navigation::DialogId success = 0);

// The error dialog of a fiscal document that was not issued: "Cupom fiscal não emitido" with
// "<code> - <message>" under it (without the code when there is none). `home` is the return that
// follows the sale being issued, or null when no return is on its way.
void tellNotIssued(const std::shared_ptr<HomeReturn>& home, const QString& code, const QString& message);

// What a sale post knew of the sales before it went out: a sale found after an answer that did not
// tell counts as the one posted only when it is numbered after all of them.
struct SalesBefore {
    bool known = false; // false: they could not be had
    // Every sale numbered up to it was made before the post; none: the cashier had no sale, and
    // nothing else was known.
    std::optional<qint64> newestId;
};
// Learns what came before a sale of `cashierId`, asked as `session`; completes with unknown when it
// cannot be had (it never fails). From the last sale this computer kept ("idXML"), once the
// backend's sale of that number is found to be the one kept (LastSaleKept), the sales numbered
// after it are read one by one up to the first number without one: one small "not found" when no
// other workstation sold since. With none kept, another sale under that number, or more than a few
// sales since, the cashier's list is read instead (away from the window's thread).
ApiFuture<SalesBefore> salesBefore(qint64 cashierId, const ApiSession& session);
// Settles a sale post that failed with `failure` (see lookUpChange) by the sales numbered after
// `before`, asked as `session`: made when exactly one of the content `posted` is a sale of
// `cashierId` (`seen` is its identity); unknown when more than one is, or when one may be an earlier one
// (`before` not known, or seen only past a number without a sale). Those sales are read one by one;
// the cashier's whole list is read only past a few of them, when nothing before the post is known,
// or to tell that a sale not found was not made.
void lookUpPostedSale(const ApiError& failure, qint64 cashierId, const SalesBefore& before,
                      const SaleContent& posted, const ApiSession& session,
                      std::function<void(const CheckedChange<SaleIdentity>&)> done);

// Issues the fiscal document of a sale of `sale`'s company, by that company's state, with its
// requests under `sale`'s session; throws FiscalError when the SAT branch cannot start. A refused
// document is told through `home` (see tellNotIssued); the sale stays as it was, so the sale detail
// can issue it later.
void issue(qint64 saleId, const SaleSession& sale, const std::shared_ptr<HomeReturn>& home);
// Throws FiscalError also when a fiscal step of the sale is under way (SaleFiscalSteps).
void emitCfe(qint64 saleId, const SaleSession& sale, const std::shared_ptr<HomeReturn>& home);
void emitNfce(qint64 saleId, const ApiSession& session, const std::shared_ptr<HomeReturn>& home);

// Sets the sale's fiscal fields from its CF-e, whose access key is `accessKey`.
void recordCfe(Sale& sale, const NfcService::CfeInfo& cfe, const QString& accessKey);
// Settles the issue session `sale` left behind, if any (a reply lost, the application ended):
// the CF-e the device issued for the sale under it, kept in the sale's file (the session then
// forgotten); nullopt when none was kept or the device issued nothing under it (forgotten too).
// Of a sale that carries its CF-e's access key (the backend holds it), a session the device
// answers with a document that is not the sale's is set aside, nullopt too. Throws FiscalError
// when the device cannot tell ("SAT não está conectado.", "O SAT não respondeu; o cupom fiscal
// pode ter sido emitido."): the session stays kept.
std::optional<NfcService::CfeInfo> cfeOfKeptIssue(SatService& sat, const Sale& sale);

// Prints the fiscal receipt of an issued sale through the installed printer, or printCfeOf.
void printFiscalReceipt(const Sale& sale);
void printCfeOf(const Sale& sale);

// The SAT device's side of a cancellation (sales_sat_cancellation.cpp).
// The cancellation document the SAT device made for the sale, kept in "cancel_sale_<id>_cfe.xml".
// Throws FiscalError when the device is not there, refused, or nothing told what it did (the
// session is then kept, and the next attempt asks about it).
QString cancelledOnSat(SatService& sat, const Sale& sale, const QString& cancelXml);
// Settles the cancellation session `sale` left behind, if any, sending nothing: the cancellation
// document the device made under it, kept as cancelledOnSat keeps it; nullopt when none was kept
// or the device cancelled nothing under it (the session is then forgotten). Throws FiscalError
// when the device cannot tell: the session stays kept.
std::optional<QString> cancellationOfKeptSession(SatService& sat, const Sale& sale);

} // namespace sales_flow
