// Opening a data file for a loader (images, fonts, sounds, music, XML,
// animation books): one way, with one set of reasons.
//
// Only a regular file is read: a directory has no content, and a device or
// a named pipe (/dev/zero, a FIFO) would be read for ever or block. The
// reasons, for set_file_error: "no such file", "not a regular file",
// "permission denied", "file too large (N bytes; at most M)", "cannot read
// the file" (with the system's reason when there is one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pure/reason.hpp"

namespace piq::files {

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            reset(other.fd_);
            other.fd_ = -1;
        }
        return *this;
    }
    ~Descriptor();
    void reset(int fd);
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The file opened for reading (for loaders that read it through a
// library's own reader), or the reason it cannot be.
Result<Descriptor> open(const char* path, std::uintmax_t max_bytes);

// Why a loader cannot read the file at path, a regular file of at most
// max_bytes bytes, or no reason when it can (for loaders that hand the path
// to a library that opens it itself).
Reason problem(const char* path, std::uintmax_t max_bytes);

// The whole content of the file, or the reason it cannot be read.
Result<std::vector<unsigned char>> read(const char* path, std::uintmax_t max_bytes);

}  // namespace piq::files
