#pragma once

#include <QString>

#include <optional>

// The CF-e cancellation document the SAT device returned for a sale, kept in
// "cancel_sale_<id>_cfe.xml" in the application-data folder. Once it is there the sale's CF-e is
// cancelled on the device, which refuses to cancel it a second time: a cancellation that the
// backend did not record is finished at the backend alone.
class KeptCancellation final {
public:
    static QString fileName(qint64 saleId);

    // Writes the document, replacing an earlier one; false when it could not be written (the
    // failure is written to the console).
    static bool keep(qint64 saleId, const QString& document);
    // The kept document; nullopt when there is none.
    static std::optional<QString> read(qint64 saleId);

    KeptCancellation() = delete;
};
