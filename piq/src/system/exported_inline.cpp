// The functions that the header defines inline are also exported, for
// programs built against an earlier header, which call them here. Each is
// the header's own definition, renamed while the header is read.
#define PIQ_rgba piq_rgba_from_header
#include "piq.h"
#undef PIQ_rgba

extern "C" PIQ_Color PIQ_rgba(int red, int green, int blue, int alpha)
{
    return piq_rgba_from_header(red, green, blue, alpha);
}
