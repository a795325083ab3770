#pragma once

#include "app/widgets/dialog_card.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace widgets {

// The small dialogs that ask for one value: a title, an optional grey hint, one text field,
// a message under the field when the value is refused, and two buttons, the grey one that
// dismisses and the one in the primary colour that confirms (Enter in the field confirms
// too). The field has the keyboard focus whenever the dialog does. Subclasses build their
// field and decide what confirming and dismissing do.
class FieldDialog : public DialogCard {
    Q_OBJECT

public:
    QLineEdit* field() const { return m_field; }
    // The message under the field; empty while none is shown.
    QString errorText() const;

signals:
    void closeRequested();

protected:
    FieldDialog(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    // How the field looks: a label above it, texts fixed before and after the value, the
    // size of the value's text, and whether it is centred.
    struct FieldLook {
        QString objectName;
        QString label;
        QString prefix;
        QString suffix;
        int fontSize = 30;
        bool centred = true;
    };

    void addHint(const QString& text);
    QLineEdit* addField(const FieldLook& look);
    void addButtons(const QString& dismissLabel, const QString& dismissName, const QString& confirmLabel,
                    const QString& confirmName);
    void showError(const QString& text);
    // The field's text with its decimal comma read as a point; nullopt when not a number.
    std::optional<double> decimalValue() const;

    virtual void confirm() = 0;
    virtual void dismiss() { emit closeRequested(); }

private:
    QLineEdit* m_field = nullptr;
    QLabel* m_error = nullptr;
};

} // namespace widgets
