// Paths from the library's UTF-8 texts and back, whatever the system's own
// encoding of file names: std::filesystem's narrow strings are the ANSI code
// page on Windows (whose names are UTF-16), so the library never uses them.
#pragma once

#include <filesystem>
#include <string>

namespace piq {

inline std::filesystem::path path_of(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// With '/' between the parts (Windows' own '\' included).
inline std::string text_of(const std::filesystem::path& path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace piq
