#pragma once

#include "core/fiscal/nfc_service.h"
#include "core/records/sale.h"

#include <QString>

#include <optional>

// The fiscal document of a sale, kept in "sale_<id>_cfe.xml" in the application-data folder: for
// a company of "SP" the CF-e the SAT device issued for it, once its file is written; elsewhere the
// NFC-e the backend issued. It is the sale's only when it was kept for that sale (KeptSaleFiles).
class KeptCfe final {
public:
    static QString fileName(qint64 saleId);

    // The CF-e kept for `sale`, when its file reads as one with an access key and was kept for the
    // sale; one kept before files were marked is taken when it could be the sale's
    // (couldBeTheSales). A CF-e kept for another sale of the sale's number is set aside.
    static std::optional<NfcService::CfeInfo> readFor(const Sale& sale);
    // Whether a CF-e is kept under `saleId`, whichever sale it was kept for.
    static bool isKeptUnder(qint64 saleId);
    // Keeps the fiscal document `document` of `sale` in its file, marked as the sale's, as IoService::keep
    // writes: true once a regular file under the sale's name holds it on the disk, false when it could
    // not be written (written to the console). A document the device issued is kept even when the mark
    // cannot be written: it is then taken by its content alone.
    static bool keep(const Sale& sale, const QString& document);

    // Whether `cfe` could be the CF-e of `sale`, by its content: it was not issued before the sale
    // was made (IssuedWhen), its total is what the device totals for the sale's products, and no
    // other sale on this computer keeps its access key.
    static bool couldBeTheSales(const NfcService::CfeInfo& cfe, const Sale& sale);
    // Whether `cfe` is certainly another sale's than `sale`: it was issued before the sale was made,
    // or another sale on this computer keeps its access key, or, when its time cannot tell, its
    // total is not what the device totals for the sale's products. Another total alone does not make
    // one issued since the sale was made another's; nor is one that cannot be told either way (the
    // totals unknown).
    static bool isAnotherSales(const NfcService::CfeInfo& cfe, const Sale& sale);
    // Whether the CF-e of `accessKey` is kept for a sale other than `saleId` on this computer, in its
    // file or set aside.
    static bool keptForAnotherSale(const QString& accessKey, qint64 saleId);

    KeptCfe() = delete;
};
