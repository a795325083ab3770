#include "core/controllers/sales_flow.h"
#include "core/runtime/navigation.h"
#include "core/runtime/scheduler.h"

#include <utility>

// The return to a new home page after a sale, and the refusals of the fiscal issue that must
// outlive it.
namespace sales_flow {
namespace {

using routes::Navigation;

const QString kNotIssued = QStringLiteral("Cupom fiscal não emitido: %1");

void showNotIssued(const QString& text) {
    Navigation::instance().showMessage(kErrorTitle, text, kCloseButton);
}

} // namespace

void HomeReturn::tell(const QString& text) {
    if (m_done)
        showNotIssued(text);
    else
        m_held.append(text);
}

void HomeReturn::arrive() {
    m_done = true;
    Navigation::instance().replaceAllWithHome(kHomeSalesPage);
    for (const QString& text : std::exchange(m_held, {}))
        showNotIssued(text);
}

std::shared_ptr<HomeReturn> returnHomeLater() {
    auto home = std::make_shared<HomeReturn>();
    runtime::Scheduler::instance().after(kSuccessDelay, application(), [home] { home->arrive(); });
    return home;
}

void tellNotIssued(const std::shared_ptr<HomeReturn>& home, const QString& code, const QString& message) {
    const QString text = kNotIssued.arg(code.isEmpty() ? message : code + QStringLiteral(" - ") + message);
    console(text);
    if (home)
        home->tell(text);
    else
        showNotIssued(text);
}

} // namespace sales_flow
