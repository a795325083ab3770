#pragma once

#include <QTime>
#include <QWidget>

#include <functional>

namespace widgets {
class PickerField;
}

namespace appointments {

// The appointment form's start time: "HH:mm" with a clock icon under its label. A click opens
// the time picker at that time; a picked time replaces the shown one and goes to the callback;
// a cancelled picker changes nothing.
class FilterTime final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterTime)

public:
    FilterTime(const QString& label, const QTime& time, std::function<void(const QTime&)> picked,
               QWidget* parent = nullptr);

private:
    void pick();

    QTime m_time;
    std::function<void(const QTime&)> m_picked;
    widgets::PickerField* m_field;
};

} // namespace appointments
