// Added to every program's script: what the page asks of the emulation.
// The window close goes into SDL's queue as the browser's "unload", which the
// emulation reports as SDL_QUIT.
Module['piqClose'] = function () {
  SDL.events.push({ type: 'unload' });
};

// The emulation numbers its SDL_RWops from 0 once its placeholder for 0 is
// gone (freeing one drops it), and the library would take 0 for NULL, a
// failure: number 0 is kept taken.
if (!SDL.rwops[0]) SDL.rwops[0] = { reserved: true };
