#pragma once
#include <fmt/format.h>

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

// Why a call failed, in words for a log line or a message: the innermost cause last, each caller's context
// in front of it ("preferences: unable to open database file").
struct Error {
    std::string text;
};

// An error from a literal or a {fmt} format; it converts to a failed Result of any type.
inline Error Fail(std::string text) { return Error{std::move(text)}; }
template <class... Args> Error Fail(fmt::format_string<Args...> format, Args&&... args) {
    return Error{fmt::format(format, std::forward<Args>(args)...)};
}

// What a Result<T> takes as its value: anything that converts to T, never an Error.
template <class U, class T>
concept ConvertsToValue = std::is_convertible_v<U&&, T> && !std::is_same_v<std::remove_cvref_t<U>, Error>;

// The outcome of a call that can fail: a value, or an error text. Failures are values, not exceptions, so a
// caller cannot miss one silently ([[nodiscard]]) and each layer can say where it happened (`Context`).
template <class T> class [[nodiscard]] Result {
public:
    // Anything that converts to the value, so `return std::nullopt;` or a derived pointer work as they would.
    template <ConvertsToValue<T> U = T> Result(U&& value) : _value(std::in_place, std::forward<U>(value)) {}
    Result(Error error) : _error(std::move(error.text)) {}

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Only on success.
    T& Value() & {
        assert(Ok());
        return *_value;
    }
    const T& Value() const& {
        assert(Ok());
        return *_value;
    }
    // Moved out, so that a temporary Result never leaves a dangling reference.
    T Value() && {
        assert(Ok());
        return std::move(*_value);
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    T ValueOr(T fallback) const& { return Ok() ? *_value : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::move(*_value) : std::move(fallback); }

    // Empty on success.
    const std::string& ErrorText() const { return _error; }
    // The failure as it is, to pass up as another type's Result.
    Error TakeError() && { return Error{std::move(_error)}; }

    // The same outcome, a failure's text led by where it happened; a success passes through untouched.
    Result Context(std::string_view where) && {
        if (!Ok()) _error = fmt::format("{}: {}", where, _error);
        return std::move(*this);
    }

private:
    std::optional<T> _value;
    std::string _error;
};

// A call that gives nothing back but can fail.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : _failed(true), _error(std::move(error.text)) {}

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorText() const { return _error; }
    Error TakeError() && { return Error{std::move(_error)}; }

    Result Context(std::string_view where) && {
        if (_failed) _error = fmt::format("{}: {}", where, _error);
        return std::move(*this);
    }

private:
    bool _failed = false;
    std::string _error;
};

} // namespace Engine
