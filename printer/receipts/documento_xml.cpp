#include "printer/receipts/documento_xml.h"

#include "printer/receipts/texto_fiscal.h"

namespace orn {

namespace {

const QChar kSeparadorCaminho = QLatin1Char('|');

// An empty part never matches, where Qt would take any element for an empty name.
QDomElement filho(const QDomNode& pai, const QString& nome) {
    return nome.isEmpty() ? QDomElement() : pai.firstChildElement(nome);
}

} // namespace

DocumentoXML::DocumentoXML(const QByteArray& xml) {
    m_documento.setContent(xml, false);
}

// A path written for an authorised document ("nfeProc|NFe|...") also reads a bare document
// whose root is its second part.
QDomElement DocumentoXML::desce(const QStringList& partes, int ultima) const {
    if (partes.isEmpty())
        return {};
    int proxima = 1;
    QDomElement atual = filho(m_documento, partes.at(0));
    if (atual.isNull() && partes.size() > 1) {
        atual = filho(m_documento, partes.at(1));
        proxima = 2;
    }
    for (int i = proxima; i <= ultima && !atual.isNull(); ++i)
        atual = filho(atual, partes.at(i));
    return atual;
}

QString DocumentoXML::lerTexto(const QString& caminho) const {
    const QStringList partes = caminho.split(kSeparadorCaminho);
    const QDomElement elemento = desce(partes, partes.size() - 1);
    return elemento.isNull() ? QString() : elemento.firstChild().nodeValue();
}

QString DocumentoXML::lerAtributo(const QString& caminho) const {
    const QStringList partes = caminho.split(kSeparadorCaminho);
    const QDomElement elemento = desce(partes, partes.size() - 2);
    return elemento.isNull() ? QString() : elemento.attribute(partes.last());
}

QDomNodeList DocumentoXML::lerNos(const QString& caminho) const {
    const QStringList partes = caminho.split(kSeparadorCaminho);
    const QDomElement elemento = desce(partes, partes.size() - 2);
    if (elemento.isNull() || partes.last().isEmpty())
        return {};
    return elemento.elementsByTagName(partes.last());
}

QString DocumentoXML::textoDoFilho(const QDomElement& pai, const QString& nome) {
    return pai.firstChildElement(nome).firstChild().nodeValue();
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
    if (texto.size() >= 7)
        texto.insert(texto.size() - 6, QLatin1Char('.'));
    if (texto.size() >= 11)
        texto.insert(texto.size() - 10, QLatin1Char('.'));
    return texto;
}

} // namespace orn
