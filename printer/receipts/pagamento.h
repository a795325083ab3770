#pragma once

#include <QList>
#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace orn {

// One payment of a fiscal document: the method's printed name and the amount.
class Pagamento {
public:
    Pagamento(const QString& descricao, double valor) : m_descricao(descricao), m_valor(valor) {}

    // The payments of the payment elements, in order, from the texts of their children named
    // `codigo` (method code) and `valor` (amount); a text that is no number counts as 0.
    static QList<Pagamento> deNos(const std::vector<pugi::xml_node>& nos, const char* codigo,
                                  const char* valor);
    // Name of a payment method code; a code outside the table is printed as "Outros".
    static QString descricaoPorCodigo(int codigo);

    const QString& descricao() const { return m_descricao; }
    double valor() const { return m_valor; }

private:
    QString m_descricao;
    double m_valor;
};

} // namespace orn
