#pragma once

#include "core/runtime/navigation.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace routes {
class Navigator;
}

namespace shell {

// Puts off closing the window, or signing out, while work at the counter is under way (a sale being
// registered, its fiscal document being issued or printed, an opening or a closing of the cashier,
// a cancellation), so that neither leaves it without a word. Asked for meanwhile, the step waits
// under a dialog that says it will be taken as soon as the work ends, and offers to call it off
// ("Não fechar", or Escape) or, deliberately, to take it at once ("Fechar agora"). The step is
// taken by itself only when the work ended with nothing for the operator to read or answer; after a
// failure, a sale that may have been made or a question, the dialog goes and the window stays on
// that outcome, for the operator to ask again.
class CounterWorkGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterWorkGuard)

public:
    // What the dialog says and the object names tests find it by.
    struct Words {
        QString objectName;
        QString takenWhenDone; // "%1" is the work under way, with its article: "a venda"
        QString risk; // "%1" is what that work may be left as: "o fechamento do caixa sem confirmação"
        QString keepLabel;
        QString keepName;
        QString nowLabel;
        QString nowName;
    };
    static Words closeWords();
    static Words signOutWords();

    // `step` closes the window, or signs out; the guard lives as long as `parent`.
    CounterWorkGuard(Words words, std::function<void()> step, routes::Navigator& navigator, QObject* parent);

    // Whether the step may be taken now (no work under way, or the operator chose to take it at
    // once); when it may not, it is put off and told.
    bool allowsStep();
    // Takes the step now, or puts it off while work is under way.
    void request();

protected:
    // Escape on the dialog calls the step off.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void putOff();
    void showDialog();
    void dialogLeft();
    void workEnded();
    // The step no longer waits: the dialog goes.
    void callOff();
    void stepNow();

    Words m_words;
    std::function<void()> m_step;
    routes::Navigator& m_navigator;
    bool m_steppingNow = false;
    bool m_waiting = false;
    // Whether the operator was told something to read or answer since the step was put off.
    bool m_operatorAsked = false;
    routes::Navigation::DialogId m_dialog = 0;
    QPointer<QWidget> m_dialogWidget;
};

} // namespace shell
