/*
 * Checks XmlParserService in both directions. toTree reads XML into a Json tree in one of two
 * shapes: WithAttributes keeps attributes under names prefixed with an underscore and writes empty
 * texts as "", while Plain drops attributes and writes empty elements as null. A refused document
 * leaves ok() false and puts its reason in error. hashToXmlString writes a node map of name,
 * attrs, text and children back as XML, escaping markup and dropping control characters. The last
 * test reads back what the writer produced.
 */
#include "core/text/json.h"
#include "core/text/xml_parser_service.h"
#include "support/small_stack.h"

#include <gtest/gtest.h>

namespace {

using Shape = XmlParserService::Shape;

// One document together with its expected tree in each shape, written as Json text.
struct TreeCase {
    const char* xml;
    const char* withAttributes;
    const char* plain;
};

class XmlParserServiceTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(XmlParserServiceTreeTest, ConvertsBothShapes) {
    const TreeCase& c = GetParam();
    // Both shapes are read from the same document.
    const auto attributed = XmlParserService::toTree(QString::fromUtf8(c.xml), Shape::WithAttributes);
    const auto plain = XmlParserService::toTree(QString::fromUtf8(c.xml), Shape::Plain);
    // The error text is printed when a read unexpectedly fails.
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

TEST(XmlParserServiceTest, RejectsWhatIsNotWellFormedWithItsReason) {
    struct Case {
        const char* xml;
        const char* error; // the start of the reason
    };
    // Only the start of the reason is compared, so details after it, such as the number following
    // "Malformed XML at offset", are left free.
    const Case cases[] = {
        {"", "XML without a root element"},
        {"<a><b></a>", "Malformed XML at offset"},
        {"not xml", "XML with text outside its root element"},
        {"<a>1</a><a>2</a>", "XML with more than one root element"},
        {"<a>1</a>tail", "XML with text outside its root element"},
        {"<a>&foo;</a>", "XML with the unknown or forbidden reference &foo;"},
        {"<a x=\"&nbsp;\"/>", "XML with the unknown or forbidden reference &nbsp;"},
        {"<a>&#27;p0</a>", "XML with the unknown or forbidden reference &#27;"}, // a character XML forbids
        {"<a>&#xD800;</a>", "XML with the unknown or forbidden reference &#xD800;"},
        {"<a>AT&T</a>", "XML with a '&' that starts no reference"},
        {"<a>\x01</a>", "XML with the control character U+0001"},
        {"<a x=\"1\" x=\"2\"/>", "XML with the attribute x given twice"},
    };
    for (const Case& c : cases) {
        const auto tree = XmlParserService::toTree(QString::fromUtf8(c.xml), Shape::WithAttributes);
        EXPECT_TRUE(tree.error.startsWith(QString::fromUtf8(c.error)))
            << c.xml << ": " << tree.error.toStdString();
    }
}

TEST(XmlParserServiceTest, DecodesEveryReferenceXmlDefines) {
    // The attribute and text together use all five predefined entities and decimal and hexadecimal
    // character references, including one beyond the basic plane, and the tab survives as an
    // allowed character. CDATA is taken literally, &foo; included.
    const auto tree = XmlParserService::toTree(
        QStringLiteral("<r a=\"&quot;&#65;&#x42;\"><t>&lt;&gt;&amp;&apos;&quot;&#xe3;&#128512;\t</t>"
                       "<c><![CDATA[&foo; <raw>]]></c></r>"),
        Shape::WithAttributes);
    ASSERT_TRUE(tree.ok()) << tree.error.toStdString();
    EXPECT_EQ(tree.value, Json::parse(R"({"r":{"_a":"\"AB","t":"<>&'\"ã😀\t","c":"&foo; <raw>"}})"));
}

TEST(XmlParserServiceTest, RefusesDocumentsNestedFarDeeperThanFiscalOnes) {
    // nested builds the given number of opening tags followed by as many closing ones.
    const auto nested = [](int levels) {
        return QString(QStringLiteral("<a>")).repeated(levels) +
               QString(QStringLiteral("</a>")).repeated(levels);
    };
    struct Case {
        int levels;
        bool read;
    };
    // 64 levels is the deepest document accepted, and every deeper count, up to 100,000, must give
    // the same depth error.
    for (const Case c : {Case{64, true}, Case{65, false}, Case{3'000, false}, Case{100'000, false}}) {
        XmlParserService::Tree tree;
        // The read runs inside runOnSmallStack and assigns tree through the reference capture;
        // tree is checked after the call returns.
        testsupport::runOnSmallStack(
            [&] { tree = XmlParserService::toTree(nested(c.levels), Shape::Plain); });
        EXPECT_EQ(tree.error, c.read ? QString() : QStringLiteral("XML nested deeper than 64 levels"))
            << c.levels;
    }
}

TEST(XmlParserServiceTest, WritesNodeMapsWithoutLayoutOrSelfClosing) {
    // A null or empty text still writes an open and close pair, never a self-closing tag. The
    // double 10.0 is written as 10.0 and the integer 7 as 7. The attribute value has its quote, <
    // and & escaped, and the text has its & and angle brackets escaped.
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
    // An empty Json writes an empty string, and parseAttrs of a plain string writes no attributes.
    EXPECT_EQ(XmlParserService::hashToXmlString(Json()), QString());
    EXPECT_EQ(XmlParserService::parseAttrs(Json("x")), QString());
}

TEST(XmlParserServiceTest, WrittenTextsAndAttributesLoseControlCharacters) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"CAFE\x1bp0\x19\x19", "CAFEp0"},                             // ESC p: the cash drawer's pulse
        {"A\nB\tC\rD\x7f", "ABCD"},                                   // C0 and DEL
        {"\xc2\x85X\xc2\x9b\xc2\x80", "X"},                           // C1: NEL, CSI, U+0080
        {"\xc2\xa0P\xc3\xa3o\xc2\xbf", "\xc2\xa0P\xc3\xa3o\xc2\xbf"}, // U+00A0 and beyond stay
        {"\xef\xbf\xbe"
         "A\xef\xbf\xbf\xef\xbf\xbd",
         "A\xef\xbf\xbd"}, // U+FFFE, U+FFFF go; U+FFFD stays
    };
    for (const Case& c : cases) {
        // Each text goes both into an attribute and into the element's text, and both must lose
        // the same characters.
        const Json node = {{"name", "x"}, {"attrs", {{"a", c.text}}}, {"text", c.text}};
        EXPECT_EQ(XmlParserService::hashToXmlString(node).toStdString(),
                  std::string("<x a=\"") + c.written + "\">" + c.written + "</x>")
            << c.text;
    }
}

TEST(XmlParserServiceTest, WrittenDocumentReadsBack) {
    const Json node = {{"name", "a"}, {"children", {{"name", "b"}, {"text", "x & y"}}}};
    // The & must be escaped by the writer and decoded by the reader for the tree to match.
    const auto tree = XmlParserService::toTree(XmlParserService::hashToXmlString(node), Shape::Plain);
    ASSERT_TRUE(tree.ok());
    EXPECT_EQ(tree.value, Json::parse(R"({"a":{"b":"x & y"}})"));
}

} // namespace
