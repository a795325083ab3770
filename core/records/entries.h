#pragma once

#include "core/records/json_read.h"

// A finance entry.
struct Entries {
    static inline const QString kNoPaymentMethod = QStringLiteral("NDA");

    std::optional<qint64> id;
    std::optional<qint64> unit_id;
    std::optional<qint64> category_id;
    std::optional<qint64> created_by_id;
    std::optional<qint64> cashier_id;       // the cashier the entry belongs to
    std::optional<qint64> payment_metod_id; // the backend's spelling
    std::optional<qint64> relatable_id;
    // A JSON number or a numeric text ("12.50"); any other text reads as null.
    std::optional<double> amount;
    std::optional<QString> description;
    std::optional<QString> status;
    std::optional<QString> relatable_type;
    std::optional<QString> operation;
    // The name of the "payment_method" object; kNoPaymentMethod for an entry without one.
    std::optional<QString> payment_method_name;
    std::optional<QString> created_by_name;
    std::optional<QDateTime> created_at; // local wall-clock; required
    std::optional<QDateTime> updated_at; // local wall-clock; required
    std::optional<QDateTime> due_date;   // local midnight of the day
    std::optional<QDateTime> deleted_at; // local wall-clock
    std::optional<Json> created_by;      // the user who created the entry, a JSON object; required

    static Entries fromJson(const Json& json);

    const std::optional<QString>& paymentMethodName() const { return payment_method_name; }

    bool operator==(const Entries&) const = default;
};

QList<Entries> entriesFromJsonArray(const Json& list);
