#include "app/views/cashier/counter_amount.h"

#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

namespace cashier {

CounterAmount CounterAmount::read(const QString& fieldText) {
    if (fieldText.isEmpty())
        return {};
    // The formatter lets digits through and nothing else: a text that still cannot be read has
    // more of them than a double holds.
    const std::optional<double> amount =
        parseDecimal(QString(fieldText).replace(QLatin1Char(','), QLatin1Char('.')));
    if (!amount || *amount > kCounterAmountCeiling.toDouble())
        return {std::nullopt,
                QStringLiteral("Valor acima do limite de %1.").arg(moneyText(kCounterAmountCeiling))};
    return {amount, {}};
}

} // namespace cashier
