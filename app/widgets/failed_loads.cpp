/*
 * Turns each noted failure into one line of the shared notice and re-issues the stored loads when
 * the notice asks for a retry.
 */
#include "app/widgets/failed_loads.h"

#include <QStringList>

namespace widgets {

FailedLoads::FailedLoads(FailureNotice* notice) : m_notice(notice) {
    // The notice is the connection's context, so the retry connection ends when the notice is
    // destroyed.
    QObject::connect(notice, &FailureNotice::retryRequested, notice, [this] { retry(); });
}

void FailedLoads::show() {
    QStringList lines;
    // std::map gives the lines in the sorted order of `what`, not in the order the loads failed.
    for (const auto& [what, failure] : m_failed)
        lines << failure.text;
    m_notice->showFailure(lines.join(QLatin1Char('\n')));
}

void FailedLoads::retry() {
    // Each load notes its own outcome when it answers.
    std::vector<std::function<void()>> again;
    for (const auto& [what, failure] : m_failed)
        again.push_back(failure.again);
    for (const std::function<void()>& load : again)
        load();
}

} // namespace widgets
