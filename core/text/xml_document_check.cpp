/*
 * Checks and decodes a pugixml document that was parsed as a fragment with reference decoding
 * turned off. checkTopLevel first confirms a single root and no text beside it. The root's subtree
 * is then walked in document order, and each node goes to checkNode, which refuses a repeated
 * attribute and replaces each text and attribute value by its decoded form. The first error stops
 * the walk, so nodes before it are already decoded in place.
 */
#include "core/text/xml_document_check.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_set>

namespace {

// This is XML's Char production: tab, line feed, carriage return, and ranges that leave out the
// surrogates, U+FFFE and U+FFFF.
bool isXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The character of a numeric reference's digits ("#65", "#x41"); 0 when they name none.
char32_t numericReference(std::string_view digits) {
    // `digits` still starts with '#', and only a lower-case 'x' marks hex, so "#X41" fails on its
    // 'X'.
    const bool hex = digits.size() > 1 && digits[1] == 'x';
    const std::string_view number = digits.substr(hex ? 2 : 1);
    if (number.empty())
        return 0;
    char32_t value = 0;
    for (const char d : number) {
        int digit = -1;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        if (digit < 0)
            return 0;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        // Stopping once the value passes U+10FFFF keeps the next step within 32 bits, because
        // 0x10FFFF × 16 + 15 still fits.
        if (value > 0x10FFFF)
            return 0;
    }
    return value;
}

// The character a reference stands for ("amp", "#60"); 0 when XML defines none.
char32_t referenced(std::string_view name) {
    static constexpr std::pair<std::string_view, char32_t> kPredefined[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    if (!name.empty() && name[0] == '#') {
        const char32_t c = numericReference(name);
        // Numeric references to characters XML forbids, such as "#0", count as none.
        return isXmlCharacter(c) ? c : 0;
    }
    for (const auto& [entity, c] : kPredefined)
        if (entity == name)
            return c;
    return 0;
}

bool isNameCharacter(char c) {
    // Bytes from 0x80 up are accepted so that UTF-8 names are scanned whole, and '#' lets numeric
    // references be scanned.
    return c == '#' || c == '_' || c == '-' || c == '.' || c == ':' || (c >= '0' && c <= '9') ||
           (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// `raw` with its references decoded; the reason it is not XML in `error` otherwise.
std::string decoded(std::string_view raw, QString& error) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        // Only bytes below 0x20 are checked here, and tab, line feed and carriage return pass;
        // byte 0x01 is reported as U+0001.
        if (byte < 0x20 && !isXmlCharacter(byte)) {
            error = QStringLiteral("XML with the control character U+%1")
                        .arg(QString::number(byte, 16).toUpper().rightJustified(4, QLatin1Char('0')));
            return {};
        }
        if (raw[i] != '&') {
            out.push_back(raw[i++]);
            continue;
        }
        std::size_t end = i + 1;
        while (end < raw.size() && isNameCharacter(raw[end]))
            ++end;
        const std::string_view name = raw.substr(i + 1, end - i - 1);
        // A name that runs to the end or stops at any other character, as in "a & b", is no
        // reference. "&;" has an empty name and fails below as unknown.
        if (end == raw.size() || raw[end] != ';') {
            error = QStringLiteral("XML with a '&' that starts no reference");
            return {};
        }
        const char32_t c = referenced(name);
        if (c == 0) {
            error = QStringLiteral("XML with the unknown or forbidden reference &%1;")
                        .arg(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
            return {};
        }
        appendUtf8(out, c);
        i = end + 1;
    }
    return out;
}

// Decodes the texts and attribute values of one node in place.
QString checkNode(pugi::xml_node node) {
    QString error;
    if (node.type() == pugi::node_pcdata) {
        // Only parsed character data is decoded here, and CDATA content stays as it is. On an
        // error the text is set to empty, but the returned error stops the walk.
        node.set_value(decoded(node.value(), error).c_str());
        return error;
    }
    std::unordered_set<std::string_view> names;
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (!names.insert(attribute.name()).second)
            return QStringLiteral("XML with the attribute %1 given twice")
                .arg(QString::fromUtf8(attribute.name()));
        attribute.set_value(decoded(attribute.value(), error).c_str());
        if (!error.isEmpty())
            return error;
    }
    return error;
}

// The one root element, or the reason there is not exactly one.
QString checkTopLevel(const pugi::xml_document& document) {
    int roots = 0;
    for (const pugi::xml_node& node : document.children()) {
        // Because of parse_fragment, text outside the root stays a child of the document; other
        // non-element nodes neither count nor fail.
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            return QStringLiteral("XML with text outside its root element");
        roots += node.type() == pugi::node_element;
    }
    if (roots == 0)
        return QStringLiteral("XML without a root element");
    if (roots > 1)
        return QStringLiteral("XML with more than one root element");
    return {};
}

} // namespace

unsigned xmlCheckParseOptions() {
    // parse_fragment keeps text beside the root visible, and without parse_escapes the references
    // stay raw for decoded to resolve and check.
    return (pugi::parse_default | pugi::parse_fragment) & ~pugi::parse_escapes;
}

QString checkAndDecodeXml(pugi::xml_document& document, int maxDepth) {
    if (QString error = checkTopLevel(document); !error.isEmpty())
        return error;
    // Every node in document order, without recursion: the depth is the input's to choose.
    const pugi::xml_node root = document.document_element();
    pugi::xml_node node = root;
    // The root is level 1, and a text node is a level of its own: with maxDepth 2, <a><b>x</b></a>
    // fails on the text.
    int depth = 1;
    while (true) {
        if (QString error = checkNode(node); !error.isEmpty())
            return error;
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            if (++depth > maxDepth)
                return QStringLiteral("XML nested deeper than %1 levels").arg(maxDepth);
            continue;
        }
        // Climbs to the nearest ancestor that has a next sibling. The root's own siblings are
        // never visited, since checkTopLevel has already covered them.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root)
            return {};
        node = node.next_sibling();
    }
}
