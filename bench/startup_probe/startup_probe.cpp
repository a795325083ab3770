/*
 * Measures start-up from inside the application. When it is built, it stamps "loaded" and filters
 * every event until the login page paints in an exposed window. At the event loop's next idle
 * moment it reports "shown" and the resident memory. A 20 ms timer then signs in and picks the
 * company, reports memory once the home page has settled, and quits.
 */
#include "startup_probe.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

// The operator of the backend stand-in's demo data.
const QString kEmail = QStringLiteral("operador@quorvel.com.br");
const QString kPassword = QStringLiteral("quorvel123");
constexpr int kPollMs = 20;
// The home page's own requests are answered well within this once it shows.
constexpr int kSettleMs = 1000;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Reads the VmRSS line, which is given in kB. For example, "VmRSS:   52340 kB" yields 52340. The
// result is -1 if the file cannot be opened or has no such line.
long long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Painted into a window that is really shown, not rendered off to the side.
bool isOnScreen(const QWidget& widget) {
    const QWindow* window = widget.window()->windowHandle();
    return window && window->isExposed();
}

// The flush pushes each line into the benchmark's pipe at once, so the lines already written still
// arrive if the process is killed later.
void report(const char* what, long long value) {
    std::fprintf(stderr, "startup-probe: %s %lld\n", what, value);
    std::fflush(stderr);
}

} // namespace

StartupProbe::StartupProbe() {
    report("loaded", monotonicNs());
    QCoreApplication::instance()->installEventFilter(this);
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &StartupProbe::step);
}

// Always returns false, so the application still receives every event. Only the first on-screen
// paint of the login page arms the idle hook.
bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!m_painted && event->type() == QEvent::Paint && widget &&
        widget->objectName() == QLatin1String("loginPage") && isOnScreen(*widget)) {
        m_painted = true;
        // The frame is complete once the loop has nothing more to do.
        m_idle = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                         &StartupProbe::windowPainted);
    }
    return false;
}

// Disconnecting makes "shown" fire once, and removing the filter stops the per-event checks before
// memory is sampled.
void StartupProbe::windowPainted() {
    report("shown", monotonicNs());
    disconnect(m_idle);
    QCoreApplication::instance()->removeEventFilter(this);
    report("shown-rss", residentKiB());
    m_poll.start();
}

QWidget* StartupProbe::find(const QString& name) const {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = top->findChild<QWidget*>(name); found && found->isVisible())
            return found;
    return nullptr;
}

// Checks run from the furthest stage back: home page, then company choice, then login form. With
// 20 ms ticks, the home page must stay visible for 50 ticks (1000 ms) before memory is read.
// m_signingIn keeps the credentials from being submitted twice.
void StartupProbe::step() {
    if (find(QStringLiteral("homePage"))) {
        if (++m_settleTicks * kPollMs < kSettleMs)
            return;
        m_poll.stop();
        report("home-rss", residentKiB());
        QCoreApplication::quit();
        return;
    }
    if (auto* company = qobject_cast<QAbstractButton*>(find(QStringLiteral("companyButton1")))) {
        company->click();
        return;
    }
    if (!m_signingIn) {
        auto* email = qobject_cast<QLineEdit*>(find(QStringLiteral("emailField")));
        auto* password = qobject_cast<QLineEdit*>(find(QStringLiteral("passwordField")));
        auto* submit = qobject_cast<QAbstractButton*>(find(QStringLiteral("loginButton")));
        if (!email || !password || !submit)
            return;
        email->setText(kEmail);
        password->setText(kPassword);
        submit->click();
        m_signingIn = true;
    }
}

// The key is matched case-insensitively, and any other name gets no object.
QObject* StartupProbePlugin::create(const QString& name, const QString&) {
    if (name.compare(QLatin1String("quorvelstartupprobe"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new StartupProbe;
}
