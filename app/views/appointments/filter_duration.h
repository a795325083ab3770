#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;

namespace appointments {

// The appointment form's length: a drop-down of the offered durations under its label, each
// shown as hours and minutes ("00:15" … "12:00"). A length that is not offered shows no
// selection. A choice replaces the selection and goes to the callback, in minutes.
class FilterDuration final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterDuration)

public:
    // Every 15 minutes up to 7:30, then the longer services' lengths up to 12 hours.
    static const std::vector<int>& durations();
    // "HH:MM" of a length in minutes.
    static QString label(int minutes);

    FilterDuration(const QString& label, int minutes, std::function<void(int)> picked,
                   QWidget* parent = nullptr);

private:
    QComboBox* m_box;
    std::function<void(int)> m_picked;
};

} // namespace appointments
