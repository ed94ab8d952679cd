// Added to every program's script: what the page asks of the emulation.
// The window close goes into SDL's queue as the browser's "unload", which the
// emulation reports as SDL_QUIT.
Module['piqClose'] = function () {
  SDL.events.push({ type: 'unload' });
};
