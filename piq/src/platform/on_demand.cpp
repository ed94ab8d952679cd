#include "platform/on_demand.hpp"

#include <SDL/SDL.h>
#include <dlfcn.h>

namespace piq {

void* OnDemandLibrary::address_of(const char* name)
{
    std::call_once(opened_, [this] {
        // Lazy binding: only the functions the program reaches get resolved.
        handle_ = dlopen(soname_, RTLD_LAZY | RTLD_LOCAL);
        if (!handle_) failure_ = dlerror();
    });
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void OnDemandLibrary::report_missing(const char* function) const
{
    if (handle_)
        SDL_SetError("%s has no function %s", soname_, function);
    else
        SDL_SetError("cannot open %s: %s", soname_, failure_.c_str());
}

}  // namespace piq
