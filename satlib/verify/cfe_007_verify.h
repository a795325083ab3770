#pragma once

#include "satlib/verify/sale_schema.h"

#include <pugixml.hpp>

#include <sstream>

namespace Movanelib::Verify {

// Walks a parsed sale XML node by node and stops at the first node that breaks a rule: text
// that shares its parent with any other node, text inside a group, attributes or children of
// a group that the schema does not allow where they stand, or a required child left out.
// `message` holds the reason of the failure (some failures carry none).
class cfe_007_verify final : public pugi::xml_tree_walker {
public:
    explicit cfe_007_verify(const ElementSchema& schema) : m_schema(schema) {}

    bool for_each(pugi::xml_node& node) override;

    bool valid = true;
    std::ostringstream message;

private:
    bool checkLeafText(const pugi::xml_node& node);
    bool checkGroup(const pugi::xml_node& node, const std::vector<SchemaEntry>& entries);
    bool checkAttributes(const pugi::xml_node& node, const std::vector<SchemaEntry>& entries,
                         std::size_t& next);
    bool checkChildren(const pugi::xml_node& node, const std::vector<SchemaEntry>& entries, std::size_t next);
    bool fail();

    const ElementSchema& m_schema;
};

} // namespace Movanelib::Verify
