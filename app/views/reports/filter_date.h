#pragma once

#include "app/widgets/date_filter_box.h"

namespace reports {

// "Data de Venda": the period of the report, its start and its end (saleStartDateButton,
// saleEndDateButton). Choosing a start opens the picker for the end at once; the owner hears of
// the period once an end has been picked, with the two dates as chosen (an end before the start
// included). A cancelled picker tells nobody, so a new start whose end was cancelled shows here
// while the owner keeps its old period. Picked days are at midnight. The owner's later values
// are not taken.
class FilterDate final : public widgets::DateFilterBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterDate)

public:
    FilterDate(const QDateTime& start, const QDateTime& end, Bounds bounds = {}, QWidget* parent = nullptr);

    QDateTime selectedStartDate() const { return m_selectedStartDate; }
    QDateTime selectedEndDate() const { return m_selectedEndDate; }

signals:
    void changed(const QDateTime& start, const QDateTime& end);

private:
    void selectStartDate();
    void selectEndDate();
    void refresh();

    QDateTime m_selectedStartDate;
    QDateTime m_selectedEndDate;
    QPushButton* m_start;
    QPushButton* m_end;
};

} // namespace reports
