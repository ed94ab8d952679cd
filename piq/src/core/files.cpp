// Opening a data file for a loader.
#include "core/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace piq::files {

namespace {

std::string reason_of(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "no such file";
    case EACCES:
    case EPERM:
        return "permission denied";
    default:
        return std::string("cannot read the file (") + std::strerror(error) + ")";
    }
}

// Opens the file for reading, without blocking on a named pipe, and checks
// what it is: "" and its size, or the reason.
std::string open_checked(const char* path, std::uintmax_t max_bytes, Descriptor& fd, std::uintmax_t& size)
{
    if (!path || !*path) return "no such file";
    fd.reset(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return reason_of(errno);
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) return reason_of(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    size = static_cast<std::uintmax_t>(st.st_size);
    if (size > max_bytes)
        return "file too large (" + std::to_string(size) + " bytes; at most " + std::to_string(max_bytes) + ")";
    return "";
}

}  // namespace

Descriptor::~Descriptor() { reset(-1); }

void Descriptor::reset(int fd)
{
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
}

Descriptor open(const char* path, std::uintmax_t max_bytes, std::string& why)
{
    Descriptor fd;
    std::uintmax_t size = 0;
    why = open_checked(path, max_bytes, fd, size);
    if (!why.empty()) fd.reset(-1);
    return fd;
}

std::string problem(const char* path, std::uintmax_t max_bytes)
{
    Descriptor fd;
    std::uintmax_t size = 0;
    return open_checked(path, max_bytes, fd, size);
}

std::optional<std::vector<unsigned char>> read(const char* path, std::uintmax_t max_bytes, std::string& why)
{
    Descriptor fd;
    std::uintmax_t size = 0;
    why = open_checked(path, max_bytes, fd, size);
    if (!why.empty()) return std::nullopt;
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {
        why = "not enough memory to read the file";
        return std::nullopt;
    }
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = reason_of(errno);
            return std::nullopt;
        }
        if (n == 0) break;  // the file shrank meanwhile
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace piq::files
