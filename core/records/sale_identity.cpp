/*
 * Builds, compares and stores a sale's identity: its number, creation time as written, total in
 * cents and cashier. An identity is taken from a read Sale, or from a raw answer whose reading may
 * fail. It is stored with toJson and read back with fromJson, which parses the time with
 * parseLocalPatternAsWritten.
 */
#include "core/records/sale_identity.h"

#include "core/text/exact_decimal.h"

namespace {

constexpr const char* kId = "id";
constexpr const char* kCreatedAt = "created_at";
constexpr const char* kTotalCents = "total_cents";
constexpr const char* kCashierId = "cashier_id";

// An unknown value on either side never counts as a difference; only two known, unequal values do.
template <class T> bool differ(const std::optional<T>& a, const std::optional<T>& b) {
    return a && b && *a != *b;
}

template <class T> Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

// Any time spec other than local time, such as UTC or an offset, counts as zoned.
bool isZoned(const QDateTime& time) {
    return time.timeSpec() != Qt::LocalTime;
}

// Two zoned times compare as instants, so 12:00Z equals 09:00-03:00. Otherwise only the written
// date and clock are compared, and any zone is ignored.
bool areOneTime(const QDateTime& a, const QDateTime& b) {
    if (isZoned(a) && isZoned(b))
        return a == b;
    return a.date() == b.date() && a.time() == b.time();
}

} // namespace

std::optional<SaleIdentity> SaleIdentity::of(const Sale& sale) {
    if (!sale.id)
        return std::nullopt;
    // When Money::tryOf gives nothing, totalCents stays null; otherwise it holds the total's
    // units().
    const std::optional<Money> total = sale.total ? Money::tryOf(*sale.total) : std::nullopt;
    return SaleIdentity{
        .id = *sale.id,
        .createdAt = sale.created_at_as_written,
        .totalCents = total ? std::optional<qint64>(total->units()) : std::nullopt,
        .cashierId = sale.cashier_id,
    };
}

SaleIdentity SaleIdentity::ofAnswer(qint64 id, const Json& sale) {
    SaleIdentity identity{.id = id};
    try {
        // A read failure, or an answer without an id, leaves only the given number. The id is
        // assigned again afterwards, so the answer's own id never replaces it.
        if (const std::optional<SaleIdentity> read = of(Sale::fromJson(sale)))
            identity = *read;
    } catch (const RecordReadError&) {
        // The number alone is what the answer must carry; the rest only sharpens the identity.
    }
    identity.id = id;
    return identity;
}

bool SaleIdentity::isSameSaleAs(const SaleIdentity& other) const {
    // Creation times count only when both sides know one, and then they must be one time by
    // areOneTime.
    const bool otherTime = createdAt && other.createdAt && !areOneTime(*createdAt, *other.createdAt);
    return id == other.id && !otherTime && !differ(cashierId, other.cashierId);
}

bool SaleIdentity::mayBeSameSaleAs(const SaleIdentity& other) const {
    // One time is zoned and the other is a bare wall clock, so the clocks cannot decide. Stored
    // 10:00 and received 13:00Z, for example, may still be the same sale.
    const bool zonesMixed = createdAt && other.createdAt && isZoned(*createdAt) != isZoned(*other.createdAt);
    return id == other.id && !differ(cashierId, other.cashierId) && (zonesMixed || isSameSaleAs(other));
}

bool SaleIdentity::holdsCreationTimeAndTotal() const {
    return createdAt && totalCents;
}

Json SaleIdentity::toJson() const {
    // The creation time is written in ISO form with milliseconds, and each unknown member is
    // written as JSON null.
    return Json{{kId, id},
                {kCreatedAt, createdAt ? Json(createdAt->toString(Qt::ISODateWithMs).toStdString()) : Json()},
                {kTotalCents, orNull(totalCents)},
                {kCashierId, orNull(cashierId)}};
}

std::optional<SaleIdentity> SaleIdentity::fromJson(const Json& json) {
    // A missing or non-integer id rejects the whole record. Other members that are absent or of
    // another kind just become unknown.
    if (!json.is_object() || !json.contains(kId) || !json[kId].is_number_integer())
        return std::nullopt;
    const auto integer = [&json](const char* key) {
        const auto member = json.find(key);
        return member != json.end() && member->is_number_integer()
                   ? std::optional<qint64>(member->get<qint64>())
                   : std::nullopt;
    };
    const auto createdAt = json.find(kCreatedAt);
    return SaleIdentity{
        .id = json[kId].get<qint64>(),
        .createdAt = createdAt != json.end() && createdAt->is_string()
                         ? parseLocalPatternAsWritten(createdAt->get_ref<const std::string&>())
                         : std::nullopt,
        .totalCents = integer(kTotalCents),
        .cashierId = integer(kCashierId),
    };
}
