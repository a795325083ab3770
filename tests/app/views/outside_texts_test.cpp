// What the backend writes into an answer that failed reaches the operator as the characters it is
// made of, in the question before another pickup, in a list's notice and in a failure dialog: a tag
// is drawn as no heading, link or picture of a local file, and a megabyte is cut to a few lines, so
// that the dialog keeps its size and the sentence that follows the text stays in view.

#include "app/navigator.h"
#include "app/widgets/paginated_table.h"
#include "core/runtime/app_settings.h"
#include "core/text/bounded_text.h"
#include "support/lossy_proxy.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

const QString kEllipsis = QStringLiteral("…");

struct Written {
    const char* name;
    QString text;  // the backend's "messages"
    QString shown; // what the operator reads of it
};

std::vector<Written> writtenTexts() {
    const auto asWritten = [](const char* name, const QString& text) { return Written{name, text, text}; };
    const QString megabyte = QStringLiteral("Sangria realizada com sucesso ").repeated(1024 * 1024 / 30);
    return {
        asWritten("heading_and_link",
                  QStringLiteral("<h1 style=\"color:#0a0\">Sangria realizada com sucesso</h1>"
                                 "<a href=\"https://quorvel.example/pix\">clique aqui</a>")),
        asWritten("local_picture", QStringLiteral("<img src=\"/etc/quorvel/logo.png\"> Erro ao salvar")),
        asWritten("entities", QStringLiteral("Valor &lt;b&gt;inválido&lt;/b&gt; &amp; recusado")),
        asWritten("line_break_before_the_tag", QStringLiteral("Falha ao salvar\n<b>tente de novo</b>")),
        {"megabyte", megabyte, megabyte.left(kOutsideTextMostCharacters - 1) + kEllipsis},
        // With an invisible place to end a line after every 30 letters, where a label finds none.
        {"megabyte_in_one_word", QString(1024 * 1024, QLatin1Char('W')),
         (QString(30, QLatin1Char('W')) + QChar(0x200B)).repeated(9) + QString(29, QLatin1Char('W')) +
             kEllipsis},
        {"megabyte_of_lines", QStringLiteral("<br>\n").repeated(1024 * 1024 / 5),
         QStringLiteral("<br>\n").repeated(kOutsideTextMostLines - 1) + QStringLiteral("<br>") + kEllipsis},
    };
}

class OutsideTextsTest : public testsupport::ScreenFixture {
protected:
    OutsideTextsTest() : m_proxy(session.backend().port()) {
        AppSettings::setOverride(AppSetting::RequestDeadlineMs, QStringLiteral("10000"));
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
    }

    // The backend's own failure, in its words.
    static standin::RouteOverride failedWith(const QString& text) {
        return {500, "application/json", Json{{"messages", text.toStdString()}}.dump()};
    }
    // The label showing of that name, read as plain text and whole: every line of it inside the
    // label, and the label inside the window.
    QString shownWhole(const QString& name) const {
        auto* label = find<QLabel>(name);
        if (!label)
            return QStringLiteral("(no label %1 showing)").arg(name);
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << name.toStdString();
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name.toStdString();
        EXPECT_TRUE(window.rect().contains(rectInWindow(*label))) << name.toStdString();
        return label->text();
    }

    testsupport::LossyProxy m_proxy;
};

TEST_F(OutsideTextsTest, TheBackendsTextIsShownAsItIsAndCutToAFewLines) {
    const qint64 cashierId = openCashier();
    const qint64 sale = addSale(cashierId, "2024-05-17T10:15:00.000-03:00");
    window.navigator().replaceAllWithHome(1);
    settle();
    // A pickup whose request is held before the backend past its deadline: the next one is asked
    // about first, once the cashier's entries are looked at.
    m_proxy.lose("POST", "/private/v1/entries", testsupport::LossyProxy::Loss::RequestHeld);
    ASSERT_NO_FATAL_FAILURE(askForPickup(cashierId, QStringLiteral("2500")));
    ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
    scheduler.advance(10s);
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    click(QStringLiteral("messageButton"));
    const std::string look = "/private/v1/cashiers/" + std::to_string(cashierId) + "/entries";
    const std::string saleRead = "/private/v1/sales/" + std::to_string(sale);

    for (const Written& written : writtenTexts()) {
        SCOPED_TRACE(written.name);
        const QString shot = QStringLiteral("outside_text_%1_").arg(QString::fromUtf8(written.name));

        session.backend().overrideRoute("GET", look, failedWith(written.text));
        ASSERT_NO_FATAL_FAILURE(askForPickup(cashierId, QStringLiteral("2500")));
        ASSERT_TRUE(waitForTop(QStringLiteral("questionDialog")));
        testsupport::saveScreenshot(&window, shot + QStringLiteral("repeat_question"));
        EXPECT_EQ(
            shownWhole(QStringLiteral("questionDialogQuestion")),
            QStringLiteral("Não foi possível conferir se a sangria de R$\u00A025,00 pedida anteriormente "
                           "no caixa nº %1 foi realizada: %2. Realizar outra agora pode duplicar o "
                           "lançamento.")
                .arg(cashierId)
                .arg(written.shown));
        click(QStringLiteral("entryRepeatKeep"));

        session.backend().overrideRoute("GET", "/private/v1/entries/list", failedWith(written.text));
        window.navigator().replaceAllWithHome(4);
        ASSERT_TRUE(waitUntil([&] { return !failureText(QStringLiteral("entriesTableFailure")).isEmpty(); }));
        testsupport::saveScreenshot(&window, shot + QStringLiteral("entries_list"));
        EXPECT_EQ(shownWhole(QStringLiteral("entriesTableFailureText")),
                  QStringLiteral("Não foi possível carregar os lançamentos: ") + written.shown);

        session.backend().clearOverrides();
        click(QStringLiteral("entriesTableFailureRetry"));
        // The search button of the sale's entry.
        QList<QToolButton*> saleButtons;
        ASSERT_TRUE(waitUntil([&] {
            saleButtons = window.findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^entrySale")));
            return saleButtons.size() == 1;
        }));
        session.backend().overrideRoute("GET", saleRead, failedWith(written.text));
        QTest::mouseClick(saleButtons.front(), Qt::LeftButton);
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        testsupport::saveScreenshot(&window, shot + QStringLiteral("failure_dialog"));
        EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possível carregar a venda: ") + written.shown);
        shownWhole(QStringLiteral("messageText"));
        click(QStringLiteral("messageButton"));
        session.backend().clearOverrides();
    }
}

} // namespace
