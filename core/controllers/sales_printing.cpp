/*
 * Prints a sale's receipts and sends its fiscal document by e-mail, each result shown as a
 * snackbar. printFiscalReceipt uses the device printer set in devices() when there is one and
 * otherwise prints the authorised XML as a DANFE. printCupom fetches the sale and prints a layout
 * built from its XML. nfeEmail posts the e-mail request and shows the answer.
 */
#include "core/backend/api_service.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sales_flow.h"
#include "core/fiscal/cupom_service.h"
#include "core/receipts/receipt_error.h"
#include "core/records/company.h"
#include "core/records/sale.h"
#include "core/runtime/navigation.h"
#include "core/text/xml_parser_service.h"

#include <QPointer>

// Receipts of a sale (the fiscal one and the one without fiscal value) and the e-mail of its
// fiscal document.
namespace sales_flow {
namespace {

using routes::Navigation;

const QString kReceiptPrinted = QStringLiteral("Cupom Fiscal impresso com sucesso.");
const QString kReceiptFailed = QStringLiteral("Erro ao imprimir Cupom Fiscal: ");
const QString kReceiptUnreadable = QStringLiteral("Erro ao processar o XML do Cupom Fiscal.");
const QString kEmailSent = QStringLiteral("NFE enviada com sucesso!");
const QString kEmailFailed = QStringLiteral("Não foi possivel enviar, tente novamente!");

// Runs a receipt print and shows its outcome; every failure becomes the error snackbar.
template <class Print> void printReceipt(Print print) {
    // Any std::exception thrown by print, including the ReceiptError thrown inside printCupom's
    // print, becomes the failure snackbar with its text; success is shown only when print returns.
    try {
        print(receiptPrinter());
        Navigation::instance().showSnackbar(kReceiptPrinted);
    } catch (const std::exception& error) {
        Navigation::instance().showFailureSnackbar(kReceiptFailed + QString::fromUtf8(error.what()));
    }
}

} // namespace

void printCfeOf(const Sale& sale) {
    if (!sale.authorization_xml) {
        // A sale without an id is logged as 0.
        console(QStringLiteral("Sale %1 has no authorised XML to print").arg(sale.id.value_or(0)));
        return;
    }
    const std::optional<danfe::Danfe> danfe = PrinterController::parseXml(*sale.authorization_xml);
    if (!danfe) {
        Navigation::instance().showFailureSnackbar(kReceiptUnreadable);
        return;
    }
    printReceipt([&](const PrinterController& printer) { printer.printNFE(*danfe); });
}

void printFiscalReceipt(const Sale& sale) {
    // An installed fiscalReceiptPrinter replaces the DANFE print entirely.
    if (devices().fiscalReceiptPrinter)
        devices().fiscalReceiptPrinter(sale);
    else
        printCfeOf(sale);
}

} // namespace sales_flow

using namespace sales_flow;

void SalesController::printCfe(const Sale& sale, PrintOrigin origin) {
    // From the sale detail the page goes back first; from any other origin navigation is left as
    // it is.
    if (origin == PrintOrigin::SaleDetail)
        Navigation::instance().back();
    printCfeOf(sale);
}

void SalesController::printCupom(qint64 saleId) {
    CounterWork::Token work = CounterWork::instance().begin(sale_work::kPrinting);
    ApiService::getSale(saleId).then(application(), [saleId, work = std::move(work)](
                                                        const ApiResult<Sale>& result) mutable {
        // The handler may outlive the print: the work ends with it.
        const CounterWork::Token printing = std::move(work);
        const ApiResult<Sale> sale = answeredSale(saleId, result);
        if (!sale.ok()) {
            // The reason built by fetchFailure follows kReceiptFailed in the snackbar.
            Navigation::instance().showFailureSnackbar(kReceiptFailed + fetchFailure(kTheSale, sale.error()));
            return;
        }
        printReceipt([&](const PrinterController& printer) {
            // A session without a company builds the XML from an empty Company.
            const QString xml = cupomService::saleXml(sale.value(), sessionCompany().value_or(Company{}));
            const auto document = XmlParserService::toTree(xml, XmlParserService::Shape::Plain);
            if (!document.ok())
                throw ReceiptError(document.error);
            printer.printCustomLayout(document.value);
        });
    });
}

void SalesController::nfeEmail(qint64 saleId, const QString& email) {
    // changed is emitted before the request and again after its answer, the second time only if
    // the controller still exists.
    emit changed();
    // The e-mail dialog closes as soon as it has asked: the answer is shown even when it and its
    // controller are gone.
    const QPointer<SalesController> self(this);
    ApiService::sendEmailNFE(saleId, email).then(application(), [self](const ApiResult<bool>& result) {
        if (result.ok())
            routes::showSuccessThen(kEmailSent, kSuccessDelay);
        else
            tellFailure(kEmailFailed, result.error().reason());
        if (self)
            emit self->changed();
    });
}
