#include "core/controllers/entries_controller.h"

#include "core/backend/api_service.h"
#include "core/controllers/unsettled_entries.h"
#include "core/runtime/navigation.h"

#include <QDebug>

using namespace std::chrono_literals;

namespace {

const QString kRepeatTitle = QStringLiteral("Atenção");

// What the cashier's entries showed of `earlier` when another like it was asked for.
QString earlierSeen(const EntryStep& earlier, const ApiResult<Sighting>& seen) {
    if (!seen.ok())
        return earlier.unchecked(seen.error().reason());
    switch (seen.value().kind) {
    case Sighting::Kind::Found:
        return earlier.foundMade();
    case Sighting::Kind::NotFound:
        return earlier.notSeenYet();
    case Sighting::Kind::CannotTell:
        break;
    }
    return earlier.unchecked(seen.value().why);
}

} // namespace

void EntriesController::create(qint64 categoryId, const QString& description, double amount,
                               const QString& operation, std::optional<qint64> cashierId) {
    const EntryStep step = EntryStep::asked(categoryId, description, amount, operation, cashierId);
    if (const std::shared_ptr<const SentEntry> earlier = UnsettledEntries::instance().repeatedBy(step))
        return askBeforeRepeating(this, step, earlier);
    send(this, step);
}

void EntriesController::send(const QPointer<BusinessController>& controller, const EntryStep& step) {
    const auto entry = std::make_shared<SentEntry>(step);
    // Written down before it goes: from now on another like it is looked up first.
    UnsettledEntries::instance().add(entry);
    Outcome outcome{"Realizado com sucesso!",
                    2s,
                    Then::CloseDialog,
                    "Não foi possivel realizar! Tente novamente!",
                    nullptr,
                    step.named(),
                    step.askedIn};
    // Known made, or not made, it is no longer looked up before another like it.
    outcome.told = [entry](bool known) {
        if (known)
            UnsettledEntries::instance().forget(entry.get());
    };
    LookUp lookUp{[entry] { return entry->look(); }, step.question(), step.mayHaveBeenMade()};
    // Another like it is looked up before it goes, so the operator is told at once, without a pause.
    lookUp.lookAgain = false;
    runFor(controller, SentEntry::send(entry), std::move(outcome), std::move(lookUp));
}

void EntriesController::askBeforeRepeating(const QPointer<BusinessController>& controller,
                                           const EntryStep& step,
                                           const std::shared_ptr<const SentEntry>& earlier) {
    earlier->look().then(
        QCoreApplication::instance(), [controller, step, earlier](const ApiResult<Sighting>& seen) {
            if (!step.askedIn.lasts()) {
                // Signed out before it could be asked: whoever signed in since is asked nothing, and
                // nothing is sent.
                qInfo() << "Entry not repeated: its session ended before the operator was asked";
                return;
            }
            if (seen.ok() && seen.value().kind == Sighting::Kind::Found)
                UnsettledEntries::instance().forget(earlier.get());
            routes::Navigation::instance().askToConfirm(
                kRepeatTitle, earlierSeen(earlier->step(), seen),
                {step.keepLabel(), QStringLiteral("entryRepeatKeep"), false, {}},
                {step.repeatLabel(), QStringLiteral("entryRepeatSend"), true, [controller, step, earlier] {
                     // The operator takes the earlier one over: it is no longer asked about.
                     UnsettledEntries::instance().forget(earlier.get());
                     send(controller, step);
                 }});
        });
}

void EntriesController::cancelEntry(qint64 entryId) {
    run(ApiService::cancelEntry(entryId),
        {"Deletado com sucesso!", 2s, Then::CloseDialog, "Não foi possivel deletar!"});
}
