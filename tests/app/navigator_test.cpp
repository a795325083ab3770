/*
 * Exercises the Navigator's stack of pages and dialogs through its public calls: push, replace,
 * back and Escape, dialogs that an outside click closes or not, queued snackbars, success and
 * outcome dialogs, and a blocking wait. Each test starts from the fixture, which sizes and shows
 * one navigator and installs it as the instance that routes::Navigation::instance() returns to
 * callbacks. The fixture also records the index its home factory was asked for. Time-driven
 * behaviour is checked by advancing the fixture's ManualScheduler in exact steps, often one
 * millisecond before a deadline and then at it. Many tests also save screenshots of the state they
 * check.
 */
#include "app/navigator.h"
#include "app/widgets/label_fit.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/red_cross_notice.h"
#include "support/manual_scheduler.h"
#include "support/repaint_faults.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

#include <functional>
#include <vector>

using routes::Navigator;

namespace {

class NavigatorTest : public ::testing::Test {
protected:
    // Sizes the window to 800 by 800 before it is shown, so the centring and width checks below
    // have a fixed frame. The home factory returns a plain page named "home" and stores the index
    // it was given, which the replaceAllWithHome tests read back through lastHomeIndex.
    NavigatorTest() {
        navigator.resize(800, 800);
        navigator.setHomeFactory([this](int index) {
            lastHomeIndex = index;
            return page(QStringLiteral("home"));
        });
        // Installed so that callbacks which reach the navigator through
        // routes::Navigation::instance() get this one. The destructor installs nullptr, so no
        // later test can reach a navigator that has already been destroyed.
        routes::Navigation::install(&navigator);
        navigator.show();
    }
    ~NavigatorTest() override { routes::Navigation::install(nullptr); }

    // The objectName is set to the given name, so topName can tell pages and dialogs apart by the
    // name they were built with.
    static QWidget* page(const QString& name) {
        auto* widget = widgets::plainLabel(name);
        widget->setObjectName(name);
        return widget;
    }
    // Returns an empty string when nothing is on top, and no expectation below compares against an
    // empty string.
    QString topName() const {
        return navigator.topWidget() ? navigator.topWidget()->objectName() : QString();
    }
    // (5, 5) lies near the top-left corner, away from the window centre where dialogs are placed,
    // so the click stands for a click outside every dialog.
    static void clickOutsideDialogs(Navigator& nav) { QTest::mouseClick(nav.childAt(5, 5), Qt::LeftButton); }

