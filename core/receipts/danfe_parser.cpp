/*
 * Parses the XML into a tree with attributes kept and hands the first recognised root to Danfe,
 * trying "CFe" first, then "nfeProc", then "NFe".
 */
#include "core/receipts/danfe_parser.h"

#include "core/text/xml_parser_service.h"

namespace danfe {

std::optional<Danfe> DanfeParser::_parseDanfe(const QString& xml) {
    const auto tree = XmlParserService::toTree(xml, XmlParserService::Shape::WithAttributes);
    if (!tree.ok())
        throw ReceiptError(tree.error);
    if (has(tree.value, "CFe"))
        return Danfe::fromMapSat(entry(tree.value, "CFe"));
    for (const char* root : {"nfeProc", "NFe"}) {
        if (has(tree.value, root))
            return Danfe::fromMapNFce(entry(tree.value, root));
    }
    return std::nullopt;
}

} // namespace danfe
