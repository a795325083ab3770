/*
 * Shows a read-only key that wraps at any character and sets its own height to fit its wrapped
 * lines. fitHeight counts the laid-out lines and runs at construction, on every resize, and
 * whenever the document's layout size changes.
 */
#include "app/views/history/access_key_view.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

namespace history {

AccessKeyView::AccessKeyView(const QString& key, const QString& objectName, QWidget* parent)
    : QPlainTextEdit(key, parent) {
    setObjectName(objectName);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; font-size: 15px; }"));
    document()->setDocumentMargin(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The lines are known once the text is laid out in the width given.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &AccessKeyView::fitHeight);
    fitHeight();
}

void AccessKeyView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void AccessKeyView::fitHeight() {
    int lines = 0;
    // A block with no layout yet, or laid out with zero lines, still counts as one line, so an
    // empty key keeps one line of height.
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    const QMargins margins = contentsMargins();
    // The height is lines times line spacing plus the top and bottom contents margins; for
    // example, 2 lines at 18 px spacing with no margins give 36.
    setFixedHeight(lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom());
}

} // namespace history
