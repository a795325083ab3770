/*
 * An end-to-end test of a working day at the counter. One user signs in, opens the cashier, fills
 * a cart with scanned, weighed and picked items, and pays with discounts, card and cash. The CF-e
 * goes through the SAT simulator and is printed, reprinted and cancelled, then a pickup and the
 * closing follow. A second user then sells once and gets an NFC-e from the backend. ReceiptReading
 * reads decoded receipt lines back into columns and amounts, while elementText and satQrContent
 * rebuild the expected QR content from the sale's authorization XML. CounterDayTest's helpers run
 * in a fixed order and share the fixture's simulator, printer, backend and scheduler, so the
 * cumulative counts they check depend on the steps before them.
 */
#include "counter_day_fixture.h"

#include "app/navigator.h"
#include "app/views/sales/modal_professional.h"
#include "app/views/sales/modal_sales_type.h"
#include "app/views/sales/modal_services.h"
#include "app/views/sales/sales_page.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/table_model.h"
#include "app/widgets/theme.h"
#include "core/session/storage_service.h"
#include "support/print_money.h"
#include "support/print_qstring.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// What a receipt prints in its columns, read back from the decoded lines.
class ReceiptReading {
public:
    // Only a reference to the document is kept, so the receipt must outlive this reader; in the
    // test it reads elements of a local vector that stays alive for the whole check.
    explicit ReceiptReading(const escpos::Document& receipt) : m_receipt(receipt) {}

    // The item block's description column, names wrapped over lines joined again.
    std::string descriptions() const {
        // A line opens the block when it starts with "DESCRICAO" and closes it at the next dashed
        // rule. Each line in between adds its first placed column, so a name split over two lines
        // reads whole again, as long as each part is its line's first placed text.
        std::string joined;
        bool inItems = false;
        for (const escpos::TextLine& line : m_receipt.lines) {
            if (line.text.rfind("DESCRICAO", 0) == 0) {
                inItems = true;
            } else if (inItems && line.text.rfind("----", 0) == 0) {
                // A dashed rule before the header is ignored because inItems is still false; only
                // the first rule after it ends the block.
                break;
            } else if (inItems && !line.placed.empty()) {
                joined += line.placed.front().text;
            }
        }
        return joined;
    }
    // The amount printed at the end of the line that starts with `label`, in cents; -1 when no
    // line does.
    long long amount(const std::string& label) const {
        // Only lines with exactly two placed pieces whose first piece equals `label` exactly are
        // considered, and the first such line wins.
        for (const escpos::TextLine& line : m_receipt.lines)
            if (line.placed.size() == 2 && line.placed.front().text == label)
                return cents(line.placed.back().text);
        return -1;
    }
    // The sum of the payment lines, in cents.
    long long paid() const {
        // Sums the second column of every two-piece line between "FORMAS DE PAGAMENTO" and the
        // next dashed rule; lines with another number of pieces are skipped. An empty block, or a
        // receipt without that header, gives 0.
        long long sum = 0;
        bool inPayments = false;
        for (const escpos::TextLine& line : m_receipt.lines) {
            if (line.text.rfind("FORMAS DE PAGAMENTO", 0) == 0)
                inPayments = true;
            else if (inPayments && line.text.rfind("----", 0) == 0)
                break;
            else if (inPayments && line.placed.size() == 2)
                sum += cents(line.placed.back().text);
        }
        return sum;
    }
    // A plain substring search over the whole decoded text, not bound to any column.
    bool printed(const std::string& text) const { return m_receipt.text().find(text) != std::string::npos; }

private:
    // "R$ 1.234,56" is 123456.
    static long long cents(const std::string& money) {
        // Every non-digit is dropped, so currency signs, spaces and separators vanish; "R$ 50,00"
        // reads 5000. This relies on amounts being printed with two decimals, and text with no
        // digits reads 0.
        long long value = 0;
        for (char c : money)
            if (c >= '0' && c <= '9')
                value = value * 10 + (c - '0');
        return value;
    }

    const escpos::Document& m_receipt;
};

// The text of the first `tag` element of an XML document.
QString elementText(const QString& xml, const QString& tag) {
    // Matches only an element whose content has no child tags; when none matches, the capture is
    // an empty string rather than an error.
    const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(tag));
    return element.match(xml).captured(1);
}

