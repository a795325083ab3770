#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace orn {

class Impressora;

// The fiscal XML text a receipt call was handed, queried by paths of element names separated
// by "|". Loading never fails: a text that is not XML leaves a partial or empty tree and every
// lookup then answers the empty text or the empty list. Lookups never change the tree, so a
// copy of a document shares it.
class DocumentoXML {
public:
    // Builds the tree without namespace processing (prefixes stay part of the names); the
    // encoding comes from the XML declaration, UTF-8 when there is none. Text made only of
    // whitespace is dropped, so indented XML reads the same as compact XML.
    explicit DocumentoXML(const QByteArray& xml);

    // The text held by the element the path names (its first child's value); empty when the
    // path leads nowhere or the element holds no text first. Not trimmed.
    QString lerTexto(const QString& caminho) const;
    // The last part is an attribute name, read on the element the other parts name.
    QString lerAtributo(const QString& caminho) const;
    // Every element named by the last part anywhere below the element the other parts name,
    // in document order.
    std::vector<pugi::xml_node> lerNos(const QString& caminho) const;

    // The text of a child element of a line or payment element; empty when it is missing.
    static QString textoDoFilho(pugi::xml_node pai, const char* nome);

    // Two-letter abbreviation of an IBGE state code; empty for a code that names no state.
    static QString siglaUF(int cUF);
    // "dd/MM/yyyy hh:mm:ss" from an XML date-time or from date digits followed by time digits;
    // pieces the text lacks are left as blanks around the fixed separators.
    static QByteArray formataDataHora(const QString& texto);
    // Printed amount of an XML amount with two decimals: decimal comma and at most two "."
    // thousands separators, counted by characters from the right.
    static QString formataValor(QString texto);

    // Prints the page-mode header: the printer's stored logo (key "00") with `texto` in font B
    // beside it, as one page, then back to standard mode. `modo` 1 (CF-e receipts) moves the
    // logo 35 dots right; 2 (NFC-e) leaves it at the left edge. Write results are not examined.
    static void cabecalhoModoPagina(const QString& texto, int modo, Impressora& impressora);

private:
    pugi::xml_node desce(const QStringList& partes, int ultima) const;

    // Shared by copies: nothing changes the tree after loading.
    std::shared_ptr<pugi::xml_document> m_documento;
};

} // namespace orn
