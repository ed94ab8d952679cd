// UTF-8 and Windows' UTF-16, for the Windows platform files.
#pragma once

#include <string>

namespace piq::platform {

// A UTF-8 text as UTF-16 ("" for a null or empty text, or one that is not
// UTF-8), and back.
std::wstring wide_of(const char* utf8);
std::string utf8_of_wide(const wchar_t* wide);

}  // namespace piq::platform
