#include "core/text/xml_parser_service.h"

#include "core/text/xml_document_check.h"

#include <pugixml.hpp>

namespace {

using Shape = XmlParserService::Shape;

// Fiscal documents nest about ten levels deep. The tree is built, copied and freed by recursion,
// so a document nested deeper than this is refused before it is converted.
constexpr int kMaxDepth = 64;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Indentation between tags must not reach the tree: drop the line feed that directly follows
// a '>' and every white-space run that separates a '>' from the next '<'.
std::string withoutLayout(const QString& xml) {
    const std::string text = xml.trimmed().toStdString();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] != '>')
            continue;
        std::size_t next = i + 1;
        if (next < text.size() && text[next] == '\n')
            ++next;
        std::size_t end = next;
        while (end < text.size() && isBlank(text[end]))
            ++end;
        i = (end < text.size() && text[end] == '<' ? end : next) - 1;
    }
    return out;
}

// Adds one element's value under its name; a second occurrence turns the entry into an array.
// Element values are never arrays themselves, so an array here always means repetition.
void addEntry(Json& object, const char* name, Json value) {
    auto found = object.find(name);
    if (found == object.end()) {
        object.emplace(name, std::move(value));
    } else if (found->is_array()) {
        found->push_back(std::move(value));
    } else {
        Json list = Json::array({std::move(*found), std::move(value)});
        *found = std::move(list);
    }
}

void addAttributes(Json& object, const pugi::xml_node& element) {
    for (const pugi::xml_attribute& attribute : element.attributes())
        object[std::string("_") + attribute.name()] = attribute.value();
}

std::string characterData(const pugi::xml_node& element) {
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

Json elementValue(const pugi::xml_node& element, Shape shape) {
    const pugi::xml_node first = element.first_child();
    if (first.type() == pugi::node_element) {
        Json object = Json::object();
        if (shape == Shape::WithAttributes)
            addAttributes(object, element);
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_element)
                addEntry(object, child.name(), elementValue(child, shape));
        }
        return object;
    }
    if (shape == Shape::Plain)
        return first ? Json(characterData(element)) : Json();
    if (!element.first_attribute())
        return characterData(element);
    Json object = Json::object();
    addAttributes(object, element);
    object["value"] = characterData(element);
    return object;
}

// How many bytes at `at` (UTF-8) make a character that never goes into a written document:
// the control characters (U+0000 to U+001F, U+007F to U+009F), which a fiscal field never holds
// and XML partly forbids, and U+FFFE and U+FFFF, which XML forbids; 0 for any other character.
std::size_t unwrittenLength(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned char first = byte(at);
    if (first < 0x20 || first == 0x7F)
        return 1;
    if (first == 0xC2 && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F)
        return 2;
    if (first == 0xEF && byte(at + 1) == 0xBF && (byte(at + 2) == 0xBE || byte(at + 2) == 0xBF))
        return 3;
    return 0;
}

// Every text and attribute value of a written document passes here: markup characters become
// references and the characters of unwrittenLength are dropped.
std::string escaped(const std::string& text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t skipped = unwrittenLength(text, i)) {
            i += skipped - 1;
            continue;
        }
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// The member `key` of a node, null when absent; a reference, so that writing a node never
// copies the subtree below it.
const Json& member(const Json& node, const char* key) {
    static const Json kAbsent;
    const auto found = node.find(key);
    return found != node.end() ? *found : kAbsent;
}

std::string serialised(const Json& value) {
    if (value.is_null())
        return {};
    if (value.is_array()) {
        std::string out;
        for (const Json& item : value)
            out += serialised(item);
        return out;
    }
    if (!value.is_object())
        return escaped(XmlParserService::textForm(value), false);
    const std::string name = XmlParserService::textForm(member(value, "name"));
    std::string out = "<" + name + XmlParserService::parseAttrs(member(value, "attrs")).toStdString() + ">";
    const Json& text = member(value, "text");
    if (!text.is_null())
        out += escaped(XmlParserService::textForm(text), false);
    else
        out += serialised(member(value, "children"));
    return out + "</" + name + ">";
}

} // namespace

XmlParserService::Tree XmlParserService::toTree(const QString& xml, Shape shape) {
    const std::string text = withoutLayout(xml);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), xmlCheckParseOptions(), pugi::encoding_utf8);
    if (!parsed)
        return {Json(), QStringLiteral("Malformed XML at offset %1: %2")
                            .arg(parsed.offset)
                            .arg(QString::fromUtf8(parsed.description()))};
    if (const QString error = checkAndDecodeXml(document, kMaxDepth); !error.isEmpty())
        return {Json(), error};
    const pugi::xml_node root = document.document_element();
    Json tree = Json::object();
    tree[root.name()] = elementValue(root, shape);
    return {std::move(tree), QString()};
}

QString XmlParserService::hashToXmlString(const Json& value) {
    return QString::fromStdString(serialised(value));
}

QString XmlParserService::parseAttrs(const Json& value) {
    if (!value.is_object())
        return {};
    std::string out;
    for (const auto& [name, attribute] : value.items())
        out += " " + name + "=\"" + escaped(textForm(attribute), true) + "\"";
    return QString::fromStdString(out);
}

std::string XmlParserService::textForm(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return "null";
    return value.dump();
}
