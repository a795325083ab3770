/*
 * A combo box that keeps label/value options, selects an option by its value and reports the
 * picked option's value instead of its index. display() rebuilds the items only when the option
 * list differs. The activated handler maps an index back into m_options. paintEvent draws the hint
 * while the index is -1.
 */
#include "app/views/customer/choice_box.h"

#include <QStylePainter>

namespace customer {

ChoiceBox::ChoiceBox(const QString& objectName, const QString& hint, QWidget* parent) : QComboBox(parent) {
    setObjectName(objectName);
    setPlaceholderText(hint);
    setMinimumHeight(36);
    // activated is emitted only for an operator's pick, not for setCurrentIndex in display(), so
    // selecting a value by code never emits chosen.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0 && index < m_options.size())
            emit chosen(m_options[index].value);
    });
}

void ChoiceBox::display(const QList<Option>& options, const QString& value) {
    if (options != m_options) {
        m_options = options;
        clear();
        for (const Option& option : m_options)
            addItem(option.label);
    }
    // Stays -1 for an empty value or one not among the options, e.g. values "1" and "2" with value
    // "3", which leaves the hint showing.
    int selected = -1;
    for (int i = 0; i < m_options.size() && !value.isEmpty(); ++i) {
        if (m_options[i].value == value) {
            selected = i;
            break;
        }
    }
    setCurrentIndex(selected);
}

void ChoiceBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (currentIndex() < 0) {
        option.currentText = placeholderText();
        option.palette.setColor(QPalette::ButtonText, option.palette.color(QPalette::PlaceholderText));
    }
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace customer
