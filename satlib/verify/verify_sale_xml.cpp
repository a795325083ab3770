#include "satlib/verify/verify_sale_xml.h"

#include "satlib/verify/cfe_007_verify.h"
#include "satlib/verify/sale_schema.h"

#include <pugixml.hpp>

namespace Movanelib::Verify {

namespace {

// Processing instructions, CDATA and the DOCTYPE become nodes, references are decoded, and a
// blank text is kept only where it is an element's single content.
constexpr unsigned kParseOptions = pugi::parse_pi | pugi::parse_cdata | pugi::parse_escapes |
                                   pugi::parse_eol | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
constexpr std::size_t kMessageLimit = 180;
constexpr std::string_view kEllipsis = "...";

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Long messages quote document text: cut them without splitting a character.
std::string bounded(std::string message) {
    if (message.size() <= kMessageLimit)
        return message;
    std::size_t cut = kMessageLimit - kEllipsis.size();
    while (cut > 0 && isContinuationByte(message[cut]))
        --cut;
    message.resize(cut);
    message += kEllipsis;
    return message;
}

} // namespace

SaleXmlCheck verifySaleXml(std::string_view dadosVenda) {
    pugi::xml_document document;
    const std::string text(dadosVenda);
    if (!document.load_string(text.c_str(), kParseOptions))
        return {};
    cfe_007_verify walker(saleSchema());
    document.traverse(walker);
    return {walker.valid, bounded(walker.message.str())};
}

} // namespace Movanelib::Verify
