/*
 * Shows the open cashier's entries in a paged table and opens the dialogs for new entries. The
 * constructor lays out the table and four buttons, then starts getEntries. Each reply sets
 * m_loading, m_failure and m_entries, and refresh redraws the table from those three fields alone,
 * so the table's retry runs the same path. The expense button opens CostModal directly. The pickup
 * and complement buttons go through openMovement, which must find a category id in session storage
 * before it opens SangriaModal.
 */
#include "app/views/cashier/entry_page.h"

#include "app/navigator.h"
#include "app/views/cashier/cost_modal.h"
#include "app/views/cashier/sangria_modal.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/controllers/entry_step.h"
#include "core/session/storage_service.h"
#include "core/text/date_time_text.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashier {
namespace {

using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

constexpr int kWidth = 880;
constexpr int kPlaceholderRows = 4;

// Turns one entry into its six cells in column order. A missing time or text field shows as an
// empty cell instead of leaving the row short.
TableRow entryRow(const EntriesCashier& entry) {
    const auto text = [](const std::optional<QString>& value) {
        return TableCell::plain(value.value_or(QString()));
    };
    return TableRow{{TableCell::plain(entry.created_at ? hourText(*entry.created_at) : QString()),
                     text(entry.category),
                     // The amount exactly as the backend wrote it.
                     TableCell::plain(QStringLiteral("R$") + entry.amount.value_or(QString())),
                     text(entry.payment_method), text(entry.charged), text(entry.description)}};
}

// Reads the category id stored under `key`. If the read throws, the error is logged and the result
// is no category, so openMovement shows its notice instead of the exception escaping the click.
std::optional<qint64> storedCategory(QLatin1String key) {
    try {
        return StorageService::storage().read(QString(key)).integer();
    } catch (const std::exception& error) {
        qWarning() << "Category not readable:" << error.what();
        return std::nullopt;
    }
}

} // namespace

EntryPage::EntryPage(qint64 cashierId, QWidget* parent)
    : DialogCard(parent), m_cashierId(cashierId),
      m_table(new PaginatedTable(QStringLiteral("entriesTable"),
                                 {{QStringLiteral("Horario")},
                                  {QStringLiteral("Categoria")},
                                  {QStringLiteral("Valor")},
                                  {QStringLiteral("Forma de Pgto.")},
                                  {QStringLiteral("Operador")},
                                  {QStringLiteral("Descrição"), Qt::AlignLeft | Qt::AlignVCenter,
                                   PaginatedTable::Sizing::Stretch}})) {
    setObjectName(QStringLiteral("entryPage"));
    m_table->setRowsPerPage(0);
    m_table->setMaximumHeight(460);

    QPushButton* expense = widgets::filledButton(
        QStringLiteral("Lançar Despesa"), QStringLiteral("newExpenseButton"), widgets::Theme::primary());
    // The cashier id is read when the button is pressed, so the expense names the cashier this
    // page was opened for.
    connect(expense, &QPushButton::clicked, this, [this] { CostModal::show(m_cashierId); });
    QPushButton* pickup = widgets::filledButton(QStringLiteral("Realizar Sangria"),
                                                QStringLiteral("pickupButton"), widgets::Theme::primary());
    connect(pickup, &QPushButton::clicked, this, [this] {
        openMovement(StorageService::kPickupId, EntryStep::kPickup, QStringLiteral("Sangria"));
    });
    QPushButton* complement =
        widgets::filledButton(QStringLiteral("Realizar Complemento"), QStringLiteral("complementButton"),
                              widgets::Theme::primary());
    connect(complement, &QPushButton::clicked, this, [this] {
        openMovement(StorageService::kComplementId, EntryStep::kComplement, QStringLiteral("Complemento"));
    });
    QPushButton* close = widgets::filledButton(QStringLiteral("Fechar"), QStringLiteral("closeEntriesButton"),
                                               widgets::Theme::disabled());
    connect(close, &QPushButton::clicked, this, &EntryPage::closeRequested);
    // At the right on one row; on two in a window too narrow for the four.
    auto* buttonBox = new QWidget;
    auto* flow = new widgets::FlowLayout(buttonBox, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {expense, pickup, complement, close})
        flow->addWidget(button);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buttonBox);

    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("LANÇAMENTOS DO CAIXA ATUAL")));
    cardLayout()->addWidget(m_table, 1);
    cardLayout()->addLayout(buttons);
    connect(m_table, &PaginatedTable::retryRequested, this, &EntryPage::getEntries);
    // The fetch starts at once, so the table shows its placeholder rows until the first reply.
    getEntries();
}

void EntryPage::show(qint64 cashierId) {
    auto* entries = new EntryPage(cashierId);
    routes::Navigator& navigator = routes::Navigator::instance();
    // Wide for its six columns, within a window narrower than that.
    entries->setMinimumWidth(std::min(kWidth, navigator.width() * 95 / 100));
    navigator.showClosable(entries, true);
}

void EntryPage::getEntries() {
    m_loading = true;
    refresh();
    // m_failure is rewritten on every reply, so a successful retry clears an earlier failure.
    // m_entries changes only on success, so a failed retry keeps the last list that arrived.
    m_request.then<QList<EntriesCashier>>(
        ApiService::getEntries(m_cashierId), this, [this](const ApiResult<QList<EntriesCashier>>& answer) {
            m_loading = false;
            m_failure = widgets::loadFailureOf(answer, QStringLiteral("os lançamentos do caixa"));
            if (answer.ok())
                m_entries = answer.value();
            refresh();
        });
}

void EntryPage::refresh() {
    if (m_loading) {
        m_table->setLoading(kPlaceholderRows);
        return;
    }
    // The lambda holds its own copy of the list, so the row builder does not read m_entries when
    // the table asks for rows later.
    const QList<EntriesCashier> entries = m_entries;
    m_table->setRows(static_cast<int>(entries.size()), [entries](int i) { return entryRow(entries.at(i)); });
    // After a failed fetch the table gets the previous rows and then the failure text, whose retry
    // is connected to getEntries.
    if (!m_failure.isEmpty())
        m_table->setFailure(m_failure);
}

void EntryPage::openMovement(QLatin1String categoryKey, const QString& operation, const QString& word) {
    // The category is read at press time, not when the page is built, so a value stored after the
    // page opened is used.
    const std::optional<qint64> category = storedCategory(categoryKey);
    if (!category) {
        // The notice names the kind of entry, so "Sangria" gives "…uma categoria de Sangria
        // configurada…", and no dialog opens.
        routes::Navigation::instance().showMessage(
            QStringLiteral("Atenção"),
            QStringLiteral("A empresa não tem uma categoria de %1 configurada; não é possível registrá-la.")
                .arg(word),
            QStringLiteral("Fechar"));
        return;
    }
    SangriaModal::show(*category, operation, word, m_cashierId);
}

} // namespace cashier
