// SDL_gfx's drawing that the browser build does not have. The library draws
// with its own rasterizers (and web/port/gfx_rect.cpp gives it the few
// SDL_gfx calls it still makes); the emulation's own versions of these draw
// on its canvas, with other pixels than the desktop's. Should the library
// call one of them, the program stops with this message on its page instead.
var PIQNotYet = {};
['filledCircleColor', 'ellipseColor', 'filledEllipseColor', 'polygonColor', 'filledPolygonColor',
 'bezierColor', 'lineColor', 'zoomSurface'].forEach(function (name) {
  PIQNotYet[name] = new Function('abort("' + name + ': this drawing is not available in the browser build");');
});
mergeInto(LibraryManager.library, PIQNotYet);
