#pragma once

#include "core/text/json.h"

#include <QString>

#include <optional>
#include <string>

// Builders of node maps, the element trees that XmlParserService::hashToXmlString writes as
// XML, shared by the documents the application builds (CF-e sale and cancellation, receipt
// document without fiscal value).
namespace nodemap {

using Node = Json;

// The issuer the SAT standard publishes for its test environment.
inline constexpr const char* kTestEmitterCnpj = "08238299000129";
inline constexpr const char* kTestEmitterIe = "149392863111";

// A node named `name` whose content is `content` under `contentKey`, with room for the
// attributes withAttributes may add. Built member by member: an initializer list makes each
// member a temporary array first, and a map that grows copies its members, subtrees included.
inline Node namedNode(const char* name, const char* contentKey, Node content) {
    Node result(Node::value_t::object);
    Node::object_t& members = result.get_ref<Node::object_t&>();
    members.reserve(3);
    members.emplace_back("name", name);
    members.emplace_back(contentKey, std::move(content));
    return result;
}

inline Node element(const char* name, Node text) {
    return namedNode(name, "text", std::move(text));
}

inline Node group(const char* name, Node children) {
    return namedNode(name, "children", std::move(children));
}

inline Node withAttributes(Node node, Node attrs) {
    node["attrs"] = std::move(attrs);
    return node;
}

// The ASCII digits of a document number (CNPJ, IE), punctuation dropped; empty when absent.
inline std::string digitsOf(const std::optional<QString>& text) {
    std::string digits;
    for (const QChar c : text.value_or(QString()))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += static_cast<char>(c.unicode());
    return digits;
}

} // namespace nodemap
