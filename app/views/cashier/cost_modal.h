#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/categorie.h"

#include <QList>

#include <optional>

class EntriesController;
class QComboBox;
class QPlainTextEdit;

namespace widgets {
class FailureNotice;
class MoneyField;
} // namespace widgets

namespace cashier {

// "NOVO LANÇAMENTO": an expense of the open cashier with its amount, category and description.
// "Confirmar" posts it (category 0 when none is chosen, operation "") without waiting and
// closes this dialog; an empty amount, or one above the counter's ceiling (said under the field),
// posts nothing and the dialog stays. The categories are
// fetched when the dialog opens; without them an expense still goes with category 0. The expense is
// a step of the counter of the cashier `cashierId`, which names it when its outcome is told away
// from the page it was asked on.
class CostModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CostModal)

public:
    static constexpr int kShownNameLength = 38;

    explicit CostModal(std::optional<qint64> cashierId = std::nullopt, QWidget* parent = nullptr);

    // Shows a new dialog over everything; a click beside it closes it.
    static void show(std::optional<qint64> cashierId = std::nullopt);

    // A category name as the list shows it: cut after 38 characters, with "..." after the cut.
    static QString truncateString(const QString& name);

signals:
    void closeRequested();

private:
    void fetchCategories();
    void confirm();

    QList<Categorie> m_categories;
    std::optional<qint64> m_cashierId;
    EntriesController* m_entries;
    widgets::MoneyField* m_amount;
    widgets::FailureNotice* m_categoriesFailure;
    QComboBox* m_category;
    QPlainTextEdit* m_description;
};

} // namespace cashier
