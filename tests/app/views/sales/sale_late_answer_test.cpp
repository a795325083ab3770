// A sale answered after the operator left its page (the proxy holds its answer): on "Nova Venda"
// with another cart, or after "Sair agora" and a sign-in as the same or another operator, to the
// same or another company. Its success is told over what shows until the operator has read it,
// takes no cart away, and no cart is sold twice.

#include "support/screenshot.h"
#include "tests/app/views/sales/sale_post_fixture.h"

#include <QPointer>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

class SaleLateAnswerTest : public testsupport::SalePostFixture {
protected:
    // A click where "Realizar Pagamento" is, as the operator's mouse makes it: on whatever is on
    // top there. Whether the payment dialog opened.
    bool paymentAttemptOpensThePayment() {
        auto* button = find<QAbstractButton>(QStringLiteral("payButton"));
        if (!button)
            return false;
        const QPoint spot = rectInWindow(*button).center();
        QWidget* onTop = window.childAt(spot);
        QTest::mouseClick(onTop, Qt::LeftButton, {}, onTop->mapFrom(&window, spot));
        return topName() == QStringLiteral("salesModal");
    }
    QString successDetail() const {
        auto* detail = find<QLabel>(QStringLiteral("successDetail"));
        return detail ? detail->text() : QString();
    }
};

TEST_F(SaleLateAnswerTest, ASaleAnsweredAwayFromItsPageIsToldThereAndNoCartIsSoldTwice) {
    enum class Road { NewSalesPage, SignOutAndIn };
    struct Case {
        const char* name;
        Road road;
        QString email;  // who signs in after "Sair agora"
        qint64 company; // and to which company
    };
    const Case cases[] = {
        {"after_nova_venda", Road::NewSalesPage, {}, 0},
        {"after_sign_in_same_operator_same_company", Road::SignOutAndIn,
         QStringLiteral("operador@quorvel.com.br"), 2},
        {"after_sign_in_another_operator_another_company", Road::SignOutAndIn,
         QStringLiteral("ana@quorvel.com.br"), 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QString name = QString::fromUtf8(each.name);
        // Each sale paid in company 2, which issues at once.
        useCompany(2, {{"auto_issue", true}});
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::size_t salesBefore = salesOfTheCashier();
        const std::size_t postsBefore = salePostsReceived();
        ASSERT_NO_FATAL_FAILURE(finishHeld());
        if (each.road == Road::NewSalesPage) {
            const QPointer<sales::SalesPage> paidOn = m_page;
            ASSERT_NO_FATAL_FAILURE(openFromDrawer(QStringLiteral("drawerVendas")));
            ASSERT_TRUE(waitUntil([&] { return paidOn.isNull(); }));
            ASSERT_NO_FATAL_FAILURE(openFromDrawer(QStringLiteral("drawerNovaVenda")));
        } else {
            ASSERT_NO_FATAL_FAILURE(signOutNow());
            ASSERT_NO_FATAL_FAILURE(signIn(each.email, each.company));
        }
        // Another cart, held while the first sale registers.
        const QPointer<sales::SalesPage> page = shownSalesPage();
        ASSERT_NE(page, nullptr);
        tap(QStringLiteral("serviceCard0"));
        ASSERT_EQ(page->state().cartRows.size(), 1u);

        m_proxy.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("successDialog")) != nullptr; }));
        ASSERT_TRUE(waitUntil([] { return !CounterWork::instance().busy(); }));
        scheduler.advance(2s);
        // What the operator reads stays until read, over the other cart, which no click beside it pays.
        ASSERT_EQ(topName(), QStringLiteral("successDialog"));
        EXPECT_EQ(successDetail(), QStringLiteral("Venda nº %1, de R$\u00A082,90, paga anteriormente.")
                                       .arg(lastSaleId().value_or(0)));
        EXPECT_FALSE(paymentAttemptOpensThePayment());
        testsupport::saveScreenshot(&window, QStringLiteral("late_answer_") + name);
        EXPECT_EQ(salesOfTheCashier(), salesBefore + 1);

        // The sale's company issues at once, but not once its session has ended.
        ASSERT_NO_FATAL_FAILURE(readTheLateSuccess(each.road == Road::SignOutAndIn));
        ASSERT_EQ(shownSalesPage(), page.data());
        EXPECT_EQ(page->state().cartRows.size(), 1u);
        EXPECT_EQ(saleStatus(), QString());

        // The other cart is sold once the operator pays it, and only then.
        ASSERT_NO_FATAL_FAILURE(payInCash());
        click(QStringLiteral("finishSaleButton"));
        ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("successDialog")) != nullptr; }));
        EXPECT_EQ(salesOfTheCashier(), salesBefore + 2);
        EXPECT_EQ(salePostsReceived(), postsBefore + 2);
        ASSERT_TRUE(waitUntil([&] {
            scheduler.advance(2s);
            return !CounterWork::instance().busy();
        }));
        window.navigator().popToFirst();
    }
}

} // namespace
