#pragma once

#include <QString>

#include <memory>

// One fiscal step per sale at a time in this process: the issue of its fiscal document or its
// cancellation. Two at once would each decide from what the other has not recorded yet: the SAT
// device would issue two CF-e for one sale, or keep valid a CF-e the backend was told is
// cancelled. Screens start them through controllers of their own, so the steps under way are
// kept here, process-wide. Lives on the UI thread.
class SaleFiscalSteps final {
public:
    // Held through every asynchronous step; the sale is free once its last copy is dropped.
    using Claim = std::shared_ptr<const void>;

    // The steps, as the operator reads them at the start of a sentence.
    static inline const QString kIssue = QStringLiteral("A emissão do cupom fiscal");
    static inline const QString kCancellation = QStringLiteral("O cancelamento");

    // Claims `saleId` for `step`. Throws FiscalError "<step> desta venda já está em andamento;
    // aguarde o resultado." naming the step under way, when the sale has one.
    static Claim claim(qint64 saleId, const QString& step);

    SaleFiscalSteps() = delete;
};
