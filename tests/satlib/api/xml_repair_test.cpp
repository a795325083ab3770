/*
 * Runs repairFiscalXml in place over a table of texts and compares each result. The cases show
 * bars encoded as &#x7c;, bytes outside valid UTF-8 replaced by the replacement character, and
 * dest or total groups emptied when their content holds no letter and no child tag.
 */
#include "satlib/api/xml_repair.h"

#include <gtest/gtest.h>

namespace {

using namespace Movanelib::Api;

// The order shows in "<dest>|</dest>": the bar is encoded first, and the x of &#x7c; is then a
// letter, so the group stays. Only lowercase dest and total without attributes count. An unclosed
// group loses its content to the end unless letters follow, as "<a><total> 1 2 " shows. An inner
// group is emptied while the outer one keeps its content, since that content holds the inner tags.
TEST(XmlRepairTest, RepairsTheFiscalXmlInOrder) {
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"nothing to repair", "<CFe><dest><CPF>1</CPF></dest></CFe>", "<CFe><dest><CPF>1</CPF></dest></CFe>"},
        {"bars", "<xProd>A|B||C</xProd>", "<xProd>A&#x7c;B&#x7c;&#x7c;C</xProd>"},
        {"lone lead byte at the end", "<xNome>JOS\xC3", "<xNome>JOS\xEF\xBF\xBD"},
        {"stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"valid accents", "<xNome>JOSÉ ÇÃO</xNome>", "<xNome>JOSÉ ÇÃO</xNome>"},
        {"blank dest", "<dest> </dest>", "<dest></dest>"},
        {"line end and tab in dest", "<dest>\n\t</dest>", "<dest></dest>"},
        {"digits in total", "<total>0.00</total>", "<total></total>"},
        {"dest with a child", "<dest> <CPF>1</CPF> </dest>", "<dest> <CPF>1</CPF> </dest>"},
        {"total with a child", "<total><vCFeLei12741>0.00</vCFeLei12741></total>",
         "<total><vCFeLei12741>0.00</vCFeLei12741></total>"},
        {"empty-element tag", "<dest/> 1", "<dest/> 1"},
        {"tag with attribute", "<dest a=\"1\"> </dest>", "<dest a=\"1\"> </dest>"},
        {"tag in another case", "<DEST> </DEST>", "<DEST> </DEST>"},
        {"two groups", "<dest>1</dest><x/><dest> </dest>", "<dest></dest><x/><dest></dest>"},
        {"total never closed", "<a><total> 1 2 ", "<a><total>"},
        {"total never closed before letters", "<total> 1 <b>", "<total> 1 <b>"},
        {"bar as the only content", "<dest>|</dest>", "<dest>&#x7c;</dest>"},
        {"accented content is letter-free", "<dest>é</dest>", "<dest></dest>"},
        {"group inside a group", "<total> 1 <total> 2 </total> 3 </total>",
         "<total> 1 <total></total> 3 </total>"},
        {"unclosed group after an unclosed one", "<total> <total> 1", "<total> <total>"},
        {"closed group after an unclosed one", "<dest> <b> <dest>1</dest> 2", "<dest> <b> <dest></dest> 2"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        repairFiscalXml(text);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

} // namespace
