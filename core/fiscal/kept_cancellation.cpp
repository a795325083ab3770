#include "core/fiscal/kept_cancellation.h"

#include "core/fiscal/io_service.h"

QString KeptCancellation::fileName(qint64 saleId) {
    return QStringLiteral("cancel_sale_%1_cfe.xml").arg(saleId);
}

bool KeptCancellation::keep(qint64 saleId, const QString& document) {
    return IoService::write(fileName(saleId), document).has_value();
}

std::optional<QString> KeptCancellation::read(qint64 saleId) {
    const std::optional<QString> document = IoService::read(fileName(saleId));
    return document && !document->isEmpty() ? document : std::nullopt;
}
