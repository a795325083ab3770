/*
 * Builds the receipt rows that both layouts share on a caller's ReceiptEncoder, so its recorded
 * style carries over between calls, and formats the money, quantity, consumer and date texts that
 * these rows print.
 */
#include "core/receipts/receipt_lines.h"

#include "core/receipts/danfe_utils.h"
#include "core/runtime/clock.h"

#include <QLocale>

namespace receipt_lines {
namespace {

using namespace receipt_styles;
using Align = ReceiptStyle::Align;

ReceiptStyle aligned(ReceiptStyle style, Align align) {
    style.align = align;
    return style;
}

std::vector<ReceiptColumn> itemColumns(const QString (&texts)[5], ReceiptStyle base, Align unitPriceAlign) {
    // The widths 3, 1, 3, 2 and 3 add up to the 12 that row() requires; only the unit price's
    // alignment is chosen by the caller.
    return {{texts[0], 3, aligned(base, Align::Left)},
            {texts[1], 1, aligned(base, Align::Center)},
            {texts[2], 3, aligned(base, unitPriceAlign)},
            {texts[3], 2, aligned(base, Align::Center)},
            {texts[4], 3, aligned(base, Align::Right)}};
}

} // namespace

QByteArray justifyLeft(ReceiptEncoder& encoder) {
    // Sent through raw(), so the encoder's recorded alignment stays as it was, and the next cell
    // compares its own alignment against that recorded one.
    return encoder.raw(QByteArray("\x1b\x61\x30", 3));
}
QByteArray justifyCentre(ReceiptEncoder& encoder) {
    return encoder.raw(QByteArray("\x1b\x61\x31", 3));
}

QString money(const QString& value) {
    return DanfeUtils::formatMoneyMilhar(value, QStringLiteral("R$"));
}
QString quantity(const QString& value) {
    return DanfeUtils::formatNumber(value);
}

QString consumer(const QString& cpf, const QString& cnpj) {
    // The CPF wins when both are given.
    if (!cpf.isEmpty())
        return QStringLiteral("CPF do consumidor: ") + cpf;
    if (!cnpj.isEmpty())
        return QStringLiteral("CNPJ do consumidor: ") + cnpj;
    return QStringLiteral("Nenhum CPF/CNPJ informado.");
}

QString printedAt() {
    const QDateTime now = runtime::Clock::instance().now();
    // The C locale keeps this text independent of the system's locale before formatDate reads it.
    const QString iso = QLocale::c().toString(now, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return QStringLiteral("Data: ") + DanfeUtils::formatDate(iso);
}

QByteArray labelled(ReceiptEncoder& encoder, const QString& label, const QString& value, bool bold) {
    // Bold switches both halves to the bold styles together.
    return encoder.row(
        {{label, 6, bold ? kBoldLeft : kNormalLeft}, {value, 6, bold ? kBoldRight : kNormalRight}});
}

QByteArray item(ReceiptEncoder& encoder, const QString (&texts)[5], Align unitPriceAlign) {
    return encoder.row(itemColumns(texts, kNormalLeft, unitPriceAlign));
}

QByteArray itemHeader(ReceiptEncoder& encoder, Align unitPriceAlign) {
    const QString titles[5] = {QStringLiteral("DESCRICAO"), QStringLiteral("QTD"), QStringLiteral("VLUN"),
                               QStringLiteral("DESC"), QStringLiteral("VLTOT")};
    // The header uses the item columns, with bold as the base style.
    return encoder.row(itemColumns(titles, kBoldLeft, unitPriceAlign));
}

QByteArray paymentHeader(ReceiptEncoder& encoder) {
    return labelled(encoder, QStringLiteral("FORMAS DE PAGAMENTO"), QStringLiteral("VALOR PAGO"), true);
}

QByteArray finish(ReceiptEncoder& encoder) {
    const QByteArray cut = encoder.cut();
    // The cut's bytes come first, then the initialisation that also clears the recorded style.
    return cut + encoder.reset();
}

} // namespace receipt_lines
