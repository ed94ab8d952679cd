// What the library says about itself: constants, which cannot fail, so
// these entry points need no guard.
#include "piq.h"

extern "C" {

const char* PIQ_get_package_name(void)
{
    return "PIQ";
}

const char* PIQ_get_version(void)
{
    return PIQ_VERSION_TEXT;
}

const char* PIQ_get_licence(void)
{
    return "GPL";
}

// A build setting (PIQ_WEB_DISTRIBUTION), so that a distributor can name
// where their copy of the source is.
const char* PIQ_get_web_distribution(void)
{
    return PIQ_WEB_DISTRIBUTION_TEXT;
}

}  // extern "C"
