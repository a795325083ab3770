#include "core/controllers/sales_controller.h"

#include "core/backend/api_service.h"
#include "core/fiscal/cupom_service.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/io_service.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_service.h"
#include "core/receipts/receipt_error.h"
#include "core/records/backend_date_time.h"
#include "core/records/company.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/runtime/clock.h"
#include "core/runtime/navigation.h"
#include "core/runtime/scheduler.h"
#include "core/session/storage_service.h"
#include "core/text/xml_parser_service.h"
#include "platform/library_loader.h"

#include <QCoreApplication>
#include <QPointer>

#include <iostream>
#include <memory>

namespace {

using namespace std::chrono_literals;
using routes::Navigation;

const QString kErrorTitle = QStringLiteral("Erro");
const QString kCloseButton = QStringLiteral("Fechar");
const QString kSaleDone = QStringLiteral("Venda concluída com sucesso!");
const QString kSaleFailed = QStringLiteral("Não foi possivel realizar a venda!");
const QString kIssueButton = QStringLiteral(" EMITIR NFE");
const QString kNewSaleButton = QStringLiteral("NOVA VENDA");
const QString kSatDisconnected = QStringLiteral("SAT Desconectado");
const QString kSatNotConnected = QStringLiteral("SAT não está conectado.");
const QString kCfeIssued = QStringLiteral("Cupom Fiscal Emitido com sucesso");
const QString kCfeSynced = QStringLiteral("Cupom Fiscal Sincronizado com sucesso");
const QString kCfeReportRefused = QStringLiteral("Não foi possivel sincronizar o Cupom Fiscal da venda %1");
const QString kCancelDone = QStringLiteral("Venda cancelada com sucesso!");
const QString kCancelFailed = QStringLiteral("Não foi possivel cancelar a venda!");
const QString kSatCancelFailed = QStringLiteral("Erro no cancelamento da ultima venda");

const QString kReceiptPrinted = QStringLiteral("Cupom Fiscal impresso com sucesso.");
const QString kReceiptFailed = QStringLiteral("Erro ao imprimir Cupom Fiscal: ");
const QString kReceiptUnreadable = QStringLiteral("Erro ao processar o XML do Cupom Fiscal.");
const QString kEmailSent = QStringLiteral("NFE enviada com sucesso!");
const QString kEmailFailed = QStringLiteral("Não foi possivel enviar, tente novamente!");

constexpr auto kSuccessDelay = 2000ms;
constexpr int kHomeSalesPage = 0;
// A CF-e can be cancelled on the SAT device for 3 h 15 min after its emission.
constexpr qint64 kSatCancelWindowSeconds = 10800 + 900;
// Shorter documents in a reply are error texts, not a CF-e.
constexpr int kMinimumCfeLength = 100;

SalesController::FiscalReceiptPrinter g_printer;
platform::LibraryLoader* g_loader = nullptr;
PrinterController::SpoolerFactory g_spoolers;

QObject* application() {
    return QCoreApplication::instance();
}

platform::LibraryLoader& loader() {
    return g_loader ? *g_loader : platform::LibraryLoader::system();
}

QString saleFileName(qint64 saleId) {
    return QStringLiteral("sale_%1_cfe.xml").arg(saleId);
}

void console(const QString& text) {
    std::cout << text.toStdString() << std::endl;
}

// Each print makes its own printer controller, so a print never depends on a screen's instance.
PrinterController receiptPrinter() {
    return g_spoolers ? PrinterController(g_spoolers) : PrinterController();
}

// Runs a receipt print and shows its outcome; every failure becomes the error snackbar.
template <class Print> void printReceipt(Print print) {
    try {
        print(receiptPrinter());
        Navigation::instance().showSnackbar(kReceiptPrinted);
    } catch (const std::exception& error) {
        Navigation::instance().showSnackbar(kReceiptFailed + QString::fromUtf8(error.what()));
    }
}

void printCfeOf(const Sale& sale) {
    if (!sale.authorization_xml) {
        console(QStringLiteral("Sale %1 has no authorised XML to print").arg(sale.id.value_or(0)));
        return;
    }
    const std::optional<danfe::Danfe> danfe = PrinterController::parseXml(*sale.authorization_xml);
    if (!danfe) {
        Navigation::instance().showSnackbar(kReceiptUnreadable);
        return;
    }
    printReceipt([&](const PrinterController& printer) { printer.printNFE(*danfe); });
}

void printFiscalReceipt(const Sale& sale) {
    if (g_printer)
        g_printer(sale);
    else
        printCfeOf(sale);
}

void returnHomeLater() {
    runtime::Scheduler::instance().after(kSuccessDelay, application(),
                                         [] { Navigation::instance().replaceAllWithHome(kHomeSalesPage); });
}

// Tells the backend about an issued CF-e; the receipt is printed once the backend has it.
void reportCfe(const Sale& sale) {
    ApiService::postIssueCfe(sale).then(application(), [sale](const ApiResult<Json>& answer) {
        if (!answer.ok()) {
            console(answer.error().message);
            Navigation::instance().showSnackbar(kCfeReportRefused.arg(sale.id.value_or(0)));
            return;
        }
        console(QString::fromStdString(answer.value().dump()));
        if (answer.value().is_object() && answer.value().value("result", Json()) == "success")
            Navigation::instance().showSnackbar(kCfeSynced);
        printFiscalReceipt(sale);
    });
}

void record(Sale& sale, const NfcService::CfeInfo& info, const QString& accessKey) {
    sale.authorization_xml = info.xml;
    sale.invoice_number = info.invoiceNumber;
    sale.invoice_serie = info.invoiceSerie;
    sale.emission_at = info.emissionAt;
    sale.access_key = accessKey;
}

void sendToSat(Sale sale, const QList<Product>& products, const Company& company,
               const std::shared_ptr<SatService>& sat) {
    SatReply reply;
    QString xml;
    try {
        xml = NfcService::saleXml(sale, products, company);
        reply = sat->enviarDados(company.sat_activation_code.value_or(QString()), xml);
    } catch (const FiscalError& error) {
        console(error.message());
        return;
    }
    console(QStringLiteral("XML Sat"));
    console(xml);
    console(reply.value(QStringLiteral("mensagem")));
    if (reply.value(QStringLiteral("CCCC")) == kSatDisconnected) {
        Navigation::instance().showSnackbar(kSatNotConnected);
        return;
    }
    const QString document = reply.value(QStringLiteral("arquivoCFeBase64"));
    if (document.size() <= kMinimumCfeLength)
        return;
    Navigation::instance().showSnackbar(kCfeIssued);
    const auto info = NfcService::getInfo(document);
    if (!info)
        return;
    record(sale, *info, reply.value(QStringLiteral("chaveConsulta")).mid(3));
    IoService::write(saleFileName(*sale.id), *sale.authorization_xml);
    reportCfe(sale);
}

// A CF-e already issued for the sale (its file is there): report it again rather than
// registering a second CF-e for the same sale on the device.
bool reportIssuedCfe(qint64 saleId) {
    const auto kept = IoService::read(saleFileName(saleId));
    const auto info = kept ? NfcService::readCfe(*kept) : std::nullopt;
    if (!info || info->accessKey.isEmpty())
        return false;
    ApiService::getSale(saleId).then(application(), [info = *info](const ApiResult<Sale>& fetched) {
        if (!fetched.ok())
            return;
        Sale sale = fetched.value();
        record(sale, info, info.accessKey);
        reportCfe(sale);
    });
    return true;
}

void emitCfe(qint64 saleId, const Company& company) {
    if (reportIssuedCfe(saleId))
        return;
    auto sat = std::make_shared<SatService>(company.sat_model.value_or(QString()), company, loader());
    ApiService::getSale(saleId).then(application(), [company, sat](const ApiResult<Sale>& fetched) {
        if (!fetched.ok())
            return;
        ApiService::getProducts().then(
            application(), [sale = fetched.value(), company, sat](const ApiResult<QList<Product>>& products) {
                if (products.ok())
                    sendToSat(sale, products.value(), company, sat);
            });
    });
}

void recordNfce(Sale sale, const Json& content) {
    const auto text = [&content](const char* key) {
        return QString::fromStdString(textForm(content.value(key, Json())));
    };
    const auto emission = parseIsoDateTime(textForm(content.value("emission_at", Json())));
    if (!emission || !content.value("authorization_xml", Json()).is_string()) {
        console(QStringLiteral("NFC-e answer without a readable document or emission time"));
        return;
    }
    sale.authorization_xml = text("authorization_xml");
    sale.invoice_number = text("invoice_number");
    sale.invoice_serie = text("invoice_serie");
    sale.emission_at = *emission;
    sale.access_key = text("access_key");
    IoService::write(saleFileName(*sale.id), *sale.authorization_xml);
    printFiscalReceipt(sale);
    console(QString::fromStdString(content.dump()));
}

void emitNfce(qint64 saleId) {
    ApiService::getSale(saleId).then(application(), [saleId](const ApiResult<Sale>& fetched) {
        if (!fetched.ok() || !fetched.value().hasProducts())
            return;
        ApiService::sendDanfe(saleId).then(application(),
                                           [sale = fetched.value()](const ApiResult<Json>& answer) {
                                               if (answer.ok() && answer.value().is_object())
                                                   recordNfce(sale, answer.value());
                                               else if (!answer.ok())
                                                   console(answer.error().message);
                                           });
    });
}

void issue(qint64 saleId) {
    const Company company = SalesController::sessionCompany().value_or(Company{});
    if (company.state == QLatin1String("SP"))
        emitCfe(saleId, company);
    else
        emitNfce(saleId);
}

// After a sale the operator must not be left without a way on: an issue that cannot start
// is told in a snackbar and the sale stays posted.
void issueOrTell(qint64 saleId) {
    try {
        issue(saleId);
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
                         issueOrTell(saleId);
                         returnHomeLater();
                     }},
                    {kNewSaleButton, QStringLiteral("newSaleButton"), false,
                     [] { Navigation::instance().replaceAllWithHome(kHomeSalesPage); }}});
}

