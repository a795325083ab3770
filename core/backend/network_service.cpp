/*
 * Hands out connectivity streams that all share one platform source, made on the first request
 * unless one was installed, and turns the platform's callbacks, which come on its own thread, into
 * signals on each stream's thread. A stream does nothing until listen() registers its watch. A
 * platform failure drops the watch, emits failed and then ends the stream through cancel(), which
 * emits finished at most once.
 */
#include "core/backend/network_service.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// A function-local static, so the system source is made only when first asked for;
// setConnectivitySource writes through the same slot.
std::shared_ptr<platform::Connectivity>& sourceSlot() {
    static std::shared_ptr<platform::Connectivity> source;
    return source;
}

} // namespace

ConnectivityStream::ConnectivityStream(std::shared_ptr<platform::Connectivity> source, QObject* parent)
    : QObject(parent), m_source(std::move(source)) {}

ConnectivityStream::~ConnectivityStream() {
    m_watch.reset();
}

bool ConnectivityStream::isOnline(platform::ConnectionKind kind) {
    return kind == platform::ConnectionKind::Wifi || kind == platform::ConnectionKind::Ethernet;
}

void ConnectivityStream::listen() {
    if (m_watch || m_ended)
        return;
    // The platform reports on its own thread; each report is handed to this object's thread.
    QPointer<ConnectivityStream> self(this);
    // Each callback holds a guarded pointer, so a report still queued when the stream is destroyed
    // finds it null and does nothing.
    m_watch = m_source->watch(
        [self](platform::ConnectionKind kind) {
            QMetaObject::invokeMethod(
                self,
                [self, kind] {
                    // Reports queued before cancel() ran are dropped here, so no online value
                    // follows finished.
                    if (self && !self->m_ended)
                        emit self->online(isOnline(kind));
                },
                Qt::QueuedConnection);
        },
        [self](const std::string& reason) {
            const QString text = QString::fromStdString(reason);
            QMetaObject::invokeMethod(
                self,
                [self, text] {
                    if (!self || self->m_ended)
                        return;
                    // The watch is dropped before failed is emitted, so receivers already see
                    // isListening() as false; cancel() then emits finished.
                    self->m_watch.reset();
                    emit self->failed(text);
                    self->cancel();
                },
                Qt::QueuedConnection);
        });
}

void ConnectivityStream::cancel() {
    m_watch.reset();
    // The watch is released even on a repeated call; only the first call ends the stream and emits
    // finished.
    if (m_ended)
        return;
    m_ended = true;
    emit finished();
}

std::unique_ptr<ConnectivityStream> NetworkService::connectivityStream(QObject* parent) {
    // An empty slot, at start or after setConnectivitySource(nullptr), is filled with the system
    // source on the next request; every stream handed out after that shares it.
    if (!sourceSlot())
        sourceSlot() = platform::createConnectivity();
    return std::make_unique<ConnectivityStream>(sourceSlot(), parent);
}

void NetworkService::setConnectivitySource(std::shared_ptr<platform::Connectivity> source) {
    sourceSlot() = std::move(source);
}
