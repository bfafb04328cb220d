#pragma once

#include "runtime/core/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// The one dynamic value of the runtime: none, bool, number, text, object reference, list or map.
// All conversions follow one rule set (docs/runtime.md, "Values").
class Value {
public:
    enum class Kind { None, Bool, Number, Text, Object, List, Map };
    using List = std::vector<Value>;
    using Map = std::map<std::string, Value>;
    using ObjectRef = std::shared_ptr<Object>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_data(b) {}
    Value(double d) : m_data(d) {}
    Value(int i) : m_data(static_cast<double>(i)) {}
    Value(unsigned u) : m_data(static_cast<double>(u)) {}
    Value(long l) : m_data(static_cast<double>(l)) {}
    Value(long long l) : m_data(static_cast<double>(l)) {}
    Value(const char* s) : m_data(std::string(s)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(std::string_view s) : m_data(std::string(s)) {}
    // A null reference makes none.
    Value(ObjectRef o);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Object>(std::move(o))) {}
    Value(List l) : m_data(std::move(l)) {}
    Value(Map m) : m_data(std::move(m)) {}

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }

    // Conversions: true is 1, none 0, text read by textToNumber, a list by its text (so [] is 0 and [5] is 5),
    // an object or a map NaN.
    double toNumber() const;
    // Number first; NaN and infinities give 0, the fraction drops toward zero, the result wraps modulo 2^32.
    int32_t toInt32() const;
    uint32_t toUint32() const;
    // none, false, 0, NaN and "" are false; everything else (also "false" and "0") is true.
    bool toBool() const;
    // none is "null"; numbers by numberToText; lists join their elements' text with ","; a map is
    // "[object Object]", an object "[object " + typeName() + "]".
    std::string toText() const;

    // Shortest round-trip decimal; whole numbers without fraction; "NaN", "Infinity", "-Infinity"; -0 is "0".
    // Magnitudes from 1e-6 up to below 1e21 are written in fixed form ("0.000001", "100000000000000000000"),
    // others with an exponent that always carries its sign ("1e+21", "1.5e-7").
    static std::string numberToText(double d);
    // Decimal with sign, fraction and exponent ("-2.5", ".5", "1e3"), or hexadecimal after "0x" or "0X", which may
    // also carry a sign ("-0x1F" is -31); "Infinity" with an optional sign is read too, so that every text of
    // numberToText reads back. Blanks (space, tab, line breaks) around are ignored; blank text is 0; anything else,
    // also blanks inside, NaN. Decimals too large for a double are infinite, too small 0.
    static double textToNumber(std::string_view text);
    static int32_t numberToInt32(double d);
    static uint32_t numberToUint32(double d);

    // Direct access; each throws std::bad_variant_access when the kind differs.
    bool asBool() const { return std::get<bool>(m_data); }
    double asNumber() const { return std::get<double>(m_data); }
    const std::string& asText() const { return std::get<std::string>(m_data); }
    const ObjectRef& asObject() const { return std::get<ObjectRef>(m_data); }
    const List& asList() const { return std::get<List>(m_data); }
    List& asList() { return std::get<List>(m_data); }
    const Map& asMap() const { return std::get<Map>(m_data); }
    Map& asMap() { return std::get<Map>(m_data); }

    // The referred object as T, or null when this is no object or an object of another class.
    template <class T> std::shared_ptr<T> as() const {
        if (!isObject()) return nullptr;
        return std::dynamic_pointer_cast<T>(asObject());
    }

    // Same kind and same content; objects by identity; NaN unequal to itself; lists and maps element by element.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, double, std::string, ObjectRef, List, Map> m_data;
};

} // namespace rt
