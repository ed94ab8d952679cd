// Opening a data file for a loader.
#include "core/files.hpp"

#include <cerrno>
#include <cstring>

#include "platform/platform.hpp"

namespace piq::files {

namespace {

// Opens a path, judges what was opened, and either keeps the descriptor or loads the content. The
// three public functions all go through open_checked, so they accept the same files: open hands
// the descriptor on, problem keeps only the verdict, and read copies the bytes into memory.
Reason reason_of(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "no such file";
    case EACCES:
    case EPERM:
        return "permission denied";
    default:
        return "cannot read the file (" + platform::error_text(error) + ")";
    }
}

// Opens the file for reading, without blocking on a named pipe, and checks
// what it is: fd open and its size, or the reason.
Reason open_checked(const char* path, std::uintmax_t max_bytes, Descriptor& fd, std::uintmax_t& size)
{
    if (!path || !*path) return "no such file";
    platform::Opened opened = platform::open_for_reading(path);
    // Owned before the first check, so that after an early return below the caller's Descriptor
    // still closes it.
    fd.reset(opened.fd);
    if (fd.get() < 0) return reason_of(opened.error);
    // Asked of the open descriptor rather than the path, so the file checked is the one read even
    // if the path is replaced meanwhile.
    platform::FileStatus st = platform::status_of(fd.get());
    if (st.error != 0) return reason_of(st.error);
    if (!st.regular) return "not a regular file";
    size = st.size;
    if (size > max_bytes)
        return "file too large (" + std::to_string(size) + " bytes; at most " + std::to_string(max_bytes) + ")";
    return {};
}

}  // namespace

Descriptor::~Descriptor() { reset(-1); }

void Descriptor::reset(int fd)
{
    if (fd_ >= 0) platform::close_file(fd_);
    fd_ = fd;
}

Result<Descriptor> open(const char* path, std::uintmax_t max_bytes)
{
    Descriptor fd;
    std::uintmax_t size = 0;
    if (Reason why = open_checked(path, max_bytes, fd, size)) return why;
    return fd;
}

Reason problem(const char* path, std::uintmax_t max_bytes)
{
    Descriptor fd;
    std::uintmax_t size = 0;
    return open_checked(path, max_bytes, fd, size);
}

Result<std::vector<unsigned char>> read(const char* path, std::uintmax_t max_bytes)
{
    Descriptor fd;
    std::uintmax_t size = 0;
    if (Reason why = open_checked(path, max_bytes, fd, size)) return why;
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {
        return Reason("not enough memory to read the file");
    }
    std::size_t got = 0;
    // One read may return less than asked: for 10 bytes, reads of 4 and 6 move got to 4, then 10.
    // Bytes added after the size was taken are not read.
    while (got < bytes.size()) {
        int error = 0;
        long long n = platform::read_some(fd.get(), bytes.data() + got, bytes.size() - got, &error);
        if (n < 0) return reason_of(error);
        if (n == 0) break;  // the file shrank meanwhile
        got += static_cast<std::size_t>(n);
    }
    // Drops the zero-filled tail left when the file ended early.
    bytes.resize(got);
    return bytes;
}

}  // namespace piq::files
