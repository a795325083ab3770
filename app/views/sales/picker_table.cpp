/*
 * Rebuilds the whole row grid on every call to display(): a new content widget replaces the old
 * one, and addRow() lays out each row's cells. Each clickable part is wired to emit triggered()
 * with its Action and row index. The index is captured by value when the row is built, so it is a
 * position in the vector passed to that display() call. The stock column exists only when the
 * table was built with stockColumn, which moves "Adicionar" one column to the right.
 */
#include "app/views/sales/picker_table.h"

#include "app/widgets/plain_text.h"
#include "app/widgets/tap_area.h"
#include "app/widgets/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {
namespace {

// Every text cell goes through this helper: a plain label with the given object name and
// stylesheet.
QLabel* text(const QString& value, const QString& name, const QString& style) {
    auto* label = widgets::plainLabel(value);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

// A 32 by 32 size with a radius of 16 makes the button round. NoFocus keeps a click from taking
// the keyboard focus.
QPushButton* stepButton(const QString& sign, const QString& name) {
    auto* button = new QPushButton(sign);
    button->setObjectName(name);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #BDBDBD; border-radius: 16px;"
                                         " background: white; font-size: 18px; font-weight: 600; }"
                                         "QPushButton:pressed { background: #EEEEEE; }"));
    return button;
}

QPushButton* addButton(const QString& name, bool enabled) {
    auto* button = new QPushButton(QStringLiteral("Adicionar"));
    button->setObjectName(name);
    button->setEnabled(enabled);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(34);
    // Uses the primary colour (%1) for both the text and the border; when disabled, both switch to
    // the disabled colour (%2).
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 4px;"
                                         " background: white; padding: 0 16px; font-weight: 600; }"
                                         "QPushButton:disabled { color: %2; border-color: %2; }")
                              .arg(widgets::Theme::primary().name(), widgets::Theme::disabled().name()));
    return button;
}

} // namespace

PickerTable::PickerTable(const QString& prefix, bool stockColumn, QWidget* parent)
    : QWidget(parent), m_prefix(prefix), m_stockColumn(stockColumn) {
    // The layout stays empty until display() adds a content widget to it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void PickerTable::display(const std::vector<PickerRow>& rows) {
    // The old rows go once control is back in the event loop: the click that led here may come
    // from one of their buttons.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    // With the prefix "product" the name is "productTable", which is what the #%1Table selector
    // below matches.
    m_content->setObjectName(m_prefix + QStringLiteral("Table"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setStyleSheet(
        QStringLiteral("#%1Table { background: white; border-radius: 6px; }").arg(m_prefix));
    auto* grid = new QGridLayout(m_content);
    grid->setContentsMargins(16, 8, 16, 8);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(14);
    // The name column takes all spare width; the other columns keep their natural size.
    grid->setColumnStretch(0, 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        addRow(grid, static_cast<int>(i), rows[i]);
    // A stretch on the row past the last one keeps the rows packed at the top. With no rows, the
    // stretch is on row 0.
    grid->setRowStretch(static_cast<int>(rows.size()), 1);
    // layout() is the QVBoxLayout made in the constructor. The previous content is already hidden,
    // so only the new widget shows.
    layout()->addWidget(m_content);
    m_content->show();
}

void PickerTable::addRow(QGridLayout* grid, int index, const PickerRow& row) {
    // With the prefix "product" and the index 3, every part of the row is named from
    // "productRow3".
    const QString name = m_prefix + QStringLiteral("Row%1").arg(index);
    auto* nameCell = new widgets::TapArea(name + QStringLiteral("Name"));
    auto* nameLines = new QVBoxLayout(nameCell);
    nameLines->setContentsMargins(0, 0, 0, 0);
    nameLines->setSpacing(8);
    QLabel* title = text(row.name, name + QStringLiteral("Title"), QStringLiteral("font-size: 16px;"));
    // A long name takes a second line rather than pushing the other columns out of the table.
    title->setWordWrap(true);
    nameLines->addWidget(title);
    nameLines->addWidget(text(QStringLiteral("COD: %1").arg(row.id), name + QStringLiteral("Code"),
                              QStringLiteral("font-size: 13px; color: grey;")));
    // A tap anywhere in the cell, on the name or on the code, reports Action::Name.
    connect(nameCell, &widgets::TapArea::tapped, this,
            [this, index] { emit triggered(Action::Name, index); });

    // The quantity label is always present; the minus and plus buttons surround it only when
    // row.stepper is set.
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(8);
    if (row.stepper) {
        QPushButton* minus = stepButton(QStringLiteral("−"), name + QStringLiteral("Minus"));
        connect(minus, &QPushButton::clicked, this, [this, index] { emit triggered(Action::Minus, index); });
        stepper->addWidget(minus);
    }
    QLabel* quantity =
        text(row.quantity, name + QStringLiteral("Quantity"), QStringLiteral("font-size: 16px;"));
    // The minimum width keeps the column steady as the quantity grows, for example from "9" to
    // "10".
    quantity->setMinimumWidth(40);
    quantity->setAlignment(Qt::AlignCenter);
    stepper->addWidget(quantity);
    if (row.stepper) {
        QPushButton* plus = stepButton(QStringLiteral("+"), name + QStringLiteral("Plus"));
        connect(plus, &QPushButton::clicked, this, [this, index] { emit triggered(Action::Plus, index); });
        stepper->addWidget(plus);
    }

    QPushButton* add = addButton(name + QStringLiteral("Add"), row.canAdd);
    connect(add, &QPushButton::clicked, this, [this, index] { emit triggered(Action::Add, index); });

    // The column number advances after each cell, so "Adicionar" lands in column 3 without a stock
    // column and in column 4 with one.
    int column = 0;
    grid->addWidget(nameCell, index, column++);
    grid->addWidget(text(row.price, name + QStringLiteral("Price"), QStringLiteral("font-size: 16px;")),
                    index, column++);
    grid->addLayout(stepper, index, column++, Qt::AlignCenter);
    if (m_stockColumn)
        grid->addWidget(text(row.stock.value_or(QString()), name + QStringLiteral("Stock"),
                             QStringLiteral("font-size: 16px;")),
                        index, column++);
    grid->addWidget(add, index, column, Qt::AlignRight);
}

} // namespace sales
