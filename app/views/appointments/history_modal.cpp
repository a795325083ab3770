/*
 * Builds a dialog card that lists history steps in a scroll area. Each step is a block with its
 * HTML text sized to show in full, a line with the user's name and the time, and a divider. The
 * list scrolls as one and is capped at 460 pixels high. "Fechar" emits closeRequested, and show()
 * hands a new modal to the navigator.
 */
#include "app/views/appointments/history_modal.h"

#include "app/navigator.h"
#include "app/views/appointments/history_text.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/vector_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace appointments {
namespace {

constexpr int kWidth = 560;
// The card's margins, the list's own margin and a scroll bar.
constexpr int kTextWidth = kWidth - 2 * 28 - 8 - 16;
constexpr int kMaxListHeight = 460;
const QColor kMuted(0x60, 0x6B, 0x75);

// A 16 × 16 pixmap of a vector icon in the muted colour, used for the person and calendar marks.
QLabel* iconLabel(widgets::IconName icon) {
    auto* label = new QLabel;
    label->setPixmap(widgets::vectorIcon(icon, kMuted, 16).pixmap(16, 16));
    return label;
}

} // namespace

HistoryModal::HistoryModal(const QList<AppoitmentModel>& steps, QWidget* parent) : DialogCard(parent) {
    setObjectName(QStringLiteral("historyModal"));
    setFixedWidth(kWidth);

    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    // The 8-pixel right margin keeps the text clear of the vertical scroll bar.
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(10);
    for (int index = 0; index < steps.size(); ++index)
        column->addWidget(buildStep(steps[index], index));
    // The stretch takes any spare height when the list is shorter than the scroll area, so the
    // blocks stay at the top.
    column->addStretch();
    // The list widget paints its own white background instead of showing the scroll area's.
    QPalette white = list->palette();
    white.setColor(QPalette::Window, Qt::white);
    list->setPalette(white);
    list->setAutoFillBackground(true);
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A list up to 460 pixels high is shown whole. A longer one opens at 460 and scrolls.
    scroll->setMinimumHeight(std::min(kMaxListHeight, list->sizeHint().height()));
    scroll->setMaximumHeight(kMaxListHeight);

    QPushButton* close = textButton(QStringLiteral("Fechar"), QStringLiteral("closeHistory"));
    connect(close, &QPushButton::clicked, this, &HistoryModal::closeRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("Informações do Histórico")));
    cardLayout()->addWidget(scroll);
    cardLayout()->addLayout(buttons);
}

QWidget* HistoryModal::buildStep(const AppoitmentModel& step, int index) {
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // A step with no text shows an empty block. The index in the object names lets each step's
    // text and time be found by name.
    auto* text = new HistoryText(step.changes_to_text.value_or(QString()));
    text->setObjectName(QStringLiteral("historyText%1").arg(index));
    // The browser's own scroll bars are off, so its height is fixed to the text's full height at
    // the list width. Without this, long text would be cut off.
    text->setFixedHeight(text->textHeight(kTextWidth));
    layout->addWidget(text);

    auto* who = widgets::plainLabel(step.user_name.value_or(QString()));
    // A step with no time leaves the label empty.
    auto* when = widgets::plainLabel(
        step.created_at ? step.created_at->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    when->setObjectName(QStringLiteral("historyTime%1").arg(index));
    for (QLabel* label : {who, when})
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()));
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(iconLabel(widgets::IconName::Person));
    line->addWidget(who);
    line->addSpacing(16);
    line->addWidget(iconLabel(widgets::IconName::Calendar));
    line->addWidget(when);
    line->addStretch();
    layout->addLayout(line);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    layout->addWidget(divider);
    return block;
}

void HistoryModal::show(const QList<AppoitmentModel>& steps) {
    routes::Navigator::instance().showClosable(new HistoryModal(steps), true);
}

} // namespace appointments
