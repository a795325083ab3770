#pragma once

#include <QGenericPlugin>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Rides inside the real quorvel_pdv, loaded by Qt as a generic plugin (QT_PLUGIN_PATH and
// QT_QPA_GENERIC_PLUGINS=quorvelstartupprobe), so the start-up is measured without anything
// in the application knowing. It writes "startup-probe: <what> <value>" lines on stderr:
//   loaded <ns>       CLOCK_MONOTONIC when Qt loaded it, inside the QApplication constructor
//   shown <ns>        when the event loop first went idle after painting the login window
//   shown-rss <KiB>   resident memory at that moment
//   home-rss <KiB>    resident memory once signed in, the home page shown and settled
// It signs in by filling the login fields and clicking through the company choice, as an
// operator would, then quits the application.
class StartupProbe final : public QObject {
    Q_OBJECT

public:
    StartupProbe();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowPainted();
    void step();
    QWidget* find(const QString& name) const;

    bool m_painted = false;
    QMetaObject::Connection m_idle;
    QTimer m_poll;
    int m_settleTicks = 0;
    bool m_signingIn = false;
};

class StartupProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")

public:
    QObject* create(const QString& name, const QString& spec) override;
};
