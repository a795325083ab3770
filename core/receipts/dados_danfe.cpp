/*
 * Builds the body of a fiscal document from the tree of its "infCFe" or "infNFe" element and
 * writes it back out as JSON. Attributes are read under names with a leading underscore, as "_Id"
 * and "_versao".
 */
#include "core/receipts/dados_danfe.h"

namespace danfe {
namespace {

QString accessKey(const Json& body) {
    const Text id = readText(body, "_Id");
    if (!id)
        throw ReceiptError(QStringLiteral("The fiscal document has no Id"));
    QString key = *id;
    // Every occurrence of either prefix is removed, so "NFe" followed by 44 digits leaves just the
    // digits.
    return key.remove(QStringLiteral("CFe")).remove(QStringLiteral("NFe"));
}

} // namespace

DadosDanfe DadosDanfe::fromMap(const Json& map) {
    requireObject(map, "infCFe");
    DadosDanfe body;
    body.det = readList<Det>(entry(map, "det"));
    body.ide = readRecord<Ide>(map, "ide");
    body.emit_ = readRecord<Emit>(map, "emit");
    // An empty "dest" element reads as the empty string, so it is skipped and dest stays absent.
    if (entry(map, "dest") != Json(""))
        body.dest = readRecord<Dest>(map, "dest");
    body.total = readRecord<Total>(map, "total");
    body.pgto = readRecord<Pgto>(map, has(map, "pgto") ? "pgto" : "pag");
    body.infAdic = readRecord<InfAdic>(map, "infAdic");
    body.chaveNota = accessKey(map);
    body.sVersao = readText(map, "_versao");
    body.sVersaoDadosEnt = readText(map, "_versaoDadosEnt");
    body.sVersaoSB = readText(map, "_versaoSB");
    return body;
}

Json DadosDanfe::toMap() const {
    Json items = Json::array();
    // Items are written as an array even when there is only one.
    for (const Det& item : det)
        items.push_back(item.toMap());
    return Json{{"ide", danfe::toJson(ide)},
                {"emit", danfe::toJson(emit_)},
                {"dest", danfe::toJson(dest)},
                {"det", items},
                {"total", danfe::toJson(total)},
                {"pgto", danfe::toJson(pgto)},
                {"infAdic", danfe::toJson(infAdic)},
                {"chaveNota", chaveNota.toStdString()},
                {"sVersao", danfe::toJson(sVersao)},
                {"sVersaoDadosEnt", danfe::toJson(sVersaoDadosEnt)},
                {"sVersaoSB", danfe::toJson(sVersaoSB)}};
}

} // namespace danfe
