#pragma once

#include "core/backend/api_future.h"

#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace widgets {

// What a screen shows where something it asked the backend for did not come: a light red band
// with the reason and "Tentar novamente" beside it, or under it in a narrow place. Hidden until a failure is
// shown; the owner hides it when a new answer arrives.
class FailureNotice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FailureNotice)

public:
    // `name` is the notice's object name; its text and its button are <name>Text and <name>Retry.
    explicit FailureNotice(const QString& name, QWidget* parent = nullptr);

    // Shows `text`; an empty one, no failure, hides the notice.
    void showFailure(const QString& text);
    QString text() const;

signals:
    void retryRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kSideBySideFrom = 520;

    QBoxLayout* m_layout;
    QLabel* m_text;
    QPushButton* m_retry;
};

// "Não foi possível carregar <what>: <reason>", the text of a load that failed; `what` names
// what was asked for with its article ("os produtos").
QString loadFailureText(const QString& what, const ApiError& error);

// Why a load failed, logged, for the screen to show (as loadFailureText).
QString loggedLoadFailure(const QString& what, const ApiError& error);
// The same for the outcome of a load: empty when `result` is the answer.
template <class T> QString loadFailureOf(const ApiResult<T>& result, const QString& what) {
    return result.ok() ? QString() : loggedLoadFailure(what, result.error());
}

// For a load that a tap started (a detail, a list opened over the screen): logs the failure and
// says it in the "Erro" dialog. The operator tries again with the same tap.
void showLoadFailure(const QString& what, const ApiError& error);

} // namespace widgets
