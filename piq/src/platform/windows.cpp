// The platform's files, system texts and standard error on Windows. The
// library speaks UTF-8 everywhere; here it meets Windows' wide-character
// calls (UTF-16), so that a learner's "été.png" opens whatever the code
// page. Directories come back with '/' between their parts, as on Linux:
// Windows takes both, and the library joins with '/'.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <locale.h>
#include <vector>

#include "platform/platform.hpp"
#include "platform/windows_text.hpp"

namespace piq::platform {

// ---- UTF-8 and UTF-16 -------------------------------------------------------------

std::wstring wide_of(const char* utf8)
{
    if (!utf8 || !*utf8) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), n);
    wide.resize(static_cast<std::size_t>(n - 1));
    return wide;
}

std::string utf8_of_wide(const wchar_t* wide)
{
    if (!wide || !*wide) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(n - 1));
    return utf8;
}

namespace {

// A directory as the library gives it: '/' between its parts, no '/' at
// the end but after a drive ("C:/").
std::string as_directory(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/' && !(path.size() == 3 && path[1] == ':')) path.pop_back();
    return path;
}

std::optional<std::string> variable(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    if (!value || !*value) return std::nullopt;
    return utf8_of_wide(value);
}

}  // namespace

// ---- Files ------------------------------------------------------------------------

Opened open_for_reading(const char* utf8_path)
{
    Opened o;
    const std::wstring path = wide_of(utf8_path);
    if (path.empty()) {
        o.error = ENOENT;
        return o;
    }
    // Binary (no \r\n translation), not inherited by child processes.
    o.fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (o.fd < 0) {
        o.error = errno;
        // Windows refuses to open a directory as a file: it is there, but it
        // is not a regular file, which status_of then says as elsewhere.
        if (o.error == EACCES && path_kind(utf8_path) == PathKind::directory) {
            o.fd = _wopen(L"NUL", _O_RDONLY | _O_BINARY | _O_NOINHERIT);
            o.error = o.fd < 0 ? EACCES : 0;
        }
    }
    return o;
}

FileStatus status_of(int fd)
{
    FileStatus f;
    struct _stat64 st {};
    if (_fstat64(fd, &st) != 0) {
        f.error = errno;
        return f;
    }
    f.regular = (st.st_mode & _S_IFMT) == _S_IFREG;
    f.size = static_cast<std::uintmax_t>(st.st_size);
    return f;
}

long long read_some(int fd, void* buffer, std::size_t size, int* error)
{
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    const int n = _read(fd, buffer, chunk);
    if (n < 0) *error = errno;
    return n;
}

void close_file(int fd)
{
    if (fd >= 0) _close(fd);
}

PathKind path_kind(const char* utf8_path)
{
    if (!utf8_path || !*utf8_path) return PathKind::none;
    const DWORD attributes = GetFileAttributesW(wide_of(utf8_path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::none;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::other;
    return PathKind::file;
}

std::string error_text(int error) { return std::strerror(error); }

// ---- Texts of the system -------------------------------------------------------------

Result<std::string> current_directory()
{
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n > 0) {
        std::vector<wchar_t> buffer(n + 1);
        if (GetCurrentDirectoryW(n + 1, buffer.data()) > 0) return as_directory(utf8_of_wide(buffer.data()));
    }
    return Reason("the system gives no working directory");
}

std::optional<std::string> home_directory()
{
    // The user's profile folder; HOME only without one (a shell such as
    // MSYS2's sets HOME to a path of its own, not Windows').
    if (std::optional<std::string> profile = variable(L"USERPROFILE")) return as_directory(*profile);
    if (std::optional<std::string> home = variable(L"HOME")) return as_directory(*home);
    wchar_t buffer[MAX_PATH];
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return as_directory(utf8_of_wide(buffer));
    return std::nullopt;
}

std::string temporary_directory()
{
    // TMPDIR when the user set it, as elsewhere; else the system's (TMP, TEMP).
    if (std::optional<std::string> tmpdir = variable(L"TMPDIR")) return as_directory(*tmpdir);
    wchar_t buffer[MAX_PATH + 2];
    const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
    if (n > 0 && n < MAX_PATH + 2) return as_directory(utf8_of_wide(buffer));
    return "C:/Windows/Temp";
}

bool set_environment(const char* name, const char* value)
{
    // Both the C library's copy (getenv, which SDL reads) and the process's.
    const std::wstring wide_name = wide_of(name), wide_value = wide_of(value);
    if (_wputenv_s(wide_name.c_str(), wide_value.c_str()) != 0) return false;
    return _putenv_s(name, value) == 0;
}

bool local_time(std::time_t t, std::tm* out) { return localtime_s(out, &t) == 0; }

std::optional<double> read_real(const char* text, char** end)
{
    static _locale_t c_locale = _create_locale(LC_NUMERIC, "C");
    if (!c_locale) return std::nullopt;
    errno = 0;
    return _strtod_l(text, end, c_locale);
}

// ---- Standard error ----------------------------------------------------------------

int silence_stderr()
{
    std::fflush(stderr);
    const int err = _fileno(stderr);
    if (err < 0) return -1;
    const int saved = _dup(err);
    const int null_fd = _open("NUL", _O_WRONLY | _O_NOINHERIT);
    if (saved >= 0 && null_fd >= 0) _dup2(null_fd, err);
    if (null_fd >= 0) _close(null_fd);
    return saved;
}

void restore_stderr(int token)
{
    std::fflush(stderr);
    if (token >= 0) {
        _dup2(token, _fileno(stderr));
        _close(token);
    }
}

}  // namespace piq::platform