// What the SAT standard puts in a CF-e's QR code: the access key, the emission moment, the
// total, the consumer's document and the device's QR signature.
std::string satQrContent(const Sale& sale) {
    // A sale without XML yields empty fields, and one without an access key has an empty first
    // field; with neither, the five joined fields read "||||".
    const QString xml = sale.authorization_xml.value_or(QString());
    // Static so it is compiled once. It takes the digits of a CPF or CNPJ that is the first child
    // of dest; with no consumer the field stays empty but keeps its place between the separators.
    static const QRegularExpression consumerDocument(QStringLiteral("<dest><(?:CPF|CNPJ)>([0-9]*)<"));
    const QString consumer = consumerDocument.match(xml).captured(1);
    // The date and time elements are joined with no separator, giving one emission-moment field.
    return QStringList{sale.access_key.value_or(QString()),
                       elementText(xml, QStringLiteral("dEmi")) + elementText(xml, QStringLiteral("hEmi")),
                       elementText(xml, QStringLiteral("vCFe")), consumer,
                       elementText(xml, QStringLiteral("assinaturaQRCODE"))}
        .join(QLatin1Char('|'))
        .toStdString();
}

class CounterDayTest : public counterday::CounterDayFixture {
protected:
    CounterDayTest() : CounterDayFixture(QStringLiteral("day")) {}

