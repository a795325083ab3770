/*
 * A base dialog that asks for one value. The constructor adds only the title. A subclass then
 * calls addHint(), addField() and addButtons() in the order it wants them stacked, and implements
 * confirm(). The field and the error line both exist only after addField(), so showError() and
 * decimalValue() depend on it having run. Enter in the field and the confirm button both reach
 * confirm(). The dismiss button reaches dismiss(), which by default emits closeRequested().
 */
#include "app/widgets/field_dialog.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/text/decimal_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {
namespace {

// Creates a filled button that is at least 110 wide.
QPushButton* actionButton(const QString& label, const QString& name, const QColor& background) {
    QPushButton* button = filledButton(label, name, background);
    button->setMinimumWidth(110);
    // The keyboard stays in the field: a refused value is corrected by typing on.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

FieldDialog::FieldDialog(const QString& objectName, const QString& title, QWidget* parent)
    : DialogCard(parent) {
    setObjectName(objectName);
    // The dialog is at least 420 wide.
    setMinimumWidth(420);
    auto* titleLabel = plainLabel(title);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600;"));
    cardLayout()->addWidget(titleLabel);
}

QString FieldDialog::errorText() const {
    return m_error ? m_error->text() : QString();
}

void FieldDialog::addHint(const QString& text) {
    auto* hint = plainLabel(text);
    hint->setObjectName(QStringLiteral("dialogHint"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("font-size: 16px; color: rgba(0, 0, 0, 138);"));
    cardLayout()->addWidget(hint);
}

QLineEdit* FieldDialog::addField(const FieldLook& look) {
    // An empty label adds no row above the field.
    if (!look.label.isEmpty()) {
        auto* label = plainLabel(look.label);
        label->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(Theme::primary().name()));
        cardLayout()->addWidget(label);
    }
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("fieldFrame"));
    // Only the bottom border is drawn under the field. The prefix and suffix labels take two
    // thirds of the value's size, using integer division: 30 gives 20px and 31 gives 20px.
    frame->setStyleSheet(QStringLiteral("#fieldFrame { border: none; border-bottom: 2px solid %1; }"
                                        "QLabel { font-size: %2px; color: rgba(0, 0, 0, 138); }")
                             .arg(Theme::primary().name())
                             .arg(look.fontSize * 2 / 3));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 0, 4, 2);
    // Each call creates a new field and error line and stores them in m_field and m_error.
    m_field = new QLineEdit;
    m_field->setObjectName(look.objectName);
    m_field->setFrame(false);
    // A centred field centres its text both ways. Otherwise the text is left-aligned and
    // vertically centred.
    m_field->setAlignment(look.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { font-size: %1px; background: transparent; }").arg(look.fontSize));
    if (!look.prefix.isEmpty())
        row->addWidget(plainLabel(look.prefix));
    // The field takes all the width that the prefix and suffix leave.
    row->addWidget(m_field, 1);
    if (!look.suffix.isEmpty())
        row->addWidget(plainLabel(look.suffix));
    cardLayout()->addWidget(frame);

    m_error = plainLabel();
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(Theme::danger().name()));
    // The line is kept even while empty: the dialog was sized when it opened.
    m_error->setFixedHeight(20);
    cardLayout()->addWidget(m_error);

    // Focus given to the dialog passes to the field.
    setFocusProxy(m_field);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { confirm(); });
    return m_field;
}

void FieldDialog::addButtons(const QString& dismissLabel, const QString& dismissName,
                             const QString& confirmLabel, const QString& confirmName) {
    // The dismiss button is drawn in the theme's disabled colour and the confirm button in the
    // primary colour.
    QPushButton* dismissButton = actionButton(dismissLabel, dismissName, Theme::disabled());
    QPushButton* confirmButton = actionButton(confirmLabel, confirmName, Theme::primary());
    connect(dismissButton, &QPushButton::clicked, this, [this] { dismiss(); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dismissButton);
    buttons->addWidget(confirmButton);
    cardLayout()->addLayout(buttons);
}

void FieldDialog::showError(const QString& text) {
    // m_error is set only by addField(), so this needs addField() to have run first.
    m_error->setText(text);
}

std::optional<double> FieldDialog::decimalValue() const {
    QString text = m_field->text();
    // Every comma becomes a point before parsing. For example, "12,5" is read as "12.5". The text
    // is copied first, so the field itself keeps its comma.
    return parseDecimal(text.replace(QLatin1Char(','), QLatin1Char('.')));
}

} // namespace widgets
