// Surfaces in memory for the browser build. The emulation makes every
// surface a canvas and blends, clips and reads back through it (with the
// browser's rounding, a clip rectangle that shifts what it cuts, and alpha
// lost on the way back); these keep the pixels in memory and blend them as
// SDL 1.2 does on the desktop, and the window's canvas is only written,
// when the window is updated. tests/web/surface_dump compares them with the
// desktop's SDL.
//
// Defined as macros over SDL's names for the sources that include this
// after SDL's headers (all of the library's, in the browser build; the
// comparison test on the desktop).
#pragma once

#include <SDL/SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

SDL_Surface* piq_web_create_surface(Uint32 flags, int width, int height, int depth, Uint32 rmask,
                                    Uint32 gmask, Uint32 bmask, Uint32 amask);
void piq_web_free_surface(SDL_Surface* surface);
int piq_web_lock_surface(SDL_Surface* surface);
void piq_web_unlock_surface(SDL_Surface* surface);
int piq_web_fill_rect(SDL_Surface* surface, SDL_Rect* rect, Uint32 pixel);
int piq_web_blit(SDL_Surface* source, SDL_Rect* source_rect, SDL_Surface* target, SDL_Rect* target_rect);
SDL_bool piq_web_set_clip_rect(SDL_Surface* surface, const SDL_Rect* rect);
void piq_web_get_clip_rect(SDL_Surface* surface, SDL_Rect* rect);
int piq_web_set_alpha(SDL_Surface* surface, Uint32 flags, Uint8 alpha);
int piq_web_set_color_key(SDL_Surface* surface, Uint32 flags, Uint32 key);
SDL_Surface* piq_web_convert_surface(SDL_Surface* source, const SDL_PixelFormat* format, Uint32 flags);
Uint32 piq_web_map_rgb(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b);
Uint32 piq_web_map_rgba(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
void piq_web_get_rgba(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b, Uint8* a);
// The colour key set on a surface (SDL 1.2 keeps it in its pixel format).
Uint32 piq_web_color_key(const SDL_Surface* surface);

#ifdef __EMSCRIPTEN__
SDL_Surface* piq_web_set_video_mode(int width, int height, int depth, Uint32 flags);
SDL_Surface* piq_web_get_video_surface(void);
int piq_web_flip(SDL_Surface* screen);
void piq_web_update_rect(SDL_Surface* screen, Sint32 x, Sint32 y, Sint32 width, Sint32 height);
void piq_web_update_rects(SDL_Surface* screen, int count, SDL_Rect* rects);
// Writes what was presented since the last call into the page's canvas.
void piq_web_show(void);
// Shows what was presented, then hands control back to the browser for ms
// milliseconds (every wait of the program goes through here).
void piq_web_sleep(unsigned ms);
SDL_Surface* piq_web_load_image(SDL_RWops* rw, int free_source);
const unsigned char* piq_web_rw_bytes(SDL_RWops* rw, int* size);
#endif

#ifdef __cplusplus
}
#endif

#define SDL_CreateRGBSurface piq_web_create_surface
#define SDL_FreeSurface piq_web_free_surface
#define SDL_LockSurface piq_web_lock_surface
#define SDL_UnlockSurface piq_web_unlock_surface
#define SDL_FillRect piq_web_fill_rect
#undef SDL_BlitSurface
#define SDL_BlitSurface piq_web_blit
#define SDL_SetClipRect piq_web_set_clip_rect
#define SDL_GetClipRect piq_web_get_clip_rect
#define SDL_SetAlpha piq_web_set_alpha
#define SDL_SetColorKey piq_web_set_color_key
#define SDL_ConvertSurface piq_web_convert_surface
#define SDL_MapRGB piq_web_map_rgb
#define SDL_MapRGBA piq_web_map_rgba
#define SDL_GetRGBA piq_web_get_rgba
#undef SDL_MUSTLOCK
#define SDL_MUSTLOCK(surface) 0
#ifdef __EMSCRIPTEN__
#define SDL_SetVideoMode piq_web_set_video_mode
#define SDL_GetVideoSurface piq_web_get_video_surface
#define SDL_Flip piq_web_flip
#define SDL_UpdateRect piq_web_update_rect
#define SDL_UpdateRects piq_web_update_rects
#define IMG_Load_RW piq_web_load_image
#endif
