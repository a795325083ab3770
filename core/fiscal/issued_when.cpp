#include "core/fiscal/issued_when.h"

#include "core/fiscal/device_clock.h"
#include "core/fiscal/nfc_service.h"

namespace {

// When the sale was created, as an instant: a time the backend wrote without a zone is read on the
// same clock as the device's.
std::optional<QDateTime> createdInstant(const Sale& sale) {
    const std::optional<QDateTime>& written = sale.created_at_as_written;
    if (!written || written->timeSpec() != Qt::LocalTime)
        return written;
    return onTheDeviceClock(written->date(), written->time());
}

} // namespace

IssuedWhen issuedWhen(const QString& document, const Sale& sale) {
    const std::optional<QDateTime> issuedAt = NfcService::issuedAt(document);
    const std::optional<QDateTime> created = createdInstant(sale);
    if (!issuedAt || !created)
        return IssuedWhen::CannotTell;
    if (*issuedAt >= *created)
        return IssuedWhen::AfterTheSale;
    return issuedAt->secsTo(*created) > kClocksMarginSeconds ? IssuedWhen::BeforeTheSale
                                                             : IssuedWhen::CannotTell;
}
