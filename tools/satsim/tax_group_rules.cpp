/*
 * Checks the ICMS, PIS and COFINS groups under an item's imposto element against a fixed table of
 * allowed codes. ruleOf finds a group's table entry by its element name. taxGroupRefusal walks
 * each tax's child groups in turn and returns a refusal for the first group whose code is not in
 * its list.
 */
#include "tools/satsim/tax_group_rules.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace satsim {
namespace {

// One tax group, the element holding its code, and the codes it may hold.
struct GroupRule {
    std::string_view group;
    std::string_view codeElement;
    std::vector<std::string_view> codes;
};

// Group names are distinct here, so ruleOf's first match is the only match.
const GroupRule kRules[] = {
    {"ICMS00", "CST", {"00", "20", "90"}},
    {"ICMS40", "CST", {"40", "41", "50", "60"}},
    {"ICMSSN102", "CSOSN", {"102", "300", "400", "500"}},
    {"ICMSSN900", "CSOSN", {"900"}},
    {"PISAliq", "CST", {"01", "02", "05"}},
    {"PISQtde", "CST", {"03"}},
    {"PISNT", "CST", {"04", "06", "07", "08", "09"}},
    {"PISSN", "CST", {"49"}},
    {"PISOutr", "CST", {"99"}},
    {"COFINSAliq", "CST", {"01", "02", "05"}},
    {"COFINSQtde", "CST", {"03"}},
    {"COFINSNT", "CST", {"04", "06", "07", "08", "09"}},
    {"COFINSSN", "CST", {"49"}},
    {"COFINSOutr", "CST", {"99"}},
};

const GroupRule* ruleOf(std::string_view group) {
    const auto* rule = std::find_if(std::begin(kRules), std::end(kRules),
                                    [group](const GroupRule& r) { return r.group == group; });
    // A group name missing from the table, such as ICMS10, gives nullptr and the caller skips that
    // group.
    return rule == std::end(kRules) ? nullptr : rule;
}

} // namespace

std::optional<std::string> taxGroupRefusal(pugi::xml_node item) {
    for (const char* tax : {"ICMS", "PIS", "COFINS"}) {
        for (pugi::xml_node group : item.child("imposto").child(tax).children()) {
            const GroupRule* rule = ruleOf(group.name());
            if (!rule)
                continue;
            // The temporary string gives pugixml a null-terminated element name.
            const std::string_view code = group.child_value(std::string(rule->codeElement).c_str());
            // For example, PISNT holding CST 49 is refused, and the scan ends at that group.
            if (std::find(rule->codes.begin(), rule->codes.end(), code) == rule->codes.end())
                return "Rejeição: " + std::string(rule->codeElement) + " " + std::string(code) +
                       " inválido no grupo " + group.name() + " do item " + item.attribute("nItem").value();
        }
    }
    return std::nullopt;
}

} // namespace satsim
