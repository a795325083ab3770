#include "support/faulty_backend.h"

#include "core/runtime/app_settings.h"
#include "core/text/json.h"
#include "support/failing_answers.h"

#include <QRegularExpression>

#include <limits>

namespace testsupport {

std::vector<BackendFault> backendFaults(const std::string& member, const QString& message) {
    const Json body{{member, message.toStdString()}};
    // The message is escaped so that a '.' or '(' in it matches only itself; the connection-closed
    // reason is already a pattern and is left as it is.
    return {
        {QStringLiteral("refused_with_message"), standin::RouteOverride{500, "application/json", body.dump()},
         QRegularExpression::escape(message), true},
        {QStringLiteral("error_page"), kServerError, QRegularExpression::escape(kServerErrorReason)},
        {QStringLiteral("connection_dropped"), std::nullopt, kConnectionClosedReason},
    };
}

::testing::AssertionResult matchesWhole(const QString& shown, const QString& pattern) {
    // anchoredPattern makes a match that covers only part of `shown` fail.
    if (QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(shown).hasMatch())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "shown: \"" << shown.toStdString() << "\", expected: " << pattern.toStdString();
}

FaultyBackend::FaultyBackend(standin::BackendServer& backend)
    : m_backend(backend), m_proxy(backend.port()), m_previousUrl(AppSettings::backendUrl()) {
    AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
}

FaultyBackend::~FaultyBackend() {
    AppSettings::setOverride(AppSetting::BackendUrl, m_previousUrl);
}

void FaultyBackend::fail(const std::string& method, const std::string& path, const BackendFault& fault) {
    if (fault.answer)
        m_backend.overrideRoute(method, path, *fault.answer);
    else // every try: a read dropped before its answer is sent again on a new connection
        m_proxy.lose(method, path, LossyProxy::Loss::Request, std::numeric_limits<int>::max());
}

void FaultyBackend::mend() {
    m_backend.clearOverrides();
    m_proxy.clear();
}

} // namespace testsupport
