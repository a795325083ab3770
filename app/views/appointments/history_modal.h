#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/appoitment_model.h"

#include <QList>

namespace appointments {

// "Informações do Histórico": one block per step of an appointment's history, in the order
// given: the step's text (HTML, read only), who made it and when ("dd/MM/yyyy HH:mm" as the
// backend wrote it), a thin divider. "Fechar" closes it.
class HistoryModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryModal)

public:
    explicit HistoryModal(const QList<AppoitmentModel>& steps, QWidget* parent = nullptr);

    // Shows a new history over everything; a click beside it closes it.
    static void show(const QList<AppoitmentModel>& steps);

signals:
    void closeRequested();

private:
    static QWidget* buildStep(const AppoitmentModel& step, int index);
};

} // namespace appointments
