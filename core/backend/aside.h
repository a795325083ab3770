#pragma once

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <optional>

namespace api {

// Runs `work` on a worker thread, away from the window, then `done` with what it gave on the UI
// thread. `work` uses nothing the UI thread touches, and everything it holds goes on the worker.
// Until `done` runs, a QFutureWatcher child of the application object stands for the work (tests
// wait for none to be left); when the application object goes first, `done` never runs.
template <class R> void runAside(std::function<R()> work, std::function<void(R)> done) {
    using Watcher = QFutureWatcher<std::optional<R>>;
    auto* watcher = new Watcher(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        std::optional<R> result = watcher->result();
        // No longer under way once its result is handed on.
        watcher->setParent(nullptr);
        watcher->deleteLater();
        done(std::move(*result));
    });
    watcher->setFuture(QtConcurrent::run([work = std::move(work)] { return std::optional<R>(work()); }));
}

} // namespace api
