/*
 * Runs the customer search page. Each change of the field goes to searchCustomers(), which records
 * the text in m_state and, from two characters on, asks the backend through m_customersRequest.
 * Each answer updates the results or the failure. refresh() rebuilds the whole content column from
 * m_state after every change, and wires each card to the detail dialog and the form.
 */
#include "app/views/customer/customer_show.h"

#include "app/views/customer/customer_card.h"
#include "app/views/customer/customer_info.h"
#include "app/views/customer/my_dialog.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/page_head.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace customer {
namespace {

QLabel* centredText(const QString& name, const QString& text) {
    auto* label = widgets::plainLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 17px; color: #5A6770; padding: 40px;"));
    return label;
}

} // namespace

CustomerShow::CustomerShow(QWidget* parent)
    : QWidget(parent), m_search(widgets::searchField(QStringLiteral("customerSearch"))),
      m_content(new QWidget), m_contentLayout(new QVBoxLayout(m_content)) {
    setObjectName(QStringLiteral("CustomerShow"));
    connect(m_search, &QLineEdit::textChanged, this, &CustomerShow::searchCustomers);
    QPushButton* create = widgets::filledButton(
        QStringLiteral("Novo Cliente"), QStringLiteral("newCustomerButton"), widgets::Theme::primary());
    connect(create, &QPushButton::clicked, this, [] { MyDialog::show(std::nullopt); });

    m_contentLayout->setContentsMargins(0, 0, 12, 0);
    m_contentLayout->setSpacing(4);
    widgets::layOutPage(this,
                        widgets::pageTitle(QStringLiteral("CLIENTES"), QStringLiteral("customersTitle")),
                        {m_search, create}, m_content);
    refresh();
}

void CustomerShow::searchCustomers(const QString& text) {
    m_state.search = text;
    // The page is redrawn before the length check, so clearing the field shows the prompt at once,
    // and a one-character text keeps showing the earlier results.
    refresh();
    if (text.size() < kShortestSearch)
        return;
    m_customersRequest.then<QList<Customer>>(
        ApiService::getCustomers(text), this, [this](const ApiResult<QList<Customer>>& answer) {
            // The failure is rewritten on every answer, so a successful retry clears it, while a
            // failed search leaves the earlier results in place.
            m_state.failure = widgets::loadFailureOf(answer, QStringLiteral("os clientes"));
            if (answer.ok())
                m_state.results = answer.value();
            refresh();
        });
}

void CustomerShow::refresh() {
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so hiding first removes the old widgets from view
            // immediately.
            widget->hide();
            widget->deleteLater();
        }
        // Deleting the item also frees layout entries without a widget, such as the previous
        // trailing stretch.
        delete item;
    }
    // Shown at once, not on the next turn of the event loop.
    const auto add = [this](QWidget* widget) {
        m_contentLayout->addWidget(widget);
        widget->show();
    };
    // A failure is shown only while there is search text; after the field is cleared the prompt
    // appears alone, even if the last search failed.
    if (!m_state.failure.isEmpty() && !m_state.search.isEmpty()) {
        auto* failure = new widgets::FailureNotice(QStringLiteral("customersFailure"));
        failure->showFailure(m_state.failure);
        connect(failure, &widgets::FailureNotice::retryRequested, this,
                [this] { searchCustomers(m_state.search); });
        add(failure);
    }
    if (m_state.search.isEmpty()) {
        add(centredText(QStringLiteral("customersPrompt"), kPrompt));
    } else if (m_state.results.isEmpty()) {
        // A search that failed found nothing yet: it says so above.
        if (m_state.failure.isEmpty())
            add(centredText(QStringLiteral("customersNothingFound"), kNothingFound));
    } else {
        for (const Customer& found : m_state.results) {
            auto* card = new CustomerCard(found);
            // CustomerInfo::show is static, so the card's id goes straight into a new detail
            // dialog.
            connect(card, &CustomerCard::detailRequested, this, &CustomerInfo::show);
            connect(card, &CustomerCard::editRequested, this,
                    [](const Customer& chosen) { MyDialog::show(chosen); });
            add(card);
        }
    }
    // The trailing stretch keeps the cards at the top; the next refresh() removes it with the
    // rest.
    m_contentLayout->addStretch();
}

} // namespace customer
