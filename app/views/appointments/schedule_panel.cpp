/*
 * Builds the left side of the calendar: a title, a refresh button, a scrolling list of
 * professional rows and a status legend. show() rebuilds the rows from the given list each time,
 * and a click on row i emits professionalChosen(i). The picture in each row comes from the Picture
 * function given at construction.
 */
#include "app/views/appointments/schedule_panel.h"

#include "app/views/appointments/status_look.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace appointments {
namespace {

const QColor kHighlighted(0x9E, 0x9E, 0x9E);

// The whole row is one flat button. Its picture and name ignore the mouse, so any click on them
// reaches the button.
QPushButton* professionalRow(const QString& name, QWidget* picture, bool highlighted) {
    auto* row = new QPushButton;
    row->setCursor(Qt::PointingHandCursor);
    row->setFlat(true);
    row->setMinimumHeight(SchedulePanel::kAvatarSize + 10);
    row->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"
                                      "QPushButton:hover { background: #F1F3F5; }"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(6, 4, 6, 4);
    line->setSpacing(10);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(picture);
    auto* label = widgets::plainLabel(name);
    label->setObjectName(QStringLiteral("professionalName"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: %1;")
                             .arg(highlighted ? kHighlighted.name() : QStringLiteral("black")));
    line->addWidget(label, 1);
    return row;
}

} // namespace

SchedulePanel::SchedulePanel(Picture picture, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)), m_rows(new QVBoxLayout) {
    setObjectName(QStringLiteral("schedulePanel"));
    setFixedWidth(250);

    auto* title = widgets::plainLabel(QStringLiteral("Filtrar Profissionais"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    QPushButton* refresh = widgets::filledButton(
        QStringLiteral("Atualizar"), QStringLiteral("refreshSchedule"), widgets::Theme::primary());
    connect(refresh, &QPushButton::clicked, this, &SchedulePanel::refreshRequested);

    // A long list scrolls; the legend stays in sight.
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    // The rows live in a layout of their own inside the column, so the trailing stretch stays
    // after them when show() adds rows.
    column->addLayout(m_rows);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 16, 12, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(refresh);
    layout->addWidget(scroll, 1);
    layout->addWidget(buildLegend());
}

void SchedulePanel::show(const QList<ScheduleProfessional>& professionals, std::optional<int> highlighted) {
    // takeAt(0) returns null once the layout is empty, which ends the loop. Only widgets are ever
    // added to m_rows.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        item->widget()->hide();
        // Old rows are hidden and deleted later rather than at once. A row's own click can lead
        // here, because the screen rebuilds the panel when a professional is chosen, and deleting
        // the button at once would destroy the sender while its clicked signal is still being
        // emitted.
        item->widget()->deleteLater();
        delete item;
    }
    for (int row = 0; row < professionals.size(); ++row) {
        QPushButton* button = professionalRow(professionals[row].name,
                                              m_picture(professionals[row].avatarUrl), highlighted == row);
        button->setObjectName(QStringLiteral("professionalFilter%1").arg(row));
        // The signal sends the row index, not the professional, so the receiver must look it up in
        // the same list that was passed to show().
        connect(button, &QPushButton::clicked, this, [this, row] { emit professionalChosen(row); });
        m_rows->addWidget(button);
        button->show();
    }
}

QWidget* SchedulePanel::buildLegend() {
    auto* legend = new QWidget;
    auto* lines = new QVBoxLayout(legend);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    // The legend lists these three statuses in this order, each with the colour and label that
    // StatusLook gives it.
    for (AppointmentStatus status :
         {AppointmentStatus::Late, AppointmentStatus::Scheduled, AppointmentStatus::Confirmed}) {
        const StatusLook look = StatusLook::of(status);
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        auto* bar = widgets::plainLabel();
        bar->setFixedSize(24, 8);
        bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(look.color.name()));
        auto* label = widgets::plainLabel(look.label);
        label->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(look.color.name()));
        line->addWidget(bar);
        line->addWidget(label, 1);
        lines->addLayout(line);
    }
    return legend;
}

} // namespace appointments
