/*
 * Checks each label at its Polish event, just before it is first shown. A label left on
 * Qt::AutoText that shows no pixmap and is not named "qt_..." adds a non-fatal failure to the
 * running test.
 */
#include "support/plain_labels_guard.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>

namespace testsupport {

bool PlainLabelsGuard::eventFilter(QObject* watched, QEvent* event) {
    // A widget is polished once, before it is first shown.
    if (event->type() != QEvent::Polish)
        return false;
    const auto* label = qobject_cast<const QLabel*>(watched);
    if (!label || label->textFormat() != Qt::AutoText || !label->pixmap(Qt::ReturnByValue).isNull() ||
        label->objectName().startsWith(QLatin1String("qt_")))
        return false;
    ADD_FAILURE() << "The label \"" << label->objectName().toStdString() << "\" ("
                  << label->text().toStdString() << ") in " << label->window()->metaObject()->className()
                  << " would draw a text that looks like markup as markup: make it Qt::PlainText";
    // Never consumes the event, so polishing goes on as usual.
    return false;
}

} // namespace testsupport
