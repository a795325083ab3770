/*
 * Builds the search tile as a centred row holding a white icon and two bold white text lines,
 * paints its own rounded background, and turns a left-button release inside it into tapped(). The
 * icon size, text size and spacing chosen at construction are reused on every resize. Each resize
 * works out how wide one text line may be and shrinks the font toward the smallest size until both
 * lines fit.
 */
#include "app/views/sales/search_tile.h"

#include "app/widgets/label_fit.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace sales {
namespace {

constexpr int kMargin = 8;
// Lower bound handed to shrinkFontToFit as the smallest pixel size the text may reach.
constexpr int kSmallestTextSize = 10;

} // namespace

SearchTile::SearchTile(const QString& kind, bool compact, QWidget* parent)
    : QWidget(parent), m_iconSize(compact ? 24 : 36), m_textSize(compact ? 13 : 18),
      m_words(widgets::plainLabel(QStringLiteral("Pesquisar\n") + kind)) {
    setCursor(Qt::PointingHandCursor);
    auto* icon = new QLabel;
    icon->setPixmap(
        widgets::vectorIcon(widgets::IconName::Search, Qt::white, m_iconSize).pixmap(m_iconSize, m_iconSize));
    QFont font;
    font.setPixelSize(m_textSize);
    font.setBold(true);
    m_words->setFont(font);
    QPalette palette = m_words->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_words->setPalette(palette);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    row->setSpacing(compact ? 4 : 10);
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(m_words);
    row->addStretch();
}

void SearchTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Width left for the text: the tile minus both margins, one spacing gap and the icon. For
    // example, a compact tile 120 wide leaves 120 − 16 − 4 − 24 = 76 pixels.
    const int room = width() - 2 * kMargin - layout()->spacing() - m_iconSize;
    const QStringList lines = m_words->text().split(QLatin1Char('\n'));
    // A font size passes only when every line, "Pesquisar" and the kind alike, fits in that width.
    widgets::shrinkFontToFit(m_words, m_textSize, kSmallestTextSize, [&](const QFontMetrics& metrics) {
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return metrics.horizontalAdvance(line) <= room; });
    });
}

void SearchTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? widgets::Theme::primary() : widgets::Theme::disabled());
    // The rectangle is pulled in by one pixel on the right and bottom so the antialiased edge of
    // the 10-pixel corners stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, -1, -1), 10, 10);
}

void SearchTile::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside the tile, so a press dragged off it emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit tapped();
}

} // namespace sales
