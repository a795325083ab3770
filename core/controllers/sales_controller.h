#pragma once

#include "core/receipts/printer_controller.h"
#include "core/records/company.h"
#include "core/records/sale.h"
#include "core/text/json.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class LibraryLoader;
}

// The end of a sale at the counter and what follows it: posting the sale, issuing its fiscal
// document (a CF-e through the SAT device library for a company of "SP", an NFC-e through the
// backend elsewhere), recording and printing it, and cancelling sales. Every screen builds its
// own instance; instances share nothing. The company is read from the session store at each
// operation; a sale keeps the one it was paid in (SaleSession). Outcomes are shown through
// routes::Navigation; delays come from runtime::Scheduler.
//
// Work started here goes on after the controller is gone (the sales page is replaced by a new
// home page while the fiscal issue is still running), so it never depends on the instance.
class SalesController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesController)

public:
    // Where a fiscal print was started: the sale detail dialog closes before printing; the
    // fiscal issue prints in the background and closes nothing.
    enum class PrintOrigin { SaleDetail, FiscalIssue };

    // Prints the fiscal receipt of a sale whose authorization_xml is set.
    using FiscalReceiptPrinter = std::function<void(const Sale&)>;

    explicit SalesController(QObject* parent = nullptr);
    ~SalesController() override;

    // How a sale post ended, once the operator has been told.
    enum class PostOutcome {
        Made,    // the success road goes on: the cart is sold
        NotMade, // refused, or known not to be among the cashier's sales: the cart can be paid again
        Unknown, // the sale may have been made: the cart must not be paid again before it is checked
    };
    using OnPosted = std::function<void(PostOutcome)>;
    // What the operator reads of a sale that may have been made (PostOutcome::Unknown).
    static inline const QString kSaleMayHaveBeenMade =
        QStringLiteral("A venda pode ter sido registrada. Confira em Vendas antes de repetir.");

    // Posts the sale and returns at once; `onPosted` (which may be empty) hears how it ended,
    // whatever became of this controller meanwhile. On success: the success dialog, then the
    // fiscal issue of the new sale by the company's auto_issue (true: at once; false: the dialog
    // offers " EMITIR NFE" and "NOVA VENDA"; absent: none) and a new home page after 2 s; its id
    // is stored under "idXML" (a store that cannot keep it is told in a snackbar). A backend that
    // refuses the sale in its own words (a 4xx with its message), or a post of which nothing went
    // out (the connection refused), is the error dialog with why. Before the post, the sales of
    // the cashier made since the last this computer kept are asked for (by their numbers, or the
    // cashier's list; the sale is posted even when they cannot be had). Any other failure leaves
    // the sale possibly made, and the sales made since the post tell it as lookUpChange does: one
    // sale of this content newer than all those before the post is taken as the answer; none,
    // after an answer of the backend's own that does not tell (its JSON, below 500), is the error
    // dialog; none after no answer of its own (the deadline, a dropped connection, a 5xx, an answer
    // without its JSON, as a gateway's) is asked again after a pause as long as the request
    // deadline. When nothing tells (still none, two or more of this content, one that may be
    // earlier, or the sales cannot be had), the operator is told that the sale may have been made
    // and where to check. Counter work "a venda" is
    // under way until the outcome shows, and the counter takes no payment (SaleHold) until it is
    // known. The sale belongs to the session, company and page it is paid in (SaleSession): its
    // requests speak for that session, and once the operator has signed out none goes out (a post
    // not yet sent is then not made); its fiscal document is that company's. Answered once the
    // operator has left its page (another cart's page, or "Sair"), it takes no page away: its
    // success stays over what shows until the operator presses "OK", offering " EMITIR NFE" only
    // while its session lasts; after "Sair" a document the company issues at once is told not
    // issued, to be issued from the sale's detail in that company.
    void create(std::optional<qint64> customerId, double total, double subtotal, double discount,
                qint64 cashierId, qint64 salesmanId, const Json& payments, const Json& items,
                OnPosted onPosted = {});

    // Issues the fiscal document of a posted sale and returns at once; the issue goes on by
    // itself. Throws FiscalError, before anything is fetched, when the SAT branch cannot start
    // (no SAT model, a model that is not a plain name, the library file missing, or a fiscal
    // step of the sale under way: its issue or its cancellation, started from any screen).
    void emitNfe(qint64 saleId);

    // Cancels `sale` for `reason`. For a product sale of a company of "SP" the SAT device's side
    // is settled before the backend is told: a session an earlier issue or cancellation left
    // behind is asked about (a cancellation's whatever the time since the CF-e); a CF-e the
    // backend was not told of (found so, or in the sale's file) is reported to it first; a CF-e
    // issued less than 3 h 15 min ago is cancelled on the device (the cancellation document goes
    // to "cancel_sale_<id>_cfe.xml"); then the backend is told. A sale whose cancellation
    // document is kept already (its backend step failed after the device cancelled the CF-e)
    // goes to the backend alone. Returns once the device's side is settled, or once the report
    // has gone out. Throws FiscalError when a fiscal step of the sale is under way, or when the
    // device's side cannot be settled at once (the device cannot tell, or refuses): nothing is
    // cancelled at either end and `sale` keeps no cancellation mark, so a retry settles it again.
    // A report, or a device step after it, that fails is told in the error dialog with why, and
    // nothing is cancelled at the backend. A backend that refuses, or that the request cannot
    // have reached, is told in the error dialog with why. A backend cancellation whose answer
    // does not tell is told as the sale, fetched again, shows it (lookUpChange): cancelled or
    // not, or unknown when it cannot be fetched or, after a request that went out without the
    // backend's own answer, is still not cancelled after the pause. Counter work "o cancelamento
    // da venda" is under way from the report or the backend step until its outcome shows. Its
    // requests speak for the session it was asked in, and once the operator has signed out of it
    // nothing more is sent nor asked of the device.
    void cancelSale(Sale& sale, const QString& reason);

    // Prints the fiscal receipt from the sale's authorised XML. Snackbars: "Cupom Fiscal
    // impresso com sucesso.", "Erro ao imprimir Cupom Fiscal: <failure>", or "Erro ao processar
    // o XML do Cupom Fiscal." for a document that cannot be read. A sale without authorised XML
    // prints nothing and shows nothing.
    void printCfe(const Sale& sale, PrintOrigin origin);
    // Fetches the sale, then prints its receipt without fiscal value with the issuer of the
    // session's company; the same snackbars. A sale that cannot be fetched prints nothing; the
    // error snackbar says why.
    void printCupom(qint64 saleId);
    // Asks the backend to e-mail the sale's fiscal document to `email`: a success dialog "NFE
    // enviada com sucesso!" that closes itself after 2 s, or the error dialog with why. Returns at
    // once.
    void nfeEmail(qint64 saleId, const QString& email);

    // Installs how fiscal receipts are printed (start-up and tests); nullptr restores the default,
    // printCfe from the fiscal issue.
    static void setFiscalReceiptPrinter(FiscalReceiptPrinter printer);
    // Installs the spooler receipts are printed on (tests); nullptr restores the system's.
    static void setReceiptSpoolers(PrinterController::SpoolerFactory spoolers);
    // Installs the loader of the SAT library (tests); nullptr restores the system's.
    static void setLibraryLoader(platform::LibraryLoader* loader);

    // The company of the session, or nullopt when the store holds none.
    static std::optional<Company> sessionCompany();

signals:
    // Listeners refresh when an operation starts and when its backend call has ended.
    void changed();
};
