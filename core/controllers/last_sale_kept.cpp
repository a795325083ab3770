/*
 * Stores the last sale's id and identity together, and later checks them against the backend. keep
 * writes both values through writeAllOrTell. trusted reads them back and asks the backend for the
 * sale under the stored id. It completes with that id only when the backend's sale matches the
 * kept identity, and otherwise with nothing or an error.
 */
#include "core/controllers/last_sale_kept.h"

#include "core/backend/api_service.h"
#include "core/controllers/sales_flow.h"
#include "core/controllers/sales_numbered_after.h"
#include "core/session/session_save_failure.h"
#include "core/session/storage_service.h"

namespace sales_flow {

void LastSaleKept::keep(const SaleIdentity& sale) {
    writeAllOrTell({{QString(StorageService::kIdXml), store::StoreValue(sale.id)},
                    {QString(StorageService::kLastSale), store::StoreValue::fromJson(sale.toJson())}});
}

ApiFuture<std::optional<qint64>> LastSaleKept::trusted(const ApiSession& session) {
    ApiFuture<std::optional<qint64>> trusted;
    const std::optional<qint64> number = StorageService::storage().read(StorageService::kIdXml).integer();
    // No stored id: it completes at once with nothing, without calling the backend.
    if (!number) {
        trusted.complete(std::optional<qint64>());
        return trusted;
    }
    const store::StoreValue account = StorageService::storage().read(StorageService::kLastSale);
    std::optional<SaleIdentity> kept =
        account.isNull() ? std::nullopt : SaleIdentity::fromJson(account.toJson<Json>());
    // An identity stored for a different id is ignored, as if none were kept.
    if (kept && kept->id != *number)
        kept.reset();
    ApiService::getSale(*number, session)
        .then(application(), [trusted, number = *number, kept](const ApiResult<Sale>& answer) {
            // A backend that holds no sale under that number yields nothing kept rather than an
            // error.
            if (!answer.ok() && noSaleNumbered(answer.error())) {
                console(
                    QStringLiteral("The backend holds no sale %1, the last this computer kept").arg(number));
                return trusted.complete(std::optional<qint64>());
            }
            const ApiResult<Sale> sale = answeredSale(number, answer);
            if (!sale.ok())
                return trusted.complete(sale.error());
            const std::optional<SaleIdentity> found = SaleIdentity::of(sale.value());
            // A number kept without its account, by an earlier version, tells nothing more of the
            // sale: any the backend holds under it passes for the one kept.
            if (found && (!kept || found->isSameSaleAs(*kept)))
                return trusted.complete(std::optional<qint64>(number));
            console(QStringLiteral("The backend's sale %1 is not the one this computer kept").arg(number));
            trusted.complete(std::optional<qint64>());
        });
    return trusted;
}

} // namespace sales_flow
