#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Movanelib::Verify {

// One allowed child (or, from the front of the list, attribute) of a group element.
struct SchemaEntry {
    std::string name; // compared byte for byte
    std::uint64_t minOccurs;
    std::uint64_t maxOccurs;

    bool optional() const { return minOccurs == 0; }
};

// Looked up by the node names pugixml hands out, without building a string for each.
using ElementSchema = std::map<std::string, std::vector<SchemaEntry>, std::less<>>;

// The built-in schema of the CF-e sale XML (layout 0.07): for each of its 34 group elements,
// the children it may hold in order, with their bounds. An element's attributes use up the
// first entries of its list. Built once, read-only, safe from any thread.
const ElementSchema& saleSchema();

} // namespace Movanelib::Verify
