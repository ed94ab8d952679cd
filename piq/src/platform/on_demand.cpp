#include "platform/on_demand.hpp"

#include <SDL/SDL.h>

#include "platform/platform.hpp"

namespace piq {

void* OnDemandLibrary::address_of(const char* name)
{
    std::call_once(opened_, [this] {
        for (std::size_t i = 0; i < count_; ++i) {
            const char* const soname = sonames_[i];
            const Result<void*> opened = platform::open_library({soname});
            if (opened) {
                handle_ = *opened;
                opened_name_ = soname;
                failure_.clear();
                return;
            }
            // The loader's text starts with the name tried: said once, before
            // the reasons, each of which is given once.
            std::string why = opened.why().text();
            const std::string prefix = std::string(soname) + ": ";
            if (why.compare(0, prefix.size(), prefix) == 0) why.erase(0, prefix.size());
            if (failure_.find(why) == std::string::npos) failure_ += (failure_.empty() ? "" : "; ") + why;
        }
    });
    return platform::find_symbol(handle_, name);
}

void OnDemandLibrary::report_missing(const char* function) const
{
    if (handle_) {
        SDL_SetError("%s has no function %s", opened_name_, function);
        return;
    }
    std::string names;
    for (std::size_t i = 0; i < count_; ++i)
        names += (i == 0 ? "" : i + 1 == count_ ? " or " : ", ") + std::string(sonames_[i]);
    // (The classic SDL 1.2 keeps at most 128 bytes of each argument.)
    SDL_SetError("cannot open %s: %s", names.c_str(), failure_.c_str());
}

}  // namespace piq
