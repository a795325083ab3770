/*
 * Checks the sale detail opened from the sales history. It covers its labels, item and payment
 * tables, which action buttons appear, receipt printing through a private CUPS server, and fiscal
 * issuing through a fake SAT library. openDetail seeds a sale, resets to the history tab and
 * clicks that sale's view button, so the detail is fetched the way the history does it. It also
 * records the id in openedSale for tests that aim backend faults at that sale's own path. The
 * subclasses either add a print queue per test or swap the controller's fiscal receipt printer for
 * a capture list, which the destructor undoes.
 */
#include "app/navigator.h"
#include "app/views/history/sales_info.h"
#include "app/widgets/paginated_table.h"
#include "core/controllers/sales_controller.h"
#include "support/decode_known.h"
#include "support/fake_sat.h"
#include "support/faulty_backend.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"
#include "tools/cupsd/private_cupsd.h"
#include "tools/fakeprinter/fake_printer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextCursor>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// The access key given to cancelled and issued sales and carried in the scripted device reply.
// Tests expect it shown and reported exactly as written.
constexpr const char* kAccessKey = "35240511222333000181590000123450000421234567";

// A shampoo sold twice, by unit, paid by card in three instalments.
const Json kShampooByCard{{"sale_items",
                           {{{"item_type", "Product"},
                             {"item_id", 1},
                             {"item_name", "Shampoo"},
                             {"qty", "2.000"},
                             {"price", "32.90"},
                             {"subtotal", "65.80"},
                             {"discount", "0.00"},
                             {"used_points", 0},
                             {"measurement_id", "UNIDADE"}}}},
                          {"sale_payments",
                           {{{"payment_method_id", 2},
                             {"payment_method_name", "Cartão de Crédito"},
                             {"parcels", 3},
                             {"nsu", "123456"},
                             {"amount", "65.80"}}}}};

class SalesInfoTest : public testsupport::ScreenFixture {
protected:
    // One open cashier per test. The sales it owns get the detail's actions.
    SalesInfoTest() : cashier(openCashier()) {}

    // Opens the detail of a sale added with `changes`, as the history does: fetched again.
    void openDetail(const Json& changes) {
        // Dated 10:15 today, which the created-at label shows as 17/05/2024 10:15.
        const qint64 id = addSale(cashier, "2024-05-17T10:15:00.000-03:00", changes);
        openedSale = id;
        // Home index 1 is the history tab, whose rows carry the view buttons.
        window.navigator().replaceAllWithHome(1);
        // The history loads asynchronously, so the view button only exists once its list has
        // arrived.
        ASSERT_TRUE(
            waitUntil([&] { return find<QWidget>(QStringLiteral("viewSale%1").arg(id)) != nullptr; }));
        click(QStringLiteral("viewSale%1").arg(id));
        ASSERT_TRUE(waitForTop(QStringLiteral("salesInfo")));
    }
    QString text(const QString& name) const {
        if (auto* label = find<QLabel>(name))
            return label->text();
        if (auto* wrapped = find<QPlainTextEdit>(name))
            return wrapped->toPlainText();
        return QStringLiteral("<none>");
    }
    // Button texts of the top widget, in the order findChildren returns them. Tests compare them
    // as an exact list.
    QStringList buttons() const {
        QStringList labels;
        for (QPushButton* button : window.navigator().topWidget()->findChildren<QPushButton*>())
            labels << button->text();
        return labels;
    }
    widgets::PaginatedTable* table(const QString& name) const { return find<widgets::PaginatedTable>(name); }

    const qint64 cashier;
    // Tests that aim faults at this sale's own GET path read it.
    qint64 openedSale = 0; // the sale of the last detail opened
};

