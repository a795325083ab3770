/*
 * Drives the sale e-mail dialog through the screen fixture. Each test issues a sale, opens its
 * dialog from the sales history, types or taps address suffixes, and then checks what reaches the
 * GET /private/v1/nfces/print route. The helpers field() and error() look widgets up by object
 * name, so they work only while the dialog is on top; openForIssuedSale or EmailSendModal::show
 * has to bring it there first. The failure test swaps in a faulty backend for each fault and mends
 * it before the next one.
 */
#include "app/navigator.h"
#include "app/views/sales/email_send_modal.h"
#include "app/widgets/field_dialog.h"
#include "support/faulty_backend.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using testsupport::waitUntil;

class EmailSendModalTest : public testsupport::ScreenFixture {
protected:
    // The sales history with one sale whose NFC-e was issued, and its e-mail dialog open.
    qint64 openForIssuedSale() {
        // The sale is stored as issued with an authorization XML so the history offers an e-mail
        // button for it. Its id names that button and becomes the print request's sale_id.
        const qint64 sale = addSale(openCashier(), "2024-05-17T10:15:00.000-03:00",
                                    {{"status", "ISSUED"}, {"authorization_xml", "<nfeProc/>"}});
        window.navigator().replaceAllWithHome(1);
        const QString button = QStringLiteral("emailSale%1").arg(sale);
        // The button is polled for, not looked up once, since it may not exist yet when the home
        // page is first shown.
        EXPECT_TRUE(waitUntil([&] { return find<QWidget>(button) != nullptr; }));
        click(button);
        EXPECT_EQ(topName(), QStringLiteral("emailSendModal"));
        return sale;
    }
    QLineEdit* field() const { return find<QLineEdit>(QStringLiteral("emailField")); }
    // The result of find is dereferenced, so this may only be called while the dialog named
    // emailSendModal is still open.
    QString error() const {
        return find<widgets::FieldDialog>(QStringLiteral("emailSendModal"))->errorText();
    }
};

TEST_F(EmailSendModalTest, SuffixesAppendAndEnterSendsTheAddressForTheSale) {
    const qint64 sale = openForIssuedSale();
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->placeholderText(), QStringLiteral("Email"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("emailSuffix0"))->text(), QStringLiteral("@example.com"));

    // An empty address is refused under the field, and the dialog stays on top.
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(error(), QStringLiteral("Por favor, insira um e-mail válido"));
    EXPECT_EQ(topName(), QStringLiteral("emailSendModal"));

    // On an empty field a suffix becomes the whole text, and taking it clears the earlier error.
    click(QStringLiteral("emailSuffix1"));
    EXPECT_EQ(field()->text(), QStringLiteral("@example.net"));
    EXPECT_EQ(error(), QString());
    field()->clear();
    QTest::keyClicks(field(), QStringLiteral("maria"));
    click(QStringLiteral("emailSuffix0"));
    EXPECT_EQ(field()->text(), QStringLiteral("maria@example.com"));
    testsupport::saveScreenshot(&window, QStringLiteral("email_dialog"));
    // A suffix is appended to whatever is there, even to an address that already ends in one, and
    // nothing is sent while the operator only edits.
    click(QStringLiteral("emailSuffix2"));
    EXPECT_EQ(field()->text(), QStringLiteral("maria@example.com@example.org"));
    EXPECT_TRUE(requests("GET", "/private/v1/nfces/print").empty());

    field()->clear();
    QTest::keyClicks(field(), QStringLiteral("maria"));
    click(QStringLiteral("emailSuffix0"));
    // Enter with a full address closes the dialog at once; the success dialog and the request come
    // later, hence the wait before checking them.
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
              QStringLiteral("NFE enviada com sucesso!"));
    const auto sent = requests("GET", "/private/v1/nfces/print");
    ASSERT_EQ(sent.size(), 1U);
    // The address travels in the query with its '@' percent-encoded as %40.
    EXPECT_EQ(sent.front().target,
              "/private/v1/nfces/print?sale_id=" + std::to_string(sale) + "&email=maria%40example.com");
}

// Closing skips validation: an address without '@' is dropped and no request is made.
TEST_F(EmailSendModalTest, FecharSendsNothing) {
    openForIssuedSale();
    QTest::keyClicks(field(), QStringLiteral("sem-arroba"));
    click(QStringLiteral("closeEmailButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_TRUE(requests("GET", "/private/v1/nfces/print").empty());
}

TEST_F(EmailSendModalTest, AFailedSendingIsReportedWithWhyAfterTheDialog) {
    const qint64 issued = openForIssuedSale();
    click(QStringLiteral("closeEmailButton"));
    // Each send reopens the dialog directly by sale id and asserts inside the lambda. The caller
    // wraps it in ASSERT_NO_FATAL_FAILURE so a failed wait stops the test.
    const auto send = [this](qint64 sale) {
        sales::EmailSendModal::show(sale);
        QTest::keyClicks(field(), QStringLiteral("cliente@example.com"));
        click(QStringLiteral("confirmEmailButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel enviar, tente novamente!"));
    };
    // The stand-in's own refusal: a sale without a fiscal document.
    ASSERT_NO_FATAL_FAILURE(send(999));
    EXPECT_EQ(messageReason(), QStringLiteral("A venda não tem documento fiscal emitido"));
    click(QStringLiteral("messageButton"));

    testsupport::FaultyBackend backend(session.backend());
    // Every fault from backendFaults is injected on the print route in turn, and the reason shown
    // must match that fault's own reason in full. mend() clears the fault so the next one starts
    // from a working route.
    for (const testsupport::BackendFault& fault :
         testsupport::backendFaults("message", QStringLiteral("Servidor de e-mail indisponível"))) {
        SCOPED_TRACE(fault.name.toStdString());
        backend.fail("GET", "/private/v1/nfces/print", fault);
        ASSERT_NO_FATAL_FAILURE(send(issued));
        EXPECT_TRUE(testsupport::matchesWhole(messageReason(), fault.reason));
        testsupport::saveScreenshot(&window, QStringLiteral("email_failed_") + fault.name);
        click(QStringLiteral("messageButton"));
        backend.mend();
    }
}

} // namespace
