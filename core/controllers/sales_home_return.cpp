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

void HomeReturn::tell(const QString& text, const QString& reason) {
    if (m_done)
        tellFailure(text, reason);
    else
        m_held.append({text, reason});
}

void HomeReturn::arrive() {
    m_done = true;
    Navigation::instance().replaceAllWithHome(kHomeSalesPage);
    for (const Failure& failure : std::exchange(m_held, {}))
        tellFailure(failure.text, failure.reason);
}

std::shared_ptr<HomeReturn> returnHomeLater() {
    auto home = std::make_shared<HomeReturn>();
    runtime::Scheduler::instance().after(kSuccessDelay, application(), [home] { home->arrive(); });
    return home;
}

void tellNotIssued(const std::shared_ptr<HomeReturn>& home, const QString& code, const QString& message) {
    const QString reason = code.isEmpty() ? message : code + QStringLiteral(" - ") + message;
    console(kNotIssued + QStringLiteral(": ") + reason);
    if (home)
        home->tell(kNotIssued, reason);
    else
        tellFailure(kNotIssued, reason);
}

} // namespace sales_flow
