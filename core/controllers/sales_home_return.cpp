/*
 * Returns to the sales home page kSuccessDelay after a sale while holding the counter's
 * registration work. Failures told before the return are queued and shown after the page changes;
 * those told afterwards are shown at once.
 */
#include "core/controllers/sales_flow.h"
#include "core/runtime/navigation.h"
#include "core/runtime/scheduler.h"

#include <utility>

// The return to a new home page after a sale, and the refusals of the fiscal issue that must
// outlive it.
namespace sales_flow {
namespace {

using routes::Navigation;

const QString kNotIssued = QStringLiteral("Cupom fiscal não emitido");

} // namespace

HomeReturn::HomeReturn(Navigation::Place startedIn, Navigation::DialogId success)
    : m_startedIn(startedIn), m_success(success),
      m_work(CounterWork::instance().begin(sale_work::kRegistration)) {}

void HomeReturn::tell(const QString& text, const QString& reason) {
    if (m_done)
        tellFailure(text, reason);
    else
        m_held.append({text, reason});
}

void HomeReturn::arrive() {
    m_done = true;
    // The success dialog is closed only when returnHome reports false and a dialog was given.
    if (!Navigation::instance().returnHome(kHomeSalesPage, m_startedIn) && m_success)
        Navigation::instance().closeDialog(m_success);
    for (const Failure& failure : std::exchange(m_held, {}))
        tellFailure(failure.text, failure.reason);
    m_work.reset();
}

std::shared_ptr<HomeReturn> returnHomeLater(Navigation::Place startedIn, Navigation::DialogId success) {
    auto home = std::make_shared<HomeReturn>(startedIn, success);
    // The lambda's copy of the shared pointer keeps the object alive until arrive runs, whatever
    // the caller does with its own.
    runtime::Scheduler::instance().after(kSuccessDelay, application(), [home] { home->arrive(); });
    return home;
}

void tellNotIssued(const std::shared_ptr<HomeReturn>& home, const QString& code, const QString& message) {
    // Code "12" and message "x" give "12 - x"; an empty code leaves the message alone.
    const QString reason = code.isEmpty() ? message : code + QStringLiteral(" - ") + message;
    console(kNotIssued + QStringLiteral(": ") + reason);
    if (home)
        home->tell(kNotIssued, reason);
    else
        tellFailure(kNotIssued, reason);
}

} // namespace sales_flow
