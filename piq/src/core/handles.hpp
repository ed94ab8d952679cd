// Which handles the library gave out and which are still live.
//
// Every handle the program receives (an image, a font, a sound, ...) is
// added here, and taken out when the program frees it. Before a call uses
// or frees a handle it asks here: a handle already freed, or one the library
// never gave, is refused with a message (misuse.hpp) instead of being
// dereferenced. A handle that others use (the images and sounds of an
// animation's frames, an animation and its players) is held by them, and is
// not freed while it is held: freeing it then would leave them dangling.
//
// A freed handle's address may be given again to a new handle of the same
// kind; a stale copy of the old one then reaches the new one. That much the
// registry cannot tell.
#pragma once

namespace piq::handles {

enum class Kind {
    image,
    font,
    sound,
    music,
    input_box,
    animation,
    animation_player,
    animation_book,
    xml,
};

// A handle just made, to be given to the program.
void add(Kind kind, const void* handle);
template <class Handle>
Handle given(Kind kind, Handle handle)
{
    add(kind, handle);
    return handle;
}

// Whether the handle may be used: false for null (silently: null stands for
// "none" everywhere) and for a handle that is not live or of another kind
// (reported as done by `function`, with its consequence, e.g. "nothing was
// drawn").
bool usable(Kind kind, const void* handle, const char* function, const char* consequence);

// The program frees the handle: true when it is live, of that kind and held
// by nothing; it is then forgotten and the caller releases it. False for
// null (silently) and otherwise with the misuse reported: nothing may be
// released then.
bool remove(Kind kind, const void* handle, const char* function);

// Takes a handle out of the registry without any check (its owner, such as
// an animation book, releases it).
void forget(const void* handle);

// Reports a free refused because count other handles still use the handle
// (for a handle whose uses the registry does not count itself, such as a
// book, through its animations).
void report_in_use(Kind kind, int count, const char* function);

// Another handle starts or stops using this one: each user holds it once.
void hold(const void* handle);
void let_go(const void* handle);
// How many uses hold the handle (0 for one not live).
int holders(const void* handle);

// "an image", "a font", ...
const char* with_article(Kind kind);

}  // namespace piq::handles
