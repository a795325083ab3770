/*
 * Builds the shared frame of the sale pickers: a search field with a leading magnifier action,
 * then a failure notice, added to the card layout in that order so that each picker's list and
 * buttons go below both. The notice's retry is passed on as the dialog's own retryRequested(). The
 * close button only emits closeRequested() and leaves the closing to whoever listens.
 */
#include "app/views/sales/picker_dialog.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

PickerDialog::PickerDialog(const QString& objectName, const QString& searchName, const QString& hint,
                           QWidget* parent)
    : DialogCard(parent), m_search(new QLineEdit),
      m_failure(new widgets::FailureNotice(objectName + QStringLiteral("Failure"))) {
    setObjectName(objectName);
    setStyleSheet(QStringLiteral("[dialogCard=\"true\"] { background: #EEEEEE; border-radius: 12px; }"));
    cardLayout()->setContentsMargins(16, 16, 16, 16);
    m_search->setObjectName(searchName);
    m_search->setPlaceholderText(hint);
    m_search->setMinimumHeight(44);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: white; font-size: 16px; }"));
    m_search->addAction(widgets::vectorIcon(widgets::IconName::Search, Qt::darkGray),
                        QLineEdit::LeadingPosition);
    // Focus given to the card goes on to the search field, so typing reaches it without a click.
    setFocusProxy(m_search);
    cardLayout()->addWidget(m_search);
    cardLayout()->addWidget(m_failure);
    connect(m_failure, &widgets::FailureNotice::retryRequested, this, &PickerDialog::retryRequested);
}

void PickerDialog::showFailure(const QString& failure) {
    m_failure->showFailure(failure);
}

void PickerDialog::addCloseButton() {
    QPushButton* close = widgets::filledButton(QStringLiteral("Fechar"), QStringLiteral("closeButton"),
                                               widgets::Theme::disabled());
    // NoFocus keeps the keyboard focus on the search field when the button is clicked.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &PickerDialog::closeRequested);
    auto* buttons = new QHBoxLayout;
    // The stretch before the button pushes it to the right edge of the card.
    buttons->addStretch();
    buttons->addWidget(close);
    cardLayout()->addLayout(buttons);
}

} // namespace sales
