/*
 * Shows a TimePicker::Request as an hours-and-minutes field and turns the operator's answer into
 * one of two signals. The constructor trims the bounds and the first time shown to whole minutes,
 * limits the field to the bounds and wires both buttons. OK and Enter both emit confirmed with the
 * field's current time, and CANCELAR emits cancelled. Nothing here closes the card; whoever shows
 * it reacts to the signals.
 */
#include "app/widgets/time_picker_dialog.h"

#include "app/widgets/plain_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace widgets {
namespace {

// Drops seconds and milliseconds, so 08:30:45 becomes 08:30 and every comparison with the bounds
// goes by minutes only.
QTime minutesOnly(const QTime& time) {
    return QTime(time.hour(), time.minute());
}

} // namespace

TimePickerDialog::TimePickerDialog(const TimePicker::Request& request, QWidget* parent)
    : DialogCard(parent), m_edit(new QTimeEdit) {
    setObjectName(QStringLiteral("timePickerDialog"));
    setMinimumWidth(300);

    auto* caption = plainLabel(QStringLiteral("Selecione o horário"));
    caption->setStyleSheet(QStringLiteral("color: #555555; font-size: 13px;"));

    const QTime first = minutesOnly(request.first);
    const QTime last = minutesOnly(request.last);
    m_edit->setObjectName(QStringLiteral("timePickerEdit"));
    m_edit->setDisplayFormat(QStringLiteral("HH:mm"));
    m_edit->setTimeRange(first, last);
    // An invalid initial time falls back to the first bound. A valid one outside the bounds moves
    // to the nearer bound: 19:10 with bounds 08:00–18:00 shows 18:00.
    m_edit->setTime(
        std::clamp(minutesOnly(request.initial.isValid() ? request.initial : first), first, last));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setStyleSheet(QStringLiteral("font-size: 32px; padding: 6px;"));

    QPushButton* cancel = textButton(QStringLiteral("CANCELAR"), QStringLiteral("timePickerCancel"));
    QPushButton* ok = textButton(QStringLiteral("OK"), QStringLiteral("timePickerOk"));
    connect(cancel, &QPushButton::clicked, this, &TimePickerDialog::cancelled);
    connect(ok, &QPushButton::clicked, this, [this] { emit confirmed(selectedTime()); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    cardLayout()->addWidget(caption);
    cardLayout()->addWidget(m_edit);
    cardLayout()->addLayout(buttons);
}

void TimePickerDialog::keyPressEvent(QKeyEvent* event) {
    // The time field leaves Enter to its parent once it has read what was typed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is taken here and not passed on, so the base card never handles Enter.
        emit confirmed(selectedTime());
        return;
    }
    DialogCard::keyPressEvent(event);
}

QTime TimePickerDialog::selectedTime() const {
    return m_edit->time();
}

} // namespace widgets
