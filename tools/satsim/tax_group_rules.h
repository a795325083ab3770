#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>

namespace satsim {

// The device's rule for the tax groups of one sale item (`det`): each ICMS, PIS and COFINS group
// takes only its own codes (ICMSSN102 the CSOSN 102, 300, 400 and 500; PISNT the CST 04, 06, 07,
// 08 and 09; PISSN 49; ...). The refusal text names the code, the group and the item; nothing
// when the item's groups keep the rule.
std::optional<std::string> taxGroupRefusal(pugi::xml_node item);

} // namespace satsim