void completeSale() {
    const qint64 saleId = StorageService::storage().read(StorageService::kIdXml).integer().value_or(0);
    const auto company = SalesController::sessionCompany();
    const std::optional<bool> autoIssue = company ? company->auto_issue : std::nullopt;
    if (autoIssue == false) {
        offerIssue(saleId);
        return;
    }
    Navigation::instance().showSuccess(kSaleDone);
    if (autoIssue == true)
        issueOrTell(saleId);
    returnHomeLater();
}

bool insideSatWindow(const Sale& sale) {
    return runtime::Clock::instance().now() < sale.emission_at->addSecs(kSatCancelWindowSeconds);
}

bool cancelsOnSat(const Sale& sale, const Company& company) {
    return company.state == QLatin1String("SP") && sale.hasProducts() && sale.emission_at &&
           !sale.canceled_at && insideSatWindow(sale);
}

// Cancels the sale's CF-e on the device and keeps the cancellation document. The sale is
// marked cancelled only once the device has answered with the document.
void cancelOnSat(Sale& sale, const QString& reason) {
    try {
        const auto company = SalesController::sessionCompany();
        if (!company)
            throw FiscalError(QStringLiteral("A empresa da sessão não pôde ser lida"));
        if (!sale.access_key || sale.access_key->isEmpty())
            throw FiscalError(QStringLiteral("A venda não tem chave de acesso"));
        SatService sat(company->sat_model.value_or(QString()), *company, loader());
        const SatReply reply =
            sat.CancelarUltimaVenda(*sale.access_key, NfcService::cancelXml(*sale.access_key, *company));
        if (!reply.contains(QStringLiteral("xml")))
            throw FiscalError(QStringLiteral("O SAT não devolveu o cupom de cancelamento: ") +
                              reply.value(QStringLiteral("mensagem")));
        sale.reason_for_cancel = reason;
        sale.canceled_at = runtime::Clock::instance().now();
        sale.cancel_xml = reply.value(QStringLiteral("xml"));
        IoService::write(QStringLiteral("cancel_sale_%1_cfe.xml").arg(sale.id.value_or(0)), *sale.cancel_xml);
    } catch (const std::exception& error) {
        throw FiscalError(kSatCancelFailed + QLatin1Char('\n') + QString::fromUtf8(error.what()));
    }
}

} // namespace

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
    g_printer = std::move(printer);
}

