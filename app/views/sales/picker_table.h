#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QGridLayout;

namespace sales {

// One row of a picker's result table, as it is shown.
struct PickerRow {
    QString name; // already cut where the picker cuts it
    qint64 id = 0;
    QString price;
    QString quantity;
    bool stepper = true;          // "−" and "+" around the quantity
    std::optional<QString> stock; // shown in its own column by tables that have one
    bool canAdd = true;           // "Adicionar" enabled
};

// The result table of the product and service pickers, without headings: per row the name with
// "COD: " and the id under it in grey (a tap on them is reported), the price, a stepper, the stock
// (products) and "Adicionar". Widgets are named "<prefix>Row<index><Part>", the parts being Name
// (the tappable cell), Title, Code, Price, Minus, Quantity, Plus, Stock and Add.
class PickerTable final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PickerTable)

public:
    enum class Action { Name, Minus, Plus, Add };

    PickerTable(const QString& prefix, bool stockColumn, QWidget* parent = nullptr);

    // Shows `rows` in place of the rows shown before. Safe to call from a row's own action.
    void display(const std::vector<PickerRow>& rows);

signals:
    void triggered(sales::PickerTable::Action action, int row);

private:
    void addRow(QGridLayout* grid, int index, const PickerRow& row);

    QString m_prefix;
    bool m_stockColumn;
    QWidget* m_content = nullptr;
};

// What an action does to a row's quantity: "+" adds 1 while the quantity is below `limit`
// (always without one), "−" takes 1 away while it is above 0. Returns whether the action adds
// the row: the name or "Adicionar" at a quantity above 0.
template <class Quantity>
bool stepQuantity(PickerTable::Action action, Quantity& quantity,
                  std::optional<double> limit = std::nullopt) {
    switch (action) {
    case PickerTable::Action::Plus:
        if (!limit || quantity < *limit)
            quantity += 1;
        return false;
    case PickerTable::Action::Minus:
        if (quantity > 0)
            quantity -= 1;
        return false;
    case PickerTable::Action::Name:
    case PickerTable::Action::Add:
        return quantity > 0;
    }
    return false;
}

} // namespace sales
