/*
 * Paints an outlined field with a floating label around QLineEdit's own text drawing. paintEvent()
 * draws the fill and the border, then lets QLineEdit draw the text and cursor over its transparent
 * background, and finally draws the label on top. Whether the label floats is rechecked on every
 * paint from the focus and the text, so no state is kept for it.
 */
#include "app/widgets/dravik_text_form_field.h"

#include <QPainter>
#include <QPainterPath>

namespace widgets {
namespace {

constexpr int kHeight = 45;
constexpr int kTextSize = 15;
constexpr int kFloatingSize = 11;
constexpr qreal kSideMargin = 12;
// The outline starts this far down, so a floating label centred on it stays inside the field.
constexpr qreal kOutlineTop = 7;
const QColor kLabelInk(0x5F, 0x6B, 0x73);

// Takes the font by value, so the widget's own font is left unchanged.
QFont sized(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

} // namespace

DravikTextFormField::DravikTextFormField(const QString& label, const Colors& colors, bool hideText,
                                         std::function<void(const QString&)> onSubmit, QWidget* parent)
    : QLineEdit(parent), m_label(label), m_colors(colors) {
    setAccessibleName(label);
    setMaximumWidth(600);
    setFixedHeight(kHeight);
    if (hideText)
        setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; font-size: %1px; }")
                      .arg(kTextSize));
    // Starts the typed text at the outline's top and side inset, so it stays clear of the floating
    // label's band.
    setTextMargins(static_cast<int>(kSideMargin), static_cast<int>(kOutlineTop),
                   static_cast<int>(kSideMargin), 0);
    if (onSubmit)
        connect(this, &QLineEdit::returnPressed, this, [this, onSubmit] { onSubmit(text()); });
}

QRectF DravikTextFormField::outline() const {
    // The 1px inset keeps the 2-wide border from being cut off at the widget's edges.
    return QRectF(rect()).adjusted(1, kOutlineTop, -1, -1);
}

QRectF DravikTextFormField::floatingLabelRect() const {
    const QFontMetricsF metrics(sized(font(), kFloatingSize));
    const qreal height = metrics.height();
    // The label's box is centred vertically on the outline's top edge, which is why kOutlineTop
    // must be at least half its height.
    return QRectF(kSideMargin, kOutlineTop - height / 2, metrics.horizontalAdvance(m_label), height);
}

// The order matters. The frame must be drawn under QLineEdit's text, and the label over it.
void DravikTextFormField::paintEvent(QPaintEvent* event) {
    paintFrame();
    QLineEdit::paintEvent(event);
    paintLabel();
}

void DravikTextFormField::paintFrame() {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(outline(), 4, 4);
    painter.fillPath(frame, m_colors.fill);
    if (labelFloats()) {
        // The border opens where the label sits on it.
        QRegion open(rect());
        // The gap in the border is 4px wider than the label on each side.
        open -= floatingLabelRect().adjusted(-4, 0, 4, 0).toAlignedRect();
        painter.setClipRegion(open);
    }
    // A disabled field is drawn with a 1-wide black border, whatever colours were given.
    if (!isEnabled())
        painter.setPen(QPen(Qt::black, 1));
    else
        painter.setPen(QPen(hasFocus() ? m_colors.focusedBorder : m_colors.enabledBorder, 2));
    painter.drawPath(frame);
}

void DravikTextFormField::paintLabel() {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (labelFloats()) {
        painter.setFont(sized(font(), kFloatingSize));
        // Only an enabled field that has the focus draws its floating label in the focused colour.
        painter.setPen(hasFocus() && isEnabled() ? m_colors.focusedBorder : kLabelInk);
        painter.drawText(floatingLabelRect(), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    } else {
        painter.setFont(sized(font(), kTextSize));
        painter.setPen(kLabelInk);
        // The label that is not floating sits where the text would, vertically centred inside the
        // outline.
        const QRectF inside = outline().adjusted(kSideMargin - 1, 0, -kSideMargin, 0);
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }
}

} // namespace widgets
