// Shared libraries opened on first use, on POSIX systems with a dynamic
// loader (not the browser, where everything is linked in).
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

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

namespace {

// Where carried bytes lie: the file of the object that maps them, their
// offset in it, and the object's build identifier (its bytes in memory).
struct Origin {
    const char* path = nullptr;
    off_t offset = -1;
    const unsigned char* build_id = nullptr;
    std::size_t build_id_size = 0;
    off_t build_id_offset = -1;
};

// The note of type NT_GNU_BUILD_ID in a PT_NOTE segment: its descriptor.
bool find_build_id(const dl_phdr_info* info, const ElfW(Phdr) & note, Origin& origin)
{
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + note.p_vaddr);
    std::size_t pos = 0;
    while (pos + sizeof(ElfW(Nhdr)) <= note.p_filesz) {
        ElfW(Nhdr) header;
        std::memcpy(&header, at + pos, sizeof header);
        const std::size_t name = (header.n_namesz + 3) & ~std::size_t{3};
        const std::size_t desc = (header.n_descsz + 3) & ~std::size_t{3};
        const std::size_t body = pos + sizeof header + name;
        if (body + header.n_descsz > note.p_filesz) return false;
        if (header.n_type == NT_GNU_BUILD_ID && header.n_descsz > 0) {
            origin.build_id = at + body;
            origin.build_id_size = header.n_descsz;
            origin.build_id_offset = static_cast<off_t>(note.p_offset + body);
            return true;
        }
        pos = body + desc;
    }
    return false;
}

Origin origin_of(const unsigned char* data, std::size_t size)
{
    struct Search {
        const unsigned char* data;
        std::size_t size;
        Origin origin;
    } search{data, size, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* user) -> int {
            auto* s = static_cast<Search*>(user);
            const auto address = reinterpret_cast<ElfW(Addr)>(s->data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                const ElfW(Addr) start = info->dlpi_addr + p.p_vaddr;
                if (p.p_type != PT_LOAD || address < start || address - start + s->size > p.p_filesz) continue;
                Origin o;
                // The program itself has no name here (the static library's tests).
                o.path = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
                o.offset = static_cast<off_t>(p.p_offset + (address - start));
                for (int j = 0; j < info->dlpi_phnum; ++j)
                    if (info->dlpi_phdr[j].p_type == PT_NOTE && find_build_id(info, info->dlpi_phdr[j], o)) break;
                s->origin = o;
                return 1;
            }
            return 0;
        },
        &search);
    return search.origin;
}

bool read_at(int fd, void* buffer, std::size_t size, off_t offset)
{
    auto* to = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = pread(fd, to, size, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// A descriptor closed with its owner.
struct Fd {
    explicit Fd(int fd) : fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

// What a carried-bytes reader holds: the file, where the bytes start in
// it, how many there are, where the reader is among them.
struct Carried {
    Fd file;
    off_t start;
    long size;
    long position = 0;
};

Carried* carried(SDL_RWops* rw) { return static_cast<Carried*>(rw->hidden.unknown.data1); }

int carried_seek(SDL_RWops* rw, int offset, int whence)
{
    Carried* c = carried(rw);
    long to = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? c->position : c->size;
    to += offset;
    if (to < 0 || to > c->size) {
        SDL_SetError("seek outside the carried bytes");
        return -1;
    }
    c->position = to;
    return static_cast<int>(to);
}

int carried_read(SDL_RWops* rw, void* buffer, int size, int count)
{
    Carried* c = carried(rw);
    if (size <= 0 || count <= 0) return 0;
    const long left = c->size - c->position;
    const long n = std::min<long>(count, left / size);
    if (n <= 0) return 0;
    const std::size_t bytes = static_cast<std::size_t>(n) * static_cast<std::size_t>(size);
    if (!read_at(c->file.fd, buffer, bytes, c->start + c->position)) {
        SDL_SetError("cannot read the carried bytes");
        return 0;
    }
    c->position += static_cast<long>(bytes);
    return static_cast<int>(n);
}

int carried_write(SDL_RWops*, const void*, int, int)
{
    SDL_SetError("the carried bytes are read-only");
    return -1;
}

int carried_close(SDL_RWops* rw)
{
    // Takes back what open_carried handed to the reader.
    std::unique_ptr<Carried> owned(carried(rw));
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SDL_RWops* open_carried(const unsigned char* data, std::size_t size)
{
    if (size == 0 || size > 0x7fffffff) return nullptr;
    const Origin origin = origin_of(data, size);
    if (!origin.path || !origin.build_id) return nullptr;
    Fd file(::open(origin.path, O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) return nullptr;
    // The file must be the one mapped: the same build identifier at the
    // same place (a library rebuilt under a running program is not).
    auto id = std::make_unique<unsigned char[]>(origin.build_id_size);
    if (!read_at(file.fd, id.get(), origin.build_id_size, origin.build_id_offset) ||
        std::memcmp(id.get(), origin.build_id, origin.build_id_size) != 0)
        return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    std::unique_ptr<Carried> c(new Carried{Fd(file.fd), origin.offset, static_cast<long>(size)});
    file.fd = -1;
    rw->seek = carried_seek;
    rw->read = carried_read;
    rw->write = carried_write;
    rw->close = carried_close;
    rw->hidden.unknown.data1 = c.release();
    return rw;
}

}  // namespace piq::platform
