// The texts of the library's messages to the learner, in English or in
// French: French when the locale asks for it (LC_ALL, else LC_MESSAGES,
// else LANG, starting with "fr"), English otherwise. Both languages come
// from one table, messages.inc.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace piq::messages {

enum class Id {
#define MESSAGE(id, english, french) id,
#define FRAGMENT(id, english, french) id,
#include "core/messages.inc"
#undef MESSAGE
#undef FRAGMENT
};

struct Entry {
    Id id;
    bool sentence;  // a MESSAGE; otherwise a FRAGMENT
    const char* english;
    const char* french;
};

// The whole table, in the order of Id.
const Entry* table();
std::size_t table_size();

// Whether the messages are French, from the environment as it is now.
bool french();

// The message in the learner's language, its {1}, {2}... replaced by the
// values in order.
std::string text(Id id, std::initializer_list<std::string> values = {});

// A piece given in English (a consequence, a kind of handle), in the
// learner's language: the fragment of the table whose English it is, and
// itself when there is none.
std::string fragment(const std::string& english);

// A reason given in English, in the learner's language: its start
// translated when a fragment of the table begins it (a fragment ending in
// ": " has the rest translated in turn), the rest kept as it is.
std::string reason(const std::string& english);

}  // namespace piq::messages
