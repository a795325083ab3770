#pragma once

#include "app/widgets/vector_icon.h"

#include <QWidget>

class QPushButton;

namespace widgets {

// A caption over an outlined box that shows a value with an icon at its end, as the date and
// time fields of the filters and forms look. A click on the box is announced: the owner opens
// its picker and shows the value picked. The box carries the object name given, so tests click it.
class PickerField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PickerField)

public:
    PickerField(const QString& objectName, const QString& caption, IconName icon, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

signals:
    void clicked();

private:
    QPushButton* m_box;
};

} // namespace widgets
