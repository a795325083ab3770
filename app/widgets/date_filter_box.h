#pragma once

#include <QDate>
#include <QDateTime>
#include <QFrame>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace widgets {

// What the management pages' date filters are built on: a box with a grey outline holding a
// bold heading over the filter's dates, each a grey text button "dd/MM/yyyy", and a calendar
// icon at the right. It asks the date picker for a day between its bounds; which date a button
// changes and whom the filter tells is the filter's own business.
class DateFilterBox : public QFrame {
    Q_OBJECT

public:
    // The days the picker offers, both included.
    struct Bounds {
        QDate first{2000, 1, 1};
        QDate last{2100, 1, 1};
    };

protected:
    DateFilterBox(const QString& heading, Bounds bounds, QWidget* parent = nullptr);

    QPushButton* addDateButton(const QString& objectName);
    // A bold "-" between two dates, which spread across the row.
    void addSeparator();
    static void showDate(QPushButton* button, const QDateTime& date);
    // Opens the picker on the day of `initial`. A confirmed day reaches `picked` at midnight; a
    // cancelled picker calls nothing.
    void pickDay(const QDateTime& initial, std::function<void(const QDateTime&)> picked);

private:
    Bounds m_bounds;
    QHBoxLayout* m_dates;
};

} // namespace widgets
