// The tour's launcher on Windows (see launch.hpp). Paths are UTF-8 for the
// tour and UTF-16 for Windows, so that a folder named "Téléchargements"
// works. In the zip the programs, their DLLs and data/ share one folder (a
// double-click on a program starts it there); in a build the programs are in
// bin/ and run from run/, as on Linux.
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <string>

#include "launch.hpp"

namespace {

PROCESS_INFORMATION running{};
bool started = false;

std::wstring wide(const char* utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring w(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), n);
    w.resize(wcslen(w.c_str()));
    return w;
}

bool utf8(const wchar_t* w, char* out, size_t size)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, out, static_cast<int>(size), nullptr, nullptr);
    if (n <= 0) return false;
    for (char* c = out; *c; ++c)
        if (*c == '\\') *c = '/';
    return true;
}

bool is_directory(const std::wstring& path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

char sources[4096] = PIQ_SOURCE_DIR;

}  // namespace

bool find_directories(char* bin, size_t bin_size, char* run, size_t run_size)
{
    wchar_t self[4096];
    DWORD n = GetModuleFileNameW(nullptr, self, 4096);
    if (n == 0 || n >= 4096) return false;
    wchar_t* slash = wcsrchr(self, L'\\');
    if (!slash) return false;
    *slash = L'\0';
    if (!utf8(self, bin, bin_size)) return false;
    std::wstring own = self;
    if (is_directory(own + L"\\data")) {
        // The zip: the programs run where they are; their sources beside.
        std::wstring top = own.substr(0, own.rfind(L'\\'));
        if (is_directory(top + L"\\sources")) utf8((top + L"\\sources").c_str(), sources, sizeof sources);
        return utf8(self, run, run_size);
    }
    slash = wcsrchr(self, L'\\');
    if (!slash) return false;
    wcscpy(slash, L"\\run");
    return utf8(self, run, run_size);
}

const char* source_directory(void) { return sources; }

bool program_built(const char* bin, const char* name)
{
    std::wstring path = wide(bin) + L"/" + wide(name) + L".exe";
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool start_program_in(const char* bin, const char* name, const char* run)
{
    std::wstring path = wide(bin) + L"\\" + wide(name) + L".exe";
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    std::wstring command = L"\"" + path + L"\"";
    std::wstring directory = wide(run);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    fflush(stdout);
    // The program shares the tour's console: what it prints shows there.
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                        &startup, &running))
        return false;
    CloseHandle(running.hThread);
    started = true;
    return true;
}

Ending program_ending(int* status)
{
    if (!started || WaitForSingleObject(running.hProcess, 0) != WAIT_OBJECT_0) return STILL_RUNNING;
    DWORD code = 0;
    GetExitCodeProcess(running.hProcess, &code);
    CloseHandle(running.hProcess);
    started = false;
    if (code != 0) {
        *status = static_cast<int>(code);
        return FAILED;
    }
    return ENDED;
}

bool program_running(void) { return started; }

void stop_program(void)
{
    if (!started) return;
    TerminateProcess(running.hProcess, 1);
    WaitForSingleObject(running.hProcess, INFINITE);
    CloseHandle(running.hProcess);
    started = false;
}
