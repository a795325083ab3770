/*
 * Builds the stock adjustment card and sends what it collects. The chosen direction lives in
 * m_entry and in the fills of the two buttons, and only choose sets them, so the two always agree.
 * save checks both fields, reads the quantity as an integer and hands the item, reason, direction
 * and quantity to the AdjustController. After kCloseDelay it asks to be closed and runs the saved
 * callback.
 */
#include "app/widgets/fit.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/dravik_text_form_field.h"
#include "app/widgets/form_text_field.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/controllers/business_controllers.h"
#include "core/runtime/scheduler.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace widgets {
namespace {

// The chosen direction button takes its own colour and the other takes kUnchosen; choose repaints
// both on every call.
const QColor kEntryGreen(0x4C, 0xAF, 0x50);
const QColor kExitRed(0xF4, 0x43, 0x36);
const QColor kUnchosen(0x9E, 0x9E, 0x9E);
// The direction reaches the controller as one of these two texts: entry as "true", exit as
// "false".
const QString kEntryOperator = QStringLiteral("true");
const QString kExitOperator = QStringLiteral("false");

QLabel* caption(const QString& text) {
    auto* label = plainLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    return label;
}

// Replaces the button's whole style sheet, so each call sets its full look; the fill goes in as
// the colour's #rrggbb name.
void paint(QPushButton* button, const QColor& fill) {
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 4px; padding: 0 16px; font-weight: 600; }")
                              .arg(fill.name()));
}

} // namespace

Fit::Fit(qint64 itemId, std::function<void()> saved, QWidget* parent)
    : DialogCard(parent), m_itemId(itemId), m_saved(std::move(saved)),
      m_controller(new AdjustController(this)),
      m_quantity(new FormTextField(QStringLiteral("Quantidade"), QStringLiteral("fitQuantity"))),
      m_reason(new FormTextField(QStringLiteral("Motivo / Razão"), QStringLiteral("fitReason"))),
      m_entryButton(filledButton(QStringLiteral("Entrada"), QStringLiteral("fitEntry"), kEntryGreen)),
      m_exitButton(filledButton(QStringLiteral("Saída"), QStringLiteral("fitExit"), kUnchosen)) {
    setObjectName(QStringLiteral("fitDialog"));
    setFixedWidth(520);
    // Any mix of digits, commas and points passes, as does the empty text; save decides whether
    // the number is whole.
    m_quantity->edit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.]*")), m_quantity->edit()));
    connect(m_entryButton, &QPushButton::clicked, this, [this] { choose(true); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { choose(false); });

    // The captions over the quantity and over the two directions, then the field and the buttons.
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(20);
    form->setVerticalSpacing(6);
    form->addWidget(caption(QStringLiteral("Quantidade")), 0, 0);
    form->addWidget(caption(QStringLiteral("Operação")), 0, 1);
    form->addWidget(m_quantity, 1, 0);
    auto* directions = new QHBoxLayout;
    directions->setSpacing(8);
    directions->addWidget(m_entryButton);
    directions->addWidget(m_exitButton);
    // AlignTop keeps the buttons level with the top of the quantity field instead of centring them
    // on its taller cell, which also holds the error line.
    form->addLayout(directions, 1, 1, Qt::AlignTop);
    form->setColumnStretch(0, 1);

    QPushButton* cancel = textButton(QStringLiteral("CANCELAR"), QStringLiteral("fitCancel"));
    QPushButton* save = textButton(QStringLiteral("SALVAR"), QStringLiteral("fitSave"));
    connect(cancel, &QPushButton::clicked, this, &Fit::closeRequested);
    connect(save, &QPushButton::clicked, this, &Fit::save);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(save);

    cardLayout()->addWidget(dialogTitle(QStringLiteral("Novo Ajuste"), 22));
    cardLayout()->addLayout(form);
    cardLayout()->addWidget(m_reason);
    cardLayout()->addLayout(actions);
    choose(true);
    // Focus is deferred to the event loop, so it is set after the constructor and after whatever
    // the caller does next, such as showing the card.
    QTimer::singleShot(0, m_quantity->edit(), qOverload<>(&QWidget::setFocus));
}

void Fit::choose(bool entry) {
    m_entry = entry;
    paint(m_entryButton, entry ? kEntryGreen : kUnchosen);
    paint(m_exitButton, entry ? kUnchosen : kExitRed);
}

void Fit::save() {
    const QString quantityText = m_quantity->text();
    // Both fields are checked before returning, so both messages can show at once, and a good
    // value clears an earlier message.
    m_quantity->setError(quantityText.isEmpty() ? QStringLiteral("Digite a quantidade.") : QString());
    m_reason->setError(m_reason->text().isEmpty() ? QStringLiteral("Digite o motivo / razão.") : QString());
    if (!m_quantity->error().isEmpty() || !m_reason->error().isEmpty())
        return;
    bool whole = false;
    // toLongLong takes only a plain integer: "12" gives 12 with whole set, while "1,5" or "1.0"
    // leave whole false and nothing is sent.
    const qint64 quantity = quantityText.toLongLong(&whole);
    if (!whole)
        return;
    m_controller->create(m_itemId, m_reason->text().trimmed(), m_entry ? kEntryOperator : kExitOperator,
                         quantity);
    // The delayed call gets the application as its context, not the dialog. The QPointer becomes
    // null if the dialog is destroyed meanwhile, so closeRequested is emitted only on a live one,
    // and `saved` is a copy held by the lambda.
    runtime::Scheduler::instance().after(kCloseDelay, QCoreApplication::instance(),
                                         [self = QPointer<Fit>(this), saved = m_saved] {
                                             if (self)
                                                 emit self->closeRequested();
                                             if (saved)
                                                 saved();
                                         });
}

} // namespace widgets
