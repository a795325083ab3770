/*
 * Drives the point-of-sale window through whole counter days against a real SAT device simulator,
 * a private cupsd and a fake printer. A suite-wide rig is created once and shared by every test of
 * the suite, so tests compare counts against the values they held before each step. Helpers go
 * from signing in and opening the cashier to scanning, paying, finishing and issuing. Each helper
 * waits for the screen it expects by object name and records a failure when that screen does not
 * come. Before every screenshot, the layout check fails the test on any visible button or label
 * that is cut. The lost-report and lost-reply scenarios then check the backend's requests, the
 * device's counters and the CF-e files kept in the application-data folder.
 */
#include "counter_day_fixture.h"

#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/fiscal/nfc_service.h"
#include "core/session/storage_service.h"
#include "platform/library_loader.h"
#include "support/decode_known.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace counterday {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// Shared by every test of a suite: set in SetUpTestSuite, deleted and nulled in TearDownTestSuite.
CounterRig* CounterDayFixture::rig = nullptr;

namespace {

// Whether `widget` lies whole inside each of its containers up to `top`; a scroll area's
// content may go out of sight above or below, which is scrolling, not cutting.
bool wholeInside(const QWidget& widget, const QWidget& top) {
    // The rectangle starts in the widget's own coordinates and is moved into each parent's
    // coordinates in turn; the loop stops once `top` is reached, so `top` itself is judged against
    // the navigator elsewhere.
    QRect rect = widget.rect();
    const QWidget* child = &widget;
    for (const QWidget* parent = widget.parentWidget(); parent && child != &top;
         child = parent, parent = parent->parentWidget()) {
        rect.translate(child->pos());
        const QRect room = parent->rect();
        // Sideways overflow counts as a cut even for scrolled content, since these scroll areas
        // are judged only as scrolling up and down.
        if (rect.left() < room.left() || rect.right() > room.right())
            return false;
        // A scroll area's viewport is the parent of the content widget, so the area is found one
        // level above `parent`.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent) {
            // Scrolled content: what shows of it must still fit in the containers above.
            rect.setTop(std::max(rect.top(), room.top()));
            rect.setBottom(std::min(rect.bottom(), room.bottom()));
            // Wholly scrolled out of sight: nothing shows that could be cut.
            if (rect.isEmpty())
                return true;
        } else if (rect.top() < room.top() || rect.bottom() > room.bottom()) {
            return false;
        }
    }
    return true;
}

// Whether a label is narrower than its text: than a line of it, or than a word of it when it
// wraps; a label that cuts its text with "…" on purpose is never.
bool textCut(const QLabel& label) {
    // Rich text is skipped because its raw string includes markup whose width says nothing about
    // what is drawn.
    if (qobject_cast<const widgets::ElidedLabel*>(&label) || label.textFormat() == Qt::RichText ||
        Qt::mightBeRichText(label.text()))
        return false;
    // A wrapping label needs its widest word to fit; a non-wrapping one needs its widest line. For
    // "Total\nR$ 32,90" without wrap, the wider of the two lines is measured.
    const QRegularExpression breaks(label.wordWrap() ? QStringLiteral("\\s+") : QStringLiteral("\n"));
    int needed = 0;
    for (const QString& piece : label.text().split(breaks))
        needed = std::max(needed, label.fontMetrics().horizontalAdvance(piece.trimmed()));
    // The contents rectangle excludes frame and margins, so this is the room the text really gets.
    return needed > label.contentsRect().width();
}

} // namespace