    // Gives an empty string when no label has that name, so a missing widget fails the comparison
    // instead of crashing.
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QString();
    }
    QString successText() const { return text(QStringLiteral("successText")); }

    // Two products scanned, one weighed, a service from its card; the first product discounted.
    void fillTheCart() {
        sales::SalesPage* page = shownSalesPage();
        ASSERT_NE(page, nullptr);
        snap(QStringLiteral("sales_page"));
        for (const QString& code : {QStringLiteral("7891000100103"), QStringLiteral("7891000100110")}) {
            // The count is taken before the scan, so the wait demands exactly one new row per
            // code.
            const int before = page->state().cartRows.size();
            scan(code);
            ASSERT_TRUE(waitUntil([&] { return page->state().cartRows.size() == before + 1; }))
                << code.toStdString();
        }
        // Checked before the weighed code is scanned, so it counts only the two product lookups.
        EXPECT_EQ(requests("GET", "/private/v1/products/get_product_by_barcode").size(), 2u);
        scan(QStringLiteral("2000030000002"));
        ASSERT_TRUE(waitForTop(QStringLiteral("kGModal")));
        // The field takes grams: "750" becomes a quantity of 0.75, which the CF-e later carries as
        // <qCom>0.7500</qCom>.
        type(QStringLiteral("weightField"), QStringLiteral("750"));
        snap(QStringLiteral("weight"));
        click(QStringLiteral("confirmButton"));
        scheduler.advance(5s); // the scanned code's time on the screen
        ASSERT_NO_FATAL_FAILURE(pickTheServiceProfessionalAndCustomer());

        click(QStringLiteral("cartRow0DiscountButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("discountDialog")));
        // Amount fields take cents: "290" becomes Money 2,90, as the check on the first row
        // confirms.
        type(QStringLiteral("discountField"), QStringLiteral("290"));
        type(QStringLiteral("discountReasonField"), QStringLiteral("Cliente fiel"));
        snap(QStringLiteral("item_discount"));
        click(QStringLiteral("applyDiscountButton"));

        const sales::Cart& cart = page->state().cartRows;
        // Two scanned products, the weighed cheese and the service, in the order they were added.
        ASSERT_EQ(cart.size(), 4);
        EXPECT_EQ(cart.at(0).name, QStringLiteral("Shampoo Hidratante 300ml"));
        EXPECT_EQ(cart.at(0).discount, Money::of(2.9));
        EXPECT_EQ(cart.at(1).name, QStringLiteral("Condicionador 300ml"));
        EXPECT_EQ(cart.at(2).name, QStringLiteral("Queijo Minas Frescal"));
        EXPECT_DOUBLE_EQ(cart.at(2).quantity, 0.75);
        EXPECT_EQ(cart.at(3).name, QStringLiteral("Corte de cabelo"));
        // Tile 1 holds Ana, whose id is 2, and Maria is customer 1; the posted sale later carries
        // them as salesman_id 2 and customer_id 1.
        EXPECT_EQ(page->state().professionalId, 2);
        EXPECT_EQ(page->state().customerId, 1);
        snap(QStringLiteral("cart"));
    }

    // From the pickers: a haircut found by name, Ana as the professional who served, and Maria
    // found among the customers.
    void pickTheServiceProfessionalAndCustomer() {
        tap(QStringLiteral("serviceSearchTile"));
        ASSERT_TRUE(waitForTop(QStringLiteral("modalServices")));
        // The search is typed only after all four services have loaded.
        ASSERT_TRUE(waitUntil([&] { return top<sales::ModalServices>()->state().allServices.size() == 4; }));
        scheduler.advance(1s); // the list's loading look
        type(QStringLiteral("serviceSearchField"), QStringLiteral("corte"));
        snap(QStringLiteral("service_picker"));
        tap(QStringLiteral("serviceRow0Add"));

        tap(QStringLiteral("changeProfessionalLink"));
        ASSERT_TRUE(waitForTop(QStringLiteral("modalProfessional")));
        ASSERT_TRUE(
            waitUntil([&] { return top<sales::ModalProfessional>()->state().allProfessional.size() == 3; }));
        snap(QStringLiteral("professional_picker"));
        tap(QStringLiteral("professionalTile1"));
        EXPECT_EQ(text(QStringLiteral("professionalName")), QStringLiteral("Ana Souza"));

        tap(QStringLiteral("changeCustomerLink"));
        ASSERT_TRUE(waitForTop(QStringLiteral("modalSalesType")));
        type(QStringLiteral("customerSearchField"), QStringLiteral("maria"));
        ASSERT_TRUE(waitUntil([&] { return top<sales::ModalSalesType>()->state().customers.size() == 1; }));
        snap(QStringLiteral("customer_picker"));
        tap(QStringLiteral("customerRow0"));
        EXPECT_EQ(text(QStringLiteral("customerName")), QStringLiteral("Maria Oliveira"));
    }
    // Gives null when some other kind of widget is on top of the navigator.
    template <class Dialog> const Dialog* top() const {
        return qobject_cast<const Dialog*>(window.navigator().topWidget());
    }

    // A general discount of 5,00, 90,00 by credit card in 3 installments and the rest in cash
    // with change; returns what the dialog says the change is.
    QString payTheSale() {
        click(QStringLiteral("payButton"));
        // EXPECT is used throughout this helper because gtest's ASSERT macros can only be used in
        // functions returning void, and this one returns the change.
        EXPECT_TRUE(waitForTop(QStringLiteral("salesModal")));
        EXPECT_TRUE(
            waitUntil([&] { return find<QPushButton>(QStringLiteral("paymentMethod4")) != nullptr; }));
        snap(QStringLiteral("payment"));
        click(QStringLiteral("generalDiscountRow"));
        EXPECT_TRUE(waitForTop(QStringLiteral("discountDialog")));
        type(QStringLiteral("discountField"), QStringLiteral("500"));
        snap(QStringLiteral("general_discount"));
        click(QStringLiteral("applyDiscountButton"));

        type(QStringLiteral("amountField"), QStringLiteral("9000"));
        click(QStringLiteral("paymentMethod2"));
        EXPECT_TRUE(waitForTop(QStringLiteral("creditDialog")));
        EXPECT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("cardBrand1")) != nullptr; }));
        // Two clicks raise the count from its start to the three installments.
        click(QStringLiteral("parcelsUp"));
        click(QStringLiteral("parcelsUp"));
        tap(QStringLiteral("cardBrand1"));
        type(QStringLiteral("nsuField"), QStringLiteral("123456"));
        snap(QStringLiteral("card"));
        click(QStringLiteral("confirmCreditButton"));
        EXPECT_TRUE(waitForTop(QStringLiteral("salesModal")));
        // 100,00 is paid in cash on top of 90,00 on card: 190,00 in all, of which 47,67 comes back
        // as change.
        pay(QStringLiteral("10000"), 1);
        snap(QStringLiteral("paid"));
        return text(QStringLiteral("summaryChange"));
    }

    // From the sales history: the detail of `saleId` reprints its receipt, then the sale is
    // cancelled with a reason.
    void reprintAndCancel(qint64 saleId) {
        openFromDrawer(QStringLiteral("drawerVendas"));
        ASSERT_TRUE(
            waitUntil([&] { return find<QWidget>(QStringLiteral("viewSale%1").arg(saleId)) != nullptr; }));
        snap(QStringLiteral("history"));
        tap(QStringLiteral("viewSale%1").arg(saleId));
        ASSERT_TRUE(waitForTop(QStringLiteral("salesInfo")));
        EXPECT_EQ(text(QStringLiteral("saleStatusBadge")), QStringLiteral("REALIZADO"));
        snap(QStringLiteral("sale_detail"));
        click(QStringLiteral("saleFiscalButton"));
        // The count is cumulative: the receipt printed at the sale plus this reprint, which must
        // match the first one's text and carry one QR code.
        const std::vector<escpos::Document> printed = receipts(2);
        ASSERT_EQ(printed.size(), 2u);
        EXPECT_EQ(printed[1].text(), printed[0].text());
        EXPECT_EQ(printed[1].qrCodes.size(), 1u);

        // Taken before cancelling, so the only new line allowed afterwards is the cancellation
        // itself.
        const std::size_t satLines = rig->simulator.requests().size();
        tap(QStringLiteral("cancelSale%1").arg(saleId));
        ASSERT_TRUE(waitForTop(QStringLiteral("cancelSaleDialog")));
        QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")),
                         QStringLiteral("Cliente desistiu"));
        snap(QStringLiteral("cancel_reason"));
        click(QStringLiteral("cancelReasonConfirm"));
        ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
        EXPECT_EQ(successText(), QStringLiteral("Venda cancelada com sucesso!"));
        snap(QStringLiteral("cancelled"));

        // The device first, then the backend.
        const std::vector<std::string> sat = rig->simulator.requests();
        ASSERT_EQ(sat.size(), satLines + 1);
        // Cancellation lines start with "3|", while sale lines start with "2|".
        EXPECT_EQ(sat.back().substr(0, 2), "3|");
        EXPECT_NE(sat.back().find("<CFeCanc>"), std::string::npos);
        const auto cancelled = requests("DELETE", "/private/v1/pos/" + std::to_string(saleId));
        ASSERT_EQ(cancelled.size(), 1u);
        // The reason goes in the query string with its space encoded as %20.
        EXPECT_EQ(cancelled[0].target,
                  "/private/v1/pos/" + std::to_string(saleId) + "?reason_for_cancel=Cliente%20desistiu");
        const Sale sale = fetchSale(saleId);
        EXPECT_EQ(sale.status, QStringLiteral("CANCELED"));
        EXPECT_NE(appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml").find("<CFeCanc>"),
                  std::string::npos);

        scheduler.advance(4s); // the history's refresh after a cancellation
        ASSERT_TRUE(
            waitUntil([&] { return find<QWidget>(QStringLiteral("cancelSale%1").arg(saleId)) == nullptr; }));
        // The cancelled sale is expected in the table's first row, painted in the theme's danger
        // colour.
        auto* table = find<widgets::PaginatedTable>(QStringLiteral("salesTable"));
        ASSERT_NE(table, nullptr);
        const auto* model = qobject_cast<const widgets::TableModel*>(table->view()->model());
        EXPECT_EQ(model->cell(model->index(0, 0))->color, widgets::Theme::danger());
        snap(QStringLiteral("history_cancelled"));
        tap(QStringLiteral("viewSale%1").arg(saleId));
        ASSERT_TRUE(waitForTop(QStringLiteral("salesInfo")));
        EXPECT_EQ(text(QStringLiteral("saleStatusBadge")), QStringLiteral("CANCELADA"));
        EXPECT_EQ(text(QStringLiteral("saleCancelReason")), QStringLiteral("Cliente desistiu"));
        snap(QStringLiteral("sale_detail_cancelled"));
        click(QStringLiteral("closeSaleDetail"));
    }

    // A pickup of 50,00 from the cashier's entries, then its closing with a deposit of 100,00.
    void pickupAndClose(qint64 cashierId) {
        // The pickup starts from the new-sale page, whose cashier link opens the position.
        openFromDrawer(QStringLiteral("drawerNovaVenda"));
        ASSERT_NE(shownSalesPage(), nullptr);
        click(QStringLiteral("cashierPositionLink"));
        ASSERT_TRUE(waitForTop(QStringLiteral("positionModal")));
        snap(QStringLiteral("position"));
        click(QStringLiteral("entriesButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("entryPage")));
        snap(QStringLiteral("entries"));
        click(QStringLiteral("pickupButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("sangriaModal")));
        type(QStringLiteral("movementAmount"), QStringLiteral("5000"));
        snap(QStringLiteral("pickup"));
        click(QStringLiteral("movementConfirm"));
        ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
        EXPECT_EQ(successText(), QStringLiteral("Realizado com sucesso!"));
        const auto entries = requests("POST", "/private/v1/entries");
        ASSERT_EQ(entries.size(), 1u);
        const Json entry = Json::parse(entries[0].body);
        EXPECT_EQ(entry["category_id"], 1); // the company's pickup category
        // "5000" typed in cents arrives as 50.0, with operation "D".
        EXPECT_EQ(entry["amount"], 50.0);
        EXPECT_EQ(entry["operation"], "D");
        scheduler.advance(2s);

        click(QStringLiteral("cashierPositionLink"));
        ASSERT_TRUE(waitForTop(QStringLiteral("positionModal")));
        EXPECT_EQ(text(QStringLiteral("positionPickup")), QStringLiteral("R$\u00A050,00"));
        snap(QStringLiteral("position_after_pickup"));
        click(QStringLiteral("closeCashierButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("fecharCaixaModal")));
        type(QStringLiteral("closingDeposit"), QStringLiteral("10000"));
        snap(QStringLiteral("closing"));
        // The dialog takes the confirmation once it has heard which cashier is open.
        ASSERT_TRUE(waitUntil([&] {
            // The button is clicked on every poll for as long as the dialog stays on top, so a
            // click made before it knows the open cashier is simply repeated until one takes
            // effect.
            if (topName() == QStringLiteral("fecharCaixaModal"))
                click(QStringLiteral("closingConfirm"));
            return topName() != QStringLiteral("fecharCaixaModal");
        }));
        ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
        EXPECT_EQ(successText(), QStringLiteral("Caixa fechado com sucesso!"));
        const auto closed = requests("DELETE", "/private/v1/cashiers?");
        ASSERT_EQ(closed.size(), 1u);
        // The 10000 typed in cents arrives as deposit=100.0 in the query string.
        EXPECT_NE(closed[0].target.find("deposit=100.0"), std::string::npos) << closed[0].target;
        EXPECT_EQ(session.backend().withData([&](standin::BackendData& data) {
            return (*standin::BackendData::byId(data.cashiers, cashierId))["status"];
        }),
                  "CLOSED");
        snap(QStringLiteral("closed"));
        scheduler.advance(2s);
        snap(QStringLiteral("after_closing"));
    }
};

TEST_F(CounterDayTest, ADayAtTheCounterInSaoPauloThenASaleOutsideIt) {
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    EXPECT_EQ(requests("POST", "/private/v1/users/change_company").back().body, R"({"company_id":1})");
    ASSERT_NO_FATAL_FAILURE(openCashier(QStringLiteral("15000")));
    const auto opened = requests("POST", "/private/v1/cashiers");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].body, R"({"start_amount":150.0})");
    // Read from the application's local storage, falling back to 0 when absent; pickupAndClose
    // uses it to look up the backend's record of the cashier.
    const qint64 cashierId = StorageService::storage().read(StorageService::kCashierId).integer().value_or(0);

    ASSERT_NO_FATAL_FAILURE(fillTheCart());
    const QString change = payTheSale();
    // The currency text carries a no-break space between "R$" and the number.
    EXPECT_EQ(change, QStringLiteral("R$\u00A047,67"));
    const qint64 saleId = finishAndIssue();

    // The CF-e: built from the products alone, issued by the device, reported, kept and printed.
    const std::vector<escpos::Document> printed = receipts(1);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    const std::vector<std::string> sat = rig->simulator.requests();
    // Only one line has reached the device so far: the sale itself, with the "2|" prefix.
    ASSERT_EQ(sat.size(), 1u);
    EXPECT_EQ(sat[0].substr(0, 2), "2|");
    EXPECT_NE(sat[0].find("|12345678|<CFe>"), std::string::npos);
    EXPECT_NE(sat[0].find("<qCom>0.7500</qCom>"), std::string::npos);
    // The service is sent to the backend, but it is left out of the CF-e.
    EXPECT_EQ(sat[0].find("Corte de cabelo"), std::string::npos);
    const Json posted = Json::parse(requests("POST", "/private/v1/pos").back().body);
    EXPECT_EQ(posted["customer_id"], 1);
    EXPECT_EQ(posted["salesman_id"], 2);
    // The customer picked in the cart goes into the CF-e's dest element as a CPF.
    EXPECT_NE(sat[0].find("<dest><CPF>12345678909</CPF>"), std::string::npos);
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(sale.access_key && sale.authorization_xml);
    EXPECT_EQ(requests("PUT", "/private/v1/pos/cfe_issue").size(), 1u);
    // The file kept in the application-data folder must hold exactly the XML the backend stored.
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.authorization_xml->toStdString());
    // What the sale cost is what was paid less the change given.
    EXPECT_DOUBLE_EQ(*sale.total, 190.00 - 47.67);

    const ReceiptReading receipt(printed[0]);
    for (const char* product : {"Shampoo Hidratante 300ml", "Condicionador 300ml", "Queijo Minas Frescal"})
        EXPECT_NE(receipt.descriptions().find(product), std::string::npos) << product;
    EXPECT_EQ(receipt.descriptions().find("Corte"), std::string::npos);
    const long long total = receipt.amount("TOTAL");
    EXPECT_EQ(total, 9404); // the products after both discounts
    // With no TROCO line, amount returns -1, which the max clamps to 0, so the total must then
    // equal the sum paid.
    EXPECT_EQ(total, receipt.paid() - std::max(receipt.amount("TROCO"), 0LL));
    // Only the access key's first four characters are looked for in the printed text.
    EXPECT_TRUE(receipt.printed(sale.access_key->left(4).toStdString()));
    ASSERT_EQ(printed[0].qrCodes.size(), 1u);
    // The printed QR must match the one rebuilt from the sale's key and XML.
    EXPECT_EQ(printed[0].qrCodes[0].data, satQrContent(sale));
    EXPECT_EQ(printed[0].cuts, 1);
    scheduler.advance(2s);
    snap(QStringLiteral("issued"));

    ASSERT_NO_FATAL_FAILURE(reprintAndCancel(saleId));
    ASSERT_NO_FATAL_FAILURE(pickupAndClose(cashierId));

    // Outside "SP" the backend issues an NFC-e, which prints the same way.
    click(QStringLiteral("logoutButton"));
    ASSERT_NO_FATAL_FAILURE(signIn(2));
    ASSERT_NO_FATAL_FAILURE(openCashier(QStringLiteral("10000")));
    sales::SalesPage* page = shownSalesPage();
    ASSERT_NE(page, nullptr);
    scan(QStringLiteral("7891000100103"));
    ASSERT_TRUE(waitUntil([&] { return page->state().cartRows.size() == 1; }));
    click(QStringLiteral("payButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
    ASSERT_TRUE(waitUntil([&] { return find<QPushButton>(QStringLiteral("paymentMethod4")) != nullptr; }));
    pay(QStringLiteral("3290"), 4);
    snap(QStringLiteral("nfce_paid"));
    const qint64 nfceSale = finishAndIssue();
    // The count is cumulative across the day: two receipts from the first sale, then this one.
    const std::vector<escpos::Document> all = receipts(3);
    ASSERT_EQ(all.size(), 3u);
    // The NFC-e sale sends nothing to the device.
    EXPECT_EQ(rig->simulator.requests().size(), 2u); // the device heard of the sale and its cancellation only
    const auto issued = requests("POST", "/private/v1/nfces");
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].body, R"({"sale_id":)" + std::to_string(nfceSale) + "}");
    const Sale nfce = fetchSale(nfceSale);
    ASSERT_TRUE(nfce.authorization_xml);
    EXPECT_EQ(appDataFile("sale_" + std::to_string(nfceSale) + "_cfe.xml"),
              nfce.authorization_xml->toStdString());
    const ReceiptReading nfceReceipt(all[2]);
    EXPECT_TRUE(nfceReceipt.printed("NFC-E"));
    EXPECT_NE(nfceReceipt.descriptions().find("Shampoo Hidratante 300ml"), std::string::npos);
    EXPECT_EQ(nfceReceipt.amount("TOTAL"), 3290);
    EXPECT_EQ(nfceReceipt.paid(), 3290);
    ASSERT_EQ(all[2].qrCodes.size(), 1u);
    // The XML escapes & as &amp;, while the printed QR carries the raw character, so the expected
    // text is unescaped before it is compared.
    EXPECT_EQ(QString::fromStdString(all[2].qrCodes[0].data),
              elementText(*nfce.authorization_xml, QStringLiteral("qrCode"))
                  .replace(QStringLiteral("&amp;"), QStringLiteral("&")));
    scheduler.advance(2s);
    snap(QStringLiteral("nfce_issued"));
}

} // namespace
