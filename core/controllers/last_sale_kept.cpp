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
    const store::StoreValue account = StorageService::storage().read(StorageService::kLastSale);
    const std::optional<SaleIdentity> kept =
        account.isNull() ? std::nullopt : SaleIdentity::fromJson(account.toJson<Json>());
    // A number kept without its account (by an earlier version) is trusted as it was then.
    if (!number || !kept || kept->id != *number) {
        trusted.complete(number);
        return trusted;
    }
    ApiService::getSale(*number, session)
        .then(application(), [trusted, kept = *kept](const ApiResult<Sale>& answer) {
            if (!answer.ok() && noSaleNumbered(answer.error()))
                return trusted.complete(std::optional<qint64>());
            const ApiResult<Sale> sale = answeredSale(kept.id, answer);
            if (!sale.ok())
                return trusted.complete(sale.error());
            const std::optional<SaleIdentity> found = SaleIdentity::of(sale.value());
            if (found && found->isSameSaleAs(kept))
                return trusted.complete(std::optional<qint64>(kept.id));
            console(QStringLiteral("The backend's sale %1 is not the one this computer kept").arg(kept.id));
            trusted.complete(std::optional<qint64>());
        });
    return trusted;
}

} // namespace sales_flow
