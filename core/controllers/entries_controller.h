#pragma once

#include "core/controllers/business_controller.h"

#include <memory>
#include <optional>

struct EntryStep;
class SentEntry;

// Cash entries: pickups, complements and expenses, each a step of the counter (of the cashier
// `cashierId` when known, which names it), and their cancellation from the finance entries.
//
// Nothing in an entry tells it from an earlier one of the same kind, category and amount, so the
// cashier's entries are read just before one is sent. When its answer does not tell what the
// backend did, the entry is looked for among them: found (more new ones like it than the others
// this window sent can account for), it was made; not found while its request may still be under
// way (no answer, the deadline, a 5xx, an answer without the backend's JSON), the operator reads at
// once that it may have been made. While an entry's outcome is not known, another of its kind and
// amount on that cashier, asked in the same session, is sent only once the operator, told what the
// cashier's entries show of the earlier one (made, or not seen yet), confirms.
class EntriesController final : public BusinessController {
    Q_OBJECT
public:
    using BusinessController::BusinessController;
    // `categoryName`: the name of category `categoryId`, when the screen knows it.
    void create(qint64 categoryId, const QString& description, double amount, const QString& operation,
                std::optional<qint64> cashierId = std::nullopt,
                std::optional<QString> categoryName = std::nullopt);
    void cancelEntry(qint64 entryId);

private:
    static void send(const QPointer<BusinessController>& controller, const EntryStep& step);
    static void askBeforeRepeating(const QPointer<BusinessController>& controller, const EntryStep& step,
                                   const std::shared_ptr<SentEntry>& earlier);
};
