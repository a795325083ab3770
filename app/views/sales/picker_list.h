#pragma once

#include "app/views/sales/picker_table.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QStackedWidget;

namespace sales {

// The result area of the product and service pickers, 500 high: a centred message, or the
// loading placeholder, or the scrollable table of rows. It counts as loading for its first second
// (on the scheduler), whatever has arrived by then, and reports the end of it.
class PickerList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PickerList)

public:
    PickerList(const QString& prefix, bool stockColumn, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    // Shows `message` when there is one; otherwise the placeholder while loading, else `rows`.
    void display(const std::optional<QString>& message, const std::vector<PickerRow>& rows);

signals:
    void triggered(sales::PickerTable::Action action, int row);
    // The first second is over: the owner draws again.
    void loaded();

private:
    bool m_loading = true;
    QStackedWidget* m_pages;
    QLabel* m_message;
    PickerTable* m_table;
};

} // namespace sales
