// The cache of rendered strings.
#include "text/text_cache.hpp"
#include "pure/utf8.hpp"

namespace piq {

// Keeps rendered strings in a list ordered by last use, with a hash index from font, colour and
// text to the list's nodes. A lookup that misses renders the repaired text, scales its alpha,
// drops the last node when full and puts the new one in front. The index keys view the text held
// in the nodes, so each removal erases the index entry before its node.
std::string valid_utf8(std::string_view text)
{
    // SDL_ttf 2.0 works in UCS-2: characters beyond the basic plane cannot
    // be drawn.
    return utf8::repaired(text, 0xFFFF);
}

SDL_Surface* TextCache::get(TTF_Font* font, std::string_view text, PIQ_Color color)
{
    if (auto hit = index_.find(Key{font, color, text}); hit != index_.end()) {
        // splice relinks the node without moving it, so the stored iterator and the key's view
        // stay valid.
        entries_.splice(entries_.begin(), entries_, hit->second);
        return hit->second->surface.get();
    }
    SDL_Color c{red_of(color), green_of(color), blue_of(color), 0};
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, valid_utf8(text).c_str(), c));
    if (!surface) return nullptr;
    Uint8 alpha = alpha_of(color);
    if (alpha < 255 && surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface.get()) == 0) {
        // The text colour's alpha scales the glyphs' own coverage.
        const Uint32 amask = surface->format->Amask;
        const Uint8 ashift = surface->format->Ashift;
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                Uint32 a = (row[x] & amask) >> ashift;
                // Adding 127 rounds to the nearest: coverage 101 at alpha 128 gives 13055 / 255 =
                // 51, not 50.
                a = (a * alpha + 127) / 255;
                row[x] = (row[x] & ~amask) | (a << ashift);
            }
        }
        SDL_UnlockSurface(surface.get());
    }
    if (entries_.size() >= capacity) {
        const Entry& oldest = entries_.back();
        index_.erase(Key{oldest.font, oldest.color, oldest.text});
        entries_.pop_back();
    }
    entries_.push_front(Entry{font, color, std::string(text), std::move(surface)});
    // The key must view the node's own copy, as the caller's text may not outlive the call.
    const Entry& added = entries_.front();
    index_.emplace(Key{added.font, added.color, added.text}, entries_.begin());
    return added.surface.get();
}

void TextCache::clear()
{
    index_.clear();
    entries_.clear();
}

void TextCache::forget(TTF_Font* font)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->font == font) {
            index_.erase(Key{it->font, it->color, it->text});
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace piq
