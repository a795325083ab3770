/*
 * Forces plain-text display: labels by their text format, tooltips by turning text that looks like
 * markup into escaped HTML.
 */
#include "app/widgets/plain_text.h"

#include <QLabel>
#include <QTextDocument>

namespace widgets {

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace widgets
