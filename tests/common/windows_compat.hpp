// What the unit tests use of POSIX, for their Windows build (force-included
// there): the environment calls.
#pragma once

#include <stdlib.h>

inline int setenv(const char* name, const char* value, int replace)
{
    if (!replace && getenv(name)) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

#include <direct.h>
#include <string.h>

// A new directory from a template ending in XXXXXX, as POSIX's mkdtemp.
inline char* mkdtemp(char* pattern)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        char candidate[1024];
        strncpy(candidate, pattern, sizeof candidate - 1);
        candidate[sizeof candidate - 1] = '\0';
        if (_mktemp_s(candidate, strlen(candidate) + 1) != 0) return nullptr;
        if (_mkdir(candidate) == 0) {
            strcpy(pattern, candidate);
            return pattern;
        }
    }
    return nullptr;
}
