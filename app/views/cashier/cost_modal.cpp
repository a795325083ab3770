/*
 * A dialog that records a cashier expense from an amount, a category picked from the backend's
 * list and a free-text description. The constructor builds the card and starts fetching
 * categories; a failed fetch shows a notice whose retry fetches again. Confirm checks the amount,
 * hands the entry with the chosen category to an EntriesController and closes the dialog right
 * after. show() opens a new dialog through the navigator for the given cashier.
 */
#include "app/views/cashier/cost_modal.h"

#include "app/navigator.h"
#include "app/views/cashier/counter_amount.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/money_field.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/controllers/entries_controller.h"
#include "core/controllers/entry_step.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cashier {
namespace {

QLabel* prompt(const QString& text) {
    auto* label = widgets::plainLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #333333;"));
    return label;
}

} // namespace

CostModal::CostModal(std::optional<qint64> cashierId, QWidget* parent)
    : DialogCard(parent), m_cashierId(cashierId), m_entries(new EntriesController(this)),
      m_amount(new widgets::MoneyField(QStringLiteral("expenseAmount"), QString(), QStringLiteral("R$"))),
      m_categoriesFailure(new widgets::FailureNotice(QStringLiteral("expenseCategoriesFailure"))),
      m_category(new QComboBox), m_description(new QPlainTextEdit) {
    setObjectName(QStringLiteral("costModal"));
    setFixedWidth(400 + 56);

    m_category->setObjectName(QStringLiteral("expenseCategory"));
    m_category->setPlaceholderText(QStringLiteral("Selecione uma Categoria"));
    m_category->setMinimumHeight(36);
    m_description->setObjectName(QStringLiteral("expenseDescription"));
    m_description->setPlaceholderText(QStringLiteral("Observações"));
    m_description->setMinimumHeight(70);
    m_description->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid #B0B8C0; border-radius: 4px;"
                       " background: white; }"));

    QPushButton* close = widgets::filledButton(QStringLiteral("Fechar"), QStringLiteral("closeExpenseButton"),
                                               widgets::Theme::disabled());
    connect(close, &QPushButton::clicked, this, &CostModal::closeRequested);
    QPushButton* confirmButton = widgets::filledButton(
        QStringLiteral("Confirmar"), QStringLiteral("confirmExpenseButton"), widgets::Theme::primary());
    connect(confirmButton, &QPushButton::clicked, this, &CostModal::confirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(confirmButton);

    cardLayout()->setSpacing(8);
    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("NOVO LANÇAMENTO")));
    cardLayout()->addWidget(prompt(QStringLiteral("Informe um Valor")));
    cardLayout()->addWidget(m_amount);
    cardLayout()->addWidget(prompt(QStringLiteral("Informe a categoria")));
    cardLayout()->addWidget(m_categoriesFailure);
    cardLayout()->addWidget(m_category);
    cardLayout()->addWidget(prompt(QStringLiteral("Informe a descrição")));
    cardLayout()->addWidget(m_description, 1);
    cardLayout()->addSpacing(8);
    cardLayout()->addLayout(buttons);
    connect(m_categoriesFailure, &widgets::FailureNotice::retryRequested, this, &CostModal::fetchCategories);
    fetchCategories();
    // Deferred to the event loop so the focus is set once the dialog is on screen rather than
    // while it is still being built.
    QTimer::singleShot(0, m_amount->lineEdit(), qOverload<>(&QWidget::setFocus));
}

void CostModal::show(std::optional<qint64> cashierId) {
    routes::Navigator::instance().showClosable(new CostModal(cashierId), true);
}

QString CostModal::truncateString(const QString& name) {
    // A name longer than kShownNameLength keeps its first kShownNameLength characters plus "...",
    // so it ends three characters longer than the limit.
    return name.size() > kShownNameLength ? name.left(kShownNameLength) + QStringLiteral("...") : name;
}

void CostModal::fetchCategories() {
    // Hidden first so a retry does not leave an earlier failure on view while loading again.
    m_categoriesFailure->hide();
    ApiService::getCategories().then(this, [this](const ApiResult<QList<Categorie>>& answer) {
        // On failure the earlier categories and combo items stay as they were.
        if (!answer.ok())
            return m_categoriesFailure->showFailure(
                widgets::loadFailureOf(answer, QStringLiteral("as categorias")));
        m_categories = answer.value();
        // Clearing before refilling keeps a retried fetch from adding the list twice.
        m_category->clear();
        for (const Categorie& category : m_categories)
            m_category->addItem(truncateString(category.name.value_or(QString())));
        // No category starts chosen, so the placeholder shows until the operator picks one.
        m_category->setCurrentIndex(-1);
    });
}

void CostModal::confirm() {
    const CounterAmount amount = CounterAmount::read(m_amount->text());
    // An amount without a value stops here with the dialog still open and the field's refusal on
    // view.
    m_amount->showError(amount.refusal);
    if (!amount.value)
        return;
    const int chosen = m_category->currentIndex();
    // The bounds check covers index -1 when nothing was picked and a combo that does not match a
    // failed or empty list.
    const std::optional<Categorie> category =
        chosen >= 0 && chosen < m_categories.size() ? std::optional(m_categories.at(chosen)) : std::nullopt;
    // Without a category, id 0 and no name are sent; a category without an id also sends 0.
    m_entries->create(category ? category->id.value_or(0) : 0, m_description->toPlainText(), *amount.value,
                      EntryStep::kExpense, m_cashierId, category ? category->name : std::nullopt);
    // The dialog closes as soon as the entry is handed to the controller.
    emit closeRequested();
}

} // namespace cashier
