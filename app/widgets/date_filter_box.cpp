/*
 * Provides the shared frame for the date filters. It is a bordered box whose left column holds the
 * heading over a row of date buttons and separators that subclasses add, with a calendar icon at
 * the right. Subclasses write dates into their buttons with showDate and open the date picker
 * through pickDay, which limits the picker to the box's bounds.
 */
#include "app/widgets/date_filter_box.h"

#include "app/widgets/date_picker.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/vector_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

DateFilterBox::DateFilterBox(const QString& heading, Bounds bounds, QWidget* parent)
    : QFrame(parent), m_bounds(bounds), m_dates(new QHBoxLayout) {
    setObjectName(QStringLiteral("dateFilterBox"));
    // The Maximum horizontal policy keeps the box no wider than its contents.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("#dateFilterBox { background: white; border: 1px solid #9E9E9E;"
                                 " border-radius: 4px; }"));
    auto* title = plainLabel(heading);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    m_dates->setContentsMargins(0, 0, 0, 0);
    m_dates->setSpacing(4);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(title);
    column->addLayout(m_dates);
    auto* icon = new QLabel;
    icon->setPixmap(vectorIcon(IconName::Calendar, QColor(0x61, 0x61, 0x61)).pixmap(24, 24));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(12);
    // A stretch factor of 1 gives the column any spare width, which keeps the icon at the right
    // edge.
    row->addLayout(column, 1);
    row->addWidget(icon);
}

QPushButton* DateFilterBox::addDateButton(const QString& objectName) {
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #757575; font-size: 15px; border: none;"
                                         " padding: 4px 6px; text-align: left; }"
                                         "QPushButton:hover { background: #F2F2F2; }"));
    m_dates->addWidget(button);
    return button;
}

void DateFilterBox::addSeparator() {
    auto* dash = plainLabel(QStringLiteral("-"));
    dash->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    // The stretches on both sides of the dash push the dates before and after it apart across the
    // row.
    m_dates->addStretch();
    m_dates->addWidget(dash);
    m_dates->addStretch();
}

void DateFilterBox::showDate(QPushButton* button, const QDateTime& date) {
    // Only the date part is written; the time of `date` is not shown.
    button->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

void DateFilterBox::pickDay(const QDateTime& initial, std::function<void(const QDateTime&)> picked) {
    // The box is passed as the context of the request, and the picker is offered `initial`'s day
    // within the bounds. The picked day is turned back into a QDateTime at 00:00 before it reaches
    // `picked`.
    DatePicker::instance().pickDate(
        {initial.date(), m_bounds.first, m_bounds.last}, this,
        [picked = std::move(picked)](const QDate& day) { picked(QDateTime(day, QTime(0, 0))); });
}

} // namespace widgets
