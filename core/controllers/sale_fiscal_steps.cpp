/*
 * Keeps a process-wide map from sale id to the fiscal step under way. claim() throws if the sale
 * already has a step. Otherwise it returns a shared pointer whose deleter removes the entry once
 * the last copy is dropped.
 */
#include "core/controllers/sale_fiscal_steps.h"

#include "core/fiscal/fiscal_error.h"

#include <QHash>

namespace {

const QString kUnderWay = QStringLiteral("%1 desta venda já está em andamento; aguarde o resultado.");

QHash<qint64, QString>& underWay() {
    static QHash<qint64, QString> steps;
    return steps;
}

} // namespace

SaleFiscalSteps::Claim SaleFiscalSteps::claim(qint64 saleId, const QString& step) {
    const auto found = underWay().constFind(saleId);
    if (found != underWay().constEnd())
        throw FiscalError(kUnderWay.arg(*found));
    underWay().insert(saleId, step);
    return Claim(new qint64(saleId), [](const qint64* claimed) {
        underWay().remove(*claimed);
        delete claimed;
    });
}
