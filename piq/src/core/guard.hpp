// The C entry points that can fail run their bodies through guarded(): no C++ exception
// crosses the C API. An exception out of a body (above all std::bad_alloc,
// an allocation that failed) gives the entry point's failure value, and the
// last error says why: "FUNCTION: out of memory", or the exception's own
// text.
#pragma once

#include <type_traits>
#include <utility>

namespace piq {

// Records the exception being handled as the last error; allocates
// nothing when the allocation is what failed.
void note_exception(const char* function) noexcept;

template <class F, class R = std::invoke_result_t<F&>>
R guarded(const char* function, std::type_identity_t<R> failure, F&& body) noexcept
{
    try {
        return std::forward<F>(body)();
    } catch (...) {
        note_exception(function);
        return failure;
    }
}

template <class F>
void guarded(const char* function, F&& body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        note_exception(function);
    }
}

}  // namespace piq
