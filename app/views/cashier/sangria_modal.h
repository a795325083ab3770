#pragma once

#include "app/widgets/field_dialog.h"

#include <optional>

class EntriesController;

namespace cashier {

// "Realizar Sangria" / "Realizar Complemento": a cash pickup or complement of the open cashier,
// the amount alone ("Valor em dinheiro"). "Realizar" or Enter posts the entry (category, an
// empty description, the amount, the operation) without waiting and closes every dialog down to
// the first page, so the position is seen afresh next time; an empty amount posts nothing, and
// one above the counter's ceiling is refused under the field.
// "Fechar" closes it alone. The entry is a step of the counter of the cashier `cashierId`, which
// names it when its outcome is told away from the page it was asked on.
class SangriaModal final : public widgets::FieldDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SangriaModal)

public:
    // `operation` is EntryStep::kPickup or EntryStep::kComplement; `word` names the movement in the
    // title.
    SangriaModal(qint64 categoryId, const QString& operation, const QString& word,
                 std::optional<qint64> cashierId = std::nullopt, QWidget* parent = nullptr);

    // Shows a new dialog over everything; a click beside it closes it.
    static void show(qint64 categoryId, const QString& operation, const QString& word,
                     std::optional<qint64> cashierId = std::nullopt);

protected:
    void confirm() override;

private:
    qint64 m_categoryId;
    QString m_operation;
    std::optional<qint64> m_cashierId;
    EntriesController* m_entries;
};

} // namespace cashier
