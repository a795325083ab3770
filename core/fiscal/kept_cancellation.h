#pragma once

#include "core/records/sale.h"

#include <QString>

#include <optional>

// The CF-e cancellation document the SAT device returned for a sale, kept in
// "cancel_sale_<id>_cfe.xml" in the application-data folder. Once it is there the sale's CF-e is
// cancelled on the device, which refuses to cancel it a second time: a cancellation that the
// backend did not record is finished at the backend alone. It is the sale's only when it cancels
// the sale's own CF-e, and was kept for that sale (KeptSaleFiles).
class KeptCancellation final {
public:
    static QString fileName(qint64 saleId);

    // Writes the document of `sale`, marked as the sale's, replacing an earlier one as IoService::keep
    // writes: true once a regular file under the sale's name holds it on the disk, false when it could
    // not be written (the failure is written to the console).
    static bool keep(const Sale& sale, const QString& document);
    // The document kept for `sale`, when it cancels the sale's CF-e; nullopt when there is none.
    // One that cancels another CF-e, or was kept for another sale of the sale's number, is set aside.
    static std::optional<QString> readFor(const Sale& sale);
    // Whether a document kept for `sale` cancels the sale's CF-e, setting nothing aside (for a
    // screen that only shows what is kept).
    static bool isKeptFor(const Sale& sale);

    // Whether `document` cancels the CF-e of `sale`: the one whose access key the sale carries, or,
    // when it carries none, the one kept for it (KeptCfe).
    static bool cancelsTheSalesCfe(const QString& document, const Sale& sale);
    // Whether `document` certainly cancels another CF-e than the sale's: the sale's is known (as
    // cancelsTheSalesCfe knows it), and the document names another access key.
    static bool cancelsAnotherCfe(const QString& document, const Sale& sale);
    // Whether `document`, a cancellation the device gives for a session of the sale's issue, is
    // certainly another sale's, as KeptCfe::isAnotherSales tells of a CF-e: made before the sale was
    // (IssuedWhen), or cancelling a CF-e another sale on this computer keeps.
    static bool isAnotherSalesAtItsIssue(const QString& document, const Sale& sale);

    KeptCancellation() = delete;
};
