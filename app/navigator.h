#pragma once

#include "core/runtime/navigation.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

class QLabel;

namespace widgets {
class MessageDialog;
class SuccessDialog;
class WaitDialog;
} // namespace widgets

namespace routes {

// The window's page stack. Pages fill the area; dialogs are overlays centred over a dimming
// barrier, each marked whether a click on the barrier closes it. No nested event loops: a
// dialog reports back through the callback given when it is shown, so tests drive every flow.
class Navigator final : public QWidget, public Navigation {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Navigator)

public:
    using HomeFactory = std::function<QWidget*(int bodyIndex)>;
    // How long each snackbar shows.
    static constexpr std::chrono::seconds kSnackbarTime{4};
    using Closed = std::function<void()>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator installed as the application's navigation.
    static Navigator& instance();

    // Builds the home page for replaceAllWithHome().
    void setHomeFactory(HomeFactory factory);

    // Page operations; the navigator takes ownership of every widget it is given. replaceAll()
    // keeps the outcomes still to be read (showOutcomeToRead, showFailureToRead) over the new page.
    void push(QWidget* page);
    void replace(QWidget* page);
    void replaceAll(QWidget* page);
    // Shows `dialog` over everything but the outcomes still to be read, which stay over it until they
    // are answered; it takes the keyboard once it is on top. `onClosed` runs once when it leaves the
    // stack for any reason.
    DialogId showDialog(QWidget* dialog, bool closesOnOutsideClick, Closed onClosed = {});
    // The same for a dialog that asks to be closed through its closeRequested() signal.
    template <class Dialog>
    DialogId showClosable(Dialog* dialog, bool closesOnOutsideClick, Closed onClosed = {}) {
        return addClosable(dialog, closesOnOutsideClick, std::move(onClosed), DialogKind::Ordinary);
    }
    // Removes every dialog and page above the first page.
    void popToFirst();

    // Navigation
    void showMessage(const QString& title, const QString& message, const QString& button) override;
    void showFailure(const QString& title, const QString& message, const QString& reason,
                     const QString& button) override;
    DialogId showSuccess(const QString& text) override;
    DialogId showSuccessWithActions(const QString& text, std::vector<DialogAction> actions) override;
    DialogId showOutcomeToRead(const QString& text, const QString& detail,
                               std::vector<DialogAction> actions) override;
    void showFailureToRead(const QString& title, const QString& message, const QString& detail,
                           const QString& reason, const QString& button) override;
    void askToConfirm(const QString& title, const QString& question, DialogAction dismiss,
                      DialogAction confirm) override;
    void closeDialog(DialogId id) override;
    void back() override;
    void replaceAllWithHome(int bodyIndex) override;
    // A snackbar asked for while another shows waits for it to go, so each is read in turn.
    void showSnackbar(const QString& text) override;
    void showFailureSnackbar(const QString& text) override;
    // Over every page, dialog and snackbar, painted at once.
    void showBlockingWait(const QString& text) override;
    void endBlockingWait() override;

    // For screens and tests.
    int entryCount() const { return static_cast<int>(m_entries.size()); }
    QWidget* topWidget() const;
    QWidget* currentPage() const;
    bool snackbarShowing() const;
    QString snackbarText() const;

signals:
    void stackChanged();
    // Something was told that the operator must read or answer: a failure (dialog or snackbar),
    // or a success that offers a choice.
    void operatorAsked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A dialog whose content grows or shrinks (a validation text, a list that arrived) is
    // sized and centred again.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // An outcome to read was told away from the page its work began on: it stays over the pages
    // that replace every other and over the dialogs shown after it, until it is answered.
    enum class DialogKind { Ordinary, OutcomeToRead };

    struct Entry {
        QPointer<QWidget> widget;
        QWidget* barrier = nullptr; // null for pages
        DialogId id = 0;
        Closed onClosed;
        bool outcomeToRead = false;
    };

    // Puts `page` at `index` of the stack and shows what is to be seen.
    void insertPage(std::size_t index, QWidget* page);
    DialogId addDialog(QWidget* dialog, bool closesOnOutsideClick, Closed onClosed, DialogKind kind);
    template <class Dialog>
    DialogId addClosable(Dialog* dialog, bool closesOnOutsideClick, Closed onClosed, DialogKind kind) {
        const DialogId id = addDialog(dialog, closesOnOutsideClick, std::move(onClosed), kind);
        connect(dialog, &Dialog::closeRequested, this, [this, id] { closeDialog(id); });
        return id;
    }
    // Where an ordinary dialog goes: under the outcomes to read that lie on top of the stack.
    std::vector<Entry>::iterator underOutcomesToRead();
    DialogId showSuccessDialog(widgets::SuccessDialog* dialog, std::vector<DialogAction> actions,
                               DialogKind kind);
    // Shows the message dialog, closed by its button and, but for an outcome to read, by a click
    // beside it.
    DialogId showMessageDialog(widgets::MessageDialog* dialog, DialogKind kind);
    void removeAt(std::size_t index);
    void removeFrom(std::size_t index);
    void relayout();
    // Sizes a dialog to what it asks for, within the window, and centres it.
    void placeDialog(QWidget& dialog) const;
    void refreshVisibility();
    void displaySnackbar(const QString& text);
    // The snackbar's time is up: the next waiting one takes its place, or it hides.
    void endSnackbar();

    std::vector<Entry> m_entries;
    HomeFactory m_homeFactory;
    DialogId m_nextId = 1;
    QLabel* m_snackbar = nullptr;
    std::deque<QString> m_waitingSnackbars;
    QWidget* m_waitBarrier = nullptr;
    widgets::WaitDialog* m_wait = nullptr;
};

} // namespace routes
