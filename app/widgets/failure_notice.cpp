/*
 * Builds the failure band and the helpers that word, log and show load failures. The owner calls
 * showFailure() with a text, or with an empty one to hide the band. A click on the retry button is
 * passed on as retryRequested(). A resize switches the button between beside and under the text.
 */
#include "app/widgets/failure_notice.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/backend/api_error.h"
#include "core/runtime/navigation.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace widgets {

FailureNotice::FailureNotice(const QString& name, QWidget* parent)
    : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)), m_text(plainLabel()),
      m_retry(outlinedButton(QStringLiteral("Tentar novamente"), name + QStringLiteral("Retry"),
                             Theme::danger(), QSize(0, 32))) {
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground);
    // A band as high as its text, whatever room its place has.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setStyleSheet(
        QStringLiteral("#%1 { background: #FDECEA; border: 1px solid #F5C2C0; border-radius: 4px; }")
            .arg(name));
    m_text->setObjectName(name + QStringLiteral("Text"));
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: #8A1C1C; font-weight: 600;"));
    // The reason can be selected with the mouse, for example to copy it.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_layout->setContentsMargins(12, 8, 12, 8);
    m_layout->setSpacing(8);
    m_layout->addWidget(m_text, 1);
    m_layout->addWidget(m_retry, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_retry, &QPushButton::clicked, this, &FailureNotice::retryRequested);
    // The band starts hidden and appears only when showFailure() is given text.
    hide();
}

void FailureNotice::showFailure(const QString& text) {
    m_text->setText(text);
    setVisible(!text.isEmpty());
}

void FailureNotice::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In a narrow dialog the button goes under the text, which keeps whole lines.
    m_layout->setDirection(width() < kSideBySideFrom ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QString FailureNotice::text() const {
    // Hiding the band leaves the label's old text in place, so the text is reported as empty while
    // the band is hidden.
    return isHidden() ? QString() : m_text->text();
}

QString loadFailureText(const QString& what, const ApiError& error) {
    return QStringLiteral("Não foi possível carregar %1: %2").arg(what, error.reason());
}

QString loggedLoadFailure(const QString& what, const ApiError& error) {
    // The log records error.message, while the text shown to the operator uses reason().
    qWarning() << "Not loaded:" << what << "-" << error.message;
    return loadFailureText(what, error);
}

void showLoadFailure(const QString& what, const ApiError& error) {
    // Shows the failure through the application's navigation as an "Erro" message with a "Fechar"
    // button.
    routes::Navigation::instance().showMessage(QStringLiteral("Erro"), loggedLoadFailure(what, error),
                                               QStringLiteral("Fechar"));
}

} // namespace widgets
