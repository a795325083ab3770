#pragma once

#include <QString>

namespace orn {

// One payment of a fiscal document: the method's printed name and the amount.
class Pagamento {
public:
    Pagamento(const QString& descricao, double valor) : m_descricao(descricao), m_valor(valor) {}

    // Builds the payment from the XML texts of the method code and the amount; a code that is
    // no number counts as 0 and an amount that is no number as 0.
    static Pagamento deTextos(const QString& codigo, const QString& valor);
    // Name of a payment method code; a code outside the table is printed as "Outros".
    static QString descricaoPorCodigo(int codigo);

    const QString& descricao() const { return m_descricao; }
    double valor() const { return m_valor; }

private:
    QString m_descricao;
    double m_valor;
};

} // namespace orn
