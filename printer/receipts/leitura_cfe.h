#pragma once

#include <QString>

namespace orn {

class DocumentoXML;

// Readings shared by the CF-e SAT sale and cancellation documents, whose groups differ only in
// the root element ("CFe" or "CFeCanc").
namespace leituracfe {

// xLgr, nro, xBairro, xMun and the state abbreviation joined by single blanks and trimmed at
// both ends; blanks between empty parts stay.
QString endereco(const DocumentoXML& documento, const QString& raiz);
// The consumer's CPF with its punctuation, else the CNPJ with its punctuation, else empty.
QString cpfCnpjConsumidor(const DocumentoXML& documento, const QString& raiz);
// The access key held in an attribute: the text without any "CFe".
QString chave(const DocumentoXML& documento, const QString& caminho);

} // namespace leituracfe

} // namespace orn