void CounterRig::bindSatLibraryAgain() {
    std::string error;
    // The library is loaded from dlls/ beside the executable, with the platform's suffix appended;
    // on failure the loader's message becomes the exception.
    const std::unique_ptr<platform::LoadedLibrary> library = platform::LibraryLoader::system().load(
        (QCoreApplication::applicationDirPath() + QStringLiteral("/dlls/SAT_MOVANE")).toStdString() +
            platform::LibraryLoader::fileSuffix(),
        error);
    if (!library)
        throw std::runtime_error(error);
    const auto status =
        reinterpret_cast<char* (*)(int, const char*)>(library->symbol("ConsultarStatusOperacional"));
    const auto release = reinterpret_cast<void (*)(char*)>(library->symbol("DesalocarString"));
    // Per the header, the first call after a new device appears answers nothing, so one miss is
    // tolerated; a second empty reply throws.
    for (int attempt = 0; attempt < 2; ++attempt) {
        char* reply = status(1, satsim::SatResponder::kDefaultActivationCode);
        // An empty reply is taken as no answer from the device.
        const bool answered = reply[0] != '\0';
        // Each reply is handed back to the library's own release function.
        release(reply);
        if (answered)
            return;
    }
    throw std::runtime_error("the SAT library does not reach the simulator");
}

// The simulator lives in the rig's temporary folder. The environment variables point the library's
// discovery at it, and they must be set before the library is loaded.
CounterRig::CounterRig() : simulator(folder.path() / "sat") {
    setenv("MOVANE_SYSFS_ROOT", simulator.sysfsRoot().c_str(), 1);
    setenv("MOVANE_DEV_DIR", simulator.deviceFolder().c_str(), 1);
    cupsd.addRawQueue("PRINTER_QUORVEL", printer.listenTcp());
    // Counted across the whole program: the first rig's library has not been loaded yet, while
    // every later rig's device must be found by a library already bound to the previous one.
    static int rigs = 0;
    if (++rigs > 1)
        bindSatLibraryAgain();
}

void CounterDayFixture::SetUpTestSuite() {
    // The look the application gives itself at start-up.
    widgets::Theme::apply(*qApp);
    // One rig per suite, so the suite's tests share device and printer counters.
    rig = new CounterRig;
}

void CounterDayFixture::TearDownTestSuite() {
    delete rig;
    rig = nullptr;
}

CounterDayFixture::CounterDayFixture(QString series)
    : WindowFixture(QDateTime::currentDateTime()), m_series(std::move(series)) {}

void CounterDayFixture::snap(const QString& name) {
    expectWhollyShown(name);
    // Shots are numbered from 1 and zero-padded to two digits: the third shot "login" of series
    // "s" is saved as s_03_login.
    ++m_shots;
    testsupport::saveScreenshot(
        &window, QStringLiteral("%1_%2_%3").arg(m_series).arg(m_shots, 2, 10, QLatin1Char('0')).arg(name));
}

