#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The fields of a SAT reply line, split at each '|'; empty fields kept.
inline std::vector<std::string> pipeFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

} // namespace testsupport
