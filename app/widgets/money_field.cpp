/*
 * Builds a money entry: an optional caption, then a bordered box holding a prefix label and a
 * frameless line edit, then an error label hidden until there is a message. Typing is shaped by
 * the Money variant of the number formatter. Return is forwarded as submitted, and focus given to
 * the frame passes on to the edit. amount() reads the text through parseDecimal with commas read
 * as decimal points.
 */
#include "app/widgets/money_field.h"

#include "app/widgets/custom_number_text_input_formatter.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/text/decimal_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace widgets {

MoneyField::MoneyField(const QString& objectName, const QString& label, const QString& prefix,
                       const QString& hint, QWidget* parent)
    : QFrame(parent), m_edit(new QLineEdit), m_error(plainLabel()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // An empty label adds no caption row, so the field starts with the box.
    if (!label.isEmpty()) {
        auto* caption = plainLabel(label);
        caption->setStyleSheet(QStringLiteral("color: #555555; font-size: 13px;"));
        layout->addWidget(caption);
    }

    auto* box = new QFrame;
    // The selector keeps the border on the box; a rule without one would cascade to the prefix and
    // the edit inside it.
    box->setObjectName(QStringLiteral("moneyFieldBox"));
    box->setStyleSheet(QStringLiteral("#moneyFieldBox { border: 1px solid #B0B8C0; border-radius: 4px;"
                                      " background: white; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(4);
    auto* prefixLabel = plainLabel(prefix);
    prefixLabel->setStyleSheet(QStringLiteral("font-size: 16px; color: #333333;"));
    row->addWidget(prefixLabel);

    m_edit->setObjectName(objectName);
    m_edit->setPlaceholderText(hint);
    // Without its own frame the edit shares the box's border with the prefix.
    m_edit->setFrame(false);
    m_edit->setMinimumHeight(40);
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    m_edit->setStyleSheet(QStringLiteral("font-size: 16px; background: transparent;"));
    CustomNumberTextInputFormatter::install(m_edit, CustomNumberTextInputFormatter::Variant::Money);
    connect(m_edit, &QLineEdit::returnPressed, this, &MoneyField::submitted);
    // Stretch 1 gives the edit all the remaining width; the prefix keeps its own.
    row->addWidget(m_edit, 1);
    layout->addWidget(box);

    m_error->setObjectName(objectName + QStringLiteral("Error"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(Theme::danger().name()));
    // Hidden rather than blank, so the field takes no room for it until an error comes.
    m_error->hide();
    layout->addWidget(m_error);
    setFocusProxy(m_edit);
}

QString MoneyField::text() const {
    return m_edit->text();
}

void MoneyField::showError(const QString& text) {
    m_error->setText(text);
    // An empty text hides the label again.
    m_error->setVisible(!text.isEmpty());
}

std::optional<double> MoneyField::amount() const {
    // The text is copied before replace, which edits in place: "12,50" goes to parseDecimal as
    // "12.50", and its result, empty or not, is returned as is.
    return parseDecimal(QString(m_edit->text()).replace(QLatin1Char(','), QLatin1Char('.')));
}

} // namespace widgets
