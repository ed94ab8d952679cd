// The one way the library's checks, files and loaders fail: they return a
// Reason, the words that say why (empty when nothing is wrong), alone or in
// a Result beside what they made. No reason travels by an out-parameter or
// an exception; the public call that failed keeps it as the last error
// (core.hpp: set_error, set_file_error).
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace piq {

class [[nodiscard]] Reason {
public:
    Reason() = default;  // nothing is wrong
    Reason(std::string text) : text_(std::move(text)) {}
    Reason(const char* text) : text_(text) {}
    // Something is wrong.
    explicit operator bool() const { return !text_.empty(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A value, or the reason there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Reason why) : why_(std::move(why)) {}
    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const Reason& why() const { return why_; }

private:
    std::optional<T> value_;
    Reason why_;
};

}  // namespace piq
