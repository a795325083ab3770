#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

namespace widgets {
class PickerField;
}

namespace appointments {

// The appointment form's date field: the day as "dd/MM/yyyy" with a calendar icon under its
// label. A click opens the date picker at that day, from 1 January 2000 to 1 January 2100; a
// picked day replaces the shown one and goes to the callback; a cancelled picker changes
// nothing.
class FilterDate final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterDate)

public:
    static inline const QDate kFirstDay{2000, 1, 1};
    static inline const QDate kLastDay{2100, 1, 1};

    FilterDate(const QString& label, const QDate& date, std::function<void(const QDate&)> picked,
               QWidget* parent = nullptr);

private:
    void pick();

    QDate m_date;
    std::function<void(const QDate&)> m_picked;
    widgets::PickerField* m_field;
};

} // namespace appointments
