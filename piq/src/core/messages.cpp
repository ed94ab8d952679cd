// The library's messages to the learner, in both languages.
#include "core/messages.hpp"

#include <cstdlib>
#include <cstring>

namespace piq::messages {
namespace {

// Keeps the learner's texts in one table built from messages.inc and picks the English or French
// side by the environment. Sentences are fetched by Id through text, which fills in their numbered
// places; fragments are found by their English wording, whole in fragment or piecewise in reason,
// and a wording without an entry comes back unchanged.
constexpr Entry entries[] = {
#define MESSAGE(id, english, french) {Id::id, true, english, french},
#define FRAGMENT(id, english, french) {Id::id, false, english, french},
#include "core/messages.inc"
#undef MESSAGE
#undef FRAGMENT
};

constexpr bool in_order()
{
    // text uses the Id as an index, so an entry out of place must stop the build rather than give
    // another message's words.
    for (std::size_t i = 0; i < std::size(entries); ++i)
        if (static_cast<std::size_t>(entries[i].id) != i) return false;
    return true;
}
static_assert(in_order(), "the table is indexed by Id");

const char* in_language(const Entry& e) { return french() ? e.french : e.english; }

}  // namespace

const Entry* table() { return entries; }
std::size_t table_size() { return std::size(entries); }

bool french()
{
    // The locale categories as POSIX orders them: the first one set decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but any other value ends the search: LC_ALL=C with
        // LANG=fr_FR gives English.
        if (value && *value) return std::strncmp(value, "fr", 2) == 0;
    }
    return false;
}

std::string text(Id id, std::initializer_list<std::string> values)
{
    const std::string pattern = in_language(entries[static_cast<std::size_t>(id)]);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only one digit from 1 to 9 between braces is a place: with values a and b, "{2}-{1}"
        // gives "b-a", "{3}" gives nothing, and "{12}" is copied as it stands.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < values.size()) out += *(values.begin() + n);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string fragment(const std::string& english)
{
    if (!french()) return english;
    for (const Entry& e : entries)
        if (!e.sentence && english == e.english) return e.french;
    return english;
}

namespace {

// The start of a reason translated (see reason()).
std::string translated_start(const std::string& english)
{
    for (const Entry& e : entries) {
        if (e.sentence || e.english[0] == ';') continue;
        const std::size_t n = std::strlen(e.english);
        if (english.compare(0, n, e.english) != 0) continue;
        const std::string rest = english.substr(n);
        // A fragment that introduces what follows, or a whole one.
        const bool opens = n >= 2 && e.english[n - 2] == ':' && e.english[n - 1] == ' ';
        // What follows the colon is translated by the same search; it is shorter by n, so the
        // recursion ends.
        if (opens) return e.french + translated_start(rest);
        // The match must end at a boundary: a fragment that is merely the beginning of a longer
        // word is passed over and later entries are tried.
        if (rest.empty() || rest[0] == ' ' || rest[0] == '(' || rest[0] == ';' || rest[0] == ',')
            return e.french + rest;
    }
    return english;
}

}  // namespace

std::string reason(const std::string& english)
{
    if (!french()) return english;
    std::string out = translated_start(english);
    // What to try, at the end.
    for (const Entry& e : entries) {
        if (e.sentence || e.english[0] != ';') continue;
        // Searched in the partly translated text, because translated_start skips these endings and
        // carries them over in English.
        const std::size_t at = out.find(e.english);
        if (at != std::string::npos) out.replace(at, std::strlen(e.english), e.french);
    }
    return out;
}

}  // namespace piq::messages
