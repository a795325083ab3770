#include "core/controllers/entries_controller.h"

#include "core/backend/api_service.h"
#include "core/controllers/sent_entries.h"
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
                               const QString& operation, std::optional<qint64> cashierId,
                               std::optional<QString> categoryName) {
    const EntryStep step =
        EntryStep::asked(categoryId, description, amount, operation, cashierId, std::move(categoryName));
    if (const std::shared_ptr<SentEntry> earlier = SentEntries::instance().repeatedBy(step))
        return askBeforeRepeating(this, step, earlier);
    send(this, step);
}

void EntriesController::send(const QPointer<BusinessController>& controller, const EntryStep& step) {
    const auto entry = std::make_shared<SentEntry>(step);
    // Written down before it goes: from now on another like it is looked up first.
    SentEntries::instance().add(entry);
    Outcome outcome{"Realizado com sucesso!",
                    2s,
                    Then::CloseDialog,
                    "Não foi possivel realizar! Tente novamente!",
                    nullptr,
                    step.named(),
                    step.askedIn};
    // Known made, or not made, it is no longer looked up before another like it.
    outcome.told = [entry](ChangeOutcome told) { entry->settle(told); };
    LookUp lookUp{[entry] { return entry->look(); }, step.question(), step.mayHaveBeenMade()};
    // Another like it is looked up before it goes, so the operator is told at once, without a pause.
    lookUp.lookAgain = false;
    runFor(controller, SentEntry::send(entry), std::move(outcome), std::move(lookUp));
}

void EntriesController::askBeforeRepeating(const QPointer<BusinessController>& controller,
                                           const EntryStep& step, const std::shared_ptr<SentEntry>& earlier) {
    earlier->look().then(
        QCoreApplication::instance(), [controller, step, earlier](const ApiResult<Sighting>& seen) {
            if (!step.askedIn.lasts()) {
                // Signed out before it could be asked: whoever signed in since is asked nothing, and
                // nothing is sent.
                qInfo() << "Entry not repeated: its session ended before the operator was asked";
                return;
            }
            if (seen.ok() && seen.value().kind == Sighting::Kind::Found)
                earlier->settle(ChangeOutcome::Made);
            routes::Navigation::instance().askToConfirm(
                kRepeatTitle, earlierSeen(earlier->step(), seen),
                {step.keepLabel(), QStringLiteral("entryRepeatKeep"), false, {}},
                {step.repeatLabel(), QStringLiteral("entryRepeatSend"), true, [controller, step, earlier] {
                     // The operator takes the earlier one over: it is no longer asked about, while
                     // the cashier's entries are still told apart from it.
                     SentEntries::instance().stopAskingAbout(earlier.get());
                     send(controller, step);
                 }});
        });
}

void EntriesController::cancelEntry(qint64 entryId) {
    run(ApiService::cancelEntry(entryId),
        {"Deletado com sucesso!", 2s, Then::CloseDialog, "Não foi possivel deletar!"});
}
