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
