#include "guard.hpp"
// What the library says about itself.
#include "piq.h"

extern "C" {

const char* PIQ_get_package_name(void)
{
    return piq::guarded("PIQ_get_package_name", nullptr, [&]() -> const char* {
        return "PIQ";
    });
}

const char* PIQ_get_version(void)
{
    return piq::guarded("PIQ_get_version", nullptr, [&]() -> const char* {
        return PIQ_VERSION_TEXT;
    });
}

const char* PIQ_get_licence(void)
{
    return piq::guarded("PIQ_get_licence", nullptr, [&]() -> const char* {
        return "GPL";
    });
}

// A build setting (PIQ_WEB_DISTRIBUTION), so that a distributor can name
// where their copy of the source is.
const char* PIQ_get_web_distribution(void)
{
    return piq::guarded("PIQ_get_web_distribution", nullptr, [&]() -> const char* {
        return PIQ_WEB_DISTRIBUTION_TEXT;
    });
}

}  // extern "C"
