#pragma once

#include "app/widgets/dialog_card.h"

class QLineEdit;

namespace widgets {
class FailureNotice;
}

namespace sales {

// The frame of the sale screen's search pickers: a light grey card (#EEEEEE) with a search field
// on top, a magnifier before its hint, which has the keyboard focus whenever the picker has it.
// Each picker adds its list and buttons under it and asks to close through closeRequested().
// Under the field, a failure notice says why the list could not be loaded (named after the
// dialog: <objectName>Failure), with a retry that the picker answers.
class PickerDialog : public widgets::DialogCard {
    Q_OBJECT

public:
    QLineEdit* searchField() const { return m_search; }

signals:
    void closeRequested();
    // "Tentar novamente" of the failure notice.
    void retryRequested();

protected:
    PickerDialog(const QString& objectName, const QString& searchName, const QString& hint,
                 QWidget* parent = nullptr);

    // "Fechar" (grey, white text) at the right, which closes the picker.
    void addCloseButton();
    // `failure`: why the list could not be loaded; empty hides the notice.
    void showFailure(const QString& failure);

private:
    QLineEdit* m_search;
    widgets::FailureNotice* m_failure;
};

} // namespace sales
