#pragma once

#include "app/widgets/dialog_card.h"

class QLineEdit;

namespace sales {

// The frame of the sale screen's search pickers: a light grey card (#EEEEEE) with a search field
// on top, a magnifier before its hint, which has the keyboard focus whenever the picker has it.
// Each picker adds its list and buttons under it and asks to close through closeRequested().
class PickerDialog : public widgets::DialogCard {
    Q_OBJECT

public:
    QLineEdit* searchField() const { return m_search; }

signals:
    void closeRequested();

protected:
    PickerDialog(const QString& objectName, const QString& searchName, const QString& hint,
                 QWidget* parent = nullptr);

    // "Fechar" (grey, white text) at the right, which closes the picker.
    void addCloseButton();

private:
    QLineEdit* m_search;
};

} // namespace sales