// A sale with no customer reads as a counter sale. Without an access key, the key widget is absent
// altogether.
TEST_F(SalesInfoTest, ShowsTheSaleItsItemsCardPaymentAndTotals) {
    openDetail(kShampooByCard);
    EXPECT_EQ(text(QStringLiteral("saleStatusBadge")), QStringLiteral("REALIZADO"));
    EXPECT_EQ(text(QStringLiteral("saleCustomer")), QStringLiteral("VENDA BALCÃO"));
    EXPECT_EQ(text(QStringLiteral("saleSalesman")), QStringLiteral("Ana Souza"));
    EXPECT_EQ(text(QStringLiteral("saleCreatedAt")), QStringLiteral("17/05/2024 10:15"));
    EXPECT_EQ(text(QStringLiteral("saleAccessKey")), QStringLiteral("<none>"));
    widgets::PaginatedTable* items = table(QStringLiteral("saleItemsTable"));
    // A quantity of 2.000 shows as 2.0 followed by the unit text, and row 1 is the totals row.
    EXPECT_EQ(items->cellText(0, 0), QStringLiteral("2.0 UNID Shampoo"));
    EXPECT_EQ(items->cellText(0, 2), QStringLiteral("R$ \u00A032,90"));
    EXPECT_EQ(items->cellText(1, 0), QStringLiteral("TOTAL"));
    EXPECT_EQ(items->cellText(1, 3), QStringLiteral("R$ \u00A065,80"));
    widgets::PaginatedTable* payments = table(QStringLiteral("salePaymentsTable"));
    // The three parcels show as 3x, followed by the NSU.
    EXPECT_EQ(payments->cellText(0, 0), QStringLiteral("Cartão de Crédito  3x  NSU 123456"));
    EXPECT_EQ(payments->cellText(1, 1), QStringLiteral("R$ \u00A065,80"));
    // A product sale that is not yet issued gets an issue button between close and receipt.
    EXPECT_EQ(buttons(), (QStringList{QStringLiteral("FECHAR"), QStringLiteral("EMITIR NFE "),
                                      QStringLiteral("IMPRIMIR RECIBO")}));
    testsupport::saveScreenshot(&window, QStringLiteral("sale_detail"));
    click(QStringLiteral("closeSaleDetail"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
}

// A cancelled sale shows who cancelled it, when and why. It gets no fiscal button even though it
// carries an access key.
TEST_F(SalesInfoTest, ACancelledSaleShowsWhoCancelledItWhenAndWhyWithoutAFiscalButton) {
    Json canceled = kShampooByCard;
    canceled.update({{"status", "CANCELED"},
                     {"canceled_by", {{"id", 3}, {"name", "Bruno Lima"}}},
                     {"canceled_at", "2024-05-17T11:20:00.000-03:00"},
                     {"reason_for_cancel", "Cliente desistiu"},
                     {"access_key", kAccessKey}});
    openDetail(canceled);
    EXPECT_EQ(text(QStringLiteral("saleStatusBadge")), QStringLiteral("CANCELADA"));
    EXPECT_EQ(text(QStringLiteral("saleCanceledBy")), QStringLiteral("Bruno Lima"));
    EXPECT_EQ(text(QStringLiteral("saleCanceledAt")), QStringLiteral("17/05/2024 11:20"));
    EXPECT_EQ(text(QStringLiteral("saleCancelReason")), QStringLiteral("Cliente desistiu"));
    EXPECT_EQ(text(QStringLiteral("saleAccessKey")), QString::fromLatin1(kAccessKey));
    EXPECT_EQ(buttons(), (QStringList{QStringLiteral("FECHAR"), QStringLiteral("IMPRIMIR RECIBO")}));
    testsupport::saveScreenshot(&window, QStringLiteral("sale_detail_cancelled"));
}

// A null salesman gives an empty label, not a missing one. Without a measurement, the unit text is
// empty and leaves two spaces.
TEST_F(SalesInfoTest, ASaleWithoutSalesmanOrUnitShowsEmptyTexts) {
    Json bare = kShampooByCard;
    bare["salesman"] = nullptr;
    bare["sale_items"][0].erase("measurement_id");
    openDetail(bare);
    EXPECT_EQ(text(QStringLiteral("saleSalesman")), QString());
    EXPECT_EQ(table(QStringLiteral("saleItemsTable"))->cellText(0, 0), QStringLiteral("2.0  Shampoo"));
}

// Which fiscal button shows depends on the items and on the status and key. A sale of services
// only gets none, and an issued sale with a key gets print instead of issue.
TEST_F(SalesInfoTest, TheFiscalButtonFollowsTheItemsAndTheAccessKey) {
    struct Case {
        const char* name;
        Json changes;
        QStringList buttons;
    };
    const Json servicesOnly{{"sale_items",
                             {{{"item_type", "Service"},
                               {"item_id", 1},
                               {"item_name", "Corte"},
                               {"qty", "1.000"},
                               {"price", "50.00"},
                               {"subtotal", "50.00"},
                               {"discount", "0.00"}}}}};
    const Case cases[] = {
        {"services only", servicesOnly, {QStringLiteral("FECHAR"), QStringLiteral("IMPRIMIR RECIBO")}},
        {"issued",
         {{"status", "ISSUED"}, {"access_key", kAccessKey}},
         {QStringLiteral("FECHAR"), QStringLiteral("IMPRIMIR NFE "), QStringLiteral("IMPRIMIR RECIBO")}},
    };
    for (const Case& c : cases) {
        openDetail(c.changes);
        EXPECT_EQ(buttons(), c.buttons) << c.name;
        // Closed each round, so the next openDetail starts again from home.
        click(QStringLiteral("closeSaleDetail"));
    }
}

TEST_F(SalesInfoTest, LongItemNamesWrapAndTheAccessKeyIsAsHighAsItsLines) {
    const QString longName =
        QStringLiteral("Shampoo Hidratante Profissional com Queratina e Óleo de Argan 1 litro");
    Json issued = kShampooByCard;
    issued["sale_items"][0]["item_name"] = longName.toStdString();
    issued.update({{"status", "ISSUED"}, {"access_key", kAccessKey}});
    // Two window widths, so wrapping is checked under a narrow and a wide layout.
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        window.resize(width, 800);
        openDetail(issued);
        // Flushes pending layout requests, so row heights and the text box size are final before
        // they are measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        widgets::PaginatedTable* items = table(QStringLiteral("saleItemsTable"));
        EXPECT_EQ(items->cellText(0, 0), QStringLiteral("2.0 UNID ") + longName);
        // The long name wraps onto more lines and the row grows past the default height, instead
        // of the text being cut.
        EXPECT_FALSE(items->cellIsCut(0, 0));
        EXPECT_GT(items->view()->rowHeight(0), widgets::PaginatedTable::kDefaultRowHeight);

        // The key's last line ends at the box's bottom: nothing hidden, no empty line under it.
        auto* key = find<QPlainTextEdit>(QStringLiteral("saleAccessKey"));
        ASSERT_NE(key, nullptr);
        QTextCursor end(key->document());
        end.movePosition(QTextCursor::End);
        // cursorRect at the document's end gives the last line's rectangle in viewport
        // coordinates.
        const int lastLineBottom = key->cursorRect(end).bottom();
        EXPECT_LE(lastLineBottom, key->viewport()->height());
        // The gap under the last line must be smaller than one line, so the box is not taller than
        // its text.
        EXPECT_LT(key->viewport()->height() - lastLineBottom, key->fontMetrics().lineSpacing());
        testsupport::saveScreenshot(&window, QStringLiteral("sale_detail_long_names_%1").arg(width));
        click(QStringLiteral("closeSaleDetail"));
    }
}

class SalesInfoPrintTest : public SalesInfoTest {
protected:
    // One CUPS server is shared by the whole suite. Each test adds a raw queue that forwards to
    // its own fake printer's TCP port.
    static void SetUpTestSuite() { s_cupsd = new cupsd::PrivateCupsd(); }
    static void TearDownTestSuite() { delete s_cupsd; }
    SalesInfoPrintTest() { s_cupsd->addRawQueue("PRINTER_QUORVEL", printer.listenTcp()); }

    static cupsd::PrivateCupsd* s_cupsd;
    fakeprinter::FakePrinter printer;
};

cupsd::PrivateCupsd* SalesInfoPrintTest::s_cupsd = nullptr;

TEST_F(SalesInfoPrintTest, ThePrintedReceiptIsOneCupsJobOfTheSale) {
    // A baseline is needed because the shared server keeps completed jobs from earlier tests.
    const std::size_t printedBefore = s_cupsd->completedJobTitles().size();
    openDetail(kShampooByCard);
    click(QStringLiteral("printReceiptButton"));
    // Printing closes the detail at once, before the job has finished.
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso."), 20s));
    // Raw bytes of one printer connection. decodeKnown turns them into text for the searches
    // below.
    const std::vector<std::string> jobs = printer.waitForFinishedConnections(1, 20s);
    ASSERT_EQ(jobs.size(), 1U);
    const std::string receipt = testsupport::decodeKnown(jobs[0]).text();
    EXPECT_NE(receipt.find("RECIBO SEM VALOR FISCAL"), std::string::npos) << receipt;
    EXPECT_NE(receipt.find("Shampoo"), std::string::npos) << receipt;
    EXPECT_NE(receipt.find("65,80"), std::string::npos) << receipt;
    // Every job the detail gave the server has been printed by now: it gave one.
    ASSERT_TRUE(waitUntil([] { return s_cupsd->activeJobTitles().empty(); }));
    EXPECT_EQ(s_cupsd->completedJobTitles().size(), printedBefore + 1);
}

class SalesInfoSatTest : public SalesInfoTest {
protected:
    // Replaces the controller's static fiscal receipt printer with a capture into printed. The
    // destructor resets it to nullptr, so no capture outlives the test.
    SalesInfoSatTest() {
        SalesController::setFiscalReceiptPrinter([this](const Sale& sale) { printed.push_back(sale); });
    }
    ~SalesInfoSatTest() override { SalesController::setFiscalReceiptPrinter(nullptr); }

    // The device's reply to a sale it issued a CF-e for.
    static std::string issuedReply() {
        const std::string document =
            "<CFe><infCFe Id=\"CFe" + std::string(kAccessKey) +
            "\" versao=\"0.07\"><ide><cUF>35</cUF><nCFe>000042</nCFe><numeroCaixa>001</numeroCaixa>"
            "<dEmi>20240517</dEmi></ide><emit><xNome>Quorvel Demo São Paulo</xNome></emit></infCFe></CFe>";
        return "12345|06000|0000|Emitido com sucesso + conteúdo notas.|||" +
               QByteArray::fromStdString(document).toBase64().toStdString() + "|20240517143000|CFe" +
               kAccessKey + "|65.80||QRSIGNATURE";
    }

    // The fake device library is loaded from a folder given at build time. script sets its next
    // reply and lastCall returns the request it got.
    testsupport::FakeSat sat{FAKE_SAT_FOLDER "/dlls/SAT_FAKE.so"};
    QList<Sale> printed;
};

// Company 1 with model FAKE issues through the fake library. The detail closes, the sale is sent
// to the device, the resulting key is reported by PUT and the sale is printed with that key.
TEST_F(SalesInfoSatTest, IssuingInSaoPauloSendsTheSaleToTheSatLibraryAndReportsTheCfe) {
    useCompany(1, {{"sat_model", "FAKE"}, {"sat_activation_code", "ATIVA-123"}});
    sat.script(issuedReply().c_str());
    openDetail(kShampooByCard);
    click(QStringLiteral("saleFiscalButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_TRUE(waitUntil([&] { return !printed.isEmpty(); }, 10s));
    EXPECT_TRUE(QString::fromUtf8(sat.lastCall()).startsWith(QStringLiteral("EnviarDadosVenda|")));
    EXPECT_TRUE(QString::fromUtf8(sat.lastCall()).contains(QStringLiteral("<xProd>Shampoo</xProd>")));
    const auto reports = requests("PUT", "/private/v1/pos/cfe_issue");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_NE(reports.front().body.find(kAccessKey), std::string::npos);
    EXPECT_EQ(printed.first().access_key, QString::fromLatin1(kAccessKey));
}

// A fiscal step that needs the backend and does not get what it asked for says why: the document
// is not issued, or a CF-e the device issued is not reported.
TEST_F(SalesInfoSatTest, FiscalStepsTheBackendFailsSayWhy) {
    // One backend request of the issue flow. Company 1 takes the device path, while company 2
    // posts to the nfces route. An empty path aims the fault at the sale's own GET. member names
    // the JSON key the fault's message sits under. The two prefixes give what the shown reason
    // reads before the fault's text, depending on whether the fault carries the backend's own
    // message.
    struct Step {
        const char* name;
        qint64 companyId;
        const char* method;
        std::string path; // empty: the sale's own
        const char* member;
        QString prefix;          // what the reason says before why the request failed
        QString explainedPrefix; // the same, before the backend's own message
    };
    const QString saleNotFetched = QStringLiteral("não foi possível buscar a venda: ");
    const QString productsNotFetched = QStringLiteral("não foi possível buscar os produtos: ");
    const Step steps[] = {
        {"sale", 1, "GET", {}, "messages", saleNotFetched, saleNotFetched},
        {"products", 1, "GET", "/private/v1/products/list", "messages", productsNotFetched,
         productsNotFetched},
        {"nfce", 2, "POST", "/private/v1/nfces", "message", {}, QStringLiteral("500 - ")},
        {"report", 1, "PUT", "/private/v1/pos/cfe_issue", "messages", {}, {}},
    };
    // FaultyBackend makes a route fail with a given fault until mend restores it.
    testsupport::FaultyBackend backend(session.backend());
    sat.script(issuedReply().c_str());
    // Every step is tried with every fault backendFaults builds, giving one named round per pair.
    for (const Step& step : steps) {
        for (const testsupport::BackendFault& fault :
             testsupport::backendFaults(step.member, QStringLiteral("Sefaz indisponível"))) {
            const QString name = QLatin1String(step.name) + QLatin1Char('_') + fault.name;
            SCOPED_TRACE(name.toStdString());
            step.companyId == 1 ? useCompany(1, {{"sat_model", "FAKE"}, {"sat_activation_code", "ATIVA-123"}})
                                : useCompany(2);
            printed.clear();
            ASSERT_NO_FATAL_FAILURE(openDetail(kShampooByCard));
            // The fault is set after the detail has opened, so only the issue's own request fails.
            backend.fail(step.method,
                         step.path.empty() ? "/private/v1/sales/" + std::to_string(openedSale) : step.path,
                         fault);

            click(QStringLiteral("saleFiscalButton"));
            const QString reason =
                QRegularExpression::escape(fault.explained ? step.explainedPrefix : step.prefix) +
                fault.reason;
            // The report comes after the device has already issued the CF-e. Its failure is
            // therefore a snackbar naming the sale, not an error dialog.
            if (std::string(step.method) == "PUT") {
                const QString notSynced =
                    QStringLiteral("Não foi possivel sincronizar o Cupom Fiscal da venda %1: ")
                        .arg(openedSale);
                ASSERT_TRUE(waitForSnackbar(notSynced));
                EXPECT_TRUE(testsupport::matchesWhole(window.navigator().snackbarText(),
                                                      QRegularExpression::escape(notSynced) + reason));
            } else {
                ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
                EXPECT_EQ(messageText(), QStringLiteral("Erro/Cupom fiscal não emitido"));
                EXPECT_TRUE(testsupport::matchesWhole(messageReason(), reason));
                // When the document is not issued, nothing reaches the captured printer.
                EXPECT_TRUE(printed.isEmpty());
            }
            testsupport::saveScreenshot(&window, QStringLiteral("fiscal_step_failed_") + name);
            // Restores the route and returns home, so the next round opens a fresh detail.
            backend.mend();
            window.navigator().replaceAllWithHome(1);
        }
    }
}

// With the device library missing, issuing fails before any request. The error shows over the
// detail, and the detail stays open once the message is dismissed.
TEST_F(SalesInfoSatTest, AnIssueThatCannotStartShowsErroAndTheDetailStaysOpen) {
    useCompany(1, {{"sat_model", "MISSING"}});
    openDetail(kShampooByCard);
    click(QStringLiteral("saleFiscalButton"));
    ASSERT_EQ(topName(), QStringLiteral("messageDialog"));
    EXPECT_TRUE(messageText().startsWith(QStringLiteral("Erro/O arquivo "))) << messageText().toStdString();
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("salesInfo"));
    // No product list was asked for, so the failure stopped the flow before the backend.
    EXPECT_TRUE(requests("GET", "/private/v1/products").empty());
}

} // namespace
