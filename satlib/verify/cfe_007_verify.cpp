/*
 * Checks a parsed sale XML as a pugixml tree walker. for_each sees every node: it requires each
 * text node to stand alone, and for each element listed in the schema it matches the attributes,
 * then the element children, against that element's ordered entries. Any failure clears valid
 * through fail, which stops the traversal at the first broken rule.
 */
#include "satlib/verify/cfe_007_verify.h"

#include <cstring>

namespace Movanelib::Verify {

namespace {

bool isPcdata(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata;
}

// Looks for a direct child with that name anywhere under the parent, not only after the current
// position.
bool presentAmongChildren(const pugi::xml_node& parent, const std::string& name) {
    return static_cast<bool>(parent.child(name.c_str()));
}

// The child and every later sibling of the same name, wherever they stand.
std::uint64_t occurrences(const pugi::xml_node& child) {
    std::uint64_t count = 1;
    for (pugi::xml_node sibling = child.next_sibling(); sibling; sibling = sibling.next_sibling())
        if (std::strcmp(sibling.name(), child.name()) == 0)
            ++count;
    return count;
}

// The node after `child` and the next `count - 1` siblings that are not text.
pugi::xml_node skipRun(const pugi::xml_node& child, std::uint64_t count) {
    // For example, children a, a, a, b with count 3 end on b, and count 1 returns the next sibling
    // at once.
    pugi::xml_node node = child.next_sibling();
    for (std::uint64_t remaining = count - 1; remaining > 0 && node; node = node.next_sibling())
        if (!isPcdata(node))
            --remaining;
    return node;
}

} // namespace

// Returning false makes pugixml stop the traversal.
bool cfe_007_verify::for_each(pugi::xml_node& node) {
    if (isPcdata(node))
        return checkLeafText(node);
    const auto group = m_schema.find(std::string_view(node.name()));
    if (group == m_schema.end())
        return true;
    return checkGroup(node, group->second);
}

bool cfe_007_verify::checkLeafText(const pugi::xml_node& node) {
    // Text passes only as its parent's single child, so in <x>1<y/></x> the text fails.
    if (!node.previous_sibling() && !node.next_sibling())
        return true;
    message << "Nó PCDATA deve ser uma folha, nunca ser encontrado entre tags: \"" << node.value() << '"';
    return fail();
}

bool cfe_007_verify::checkGroup(const pugi::xml_node& node, const std::vector<SchemaEntry>& entries) {
    const char* text = node.text().get();
    if (*text) {
        message << "Nó de grupo não deve ter texto: \"" << node.name() << "\" : \"" << text << '"';
        return fail();
    }
    // One cursor runs through the list: attributes use up the leading entries, and children
    // continue from that point.
    std::size_t next = 0;
    return checkAttributes(node, entries, next) && checkChildren(node, entries, next);
}

bool cfe_007_verify::checkAttributes(const pugi::xml_node& node, const std::vector<SchemaEntry>& entries,
                                     std::size_t& next) {
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (next == entries.size())
            return fail();
        // Attributes must follow the entry order with one entry each, and their bounds are not
        // checked.
        if (entries[next].name != attribute.name()) {
            message << "Falha ao verificar atributo: " << attribute.name();
            return fail();
        }
        ++next;
    }
    return true;
}

bool cfe_007_verify::checkChildren(const pugi::xml_node& node, const std::vector<SchemaEntry>& entries,
                                   std::size_t next) {
    for (pugi::xml_node child = node.first_child(); child;) {
        if (child.type() != pugi::node_element) {
            child = child.next_sibling();
            continue;
        }
        if (next == entries.size())
            return fail();
        // Optional entries that are absent from the parent are skipped, and running out of entries
        // while skipping them fails.
        while (entries[next].optional() && !presentAmongChildren(node, entries[next].name)) {
            if (++next == entries.size()) {
                message << "Falha ao verificar conteúdo da tag: " << child.name();
                return fail();
            }
        }
        const SchemaEntry& entry = entries[next];
        const std::uint64_t count = occurrences(child);
        // Example: with entries a 1..1, b 0..1 and c 1..3 and the children a, c, c, b is skipped
        // and c counts 2, so the check passes.
        if (count < entry.minOccurs || count > entry.maxOccurs || entry.name != child.name()) {
            message << "Falha ao verificar tag: " << child.name();
            return fail();
        }
        child = skipRun(child, count);
        ++next;
    }
    // Every entry left after the last child must be optional.
    for (; next < entries.size(); ++next) {
        if (!entries[next].optional()) {
            message << "Falha ao verificar a tag: " << node.name();
            return fail();
        }
    }
    return true;
}

bool cfe_007_verify::fail() {
    valid = false;
    return false;
}

} // namespace Movanelib::Verify
