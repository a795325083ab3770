/*
 * Builds a combo box of fixed appointment lengths. Each item shows "HH:MM" and carries its minutes
 * as item data, and only a user's choice reports back, in minutes.
 */
#include "app/views/appointments/filter_duration.h"

#include "app/widgets/plain_text.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace appointments {

// Built once, on the first call: 30 values from 15 to 450 in steps of 15, then 13 longer lengths,
// 43 in all.
const std::vector<int>& FilterDuration::durations() {
    static const std::vector<int> offered = [] {
        std::vector<int> minutes;
        for (int length = 15; length <= 450; length += 15)
            minutes.push_back(length);
        for (int length : {480, 495, 510, 540, 555, 570, 600, 615, 630, 660, 675, 690, 720})
            minutes.push_back(length);
        return minutes;
    }();
    return offered;
}

// Whole hours and the remaining minutes, each padded to two digits: 495 gives "08:15" and 720
// gives "12:00".
QString FilterDuration::label(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

FilterDuration::FilterDuration(const QString& label, int minutes, std::function<void(int)> picked,
                               QWidget* parent)
    : QWidget(parent), m_box(new QComboBox), m_picked(std::move(picked)) {
    auto* caption = widgets::plainLabel(label);
    caption->setStyleSheet(QStringLiteral("color: #555555; font-size: 12px;"));
    m_box->setObjectName(QStringLiteral("appointmentDurationField"));
    m_box->setMinimumHeight(40);
    for (int length : durations())
        m_box->addItem(FilterDuration::label(length), length);
    // findData returns -1 for a length that is not in the list, which leaves the box with no
    // current item.
    m_box->setCurrentIndex(m_box->findData(minutes));
    // activated fires only on a user's choice, not on the setCurrentIndex above, so building the
    // widget never calls back.
    connect(m_box, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_picked(m_box->itemData(index).toInt()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(m_box);
}

} // namespace appointments