    // Members are built in declaration order and destroyed in reverse, so the scheduler exists
    // before the navigator and outlives it.
    testsupport::ManualScheduler scheduler;
    Navigator navigator;
    // Stays -1 until the home factory runs, so a test can tell whether a home page was built at
    // all.
    int lastHomeIndex = -1;
};

// Trace: push login, push forgot, then replace gives [login, other], which is 2 entries. The first
// back gives [login]. The second back finds only one page and keeps it, so the count stays 1.
TEST_F(NavigatorTest, ReplaceAndBackKeepAtLeastOnePage) {
    navigator.push(page(QStringLiteral("login")));
    navigator.push(page(QStringLiteral("forgot")));
    navigator.replace(page(QStringLiteral("other")));
    EXPECT_EQ(navigator.entryCount(), 2);
    EXPECT_EQ(topName(), QStringLiteral("other"));
    navigator.back();
    navigator.back();
    EXPECT_EQ(navigator.entryCount(), 1);
    EXPECT_EQ(topName(), QStringLiteral("login"));
}

// The sticky dialog, shown with false, survives the first outside click. The loose one, shown with
// true above it, is closed by the second click and runs its callback once, so closed is 1 and
// sticky is on top again.
TEST_F(NavigatorTest, OutsideClickClosesOnlyDismissibleDialogs) {
    navigator.push(page(QStringLiteral("home")));
    int closed = 0;
    navigator.showDialog(page(QStringLiteral("sticky")), false, [&] { ++closed; });
    clickOutsideDialogs(navigator);
    EXPECT_EQ(topName(), QStringLiteral("sticky"));

    navigator.showDialog(page(QStringLiteral("loose")), true, [&] { ++closed; });
    clickOutsideDialogs(navigator);
    EXPECT_EQ(topName(), QStringLiteral("sticky"));
    EXPECT_EQ(closed, 1);
}

// back() closes detail and Escape closes sales. Neither touches the snackbar, which is still
// showing afterwards and is gone only after the scheduler advances four seconds.
TEST_F(NavigatorTest, BackClosesTheTopDialogWhileASnackbarShowsAndLeavesTheSnackbarToItsTime) {
    navigator.push(page(QStringLiteral("home")));
    navigator.showDialog(page(QStringLiteral("sales")), true);
    navigator.showDialog(page(QStringLiteral("detail")), true);
    navigator.showSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso."));
    navigator.back();
    EXPECT_EQ(topName(), QStringLiteral("sales"));
    QTest::keyClick(&navigator, Qt::Key_Escape);
    EXPECT_EQ(topName(), QStringLiteral("home"));
    EXPECT_TRUE(navigator.snackbarShowing());
    scheduler.advance(std::chrono::seconds(4));
    EXPECT_FALSE(navigator.snackbarShowing());
}

// All three requests arrive while nothing else is showing, so they queue. Each text must still
// show 1 ms before kSnackbarTime and give way at exactly kSnackbarTime. After the third, nothing
// shows, and a request made with an empty queue appears at once.
TEST_F(NavigatorTest, SnackbarsAskedForWhileOneShowsFollowInTurnEachForItsFullTime) {
    navigator.push(page(QStringLiteral("home")));
    const QStringList texts{
        QStringLiteral("Cupom Fiscal Emitido com sucesso"),
        QStringLiteral("Não foi possivel sincronizar o Cupom Fiscal da venda 7"),
        QStringLiteral("Erro ao imprimir Cupom Fiscal: Erro na impresão, tente novamente")};
    for (const QString& text : texts)
        navigator.showSnackbar(text);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(navigator.snackbarText(), text);
        scheduler.advance(Navigator::kSnackbarTime - std::chrono::milliseconds(1));
        EXPECT_EQ(navigator.snackbarText(), text);
        scheduler.advance(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(navigator.snackbarShowing());

    // Once the last has gone, the next shows at once.
    navigator.showSnackbar(QStringLiteral("Nota enviada"));
    EXPECT_EQ(navigator.snackbarText(), QStringLiteral("Nota enviada"));
}

TEST_F(NavigatorTest, MessageDialogButtonClosesIt) {
    navigator.push(page(QStringLiteral("home")));
    navigator.showMessage(QStringLiteral("Erro"),
                          QStringLiteral("Não foi possivel realizar! Tente novamente!"),
                          QStringLiteral("Fechar"));
    // The button is looked up by objectName anywhere under the navigator, not only inside the top
    // dialog.
    auto* button = navigator.findChild<QPushButton*>(QStringLiteral("messageButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Fechar"));
    testsupport::saveScreenshot(&navigator, QStringLiteral("message_dialog"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(topName(), QStringLiteral("home"));
}

// The widths of the lines a word-wrapped label shows its text in.
std::vector<qreal> lineWidths(const QLabel& label) {
    // Lays the label's text out with the label's font and word wrap, and returns each line's
    // natural width. For example, a text broken into two lines yields two widths, which the test
    // below compares.
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<qreal> widths;
    layout.beginLayout();
    // createLine returns an invalid line once all of the text has been placed, and that ends the
    // loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Every line gets the label's full contents width, so a break falls only where the text no
        // longer fits that width.
        line.setLineWidth(label.contentsRect().width());
        widths.push_back(line.naturalTextWidth());
    }
    layout.endLayout();
    return widths;
}

// In each case, every label named in oneLineTexts must fit on one line at its current width, and
// the dialog must stay within its maximum width. back() closes each dialog before the next case
// opens one.
TEST_F(NavigatorTest, ADialogsTextBreaksOnlyWhereTheDialogAtItsWidestCannotHoldIt) {
    navigator.push(page(QStringLiteral("home")));
    const QString longReason = QStringLiteral(
        "o servidor encerrou a conexão antes de responder; não foi possível conferir se a venda foi "
        "registrada: erro interno do servidor (HTTP 500)");
    struct Case {
        const char* name;
        std::function<void()> show;
        // objectNames of the labels in that dialog that must take a single line.
        std::vector<const char*> oneLineTexts;
    };
    const Case cases[] = {
        {"success with actions",
         [this] {
             navigator.showSuccessWithActions(
                 QStringLiteral("Venda concluída com sucesso!"),
                 {{QStringLiteral("NOVA VENDA"), QStringLiteral("newSale"), false, [] {}}});
         },
         {"successText"}},
        {"message",
         [this] {
             navigator.showMessage(QStringLiteral("Erro"),
                                   QStringLiteral("Não foi possivel realizar! Tente novamente!"),
                                   QStringLiteral("Fechar"));
         },
         {"messageText"}},
        {"message with a longer reason",
         [this] {
             navigator.showFailure(
                 QStringLiteral("Erro"), QStringLiteral("Não foi possivel realizar a venda!"),
                 QStringLiteral("a conexão caiu antes da resposta do servidor"), QStringLiteral("Fechar"));
         },
         {"messageText", "messageReason"}},
        {"notice",
         [this] {
             navigator.showClosable(
                 new widgets::RedCrossNotice(QStringLiteral("Selecione uma bandeira válida!")), true);
         },
         {"noticeText"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.show();
        QWidget* dialog = navigator.topWidget();
        for (const char* name : each.oneLineTexts) {
            const auto* text = dialog->findChild<QLabel*>(QString::fromUtf8(name));
            ASSERT_NE(text, nullptr) << name;
            // A height below two line spacings means one line. For example, with a spacing of 20,
            // a height of 20 passes and a height of 40 fails.
            EXPECT_LT(text->heightForWidth(text->width()), 2 * text->fontMetrics().lineSpacing()) << name;
        }
        EXPECT_LE(dialog->width(), dialog->maximumWidth());
        testsupport::saveScreenshot(
            &navigator, QStringLiteral("dialog_text_%1")
                            .arg(QString::fromUtf8(each.name).replace(QLatin1Char(' '), QLatin1Char('_'))));
        navigator.back();
    }
    // Wrapped where it must, the long reason keeps its words whole inside the dialog.
    navigator.showFailure(QStringLiteral("Erro"), QStringLiteral("Não foi possivel realizar a venda!"),
                          longReason, QStringLiteral("Fechar"));
    const auto* reason = navigator.topWidget()->findChild<QLabel*>(QStringLiteral("messageReason"));
    EXPECT_TRUE(widgets::wrapsWithin(reason->fontMetrics(), longReason, reason->contentsRect().width(),
                                     reason->contentsRect().height()));
    navigator.back();

    // A text a little too long for one line breaks into two lines of even length, not a full line
    // and a word alone.
    navigator.showFailure(
        QStringLiteral("Erro"), QStringLiteral("Cupom fiscal não emitido"),
        QStringLiteral("não foi possível buscar os produtos: erro interno do servidor (HTTP 500)"),
        QStringLiteral("Fechar"));
    const std::vector<qreal> lines =
        lineWidths(*navigator.topWidget()->findChild<QLabel*>(QStringLiteral("messageReason")));
    // There must be exactly two lines, and the second must be longer than two thirds of the first.
    // For example, a 300-wide first line needs a second line wider than 200, so a full line
    // followed by a short leftover word fails.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_GT(lines.back(), lines.front() * 2 / 3);
    testsupport::saveScreenshot(&navigator, QStringLiteral("dialog_text_two_even_lines"));
}

// In every case the dialog's centre must lie within one pixel of the navigator's centre on both
// axes. The pixel of slack covers QRect::center's integer halving of odd sizes.
TEST_F(NavigatorTest, DialogsAreCentredAtTheSizeTheyTake) {
    navigator.push(page(QStringLiteral("login")));
    // Builds a label whose width limits force the width the dialog must take, either above or
    // below its size hint.
    const auto fixedWidthLabel = [](const QString& text, int minimum, int maximum) {
        auto* label = widgets::plainLabel(text);
        label->setMinimumWidth(minimum);
        label->setMaximumWidth(maximum);
        return label;
    };
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"message narrower than its minimum width",
         [this] {
             navigator.showMessage(QStringLiteral("Login inválido"),
                                   QStringLiteral("Email e/ou senha inválido"), QStringLiteral("Fechar"));
         }},
        {"minimum width above the size hint",
         [&] { navigator.showDialog(fixedWidthLabel(QStringLiteral("curto"), 500, QWIDGETSIZE_MAX), true); }},
        {"maximum width below the size hint",
         [&] { navigator.showDialog(fixedWidthLabel(QString(80, QLatin1Char('x')), 0, 200), true); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.show();
        const QRect placed = navigator.topWidget()->geometry();
        EXPECT_LE(std::abs(placed.center().x() - navigator.rect().center().x()), 1) << placed.x();
        EXPECT_LE(std::abs(placed.center().y() - navigator.rect().center().y()), 1) << placed.y();
        // Only the first case saves a screenshot; the cases are told apart by address.
        if (&each == &cases[0])
            testsupport::saveScreenshot(&navigator, QStringLiteral("message_dialog_centred"));
        navigator.back();
    }
}

// The success dialog closes after 2 s even though another dialog was opened above it. At 1999 ms
// there are three entries: home, success and later. At 2000 ms the success dialog is gone and
// later is still on top.
TEST_F(NavigatorTest, SuccessClosesItselfAndNeverWhatIsAboveIt) {
    navigator.push(page(QStringLiteral("home")));
    routes::showSuccessThen(QStringLiteral("Realizado com sucesso!"), std::chrono::seconds(2));
    testsupport::saveScreenshot(&navigator, QStringLiteral("success_dialog"));
    EXPECT_EQ(topName(), QStringLiteral("successDialog"));
    navigator.showDialog(page(QStringLiteral("later")), true);

    scheduler.advance(std::chrono::milliseconds(1999));
    EXPECT_EQ(navigator.entryCount(), 3);
    scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(navigator.entryCount(), 2);
    EXPECT_EQ(topName(), QStringLiteral("later"));
}

// The callback runs when the 2 s have passed. It calls replaceAllWithHome(1) through the installed
// instance, so the factory records 1 and only the home page is left, with the cashier dialog and
// the success dialog removed.
TEST_F(NavigatorTest, SuccessThenReplacesEverythingWithHome) {
    navigator.push(page(QStringLiteral("home")));
    navigator.showDialog(page(QStringLiteral("cashier")), true);
    routes::showSuccessThen(QStringLiteral("Caixa fechado com sucesso!"), std::chrono::seconds(2),
                            [] { routes::Navigation::instance().replaceAllWithHome(1); });
    scheduler.advance(std::chrono::seconds(2));
    EXPECT_EQ(lastHomeIndex, 1);
    EXPECT_EQ(navigator.entryCount(), 1);
}

// An outside click leaves this dialog open. The issue action only records its press, so the dialog
// stays on top. The new-sale action replaces everything with home 0, which leaves one entry.
TEST_F(NavigatorTest, SuccessWithActionsStaysOpenUntilAnActionRuns) {
    navigator.push(page(QStringLiteral("home")));
    QStringList pressed;
    navigator.showSuccessWithActions(QStringLiteral("Venda concluída com sucesso!"),
                                     {{QStringLiteral(" EMITIR NFE"), QStringLiteral("issueButton"), true,
                                       [&pressed] { pressed << QStringLiteral("issue"); }},
                                      {QStringLiteral("NOVA VENDA"), QStringLiteral("newSaleButton"), false,
                                       [] { routes::Navigation::instance().replaceAllWithHome(0); }}});
    testsupport::saveScreenshot(&navigator, QStringLiteral("success_dialog_with_actions"));
    clickOutsideDialogs(navigator);
    ASSERT_EQ(topName(), QStringLiteral("successDialog"));

    auto* issue = navigator.topWidget()->findChild<QPushButton*>(QStringLiteral("issueButton"));
    ASSERT_NE(issue, nullptr);
    // The leading space in the button text is kept exactly as it was given.
    EXPECT_EQ(issue->text(), QStringLiteral(" EMITIR NFE"));
    QTest::mouseClick(issue, Qt::LeftButton);
    EXPECT_EQ(pressed, QStringList{QStringLiteral("issue")});
    EXPECT_EQ(topName(), QStringLiteral("successDialog"));

    QTest::mouseClick(navigator.topWidget()->findChild<QPushButton*>(QStringLiteral("newSaleButton")),
                      Qt::LeftButton);
    EXPECT_EQ(lastHomeIndex, 0);
    EXPECT_EQ(navigator.entryCount(), 1);
}

// Work answered once the operator left its page tells its outcome there: a new page that
// replaces every other (a sign-in, a late return home) keeps it on top until it is answered.
TEST_F(NavigatorTest, AnOutcomeToReadStaysOverNewPagesUntilItIsAnswered) {
    navigator.push(page(QStringLiteral("home")));
    // place() must not change when a dialog opens, and must change after replaceAllWithHome.
    const routes::Navigation::Place paidOn = navigator.place();
    navigator.showDialog(page(QStringLiteral("dialog")), true);
    EXPECT_EQ(navigator.place(), paidOn); // a dialog leaves the operator on the page
    // id is declared before the call so the OK lambda can capture it by reference and see the
    // value that showOutcomeToRead returns. The lambda closes the dialog through closeDialog(id).
    routes::Navigation::DialogId id = 0;
    id = navigator.showOutcomeToRead(QStringLiteral("Venda concluída com sucesso!"),
                                     QStringLiteral("Venda nº 7, de R$ 10,00, paga anteriormente."),
                                     {{QStringLiteral("OK"), QStringLiteral("saleDoneReadButton"), true,
                                       [&] { navigator.closeDialog(id); }}});
    testsupport::saveScreenshot(&navigator, QStringLiteral("outcome_to_read"));

    // replaceAllWithHome leaves two entries: the new home page and the outcome dialog kept above
    // it. currentPage() is home while topWidget() is the dialog.
    navigator.replaceAllWithHome(0);
    EXPECT_NE(navigator.place(), paidOn);
    EXPECT_EQ(navigator.entryCount(), 2);
    ASSERT_EQ(topName(), QStringLiteral("successDialog"));
    EXPECT_EQ(navigator.currentPage()->objectName(), QStringLiteral("home"));
    auto* detail = navigator.topWidget()->findChild<QLabel*>(QStringLiteral("successDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text(), QStringLiteral("Venda nº 7, de R$ 10,00, paga anteriormente."));

    // Pressing OK closes the outcome through the captured id, which leaves only home.
    QTest::mouseClick(navigator.topWidget()->findChild<QPushButton*>(QStringLiteral("saleDoneReadButton")),
                      Qt::LeftButton);
    EXPECT_EQ(navigator.entryCount(), 1);
    EXPECT_EQ(topName(), QStringLiteral("home"));
}

// Dialogs that come while outcomes told away from their pages show (a page's answer that arrives
// then) go under those outcomes, in their own order; the operator reads the outcomes first, and the
// dialog left on top then has the keyboard.
TEST_F(NavigatorTest, OutcomesToReadStayOverTheDialogsShownAfterThem) {
    navigator.push(page(QStringLiteral("home")));
    navigator.showDialog(page(QStringLiteral("before")), true);
    navigator.showOutcomeToRead(QStringLiteral("Caixa aberto com sucesso!"),
                                QStringLiteral("Abertura de caixa, pedida anteriormente."), {});
    navigator.showDialog(page(QStringLiteral("after")), true);
    navigator.showFailureToRead(QStringLiteral("Erro"), QStringLiteral("Não foi possivel fechar o caixa!"),
                                QStringLiteral("Fechamento de caixa, pedido anteriormente."), QString(),
                                QStringLiteral("Fechar"));
    navigator.showDialog(page(QStringLiteral("later")), true);
    testsupport::saveScreenshot(&navigator, QStringLiteral("outcomes_to_read_over_later_dialogs"));

    // The dialog under the window's centre, where every dialog lies.
    const auto shownOnTop = [this] {
        // Climbs from the widget at the centre until its parent is the widget named dialogBarrier,
        // which gives the dialog itself. If no such parent exists, the climb stops at a widget
        // with no parent.
        QWidget* shown = navigator.childAt(navigator.rect().center());
        while (shown && shown->parentWidget() &&
               shown->parentWidget()->objectName() != QLatin1String("dialogBarrier"))
            shown = shown->parentWidget();
        return shown ? shown->objectName() : QString();
    };
    // The failure (messageDialog) and the outcome (successDialog) come first even though later was
    // shown after them. The ordinary dialogs follow in reverse order of showing. Each one is
    // checked and then closed with Escape.
    const struct {
        const char* name;
        bool hasTheKeyboard; // a dialog beneath an ordinary one is left as it was
    } fromTheTop[] = {
        {"messageDialog", true}, {"successDialog", true}, {"later", true},
        {"after", false},        {"before", false},
    };
    for (const auto& expected : fromTheTop) {
        SCOPED_TRACE(expected.name);
        const QString name = QString::fromUtf8(expected.name);
        EXPECT_EQ(shownOnTop(), name);
        EXPECT_EQ(topName(), name);
        // Focus is checked only where hasTheKeyboard is true. There, the focus widget must be the
        // top widget or lie inside it.
        if (expected.hasTheKeyboard) {
            QWidget* focused = navigator.focusWidget();
            EXPECT_TRUE(focused == navigator.topWidget() || navigator.topWidget()->isAncestorOf(focused));
        }
        QTest::keyClick(&navigator, Qt::Key_Escape);
    }
    EXPECT_EQ(topName(), QStringLiteral("home"));
}

TEST_F(NavigatorTest, PopToFirstRemovesEverythingAboveTheFirstPage) {
    navigator.push(page(QStringLiteral("first")));
    navigator.push(page(QStringLiteral("second")));
    // A non-dismissible dialog does not stop popToFirst; only the first page remains.
    navigator.showDialog(page(QStringLiteral("dialog")), false);
    navigator.popToFirst();
    EXPECT_EQ(navigator.entryCount(), 1);
    EXPECT_EQ(topName(), QStringLiteral("first"));
}

// A call that holds the UI thread follows the wait at once: it must be on the screen, over every
// dialog and snackbar, before the event loop runs again, and gone once the call is over.
TEST_F(NavigatorTest, ABlockingWaitIsOnTheScreenBeforeTheEventLoopRunsAgain) {
    navigator.push(page(QStringLiteral("home")));
    navigator.showMessage(QStringLiteral("Erro"), QStringLiteral("Cupom fiscal não emitido"),
                          QStringLiteral("Fechar"));
    navigator.showSnackbar(QStringLiteral("Cupom Fiscal Sincronizado com sucesso"));
    // Runs pending events, so the message and the snackbar are on screen before the wait is asked
    // for.
    QCoreApplication::processEvents();

    navigator.showBlockingWait(QStringLiteral("Emitindo o cupom fiscal no SAT… (até 3 min)"));
    // The window is captured right after showBlockingWait with no event loop in between. The wait
    // must already be drawn, and pixelsShownOtherwise must report 0 for it, with the message and
    // snackbar beneath.
    const QImage shown = testsupport::shownWindow(navigator);
    auto* wait = navigator.findChild<QWidget*>(QStringLiteral("waitDialog"));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(testsupport::pixelsShownOtherwise(shown, *wait), 0);
    EXPECT_EQ(wait->findChild<QLabel*>(QStringLiteral("waitText"))->text(),
              QStringLiteral("Emitindo o cupom fiscal no SAT… (até 3 min)"));
    EXPECT_TRUE(navigator.rect().contains(wait->geometry()));
    testsupport::saveScreenshot(&navigator, QStringLiteral("navigator_blocking_wait"));

    // After endBlockingWait the wait is hidden and the stack is home plus the message dialog. That
    // is two entries, so the wait is not counted.
    navigator.endBlockingWait();
    EXPECT_FALSE(wait->isVisible());
    EXPECT_EQ(topName(), QStringLiteral("messageDialog"));
    EXPECT_EQ(navigator.entryCount(), 2);
}

} // namespace
