// SDL_image, opened when a program first loads a picture (see
// on_demand.hpp). Without it, decoding fails with the reason in
// IMG_GetError.
#include <SDL/SDL_image.h>

#include "on_demand.hpp"

namespace {
piq::OnDemandLibrary image("libSDL_image-1.2.so.0");
}

extern "C" SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc)
{
    PIQ_ON_DEMAND(image, IMG_Load_RW);
    if (real) return real(src, freesrc);
    if (src && freesrc) SDL_RWclose(src);
    return nullptr;
}
