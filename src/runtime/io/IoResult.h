#pragma once

#include <optional>
#include <string>
#include <utility>

namespace rt {

// The answer of a storage or file operation: a value, or a text that says what failed. I/O errors travel as
// results rather than exceptions, so a missing file or a full disk never unwinds through game code.
template <class T> class IoResult {
public:
    static IoResult success(T value) {
        IoResult result;
        result.m_value = std::move(value);
        return result;
    }
    static IoResult failure(std::string error) {
        IoResult result;
        result.m_error = std::move(error);
        return result;
    }

    // True when the operation succeeded.
    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value of a successful operation (undefined behaviour on a failure: check ok() first).
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    // What failed; empty on success.
    const std::string& error() const { return m_error; }

private:
    std::optional<T> m_value;
    std::string m_error;
};

// The answer of an operation that gives no value.
template <> class IoResult<void> {
public:
    static IoResult success() { return IoResult(true, {}); }
    static IoResult failure(std::string error) { return IoResult(false, std::move(error)); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const std::string& error() const { return m_error; }

private:
    IoResult(bool ok, std::string error) : m_ok(ok), m_error(std::move(error)) {}

    bool m_ok;
    std::string m_error;
};

} // namespace rt
