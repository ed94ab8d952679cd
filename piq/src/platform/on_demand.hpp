// Shared libraries that only some programs need, opened on their first use
// instead of at start-up: the mixer (which brings in synthesisers, a second
// SDL, glib and sound servers), the XML parser (which brings in ICU) and the
// image decoders (PNG, JPEG, TIFF, WebP). A program that never plays a
// sound, reads XML or loads a picture neither maps nor relocates them.
//
// The library defines, for each function of theirs it calls, a function of
// the same name and type (audio_on_demand.cpp, image_on_demand.cpp,
// xml_on_demand.cpp); the first call opens the library and finds the real
// one. These names stay inside libpiq (only the PIQ_ functions are
// exported), so the opened library keeps its own.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <string>

namespace piq {

class OnDemandLibrary {
public:
    explicit OnDemandLibrary(const char* soname) : sonames_{soname}, count_(1) {}
    // The first of these names that opens (a library that changed its name
    // between releases); all are named in the reason when none does. (Kept
    // without allocating: these objects are made before main.)
    OnDemandLibrary(std::initializer_list<const char*> sonames)
    {
        for (const char* name : sonames)
            if (count_ < sonames_.size()) sonames_[count_++] = name;
    }

    // The function called name, of the type of the declaration given, from
    // the library (opened by the first call); null when the library or the
    // function cannot be found.
    template <typename Function>
    Function* find(Function* /*declaration*/, const char* name)
    {
        return reinterpret_cast<Function*>(address_of(name));
    }

    // Puts the reason why function is missing into SDL_GetError, where the
    // library's own error function (Mix_GetError, IMG_GetError) looks.
    void report_missing(const char* function) const;

private:
    void* address_of(const char* name);

    std::array<const char*, 4> sonames_{};
    std::size_t count_ = 0;
    const char* opened_name_ = nullptr;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string failure_;
};

}  // namespace piq

// In a forwarding function: `real`, the library's own function of that
// name, found once; when it is missing (null), the reason is reported again
// on every call, as a failing call of that library would.
#define PIQ_ON_DEMAND(library, function)                                      \
    static auto* const real = (library).find(&::function, #function);         \
    if (!real) (library).report_missing(#function)
