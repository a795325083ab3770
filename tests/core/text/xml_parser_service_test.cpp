#include "core/text/json.h"
#include "core/text/xml_parser_service.h"

#include <gtest/gtest.h>

namespace {

using Shape = XmlParserService::Shape;

struct TreeCase {
    const char* xml;
    const char* withAttributes;
    const char* plain;
};

class XmlParserServiceTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(XmlParserServiceTreeTest, ConvertsBothShapes) {
    const TreeCase& c = GetParam();
    const auto attributed = XmlParserService::toTree(QString::fromUtf8(c.xml), Shape::WithAttributes);
    const auto plain = XmlParserService::toTree(QString::fromUtf8(c.xml), Shape::Plain);
    ASSERT_TRUE(attributed.ok()) << attributed.error.toStdString();
    ASSERT_TRUE(plain.ok()) << plain.error.toStdString();
    EXPECT_EQ(attributed.value, Json::parse(c.withAttributes));
    EXPECT_EQ(plain.value, Json::parse(c.plain));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlParserServiceTreeTest,
    ::testing::Values(
        // Repeated names become arrays in document order; a single occurrence never is one.
        TreeCase{"<r><det nItem=\"1\"><v>1</v></det><x>a</x><det nItem=\"2\"><v>2</v></det></r>",
                 R"({"r":{"det":[{"_nItem":"1","v":"1"},{"_nItem":"2","v":"2"}],"x":"a"}})",
                 R"({"r":{"det":[{"v":"1"},{"v":"2"}],"x":"a"}})"},
        // Numbers stay texts exactly as written; entities and CDATA are decoded.
        TreeCase{"<r><q>1.5000</q><n>AT&amp;T &lt;x&gt;</n><c><![CDATA[a<b]]></c></r>",
                 R"({"r":{"q":"1.5000","n":"AT&T <x>","c":"a<b"}})",
                 R"({"r":{"q":"1.5000","n":"AT&T <x>","c":"a<b"}})"},
        // Empty elements (also those holding only layout white space) and attribute-only ones.
        TreeCase{"<r>\n  <dest></dest>\n  <e/>\n  <w>   </w>\n  <a Id=\"k\"/>\n</r>",
                 R"({"r":{"dest":"","e":"","w":"","a":{"_Id":"k","value":""}}})",
                 R"({"r":{"dest":null,"e":null,"w":null,"a":null}})"},
        // A text element with attributes keeps its text under "value".
        TreeCase{"<r><t versao=\"1\">x</t></r>", R"({"r":{"t":{"_versao":"1","value":"x"}}})",
                 R"({"r":{"t":"x"}})"},
        // The first child decides: text first gives the text, element first gives an object
        // whose stray texts are ignored.
        TreeCase{"<r><m>lead<b>1</b></m><o><b>1</b>tail</o></r>", R"({"r":{"m":"lead","o":{"b":"1"}}})",
                 R"({"r":{"m":"lead","o":{"b":"1"}}})"},
        // Inner spaces of a text survive; only the line feed right after '>' goes.
        TreeCase{"  <?xml version=\"1.0\"?>\n<r attr=\"v\"><t>\n  a b </t></r>  ",
                 R"({"r":{"_attr":"v","t":"  a b "}})", R"({"r":{"t":"  a b "}})"}));

TEST(XmlParserServiceTest, RejectsMalformedXmlWithItsReason) {
    for (const char* xml : {"", "<a><b></a>", "not xml"}) {
        const auto tree = XmlParserService::toTree(QString::fromUtf8(xml), Shape::WithAttributes);
        EXPECT_FALSE(tree.ok()) << xml;
        EXPECT_FALSE(tree.error.isEmpty()) << xml;
    }
}

TEST(XmlParserServiceTest, WritesNodeMapsWithoutLayoutOrSelfClosing) {
    const Json node = {
        {"name", "Cupom"},
        {"children",
         Json::array(
             {{{"name", "infCFe"},
               {"attrs", {{"versaoDadosEnt", "0.07"}, {"q", "a\"<&"}}},
               {"children", Json::array({{{"name", "xProd"}, {"text", "Pão & <Leite>"}},
                                         {{"name", "CPF"}, {"text", ""}},
                                         {{"name", "vazio"}, {"text", nullptr}, {"children", nullptr}},
                                         {{"name", "n"}, {"text", 10.0}},
                                         {{"name", "i"}, {"text", 7}}})}}})}};
    EXPECT_EQ(XmlParserService::hashToXmlString(node).toStdString(),
              "<Cupom><infCFe versaoDadosEnt=\"0.07\" q=\"a&quot;&lt;&amp;\"><xProd>Pão &amp; "
              "&lt;Leite&gt;</xProd><CPF></CPF><vazio></vazio><n>10.0</n><i>7</i></infCFe></Cupom>");
    EXPECT_EQ(XmlParserService::hashToXmlString(Json()), QString());
    EXPECT_EQ(XmlParserService::parseAttrs(Json("x")), QString());
}

TEST(XmlParserServiceTest, WrittenDocumentReadsBack) {
    const Json node = {{"name", "a"}, {"children", {{"name", "b"}, {"text", "x & y"}}}};
    const auto tree = XmlParserService::toTree(XmlParserService::hashToXmlString(node), Shape::Plain);
    ASSERT_TRUE(tree.ok());
    EXPECT_EQ(tree.value, Json::parse(R"({"a":{"b":"x & y"}})"));
}

} // namespace
