#pragma once

#include <QObject>

namespace testsupport {

// Watches every widget test: a label about to be shown for the first time that still guesses
// whether its text is markup (Qt::AutoText) fails the running test, as a text from outside that
// held a tag would be drawn as markup there, a heading, a link, a picture of a local file. A label
// that shows a picture, and Qt's own labels (named "qt_..."), are left alone.
class PlainLabelsGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlainLabelsGuard)

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace testsupport
