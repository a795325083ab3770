#pragma once

#include "app/widgets/date_filter_box.h"

namespace finances {

// "Data do Lançamento": the one day the finance entries show (entryDateButton). A picked day
// becomes the filter's, at midnight, and is announced twice, as the start and the end of the
// period; a cancelled picker changes nothing. The owner's later values are not taken: the filter
// keeps its own day from the moment it is made.
class FilterDate final : public widgets::DateFilterBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterDate)

public:
    explicit FilterDate(const QDateTime& date, Bounds bounds = {}, QWidget* parent = nullptr);

    QDateTime selectedDate() const { return m_selectedStartDate; }

signals:
    void changed(const QDateTime& start, const QDateTime& end);

private:
    void selectDate();
    void refresh();

    QDateTime m_selectedStartDate;
    QPushButton* m_date;
};

} // namespace finances
