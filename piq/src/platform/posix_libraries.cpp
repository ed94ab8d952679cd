// Shared libraries opened on first use, on POSIX systems with a dynamic
// loader (not the browser, where everything is linked in).
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/platform.hpp"

namespace piq::platform {

Result<void*> open_library(std::initializer_list<const char*> names)
{
    std::string why = "no name to open";
    for (const char* name : names) {
        // Lazy binding: only the functions the program reaches get resolved.
        if (void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL)) return handle;
        const char* error = dlerror();
        why = error ? error : "cannot be opened";
    }
    return Reason(why);
}

void* find_symbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

bool library_mapped(const char* prefix)
{
    struct Search {
        const char* prefix;
        bool found = false;
    } search{prefix};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            const char* path = info->dlpi_name;
            if (!path || !*path) return 0;
            const char* slash = std::strrchr(path, '/');
            const char* file = slash ? slash + 1 : path;
            if (std::strncmp(file, s->prefix, std::strlen(s->prefix)) == 0) s->found = true;
            return s->found ? 1 : 0;
        },
        &search);
    return search.found;
}

}  // namespace piq::platform
