#include "app/views/history/filter_date.h"

#include "app/widgets/date_picker.h"
#include "app/widgets/vector_icon.h"
#include "core/runtime/clock.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace history {

FilterDate::FilterDate(const QString& label, const QDate& initialDate, QWidget* parent)
    : QWidget(parent), m_selectedDate(initialDate), m_box(new QPushButton) {
    setFixedWidth(200);
    auto* caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color: #555555; font-size: 12px;"));
    m_box->setObjectName(QStringLiteral("saleDateField"));
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->setIcon(widgets::vectorIcon(widgets::IconName::Calendar, QColor(0x55, 0x55, 0x55)));
    m_box->setLayoutDirection(Qt::RightToLeft); // the icon at the end of the box
    m_box->setFixedHeight(40);
    m_box->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #B0B8C0;"
                                        " border-radius: 4px; padding: 0 10px; font-size: 15px;"
                                        " text-align: left; }"));
    connect(m_box, &QPushButton::clicked, this, &FilterDate::pick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(m_box);
    refresh();
}

void FilterDate::pick() {
    const QDate today = runtime::Clock::instance().now().date();
    widgets::DatePicker::instance().pickDate({m_selectedDate, kFirstDay, today}, this,
                                             [this](const QDate& day) {
                                                 m_selectedDate = day;
                                                 refresh();
                                                 emit changed(day);
                                             });
}

void FilterDate::refresh() {
    m_box->setText(m_selectedDate.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace history
