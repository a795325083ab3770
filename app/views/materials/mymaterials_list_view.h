#pragma once

#include "app/widgets/table_row.h"
#include "core/records/mymaterial.h"

#include <QList>
#include <QWidget>

#include <chrono>

namespace widgets {
class PaginatedTable;
}

namespace materials {

// The supplies table, every supply on one page: name, quantity available, minimum quantity and
// "AJUSTE" (adjustMaterial<id>). For its first second it shows 20 placeholder rows, whatever
// has arrived by then: the second is counted once, from when the table is made, and a new list
// does not start it again. A failure shows at once, over the supplies shown last, with a retry.
class MymaterialsListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MymaterialsListView)

public:
    static constexpr std::chrono::seconds kLoadingTime{1};
    static constexpr int kPlaceholderRows = 20;
    static constexpr int kRowHeight = 35;

    explicit MymaterialsListView(QWidget* parent = nullptr);

    // `failure`: why the latest fetch failed, empty when it did not.
    void setMaterials(const QList<Mymaterial>& materials, const QString& failure);
    bool isLoading() const { return m_isLoading; }

    widgets::PaginatedTable* table() const { return m_table; }

signals:
    void adjustRequested(qint64 materialId);

private:
    void refresh();
    widgets::TableRow row(const Mymaterial& material);

    bool m_isLoading = true;
    widgets::PaginatedTable* m_table;
    QList<Mymaterial> m_materials;
    QString m_failure;
};

} // namespace materials
