#include "platform/on_demand.hpp"

#include <SDL/SDL.h>

#include "platform/platform.hpp"

namespace piq {

void* OnDemandLibrary::address_of(const char* name)
{
    std::call_once(opened_, [this] {
        const Result<void*> opened = platform::open_library({soname_});
        if (opened) handle_ = *opened;
        else failure_ = opened.why().text();
    });
    return platform::find_symbol(handle_, name);
}

void OnDemandLibrary::report_missing(const char* function) const
{
    if (handle_)
        SDL_SetError("%s has no function %s", soname_, function);
    else
        SDL_SetError("cannot open %s: %s", soname_, failure_.c_str());
}

}  // namespace piq
