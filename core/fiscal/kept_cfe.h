#pragma once

#include "core/fiscal/nfc_service.h"

#include <QString>

#include <optional>

// The fiscal document of a sale, kept in "sale_<id>_cfe.xml" in the application-data folder: for
// a company of "SP" the CF-e the SAT device issued for it, once its file is written.
class KeptCfe final {
public:
    static QString fileName(qint64 saleId);

    // The CF-e kept for the sale, when its file reads as one with an access key.
    static std::optional<NfcService::CfeInfo> read(qint64 saleId);
    // Whether the CF-e of `accessKey` is kept for a sale other than `saleId` on this computer.
    static bool keptForAnotherSale(const QString& accessKey, qint64 saleId);

    KeptCfe() = delete;
};
