/*
 * Builds the customer picker. Each change of the field runs searchCustomers(), which stores the
 * text and redraws; from two characters on, it also asks the backend through m_searchRequest. Each
 * answer sets the failure and, on success, the customers, then redraws. refresh() keeps the field
 * in step with the state, replaces the scroll area's content with the prompt, a message or the
 * rows from buildContent(), and shows the failure. A row's tap and "Remover Cliente" both go
 * through select(), which calls back at most once and asks to close. The edit and new-customer
 * buttons only open the customer form.
 */
#include "app/views/sales/modal_sales_type.h"

#include "app/navigator.h"
#include "app/views/customer/my_dialog.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/plain_scroll_area.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/tap_area.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/backend/api_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr QSize kFrame(800, 600);
// One character redraws but asks the backend nothing.
constexpr int kMinimumSearch = 2;
const QString kPrompt = QStringLiteral(
    "Digite o Nome Completo, email, telefone ou CPF (sem pontuação) do(a) cliente para pesquisar");
const QString kNothingFound = QStringLiteral("Nenhum resultado encontrado");
const QColor kEditInk(0x00, 0x37, 0x4B);

// A single centred, wrapping message takes the place of the rows: the prompt, the not-found text,
// or an empty text.
QLabel* centredText(const QString& text) {
    auto* label = widgets::plainLabel(text);
    label->setObjectName(QStringLiteral("customerSearchMessage"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 16px;"));
    return label;
}

// An icon and its text, as the row shows the document, the e-mail and the phone.
QWidget* detail(widgets::IconName icon, const QString& text, const QString& name) {
    auto* item = new QWidget;
    auto* line = new QHBoxLayout(item);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* picture = new QLabel;
    // The icon is rendered at 18 pixels, and its pixmap is taken at the same size.
    picture->setPixmap(widgets::vectorIcon(icon, Qt::darkGray, 18).pixmap(18, 18));
    auto* words = widgets::plainLabel(text);
    words->setObjectName(name);
    words->setStyleSheet(QStringLiteral("font-size: 16px;"));
    line->addWidget(picture);
    line->addWidget(words);
    return item;
}

// With NoFocus, a click on these buttons does not take the focus away from the search field.
QPushButton* actionButton(const QString& label, const QString& name, const QColor& fill) {
    QPushButton* button = widgets::filledButton(label, name, fill);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

ModalSalesType::ModalSalesType(OnSelected onSelected, QWidget* parent)
    : PickerDialog(QStringLiteral("modalSalesType"), QStringLiteral("customerSearchField"),
                   QStringLiteral("Pesquisar"), parent),
      m_onSelected(std::move(onSelected)),
      m_results(widgets::plainScrollArea(QStringLiteral("customerResults"))) {
    // Margins are 5 on three sides and 16 below, leaving room under the button row.
    cardLayout()->setContentsMargins(5, 5, 5, 16);
    connect(searchField(), &QLineEdit::textChanged, this, &ModalSalesType::searchCustomers);
    // A retry searches again with the stored text.
    connect(this, &PickerDialog::retryRequested, this, [this] { searchCustomers(m_state.searchText); });

    auto* results = new QHBoxLayout;
    results->setContentsMargins(25, 0, 25, 0);
    results->addWidget(m_results);
    cardLayout()->addLayout(results, 1);

    // "Fechar" is a flat, text-only button. Like the other two buttons, it is kept out of the
    // focus chain.
    auto* close = new QPushButton(QStringLiteral("Fechar"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(QStringLiteral("QPushButton { color: black; font-weight: 600; padding: 0 16px; }"));
    close->setMinimumHeight(38);
    QPushButton* remove = actionButton(QStringLiteral("Remover Cliente"),
                                       QStringLiteral("removeCustomerButton"), widgets::Theme::danger());
    QPushButton* create = actionButton(QStringLiteral("Novo Cliente"), QStringLiteral("newCustomerButton"),
                                       widgets::Theme::success());
    connect(close, &QPushButton::clicked, this, &ModalSalesType::closeRequested);
    // Hands back no id and kCounterSale as the name, which is the counter sale.
    connect(remove, &QPushButton::clicked, this, [this] { select(std::nullopt, kCounterSale); });
    // Opens an empty customer form. The picker stays as it is and is not refreshed when the form
    // saves.
    connect(create, &QPushButton::clicked, this, [] { customer::MyDialog::show(std::nullopt); });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(11, 0, 11, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(remove);
    buttons->addWidget(create);
    cardLayout()->addLayout(buttons);

    // The first draw shows the prompt, because the search text starts empty.
    refresh();
}

void ModalSalesType::show(OnSelected onSelected) {
    routes::Navigator::instance().showClosable(new ModalSalesType(std::move(onSelected)), true);
}

QSize ModalSalesType::sizeHint() const {
    return kFrame;
}

void ModalSalesType::refresh() {
    // On the usual path, searchCustomers() has just stored the field's own text, so this is
    // skipped. When the texts do differ, setText emits textChanged, which runs searchCustomers()
    // again with the new text.
    if (searchField()->text() != m_state.searchText)
        searchField()->setText(m_state.searchText);
    // The old content is detached and deleted later, and setWidget takes the new content in its
    // place.
    QWidget* old = m_results->takeWidget();
    if (old)
        old->deleteLater();
    m_results->setWidget(buildContent());
    showFailure(m_state.failure);
}

QWidget* ModalSalesType::buildContent() {
    // The cases are checked in order. An empty field shows the prompt even when older rows are
    // held. Next, no rows shows the not-found text, or an empty text when a failure explains it.
    // Otherwise the rows are shown.
    if (m_state.searchText.isEmpty())
        return centredText(kPrompt);
    if (m_state.customers.isEmpty())
        return centredText(m_state.failure.isEmpty() ? kNothingFound : QString());
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    for (int i = 0; i < m_state.customers.size(); ++i)
        rows->addWidget(customerRow(i));
    // The trailing stretch keeps the rows packed at the top instead of spread over the area.
    rows->addStretch();
    return list;
}

QWidget* ModalSalesType::customerRow(int index) {
    const Customer& customer = m_state.customers[index];
    const QString prefix = QStringLiteral("customerRow%1").arg(index);
    auto* row = new widgets::TapArea(prefix);
    // The id selector styles this row alone, so the white rounded background does not cascade onto
    // its child widgets.
    row->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 8px; }").arg(prefix));
    auto* name = widgets::plainLabel(customer.short_name.value_or(QString()));
    name->setObjectName(prefix + QStringLiteral("Name"));
    name->setStyleSheet(QStringLiteral("font-size: 20px;"));
    auto* details = new QHBoxLayout;
    details->setSpacing(8);
    // Each detail pairs an icon with its name suffix. Only details present and non-empty are
    // added, so a customer with just a phone shows one detail, named for example
    // customerRow0Phone.
    const std::tuple<widgets::IconName, std::optional<QString>, const char*> items[] = {
        {widgets::IconName::Badge, customer.federal_tax_id, "Document"},
        {widgets::IconName::Mail, customer.emails, "Email"},
        {widgets::IconName::Phone, customer.phones, "Phone"}};
    for (const auto& [icon, text, what] : items)
        if (text && !text->isEmpty())
            details->addWidget(detail(icon, *text, prefix + QLatin1String(what)));
    details->addStretch();
    auto* left = new QVBoxLayout;
    left->setSpacing(5);
    left->addWidget(name);
    left->addLayout(details);
    QPushButton* edit = widgets::outlinedButton(QStringLiteral("Editar Cliente"),
                                                prefix + QStringLiteral("Edit"), kEditInk, QSize(140, 38));
    // The customer is captured by value, so the form opens with the data the row was drawn from.
    connect(edit, &QPushButton::clicked, this, [customer] { customer::MyDialog::show(customer); });
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 10, 10, 10);
    line->addLayout(left, 1);
    line->addWidget(edit, 0, Qt::AlignVCenter);
    // Only the id and short name are captured, and a missing short name goes as an empty string.
    connect(row, &widgets::TapArea::tapped, this, [this, id = customer.id, shortName = customer.short_name] {
        select(id, shortName.value_or(QString()));
    });
    return row;
}

void ModalSalesType::searchCustomers(const QString& text) {
    m_state.searchText = text;
    // Redrawing comes before the length check, so emptying the field brings the prompt back at
    // once while the older rows remain in the state.
    refresh();
    if (text.size() < kMinimumSearch)
        return;
    // Every search goes through the one m_searchRequest, so its handling of overlapping requests
    // decides which answer reaches the state.
    m_searchRequest.then<QList<Customer>>(
        ApiService::getCustomers(text), this, [this](const ApiResult<QList<Customer>>& answer) {
            m_state.failure = widgets::loadFailureOf(answer, QStringLiteral("os clientes"));
            // A failure keeps the earlier customers, which buildContent() still draws beneath the
            // failure notice.
            if (answer.ok())
                m_state.customers = answer.value();
            refresh();
        });
}

void ModalSalesType::select(std::optional<qint64> id, const QString& name) {
    // std::exchange clears the callback before it runs, so it fires at most once even if select()
    // is reached again before the dialog closes.
    if (OnSelected onSelected = std::exchange(m_onSelected, nullptr))
        onSelected(id, name);
    emit closeRequested();
}

} // namespace sales