void CounterDayFixture::expectWhollyShown(const QString& screen) {
    // Layouts settle in steps (a widget laid out asks its children, a dialog grown is placed
    // again): let every step run before judging, however slow the build.
    for (int step = 0; step < 10; ++step) {
        // Layout requests are posted events; sending them and then processing the rest, ten times
        // over, lets nested relayouts settle.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QWidget* top = window.navigator().topWidget();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(window.navigator().rect().contains(top->geometry()))
        << screen.toStdString() << ": " << top->objectName().toStdString() << " stands outside the window";
    // Only visible buttons count; hidden ones may well lie outside their containers.
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
        if (button->isVisible() && !wholeInside(*button, *top))
            ADD_FAILURE() << screen.toStdString() << ": the button " << button->objectName().toStdString()
                          << " \"" << button->text().toStdString() << "\" is cut";
    for (QLabel* label : top->findChildren<QLabel*>())
        if (label->isVisible() && (!wholeInside(*label, *top) || textCut(*label)))
            ADD_FAILURE() << screen.toStdString() << ": the text \"" << label->text().toStdString()
                          << "\" is cut";
}

void CounterDayFixture::type(const QString& name, const QString& keys) {
    auto* field = find<QLineEdit>(name);
    ASSERT_NE(field, nullptr) << name.toStdString();
    field->setFocus();
    // Selecting everything first makes the typed keys replace the field's text rather than append
    // to it.
    field->selectAll();
    QTest::keyClicks(field, keys);
}

void CounterDayFixture::scan(const QString& code) {
    // Keys go to the window handle rather than a focused field, as a wedge scanner's would; each
    // character is sent as its Latin-1 key.
    for (const QChar key : code)
        QTest::keyClick(window.windowHandle(), key.toLatin1());
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
}

void CounterDayFixture::signIn(qint64 companyId) {
    // Each ASSERT returns from this helper only, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(waitForTop(QStringLiteral("loginPage")));
    type(QStringLiteral("emailField"), QStringLiteral("operador@quorvel.com.br"));
    type(QStringLiteral("passwordField"), QStringLiteral("quorvel123"));
    snap(QStringLiteral("login"));
    click(QStringLiteral("loginButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
    snap(QStringLiteral("company"));
    click(QStringLiteral("companyButton%1").arg(companyId));
    ASSERT_NE(shownSalesPage(), nullptr);
}

void CounterDayFixture::openTheCounter() {
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    // The opening amount is typed as digits, the same way every amount field here is filled.
    ASSERT_NO_FATAL_FAILURE(openCashier(QStringLiteral("15000")));
}

void CounterDayFixture::openCashier(const QString& digits) {
    ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
    type(QStringLiteral("openingAmountField"), digits);
    snap(QStringLiteral("open_cashier"));
    click(QStringLiteral("openButton"));
    // On failure the shown message explains why the cashier did not open.
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
    // The fake scheduler's two seconds let the success dialog return to the home page.
    scheduler.advance(2s);
    sales::SalesPage* page = shownSalesPage();
    ASSERT_TRUE(page && waitUntil([&] { return topName() == QStringLiteral("homePage"); }));
}

void CounterDayFixture::pay(const QString& digits, int methodId) {
    type(QStringLiteral("amountField"), digits);
    click(QStringLiteral("paymentMethod%1").arg(methodId));
}

bool CounterDayFixture::payAShampoo() {
    sales::SalesPage* page = shownSalesPage();
    if (!page)
        return false;
    scan(QStringLiteral("7891000100103"));
    // Exactly one row: the cart must hold just the scanned item.
    const bool inCart = waitUntil([&] { return page->state().cartRows.size() == 1; });
    EXPECT_TRUE(inCart) << "the shampoo did not reach the cart";
    if (!inCart)
        return false;
    click(QStringLiteral("payButton"));
    // The method buttons can appear after the modal itself, so their presence is awaited as well.
    const bool paying = waitForTop(QStringLiteral("salesModal")) && waitUntil([&] {
                            return find<QPushButton>(QStringLiteral("paymentMethod1")) != nullptr;
                        });
    EXPECT_TRUE(paying) << "the payment dialog did not come";
    // The same amount and method 1 used by every shampoo sale here.
    if (paying)
        pay(QStringLiteral("3290"), 1);
    return paying;
}

qint64 CounterDayFixture::finishAndIssue() {
    // The sale made is kept with the backend's account of it, which tells it from the one before
    // also when a backend numbering afresh gives it the same number.
    const auto lastSale = [] {
        // The stored last sale changes with each finished sale, even when a fresh backend gives it
        // an id used before.
        return StorageService::storage().read(StorageService::kLastSale).toJson<Json>();
    };
    const Json before = lastSale();
    click(QStringLiteral("finishSaleButton"));
    EXPECT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
    EXPECT_NE(lastSale(), before);
    // A missing or non-integer id gives 0.
    const qint64 saleId = StorageService::storage().read(StorageService::kIdXml).integer().value_or(0);
    snap(QStringLiteral("sale_done"));
    // The issue is only started here; callers wait for its outcome.
    click(QStringLiteral("issueButton"));
    return saleId;
}

qint64 CounterDayFixture::sellShampooAndIssue() {
    // 0 stands for no sale when the payment dialog never came.
    return payAShampoo() ? finishAndIssue() : 0;
}

void CounterDayFixture::openDetail(qint64 saleId) {
    openFromDrawer(QStringLiteral("drawerVendas"));
    // History rows are named after the sale id, so the row may load after the page shows.
    ASSERT_TRUE(
        waitUntil([&] { return find<QWidget>(QStringLiteral("viewSale%1").arg(saleId)) != nullptr; }));
    tap(QStringLiteral("viewSale%1").arg(saleId));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesInfo")));
}

void CounterDayFixture::cancelFromHistory(qint64 saleId, const QString& reason) {
    openFromDrawer(QStringLiteral("drawerVendas"));
    ASSERT_TRUE(
        waitUntil([&] { return find<QWidget>(QStringLiteral("cancelSale%1").arg(saleId)) != nullptr; }));
    tap(QStringLiteral("cancelSale%1").arg(saleId));
    ASSERT_TRUE(waitForTop(QStringLiteral("cancelSaleDialog")));
    QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")), reason);
    click(QStringLiteral("cancelReasonConfirm"));
}

namespace {

// The backend route the application reports each issued CF-e to.
const std::string kCfeReport = "/private/v1/pos/cfe_issue";

} // namespace

CounterDayFixture::LostSales CounterDayFixture::sellWithTheReportThenTheReplyLost(const QString& name) {
    LostSales sales;
    // A baseline, so the receipt count below is relative to earlier tests on the shared printer.
    const std::size_t printed = rig->printer.finishedConnections().size();
    // Only this route fails, so the sale itself is still finished at the backend.
    session.backend().overrideRoute("PUT", kCfeReport, {504, "text/html", "<html>Gateway Timeout</html>"});
    sales.reportLost = sellShampooAndIssue();
    EXPECT_TRUE(waitForSnackbar(
        QStringLiteral("Não foi possivel sincronizar o Cupom Fiscal da venda %1").arg(sales.reportLost)))
        << snackbar().toStdString();
    snap(QStringLiteral("report_lost_") + name);
    // Despite the lost report, the receipt is still printed.
    EXPECT_EQ(receipts(printed + 1).size(), printed + 1);
    session.backend().clearOverrides();
    // The request log keeps the failed PUT, and its body holds the access key later reports must
    // repeat.
    sales.reportLostKey = Json::parse(requests("PUT", kCfeReport).back().body)["access_key"];
    // Four seconds let the snackbar run out and the home page return.
    scheduler.advance(4s);
    EXPECT_TRUE(waitForTop(QStringLiteral("homePage")));
    openFromDrawer(QStringLiteral("drawerNovaVenda"));

    satsim::SimulatorOptions lost;
    lost.mode = satsim::AnswerMode::ReplyLostAndGone;
    rig->simulator.setOptions(lost);
    sales.replyLost = sellShampooAndIssue();
    scheduler.advance(2s); // the success dialog's return home, over which the outcome shows
    EXPECT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    EXPECT_EQ(messageText(),
              QStringLiteral("Erro/O SAT não respondeu; o cupom fiscal pode ter sido emitido."));
    snap(QStringLiteral("reply_lost_") + name);
    click(QStringLiteral("messageButton"));
    // Default answers and a fresh plug restore a device that later steps can reach.
    rig->simulator.setOptions({});
    rig->simulator.replug();
    return sales;
}

void CounterDayFixture::issueEachFromItsDetail(const LostSales& sales, const QString& name) {
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    std::size_t printed = rig->printer.finishedConnections().size();
    // Cleared so the PUT count below covers only the two issues made here.
    session.backend().clearRequests();
    for (const auto& [saleId, shot] :
         {std::pair(sales.reportLost, QStringLiteral("reported_again_")),
          std::pair(sales.replyLost, QStringLiteral("taken_from_the_device_"))}) {
        ASSERT_NO_FATAL_FAILURE(openDetail(saleId));
        click(QStringLiteral("saleFiscalButton"));
        ASSERT_EQ(receipts(++printed).size(), printed)
            << topName().toStdString() << ": " << messageText().toStdString() << " "
            << messageReason().toStdString();
        ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
        snap(shot + name);
        scheduler.advance(4s); // the receipt's snackbar runs out, and the home page follows
        ASSERT_TRUE(waitForTop(QStringLiteral("homePage")));
    }
    // Both CF-e documents were recovered, not issued anew at the device.
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore);
    const auto reports = requests("PUT", kCfeReport);
    ASSERT_EQ(reports.size(), 2U);
    // The first report repeats the key the lost report carried.
    EXPECT_EQ(Json::parse(reports[0].body)["access_key"], sales.reportLostKey);
    for (const qint64 saleId : {sales.reportLost, sales.replyLost}) {
        const Sale sale = fetchSale(saleId);
        EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
        // The file kept on disk must hold the very CF-e the backend now has.
        const std::optional<NfcService::CfeInfo> kept = NfcService::readCfe(
            QString::fromStdString(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml")));
        ASSERT_TRUE(kept);
        EXPECT_EQ(sale.access_key, kept->accessKey);
        EXPECT_EQ(sale.authorization_xml, kept->xml);
    }
    // The reply-lost sale's session is removed once the sale is issued.
    EXPECT_FALSE(appDataFileExists("sale_" + std::to_string(sales.replyLost) + "_sat_session.txt"));
}

namespace {

// How many of the request lines a device received carry the SAT command `code`.
std::size_t requestsOf(const std::vector<std::string>& received, const std::string& code) {
    // rfind at position 0 is a prefix test: for code "2", "2|..." counts but "20|..." does not.
    return static_cast<std::size_t>(
        std::count_if(received.begin(), received.end(),
                      [&](const std::string& line) { return line.rfind(code + "|", 0) == 0; }));
}

} // namespace

std::size_t CounterDayFixture::saleRequestsAtTheDevice() {
    // Per the header, lines of command "2" are sales at the device.
    return requestsOf(rig->simulator.requests(), "2");
}

std::size_t CounterDayFixture::cancellationsAtTheDevice() {
    return requestsOf(rig->simulator.requests(), "3");
}

std::vector<escpos::Document> CounterDayFixture::receipts(std::size_t count) {
    // The print runs on the event loop: keep it turning while the job travels.
    waitUntil([&] { return rig->printer.finishedConnections().size() >= count; });
    std::vector<escpos::Document> documents;
    // Every connection is decoded, so index i is the i-th job ever printed.
    for (const std::string& bytes : rig->printer.finishedConnections())
        documents.push_back(testsupport::decodeKnown(bytes));
    return documents;
}

Sale CounterDayFixture::fetchSale(qint64 saleId) {
    auto fetched = ApiService::getSale(saleId);
    // A request that never finishes or fails yields a default Sale, which later field checks then
    // catch.
    EXPECT_TRUE(waitUntil([&] { return fetched.isFinished(); }));
    return fetched.result() && fetched.result()->ok() ? fetched.result()->value() : Sale{};
}

std::string CounterDayFixture::appDataFile(const std::string& name) const {
    return testsupport::readFile(appData.path() / name);
}

bool CounterDayFixture::appDataFileExists(const std::string& name) const {
    return std::filesystem::exists(appData.path() / name);
}

std::vector<std::string> CounterDayFixture::setAsideHolding(const std::string& content) const {
    std::vector<std::string> names;
    // Every set_aside_ file is read in full and compared, so several holding the same content are
    // all returned.
    for (const auto& entry : std::filesystem::directory_iterator(appData.path()))
        if (const std::string name = entry.path().filename().string();
            name.rfind("set_aside_", 0) == 0 && appDataFile(name) == content)
            names.push_back(name);
    return names;
}

QString CounterDayFixture::snackbar() const {
    // An empty string means no snackbar shows.
    return window.navigator().snackbarShowing() ? window.navigator().snackbarText() : QString();
}

} // namespace counterday
