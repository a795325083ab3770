#include "core/fiscal/issued_when.h"

IssuedWhen issuedWhen(const std::optional<QDateTime>& issuedAt, const Sale& sale) {
    const std::optional<QDateTime>& created = sale.created_at_as_written;
    if (!issuedAt || !created)
        return IssuedWhen::CannotTell;
    if (*issuedAt >= *created)
        return IssuedWhen::AfterTheSale;
    return issuedAt->secsTo(*created) > kClocksMarginSeconds ? IssuedWhen::BeforeTheSale
                                                             : IssuedWhen::CannotTell;
}
