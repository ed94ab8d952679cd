// The platform's files, system texts and standard error on POSIX systems
// (Linux, and the browser's emulation of POSIX).
#include "platform/platform.hpp"

#include <fcntl.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <type_traits>
#include <vector>

namespace piq::platform {

Opened open_for_reading(const char* utf8_path)
{
    Opened o;
    // O_NOCTTY keeps a terminal opened by path from becoming the process's controlling terminal.
    // O_NONBLOCK stays on the descriptor after the open, so a later read of a pipe that is empty
    // but has a writer fails with EAGAIN instead of waiting.
    o.fd = ::open(utf8_path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (o.fd < 0) o.error = errno;
    return o;
}

FileStatus status_of(int fd)
{
    FileStatus f;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        f.error = errno;
        return f;
    }
    f.regular = S_ISREG(st.st_mode);
    f.size = static_cast<std::uintmax_t>(st.st_size);
    return f;
}

long long read_some(int fd, void* buffer, std::size_t size, int* error)
{
    for (;;) {
        ssize_t n = ::read(fd, buffer, size);
        // Only EINTR is retried; EAGAIN goes to the caller as a failure. *error is written only
        // when -1 is returned.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) *error = errno;
        return n;
    }
}

void close_file(int fd)
{
    if (fd >= 0) ::close(fd);
}

PathKind path_kind(const char* utf8_path)
{
    struct stat st {};
    if (!utf8_path || !*utf8_path || stat(utf8_path, &st) != 0) return PathKind::none;
    if (S_ISREG(st.st_mode)) return PathKind::file;
    if (S_ISDIR(st.st_mode)) return PathKind::directory;
    return PathKind::other;
}

std::string error_text(int error) { return std::strerror(error); }

Result<std::string> current_directory()
{
    std::vector<char> buffer(256);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        // ERANGE means the path and its final null did not fit: a path of 300 bytes fails at 256
        // and succeeds at 512. Another error ends the loop with errno still holding the reason.
        if (errno != ERANGE) break;
        buffer.resize(buffer.size() * 2);
    }
    // The same words as std::error_code's message for the errno value.
    return Reason(std::generic_category().message(errno));
}

std::optional<std::string> home_directory()
{
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home);
    // No HOME: the user's entry in the password database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // A user without an entry gives 0 with found null, so both are checked. pw_dir points into
    // buffer and must be copied before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return std::string(found->pw_dir);
    return std::nullopt;
}

std::string temporary_directory()
{
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir && *tmpdir ? tmpdir : "/tmp";
}

bool set_environment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }

bool local_time(std::time_t t, std::tm* out) { return localtime_r(&t, out) != nullptr; }

std::optional<double> read_real(const char* text, char** end)
{
    struct LocaleDeleter {
        void operator()(locale_t l) const { freelocale(l); }
    };
    std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter> c_locale(
        newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0)));
    if (!c_locale) return std::nullopt;
    // strtod_l sets errno only on failure, so clearing it lets the caller recognise ERANGE.
    errno = 0;
    return strtod_l(text, end, c_locale.get());
}

int silence_stderr()
{
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when a saved copy exists to restore from. Descriptor 2 then keeps the null
    // device open by itself.
    if (saved >= 0 && null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) ::close(null_fd);
    return saved;
}

void restore_stderr(int token)
{
    // Flushed before switching back, so that text buffered while silenced still goes to the null
    // device.
    std::fflush(stderr);
    if (token >= 0) {
        dup2(token, STDERR_FILENO);
        ::close(token);
    }
}

}  // namespace piq::platform
