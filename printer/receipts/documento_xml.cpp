/*
 * Wraps a pugixml tree loaded from a receipt's XML and answers path lookups on it, plus static
 * helpers that format values for printing. Each lookup splits its path on "|" and walks
 * first-matching children through desce. lerTexto walks every part, while lerAtributo and lerNos
 * stop one part short and use the last part as an attribute or element name.
 */
#include "printer/receipts/documento_xml.h"

#include "printer/receipts/texto_fiscal.h"

namespace orn {

namespace {

const QChar kSeparadorCaminho = QLatin1Char('|');

// The first child element of that exact name; an empty name never matches.
pugi::xml_node filho(pugi::xml_node pai, const QString& nome) {
    if (nome.isEmpty())
        return {};
    return pai.child(nome.toUtf8().constData());
}

} // namespace

DocumentoXML::DocumentoXML(const QByteArray& xml) : m_documento(std::make_shared<pugi::xml_document>()) {
    // A text that is not well-formed keeps what was read before the fault; lookups find less.
    m_documento->load_buffer(xml.constData(), static_cast<std::size_t>(xml.size()), pugi::parse_default,
                             pugi::encoding_auto);
}

// A path written for an authorised document ("nfeProc|NFe|...") also reads a bare document
// whose root is its second part.
pugi::xml_node DocumentoXML::desce(const QStringList& partes, int ultima) const {
    if (partes.isEmpty())
        return {};
    // When the first part is not the root, the second part is tried as the root and the walk
    // resumes at the third. For "nfeProc|NFe|infNFe" on a document rooted at NFe, index 2 comes
    // next.
    int proxima = 1;
    pugi::xml_node atual = filho(*m_documento, partes.at(0));
    if (!atual && partes.size() > 1) {
        atual = filho(*m_documento, partes.at(1));
        proxima = 2;
    }
    // ultima is inclusive, and the walk stops at the first missing element. The resulting null
    // node reads as empty in every later pugixml call.
    for (int i = proxima; i <= ultima && atual; ++i)
        atual = filho(atual, partes.at(i));
    return atual;
}

QString DocumentoXML::lerTexto(const QString& caminho) const {
    const QStringList partes = caminho.split(kSeparadorCaminho);
    return QString::fromUtf8(desce(partes, partes.size() - 1).first_child().value());
}

QString DocumentoXML::lerAtributo(const QString& caminho) const {
    const QStringList partes = caminho.split(kSeparadorCaminho);
    return QString::fromUtf8(
        desce(partes, partes.size() - 2).attribute(partes.last().toUtf8().constData()).value());
}

// Walks the subtree without recursion, so a deeply nested text cannot exhaust the stack.
std::vector<pugi::xml_node> DocumentoXML::lerNos(const QString& caminho) const {
    const QStringList partes = caminho.split(kSeparadorCaminho);
    const pugi::xml_node raiz = desce(partes, partes.size() - 2);
    const QByteArray nome = partes.last().toUtf8();
    std::vector<pugi::xml_node> nos;
    if (!raiz || nome.isEmpty())
        return nos;
    // Pre-order walk: step down to a first child when there is one, else climb until a node has a
    // next sibling. Reaching raiz again ends the walk, and raiz itself is never collected.
    for (pugi::xml_node no = raiz.first_child(); no;) {
        if (no.type() == pugi::node_element && nome == no.name())
            nos.push_back(no);
        if (no.first_child()) {
            no = no.first_child();
            continue;
        }
        while (no != raiz && !no.next_sibling())
            no = no.parent();
        if (no == raiz)
            break;
        no = no.next_sibling();
    }
    return nos;
}

QString DocumentoXML::textoDoFilho(pugi::xml_node pai, const char* nome) {
    return QString::fromUtf8(pai.child(nome).first_child().value());
}

QString DocumentoXML::siglaUF(int cUF) {
    struct Estado {
        int codigo;
        const char* sigla;
    };
    static constexpr Estado kEstados[] = {
        {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
        {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
        {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
        {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"}};
    for (const Estado& estado : kEstados) {
        if (estado.codigo == cUF)
            return QLatin1String(estado.sigla);
    }
    return {};
}

QByteArray DocumentoXML::formataDataHora(const QString& texto) {
    QString d = texto;
    d.remove(QLatin1Char('T')).remove(QLatin1Char('-')).remove(QLatin1Char(':'));
    // After removing T, dashes and colons, the digits run year, month, day, hour, minute, second.
    // They are reordered to day, month, year, time, and separators go in at 2, 5, 10, 13 and 16.
    // Digits past the fourteenth, as from a zone offset, are dropped.
    QString r = d.mid(6, 2) + d.mid(4, 2) + d.mid(0, 4) + d.mid(8, 2) + d.mid(10, 2) + d.mid(12, 2);
    textofiscal::insereEm(r, 2, QStringLiteral("/"));
    textofiscal::insereEm(r, 5, QStringLiteral("/"));
    textofiscal::insereEm(r, 10, QStringLiteral(" "));
    textofiscal::insereEm(r, 13, QStringLiteral(":"));
    textofiscal::insereEm(r, 16, QStringLiteral(":"));
    return r.toUtf8();
}

QString DocumentoXML::formataValor(QString texto) {
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    // Separators go six and ten characters from the right, counting the comma and two decimals:
    // "1234567.89" becomes "1234.567,89", then "1.234.567,89". "123.45" gets only the comma.
    if (texto.size() >= 7)
        texto.insert(texto.size() - 6, QLatin1Char('.'));
    if (texto.size() >= 11)
        texto.insert(texto.size() - 10, QLatin1Char('.'));
    return texto;
}

} // namespace orn
