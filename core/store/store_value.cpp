/*
 * Converts StoreValue to and from nlohmann JSON, for both json and ordered_json, and defines
 * equality and the record accessors. Strings always come back as Text, so a DateTime written by
 * toJson() as an ISO string is read back as Text, not DateTime.
 */
#include "core/store/store_value.h"

#include "core/store/store_error.h"

#include <limits>

namespace store {

template <class Json> StoreValue StoreValue::fromJson(const Json& json) {
    switch (json.type()) {
    case nlohmann::detail::value_t::boolean:
        return json.template get<bool>();
    case nlohmann::detail::value_t::number_integer:
        return json.template get<qint64>();
    // An unsigned number that fits qint64 becomes an integer; one above its maximum, such as
    // 9223372036854775808, becomes a double.
    case nlohmann::detail::value_t::number_unsigned: {
        const auto value = json.template get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return static_cast<double>(value);
        return static_cast<qint64>(value);
    }
    case nlohmann::detail::value_t::number_float:
        return json.template get<double>();
    case nlohmann::detail::value_t::string:
        return QString::fromStdString(json.template get<std::string>());
    case nlohmann::detail::value_t::array: {
        List list;
        list.reserve(json.size());
        for (const auto& element : json)
            list.push_back(fromJson(element));
        return list;
    }
    case nlohmann::detail::value_t::object: {
        Map map;
        map.reserve(json.size());
        // Keys arrive in the object's own iteration order: sorted for nlohmann::json, insertion
        // order for ordered_json.
        for (const auto& [key, element] : json.items())
            map.emplace_back(QString::fromStdString(key), fromJson(element));
        return map;
    }
    // Null, binary and discarded JSON all give a default-constructed value.
    default:
        return {};
    }
}

template <class Json> Json StoreValue::toJson() const {
    switch (kind()) {
    case Kind::Null:
        return nullptr;
    case Kind::Integer:
        return *integer();
    case Kind::Float:
        return *floating();
    case Kind::Bool:
        return *boolean();
    case Kind::Text:
        return text()->toStdString();
    case Kind::DateTime:
        // Written as ISO 8601 text with milliseconds.
        return dateTime()->toString(Qt::ISODateWithMs).toStdString();
    case Kind::List: {
        auto json = Json::array();
        for (const auto& element : *list())
            json.push_back(element.template toJson<Json>());
        return json;
    }
    case Kind::Map: {
        auto json = Json::object();
        for (const auto& [key, element] : *map())
            json[key.toStdString()] = element.template toJson<Json>();
        return json;
    }
    case Kind::Record:
        break;
    }
    // Only Record reaches here, so any list or map holding a record makes the whole conversion
    // throw Type.
    throw storeError(StoreError::Code::Type, QStringLiteral("A stored record has no JSON form"));
}

template StoreValue StoreValue::fromJson(const nlohmann::json&);
template StoreValue StoreValue::fromJson(const nlohmann::ordered_json&);
template nlohmann::json StoreValue::toJson() const;
template nlohmann::ordered_json StoreValue::toJson() const;

std::optional<std::type_index> StoreValue::recordType() const {
    if (const auto* ref = std::get_if<RecordRef>(&m_data))
        return ref->type;
    return std::nullopt;
}

const void* StoreValue::recordData() const {
    const auto* ref = std::get_if<RecordRef>(&m_data);
    return ref ? ref->data.get() : nullptr;
}

StoreValue StoreValue::fromRecordData(std::type_index type, std::shared_ptr<const void> data) {
    StoreValue value;
    value.m_data = RecordRef{type, std::move(data)};
    return value;
}

bool operator==(const StoreValue& a, const StoreValue& b) {
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case StoreValue::Kind::List:
        return *a.list() == *b.list();
    case StoreValue::Kind::Map:
        // Lists and maps compare element by element through this operator, in order.
        return *a.map() == *b.map();
    case StoreValue::Kind::Record:
        // Records are equal only when they share the same data object; separate copies with equal
        // contents compare unequal.
        return a.recordType() == b.recordType() && a.recordData() == b.recordData();
    case StoreValue::Kind::DateTime:
        // Same instant and same time spec: a local time never equals its UTC twin.
        return a.dateTime() == b.dateTime() && a.dateTime()->timeSpec() == b.dateTime()->timeSpec();
    case StoreValue::Kind::Integer:
        return a.integer() == b.integer();
    case StoreValue::Kind::Float:
        return a.floating() == b.floating();
    case StoreValue::Kind::Bool:
        return a.boolean() == b.boolean();
    case StoreValue::Kind::Text:
        return a.text() == b.text();
    case StoreValue::Kind::Null:
        break;
    }
    // Two nulls are equal.
    return true;
}

} // namespace store
