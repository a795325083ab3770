/*
 * Builds the payment list of a fiscal document: deNos reads, for each payment node in order, the
 * method code and the amount from the named children through DocumentoXML::textoDoFilho, and
 * descricaoPorCodigo turns the code into the name printed on the receipt.
 */
#include "printer/receipts/pagamento.h"

#include "printer/receipts/documento_xml.h"

namespace orn {

QList<Pagamento> Pagamento::deNos(const std::vector<pugi::xml_node>& nos, const char* codigo,
                                  const char* valor) {
    QList<Pagamento> pagamentos;
    for (const pugi::xml_node no : nos) {
        // QString::toInt and toDouble read the C form (decimal point) and give 0 for no number.
        pagamentos.append(
            Pagamento(descricaoPorCodigo(DocumentoXML::textoDoFilho(no, codigo).toInt(nullptr, 10)),
                      DocumentoXML::textoDoFilho(no, valor).toDouble()));
    }
    return pagamentos;
}

// Codes 6 to 9, any code above 13, and the 0 of an unreadable code all print as "Outros".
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