void SalesController::setReceiptSpoolers(PrinterController::SpoolerFactory spoolers) {
    g_spoolers = std::move(spoolers);
}

void SalesController::printCfe(const Sale& sale, PrintOrigin origin) {
    if (origin == PrintOrigin::SaleDetail)
        Navigation::instance().back();
    printCfeOf(sale);
}

void SalesController::printCupom(qint64 saleId) {
    ApiService::getSale(saleId).then(application(), [](const ApiResult<Sale>& result) {
        if (!result.ok()) {
            console(QStringLiteral("Sale to print not fetched: ") + result.error().message);
            return;
        }
        printReceipt([&](const PrinterController& printer) {
            const QString xml = cupomService::saleXml(result.value(), sessionCompany().value_or(Company{}));
            const auto document = XmlParserService::toTree(xml, XmlParserService::Shape::Plain);
            if (!document.ok())
                throw ReceiptError(document.error);
            printer.printCustomLayout(document.value);
        });
    });
}

void SalesController::nfeEmail(qint64 saleId, const QString& email) {
    emit changed();
    ApiService::sendEmailNFE(saleId, email).then(this, [this](const ApiResult<bool>& result) {
        if (result.ok())
            routes::showSuccessThen(kEmailSent, kSuccessDelay);
        else
            Navigation::instance().showMessage(kErrorTitle, kEmailFailed, kCloseButton);
        emit changed();
    });
}

void SalesController::setLibraryLoader(platform::LibraryLoader* libraryLoader) {
    g_loader = libraryLoader;
}

void SalesController::create(std::optional<qint64> customerId, double total, double subtotal, double discount,
                             qint64 cashierId, qint64 salesmanId, const Json& payments, const Json& items) {
    emit changed();
    const QPointer<SalesController> self(this);
    ApiService::postSales(customerId, total, subtotal, discount, cashierId, salesmanId, items, payments)
        .then(application(), [self](const ApiResult<bool>& posted) {
            if (posted.ok())
                completeSale();
            else
                Navigation::instance().showMessage(kErrorTitle, kSaleFailed, kCloseButton);
            if (self)
                emit self->changed();
        });
}

void SalesController::emitNfe(qint64 saleId) {
    issue(saleId);
}

void SalesController::cancelSale(Sale& sale, const QString& reason) {
    emit changed();
    if (cancelsOnSat(sale, sessionCompany().value_or(Company{})))
        cancelOnSat(sale, reason);
    const QPointer<SalesController> self(this);
    ApiService::cancelSale(sale, reason).then(application(), [self](const ApiResult<bool>& cancelled) {
        if (cancelled.ok() && cancelled.value())
            routes::showSuccessThen(kCancelDone, kSuccessDelay);
        else
            Navigation::instance().showMessage(kErrorTitle, kCancelFailed, kCloseButton);
        if (self)
            emit self->changed();
    });
}
