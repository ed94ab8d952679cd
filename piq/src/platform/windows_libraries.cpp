// Shared libraries opened on first use, on Windows: the DLLs that
// scripts/windows builds and ships beside the programs, found by the
// system's search (the program's own folder first).
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>
#include <cwctype>

#include "platform/platform.hpp"
#include "platform/windows_text.hpp"

namespace piq::platform {

namespace {

// The families name a library by its Linux file name (its interface's
// identity); the same library built for Windows is this DLL.
const char* windows_name(const char* name)
{
    static const struct {
        const char* linux_name;
        const char* dll;
    } names[] = {
        {"libSDL_mixer-1.2.so.0", "SDL_mixer.dll"},
        {"libSDL_image-1.2.so.0", "SDL_image.dll"},
        {"libxml2.so.2", "libxml2-2.dll"},
        {"libjpeg.so.62", "libjpeg-62.dll"},
    };
    for (const auto& n : names)
        if (std::strcmp(name, n.linux_name) == 0) return n.dll;
    return name;
}

std::string last_error_text()
{
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = text ? utf8_of_wide(text) : "";
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace

Result<void*> open_library(std::initializer_list<const char*> names)
{
    std::string why = "no name to open";
    for (const char* name : names) {
        const char* dll = windows_name(name);
        // No dialog box when the DLL is missing: the caller reports it.
        const UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        HMODULE handle = LoadLibraryW(wide_of(dll).c_str());
        SetErrorMode(mode);
        if (handle) return reinterpret_cast<void*>(handle);
        why = std::string(dll) + ": " + last_error_text();
    }
    return Reason(why);
}

void* find_symbol(void* library, const char* name)
{
    if (!library) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

bool library_mapped(const char* prefix)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    const std::wstring wide = wide_of(prefix);
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Module32FirstW(snapshot, &entry); more && !found; more = Module32NextW(snapshot, &entry))
        found = _wcsnicmp(entry.szModule, wide.c_str(), wide.size()) == 0;
    CloseHandle(snapshot);
    return found;
}

}  // namespace piq::platform

namespace piq::platform {

// The carried data is read in memory on Windows: a DLL's read-only pages are
// shared from its file by the system already.
SDL_RWops* open_carried(const unsigned char*, std::size_t) { return nullptr; }

}  // namespace piq::platform
