#pragma once

#include "app/widgets/dialog_card.h"

#include <functional>

class AdjustController;
class QPushButton;

namespace widgets {

class FormTextField;

// "Novo Ajuste": a stock adjustment of one item (a product or a supply), an entry into stock
// ("Entrada", chosen at first) or an exit ("Saída"), of a quantity with a reason. "SALVAR"
// wants both ("Digite a quantidade.", "Digite o motivo / razão."); a quantity that is not a
// whole number (the field takes digits, commas and points) stops it without a word. A saved
// adjustment goes to the backend, whose outcome the controller shows; one second later the
// dialog asks to be closed and `saved` runs (even when the dialog went meanwhile). "CANCELAR"
// asks to be closed and sends nothing. The quantity field has the focus when the dialog opens.
class Fit final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Fit)

public:
    static constexpr std::chrono::seconds kCloseDelay{1};

    Fit(qint64 itemId, std::function<void()> saved, QWidget* parent = nullptr);

    bool entry() const { return m_entry; }

signals:
    void closeRequested();

private:
    void choose(bool entry);
    void save();

    qint64 m_itemId;
    std::function<void()> m_saved;
    bool m_entry = true;
    AdjustController* m_controller;
    FormTextField* m_quantity;
    FormTextField* m_reason;
    QPushButton* m_entryButton;
    QPushButton* m_exitButton;
};

} // namespace widgets
