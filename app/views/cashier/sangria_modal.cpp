#include "app/views/cashier/sangria_modal.h"

#include "app/views/shell/closable_dialog.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/money_field.h"
#include "app/widgets/theme.h"
#include "core/controllers/business_controllers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cashier {

SangriaModal::SangriaModal(qint64 categoryId, const QString& operation, const QString& word, QWidget* parent)
    : DialogCard(parent), m_categoryId(categoryId), m_operation(operation),
      m_entries(new EntriesController(this)),
      m_amount(new widgets::MoneyField(QStringLiteral("movementAmount"), QStringLiteral("Valor em dinheiro"),
                                       QStringLiteral("R$"))) {
    setObjectName(QStringLiteral("sangriaModal"));
    setFixedWidth(380);
    connect(m_amount, &widgets::MoneyField::submitted, this, &SangriaModal::perform);

    QPushButton* close =
        widgets::filledButton(QStringLiteral("Fechar"), QStringLiteral("movementClose"), widgets::Theme::disabled());
    connect(close, &QPushButton::clicked, this, &SangriaModal::closeRequested);
    QPushButton* perform =
        widgets::filledButton(QStringLiteral("Realizar"), QStringLiteral("movementConfirm"), widgets::Theme::primary());
    connect(perform, &QPushButton::clicked, this, &SangriaModal::perform);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(perform);

    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("Realizar ") + word));
    cardLayout()->addWidget(m_amount);
    cardLayout()->addLayout(buttons);
    QTimer::singleShot(0, m_amount->lineEdit(), qOverload<>(&QWidget::setFocus));
}

void SangriaModal::show(qint64 categoryId, const QString& operation, const QString& word) {
    shell::showClosable(new SangriaModal(categoryId, operation, word));
}

void SangriaModal::perform() {
    const std::optional<double> amount = m_amount->amount();
    if (!amount)
        return;
    // The entry goes on after the dialogs close; the controller shows its outcome.
    m_entries->create(m_categoryId, QString(), *amount, m_operation);
    routes::Navigator::instance().popToFirst();
}

} // namespace cashier
