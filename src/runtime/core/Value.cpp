#include "runtime/core/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace rt {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kTwoTo32 = 4294967296.0;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Skips a run of decimal digits from `i`; returns how many there were.
size_t skipDigits(std::string_view text, size_t& i) {
    size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i - start;
}

// Digits with an optional point (at least one digit in all), then an optional exponent with at least one digit.
bool isDecimalLiteral(std::string_view text) {
    size_t i = 0;
    size_t digits = skipDigits(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skipDigits(text, i);
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (skipDigits(text, i) == 0) return false;
    }
    return i == text.size();
}

// The power of ten of a decimal literal's leading significant digit, exponent included. Only its sign is used, to
// tell a literal too large for a double from one too small, so saturating the exponent is harmless.
long long decimalMagnitude(std::string_view literal) {
    size_t exponentAt = literal.find_first_of("eE");
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = literal.substr(exponentAt + 1);
        bool negative = digits.front() == '-';
        if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (ec == std::errc::result_out_of_range) exponent = std::numeric_limits<long long>::max() / 2;
        if (negative) exponent = -exponent;
    }
    std::string_view mantissa = literal.substr(0, exponentAt);
    size_t point = mantissa.find('.');
    if (point == std::string_view::npos) point = mantissa.size();
    size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    long long position =
        first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
    return position + exponent;
}

double parseDecimal(std::string_view literal) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (ec == std::errc::result_out_of_range) return decimalMagnitude(literal) > 0 ? kInfinity : 0.0;
    return value;
}

double parseHex(std::string_view digits) {
    if (digits.empty()) return kNaN;
    for (char c : digits)
        if (!isHexDigit(c)) return kNaN;
    double value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
    return ec == std::errc::result_out_of_range ? kInfinity : value;
}

// The unsigned part of a number text: hexadecimal after "0x", the word Infinity, or a decimal literal.
double parseUnsigned(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return parseHex(text.substr(2));
    if (text == "Infinity") return kInfinity;
    return isDecimalLiteral(text) ? parseDecimal(text) : kNaN;
}

// Writes the shortest round-trip digits of a finite, non-zero magnitude in the fixed or exponent form.
std::string formatDigits(std::string_view scientific) {
    size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // The value is 0.digits times 10^n.
    int n = exponent + 1;
    int k = static_cast<int>(digits.size());
    if (k <= n && n <= 21) return digits + std::string(n - k, '0');
    if (0 < n && n <= 21) return digits.substr(0, n) + "." + digits.substr(n);
    if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + digits;
    std::string out = digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    out += n - 1 >= 0 ? "e+" : "e-";
    return out + std::to_string(std::abs(n - 1));
}

std::string listToText(const Value::List& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += list[i].toText();
    }
    return out;
}

} // namespace

Value::Value(ObjectRef o) {
    if (o) m_data = std::move(o);
}

double Value::toNumber() const {
    switch (kind()) {
    case Kind::None:
        return 0;
    case Kind::Bool:
        return asBool() ? 1 : 0;
    case Kind::Number:
        return asNumber();
    case Kind::Text:
        return textToNumber(asText());
    case Kind::List:
        return textToNumber(listToText(asList()));
    case Kind::Object:
    case Kind::Map:
        return kNaN;
    }
    return kNaN;
}

int32_t Value::toInt32() const { return numberToInt32(toNumber()); }

uint32_t Value::toUint32() const { return numberToUint32(toNumber()); }

bool Value::toBool() const {
    switch (kind()) {
    case Kind::None:
        return false;
    case Kind::Bool:
        return asBool();
    case Kind::Number:
        return asNumber() != 0 && !std::isnan(asNumber());
    case Kind::Text:
        return !asText().empty();
    case Kind::Object:
    case Kind::List:
    case Kind::Map:
        return true;
    }
    return true;
}

std::string Value::toText() const {
    switch (kind()) {
    case Kind::None:
        return "null";
    case Kind::Bool:
        return asBool() ? "true" : "false";
    case Kind::Number:
        return numberToText(asNumber());
    case Kind::Text:
        return asText();
    case Kind::Object:
        return "[object " + asObject()->typeName() + "]";
    case Kind::List:
        return listToText(asList());
    case Kind::Map:
        return "[object Object]";
    }
    return {};
}

std::string Value::numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0"; // also -0
    char buffer[40];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::abs(d), std::chars_format::scientific);
    std::string magnitude = formatDigits(std::string_view(buffer, end - buffer));
    return d < 0 ? "-" + magnitude : magnitude;
}

double Value::textToNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0;
    bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
    double magnitude = parseUnsigned(text);
    return negative ? -magnitude : magnitude;
}

uint32_t Value::numberToUint32(double d) {
    if (!std::isfinite(d)) return 0;
    // Both operands are whole, so the remainder is exact and lies in (-2^32, 2^32).
    double wrapped = std::fmod(std::trunc(d), kTwoTo32);
    if (wrapped < 0) wrapped += kTwoTo32;
    return static_cast<uint32_t>(wrapped);
}

int32_t Value::numberToInt32(double d) {
    // Since C++20 the conversion to a signed type wraps modulo 2^32.
    return static_cast<int32_t>(numberToUint32(d));
}

bool Value::operator==(const Value& other) const {
    // The variant compares the kind first, then the content with each type's own ==: doubles leave NaN unequal to
    // itself, shared pointers compare identity, lists and maps compare their elements by this operator.
    return m_data == other.m_data;
}

} // namespace rt
