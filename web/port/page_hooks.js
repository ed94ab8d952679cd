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

// Key codes. The emulation finds a key's SDL code from the browser's key
// code alone. Two kinds of keys have none there: Chromium's codes for - = ;
// (189, 187, 186: the table knows Firefox's 173, 61, 59), and keys that the
// browser gives no key code at all (0: é, ù, ² on a French keyboard). Older
// emscriptens pass such a key on with the browser's raw code or with 0,
// newer ones drop its events, so that the key neither types nor is seen.
// Here both get a code: the table's three, and for the others the character
// the key types, as SDL 1.2 under X gives a Latin-1 key (é: 233; a letter in
// lower case); a character past Latin-1 has no SDL 1.2 code, and its key
// comes as the emulation's "no key" (1024), with the character it typed.
SDL.keyCodes[186] = 59;
SDL.keyCodes[187] = 61;
SDL.keyCodes[189] = 45;
(function () {
  var lookup = SDL.lookupKeyCodeForEvent;
  SDL.lookupKeyCodeForEvent = function (event) {
    var code = lookup.call(SDL, event);
    var raw = code === event.keyCode && code >= 128 && code < 1024;
    if (code && !raw) return code;
    var typed = typeof event.key === 'string' ? Array.from(event.key) : [];
    if (typed.length !== 1) return code;
    var lower = typed[0].toLowerCase();
    var c = (Array.from(lower).length === 1 ? lower : typed[0]).codePointAt(0);
    return c < 256 ? c : 1024;
  };
})();
