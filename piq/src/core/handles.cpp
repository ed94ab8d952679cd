// The registry of the handles given to the program.
#include "core/handles.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/misuse.hpp"

namespace piq::handles {
namespace {

struct Entry {
    Kind kind;
    int holders = 0;  // uses by other handles
};

// How the messages name each kind of handle, where it comes from, what
// frees it and what may hold it.
struct Names {
    const char* with_article;
    const char* makers;   // the calls that give one
    const char* freer;
    const char* holder_one;   // a handle that may use one, or null
    const char* holders;      // the same, plural
    const char* holder_freer;
};

const Names& names(Kind kind)
{
    static const Names table[] = {
        {"an image", "PIQ_load_image or PIQ_copy_partial_image", "PIQ_free_image", "an animation",
         "animations", "PIQ_free_animation"},
        {"a font", "PIQ_load_font", "PIQ_free_font", nullptr, nullptr, nullptr},
        {"a sound", "PIQ_load_sound", "PIQ_free_sound", "an animation", "animations", "PIQ_free_animation"},
        {"a music", "PIQ_load_music", "PIQ_free_music", nullptr, nullptr, nullptr},
        {"an input box", "PIQ_create_input_box", "PIQ_free_input_box", nullptr, nullptr, nullptr},
        {"an animation", "PIQ_create_animation or PIQ_get_animation_from_name", "PIQ_free_animation",
         "an animation player", "animation players", "PIQ_free_animation_player"},
        {"an animation player", "PIQ_create_animation_player", "PIQ_free_animation_player", nullptr, nullptr,
         nullptr},
        {"an animation book", "PIQ_load_animation_book", "PIQ_free_animation_book",
         "an animation player", "animation players", "PIQ_free_animation_player"},
        {"an XML document", "PIQ_load_xml", "PIQ_free_xml", nullptr, nullptr, nullptr},
    };
    return table[static_cast<std::size_t>(kind)];
}

// The handles freed lately, to tell "already freed" from "never given".
constexpr std::size_t remembered_frees = 1 << 16;

struct Registry {
    std::unordered_map<const void*, Entry> live;
    std::unordered_set<const void*> freed;
    std::deque<const void*> freed_order;

    void note_freed(const void* handle)
    {
        if (!freed.insert(handle).second) return;
        freed_order.push_back(handle);
        if (freed_order.size() > remembered_frees) {
            freed.erase(freed_order.front());
            freed_order.pop_front();
        }
    }
};

// Lives as long as the process: handles are the program's, and a program
// may free one at any time, even after the library's shutdown.
Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

// Reports a handle that is not a live one of that kind.
void report_not_live(Kind kind, const void* handle, const char* function, const char* consequence)
{
    const Names& n = names(kind);
    const bool several_makers = std::string(n.makers).find(" or ") != std::string::npos;
    if (registry().freed.count(handle))
        misuse::report(misuse::Kind::freed_handle, function,
                       std::string(function) + " was given " + n.with_article + " that was already freed: " +
                           consequence + ". After " + n.freer + ", do not use it again (set the variable to NULL).");
    else
        misuse::report(misuse::Kind::unknown_handle, function,
                       std::string(function) + " was given a value that is not " + n.with_article + " (" +
                           n.makers + (several_makers ? " give one" : " gives one") + "): " + consequence +
                           ". Pass what " + (several_makers ? "one of those calls" : n.makers) + " returned.");
}

}  // namespace

void report_in_use(Kind kind, int count, const char* function)
{
    const Names& n = names(kind);
    const std::string users = count == 1 ? std::string(n.holder_one) + " still uses"
                                         : std::to_string(count) + " " + n.holders + " still use";
    misuse::report(misuse::Kind::handle_in_use, function,
                   std::string(function) + " was given " + n.with_article + " that " + users +
                       ": it was not freed. Free " + (count == 1 ? "that one" : "them") + " first with " +
                       n.holder_freer + ", then " + n.freer + ".");
}

void add(Kind kind, const void* handle)
{
    if (!handle) return;
    Registry& r = registry();
    r.live[handle] = Entry{kind};
    if (r.freed.erase(handle)) {
        // The allocator gives back the address it took last, as a rule: the
        // search starts from the newest free.
        auto it = std::find(r.freed_order.rbegin(), r.freed_order.rend(), handle);
        if (it != r.freed_order.rend()) r.freed_order.erase(std::next(it).base());
    }
}

bool usable(Kind kind, const void* handle, const char* function, const char* consequence)
{
    if (!handle) return false;
    auto it = registry().live.find(handle);
    if (it != registry().live.end() && it->second.kind == kind) return true;
    report_not_live(kind, handle, function, consequence);
    return false;
}

bool remove(Kind kind, const void* handle, const char* function)
{
    if (!handle) return false;
    Registry& r = registry();
    auto it = r.live.find(handle);
    if (it == r.live.end() || it->second.kind != kind) {
        report_not_live(kind, handle, function, "nothing was freed");
        return false;
    }
    if (it->second.holders > 0) {
        report_in_use(kind, it->second.holders, function);
        return false;
    }
    r.live.erase(it);
    r.note_freed(handle);
    return true;
}

void forget(const void* handle)
{
    if (!handle) return;
    Registry& r = registry();
    if (r.live.erase(handle)) r.note_freed(handle);
}

void hold(const void* handle)
{
    auto it = registry().live.find(handle);
    if (it != registry().live.end()) ++it->second.holders;
}

void let_go(const void* handle)
{
    auto it = registry().live.find(handle);
    if (it != registry().live.end() && it->second.holders > 0) --it->second.holders;
}

int holders(const void* handle)
{
    auto it = registry().live.find(handle);
    return it == registry().live.end() ? 0 : it->second.holders;
}

const char* with_article(Kind kind) { return names(kind).with_article; }

}  // namespace piq::handles
