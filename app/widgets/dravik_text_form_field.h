#pragma once

#include <QColor>
#include <QLineEdit>

#include <functional>

namespace widgets {

// A labelled, outlined text field of the sign-in and password screens: up to 600 wide and 45
// high, 2-wide border in the enabled or focused colour, text hidden for passwords, Enter hands
// the text to the submit action.
//
// The label is a floating label: it sits inside the field, where the text goes, while the field
// is empty and unfocused, and moves onto the top border, in small type, as soon as the field
// has the focus or holds text, so a filled field still says what it holds. The field draws its
// own fill and outline, so every colour is used with its alpha (a transparent fill shows what
// lies beneath).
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

    const QString& label() const { return m_label; }
    // Whether the label sits on the top border (the field has the focus or holds text).
    bool labelFloats() const { return hasFocus() || !text().isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF outline() const;
    QRectF floatingLabelRect() const;
    void paintFrame();
    void paintLabel();

    QString m_label;
    Colors m_colors;
};

} // namespace widgets
