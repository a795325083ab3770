#pragma once

#include <QDate>
#include <QWidget>

namespace widgets {
class PickerField;
}

namespace history {

// The sales history's day field: the label "Data de Venda" over an outlined box, 200 wide,
// showing the chosen day as "dd/MM/yyyy" with a calendar icon. A click asks the date picker
// for a day from 1 January 2000 to today; a picked day becomes the field's and is announced,
// a cancelled picker changes nothing.
class FilterDate final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterDate)

public:
    static inline const QDate kFirstDay{2000, 1, 1};

    FilterDate(const QString& label, const QDate& initialDate, QWidget* parent = nullptr);

    QDate selectedDate() const { return m_selectedDate; }

signals:
    void changed(const QDate& date);

private:
    void pick();
    void refresh();

    QDate m_selectedDate;
    widgets::PickerField* m_box;
};

} // namespace history
