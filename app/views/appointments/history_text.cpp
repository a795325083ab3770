/*
 * A read-only QTextBrowser for the HTML of history steps. Link following is off, images resolve to
 * a blank pixel, other resources resolve to nothing, and textHeight measures the full height at a
 * given width.
 */
#include "app/views/appointments/history_text.h"

#include <QImage>
#include <QTextDocument>

#include <cmath>

namespace appointments {

HistoryText::HistoryText(const QString& html, QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHtml(html);
}

QVariant HistoryText::loadResource(int type, const QUrl&) {
    // A picture is drawn as nothing rather than as a broken one.
    if (type == QTextDocument::ImageResource) {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return {};
}

int HistoryText::textHeight(int width) const {
    // A clone is measured so that setting a width does not re-lay out the shown document, and the
    // clone is deleted before returning. With no frame, frameWidth() is 0 and the width is used as
    // given.
    QTextDocument* text = document()->clone();
    text->setTextWidth(width - 2 * frameWidth());
    const int height = static_cast<int>(std::ceil(text->size().height())) + 2 * frameWidth();
    delete text;
    return height;
}

} // namespace appointments
