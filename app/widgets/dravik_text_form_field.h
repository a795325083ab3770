#pragma once

#include <QColor>
#include <QLineEdit>

#include <functional>

namespace widgets {

// A labelled, outlined text field of the sign-in and password screens: up to 600 wide and 45
// high, 2-wide border in the enabled or focused colour, text hidden for passwords, Enter hands
// the text to the submit action.
class DravikTextFormField final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DravikTextFormField)

public:
    struct Colors {
        QColor enabledBorder;
        QColor focusedBorder;
        QColor fill;
    };

    DravikTextFormField(const QString& label, const Colors& colors, bool hideText,
                        std::function<void(const QString&)> onSubmit = {}, QWidget* parent = nullptr);
};

} // namespace widgets
