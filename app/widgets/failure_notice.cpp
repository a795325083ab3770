#include "app/widgets/failure_notice.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/theme.h"
#include "core/backend/api_error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace widgets {

FailureNotice::FailureNotice(const QString& name, QWidget* parent)
    : QWidget(parent), m_text(new QLabel),
      m_retry(outlinedButton(QStringLiteral("Tentar novamente"), name + QStringLiteral("Retry"),
                             Theme::danger(), QSize(0, 32))) {
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#%1 { background: #FDECEA; border: 1px solid #F5C2C0; border-radius: 4px; }")
            .arg(name));
    m_text->setObjectName(name + QStringLiteral("Text"));
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: #8A1C1C; font-weight: 600;"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(12);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_retry, 0, Qt::AlignVCenter);
    connect(m_retry, &QPushButton::clicked, this, &FailureNotice::retryRequested);
    hide();
}

void FailureNotice::showFailure(const QString& text) {
    m_text->setText(text);
    show();
}

QString FailureNotice::text() const {
    return isHidden() ? QString() : m_text->text();
}

QString loadFailureText(const QString& what, const ApiError& error) {
    return QStringLiteral("Não foi possível carregar %1: %2").arg(what, error.reason());
}

} // namespace widgets
