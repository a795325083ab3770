#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <concepts>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace store {

// One value of the local store. It keeps its kind exactly: an integer stays an integer and
// 5.0 stays a floating-point number, across writing, reading and reopening. Lists, maps and
// records are shared and immutable, so copying a value is cheap whatever it holds.
class StoreValue {
public:
    enum class Kind { Null, Integer, Float, Bool, Text, DateTime, List, Map, Record };
    using List = std::vector<StoreValue>;
    // Text keys in the order they were inserted (the order a backend answer had).
    using Map = std::vector<std::pair<QString, StoreValue>>;

    StoreValue() = default;
    StoreValue(std::nullptr_t) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) StoreValue(T value) : m_data(static_cast<qint64>(value)) {}
    StoreValue(bool value) : m_data(value) {}
    StoreValue(double value) : m_data(value) {}
    StoreValue(QString value) : m_data(std::move(value)) {}
    StoreValue(QDateTime value) : m_data(std::move(value)) {}
    StoreValue(List value) : m_data(std::make_shared<const List>(std::move(value))) {}
    StoreValue(Map value) : m_data(std::make_shared<const Map>(std::move(value))) {}
    // A text literal must be wrapped (QStringLiteral) so it never turns into a boolean.
    StoreValue(const char*) = delete;

    // A typed record; it can be stored only when an adapter for its type is registered.
    template <class R> static StoreValue fromRecord(R record) {
        StoreValue value;
        value.m_data = RecordRef{std::type_index(typeid(R)), std::make_shared<const R>(std::move(record))};
        return value;
    }

    // A JSON value as a backend answer decodes it: objects become maps (in the object's key
    // order), arrays lists. For nlohmann::json and nlohmann::ordered_json.
    template <class Json> static StoreValue fromJson(const Json& json);
    // The JSON form of a value made of scalars, lists and maps; a date-time becomes its ISO
    // text with milliseconds. Throws StoreError (Type) for a record.
    template <class Json = nlohmann::json> Json toJson() const;

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Each accessor gives the value only when it has that exact kind.
    std::optional<qint64> integer() const { return get<qint64>(); }
    std::optional<double> floating() const { return get<double>(); }
    std::optional<bool> boolean() const { return get<bool>(); }
    std::optional<QString> text() const { return get<QString>(); }
    std::optional<QDateTime> dateTime() const { return get<QDateTime>(); }
    const List* list() const { return pointer<List>(); }
    const Map* map() const { return pointer<Map>(); }
    template <class R> const R* record() const {
        const auto* ref = std::get_if<RecordRef>(&m_data);
        if (ref == nullptr || ref->type != std::type_index(typeid(R)))
            return nullptr;
        return static_cast<const R*>(ref->data.get());
    }
    // The type and data of a record value; used by the encoder to find its adapter.
    std::optional<std::type_index> recordType() const;
    const void* recordData() const;

    // Same kind and same content; records are equal when they are the same stored object.
    friend bool operator==(const StoreValue& a, const StoreValue& b);

    // Wraps a record made by an adapter whose type is known only at run time.
    static StoreValue fromRecordData(std::type_index type, std::shared_ptr<const void> data);

private:
    struct RecordRef {
        std::type_index type;
        std::shared_ptr<const void> data;
    };
    template <class T> std::optional<T> get() const {
        if (const T* v = std::get_if<T>(&m_data))
            return *v;
        return std::nullopt;
    }
    template <class T> const T* pointer() const {
        const auto* v = std::get_if<std::shared_ptr<const T>>(&m_data);
        return v ? v->get() : nullptr;
    }

    std::variant<std::monostate, qint64, double, bool, QString, QDateTime, std::shared_ptr<const List>,
                 std::shared_ptr<const Map>, RecordRef>
        m_data;
};

} // namespace store
