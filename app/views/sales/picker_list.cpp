/*
 * Stacks three pages (the message label, the placeholder and the scrollable table) and display()
 * picks one of them. A message takes precedence over everything else. A one-second timer on the
 * scheduler, started in the constructor, ends the loading phase and emits loaded() so that the
 * owner calls display() again with its current data. Until then the placeholder shows even when
 * rows have arrived.
 */
#include "app/views/sales/picker_list.h"

#include "app/views/sales/picker_placeholder.h"
#include "app/widgets/plain_scroll_area.h"
#include "app/widgets/plain_text.h"
#include "core/runtime/scheduler.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr int kHeight = 500;
constexpr auto kLoadingFor = std::chrono::seconds(1);
// These values are used as stack indices, so their order must match the order of the addWidget
// calls in the constructor.
enum Page { MessagePage, PlaceholderPage, TablePage };

} // namespace

PickerList::PickerList(const QString& prefix, bool stockColumn, QWidget* parent)
    : QWidget(parent), m_pages(new QStackedWidget), m_message(widgets::plainLabel()),
      m_table(new PickerTable(prefix, stockColumn)) {
    m_message->setObjectName(prefix + QStringLiteral("Message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(QStringLiteral("font-size: 16px;"));
    QScrollArea* scroll = widgets::plainScrollArea(prefix + QStringLiteral("Results"));
    scroll->setWidget(m_table);
    m_pages->addWidget(m_message);
    m_pages->addWidget(new PickerPlaceholder);
    m_pages->addWidget(scroll);
    // The fixed height keeps the dialog from resizing as the pages switch.
    m_pages->setFixedHeight(kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    connect(m_table, &PickerTable::triggered, this, &PickerList::triggered);
    runtime::Scheduler::instance().after(kLoadingFor, this, [this] {
        m_loading = false;
        emit loaded();
    });
}

void PickerList::display(const std::optional<QString>& message, const std::vector<PickerRow>& rows) {
    if (message) {
        m_message->setText(*message);
        m_pages->setCurrentIndex(MessagePage);
    } else if (m_loading) {
        m_pages->setCurrentIndex(PlaceholderPage);
    } else {
        // The table is only rebuilt when it is actually about to show.
        m_table->display(rows);
        m_pages->setCurrentIndex(TablePage);
    }
}

} // namespace sales
