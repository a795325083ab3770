#pragma once

#include <pugixml.hpp>

#include <string>

namespace Movanelib::Transactions::Messages {

// Collects what pugixml writes into one text.
class xml_string_writer final : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        result.append(static_cast<const char*>(data), size);
    }

    std::string result;
};

} // namespace Movanelib::Transactions::Messages
