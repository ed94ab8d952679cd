// The cache of rendered strings.
#pragma once

#include <SDL/SDL_ttf.h>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "surface/surface.hpp"

namespace piq {

// Rendering a string with SDL_ttf costs far more than blitting it, and
// programs redraw the same strings every frame: keep the last few hundred
// rendered strings, least recently used evicted. Found by hashing, so that
// a program whose texts change every frame (a clock, a counter) pays the
// same small lookup as one that redraws a fixed line.
class TextCache {
public:
    static constexpr std::size_t capacity = 256;
    // The rendered text (never null for a non-empty text that the font can
    // render); owned by the cache, valid until the next call.
    SDL_Surface* get(TTF_Font* font, std::string_view text, PIQ_Color color);
    void clear();
    // Drops every string rendered in that font (before the font is closed).
    void forget(TTF_Font* font);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TTF_Font* font;
        PIQ_Color color;
        std::string text;
        SurfacePtr surface;
    };
    // The key views the text held by its entry (list nodes do not move).
    struct Key {
        TTF_Font* font;
        PIQ_Color color;
        std::string_view text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::size_t h = std::hash<std::string_view>{}(k.text);
            h ^= std::hash<const void*>{}(k.font) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            return h ^ (static_cast<std::size_t>(k.color) * 0xFF51AFD7ED558CCDull);
        }
    };
    std::list<Entry> entries_;  // most recently used at the front
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

// SDL_ttf trusts its input to be UTF-8: the text with every byte that does
// not belong to a well-formed sequence replaced by U+FFFD.
std::string valid_utf8(std::string_view text);

}  // namespace piq
