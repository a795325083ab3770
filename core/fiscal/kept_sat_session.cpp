#include "core/fiscal/kept_sat_session.h"

#include "core/fiscal/io_service.h"

QString KeptSatSession::ofIssue(qint64 saleId) {
    return QStringLiteral("sale_%1_sat_session.txt").arg(saleId);
}

QString KeptSatSession::ofCancellation(qint64 saleId) {
    return QStringLiteral("cancel_sale_%1_sat_session.txt").arg(saleId);
}

std::optional<int> KeptSatSession::read(const QString& fileName) {
    const std::optional<QString> text = IoService::read(fileName);
    bool numeric = false;
    const int session = text ? text->trimmed().toInt(&numeric) : 0;
    return numeric && session > 0 ? std::optional<int>(session) : std::nullopt;
}

platform::FileOutcome KeptSatSession::keep(const QString& fileName, int session) {
    // Until it is on the disk a power cut could take the session back while the device has the sale.
    return IoService::keep(fileName, QString::number(session));
}

void KeptSatSession::forget(const QString& fileName) {
    IoService::remove(fileName);
}
