#include "printer/receipts/pagamento.h"

namespace orn {

Pagamento Pagamento::deTextos(const QString& codigo, const QString& valor) {
    // QString::toInt and toDouble read the C form (decimal point) and give 0 for no number.
    return Pagamento(descricaoPorCodigo(codigo.toInt(nullptr, 10)), valor.toDouble());
}

QString Pagamento::descricaoPorCodigo(int codigo) {
    switch (codigo) {
    case 1:
        return QStringLiteral("Dinheiro");
    case 2:
        return QStringLiteral("Cheque");
    case 3:
        return QStringLiteral("Cartão de Crédito");
    case 4:
        return QStringLiteral("Cartão de Débito");
    case 5:
        return QStringLiteral("Crédito Loja");
    case 10:
        return QStringLiteral("Vale Alimentação");
    case 11:
        return QStringLiteral("Vale Refeição");
    case 12:
        return QStringLiteral("Vale Presente");
    case 13:
        return QStringLiteral("Vale Combustível");
    default:
        return QStringLiteral("Outros");
    }
}

} // namespace orn
