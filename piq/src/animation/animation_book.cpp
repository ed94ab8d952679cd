// Animation books: animations described in an XML file (docs/animation_book.md).
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "animation/animation.hpp"
#include "audio/audio.hpp"
#include "core/core.hpp"
#include "core/files.hpp"
#include "image/image.hpp"
#include "xml/xml_errors.hpp"
#include "core/handles.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"
#include "pure/utf8_path.hpp"

namespace {

using ImagePtr = piq::image::Ptr;
using SoundPtr = piq::audio::SoundPtr;
using piq::Reason;
using piq::Result;

// Turns an XML description into a set of named animations, and owns the images and sounds they
// show and play. Loading reads the file into memory, parses it with libxml2, then walks from the
// root through animations and frames to images and sounds, filling the book's maps as it goes. The
// first fault stops the walk as a Reason, and the half-filled book is dropped, so the program gets
// a complete book or NULL. Frames keep plain pointers into the maps, and the program borrows
// animations by name. The book therefore has to outlive its players, and freeing it is refused
// while one remains.
struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// A book is a small text.
constexpr std::uintmax_t max_book_bytes = 16u * 1024 * 1024;

}  // namespace

// Owns everything a loaded book uses. Members are destroyed in reverse order of declaration:
// animations first, then sounds, cuts and sheets.
struct PIQ_Animation_book_t {
    // Declared in this order so that the animations go before the images
    // and sounds they refer to.
    std::map<std::string, ImagePtr> sheets;  // whole files, by file name
    // The key is the file name, then x, y, width and height, so frames that name the same
    // rectangle of the same file share one image.
    std::map<std::tuple<std::string, int, int, int, int>, ImagePtr> cuts;  // rectangles of them
    // An entry may be null: the file was checked while no audio device was open, and its sound is
    // silent.
    std::map<std::string, SoundPtr> sounds;  // by file name
    // Players keep the address of an animation, which stays put because each one is allocated on
    // its own.
    std::map<std::string, std::unique_ptr<PIQ_Animation_t>> animations;  // by name
};

namespace {

std::string where(const xmlNode* node)
{
    return "line " + std::to_string(xmlGetLineNo(node)) + ", <" +
           reinterpret_cast<const char*>(node->name) + ">";
}

// Keeps a missing attribute (no value) apart from an empty one (an empty string). Optional
// attributes rely on this: layer="" is an error, and only a missing layer takes the default.
std::optional<std::string> attribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    // libxml2 returns a copy that the caller must release with xmlFree, once the text has been
    // taken from it.
    xmlFree(value);
    return text;
}

// Every fault of a book is a Reason that names the element at fault.

Result<std::string> required(const xmlNode* node, const char* name)
{
    auto value = attribute(node, name);
    if (!value || value->empty()) return Reason(where(node) + " has no " + name + " attribute");
    return *value;
}

// A whole decimal number from minimum to INT_MAX, nothing else around it:
// digits only (no sign, no blank, which strtol would let through).
Result<int> integer(const xmlNode* node, const char* name, const std::string& text, int minimum)
{
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look bad.
    errno = 0;
    char* end = nullptr;
    const bool digits_first = !text.empty() && text[0] >= '0' && text[0] <= '9';
    // When the text does not start with a digit, strtol is not called and end stays null, which
    // the next test refuses. That covers "", "-1", "+5" and " 5".
    long value = digits_first ? std::strtol(text.c_str(), &end, 10) : 0;
    // For "12px" end stops at the p, so the text is refused. A number too large for long gives
    // ERANGE; where long is wider than int, the INT_MAX comparison catches the rest before the
    // cast.
    if (!end || *end != '\0' || errno == ERANGE || value < minimum || value > INT_MAX)
        return Reason(where(node) + ": " + name + "=\"" + text + "\" is not a whole number of at least " +
                      std::to_string(minimum));
    return static_cast<int>(value);
}

// A missing or empty attribute is reported as missing, and a malformed one as not a whole number.
Result<int> required_integer(const xmlNode* node, const char* name, int minimum)
{
    const Result<std::string> text = required(node, name);
    if (!text) return text.why();
    return integer(node, name, *text, minimum);
}

// An attribute that may be left out (then `absent`).
Result<int> optional_integer(const xmlNode* node, const char* name, int minimum, int absent)
{
    auto text = attribute(node, name);
    // The default is returned as it is, without being compared with the minimum.
    return text ? integer(node, name, *text, minimum) : Result<int>(absent);
}

bool is_element(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The elements among a node's children; any other element than the ones
// allowed is an error (a misspelt name would otherwise be silently lost).
Result<std::vector<const xmlNode*>> children(const xmlNode* parent, const char* allowed1,
                                             const char* allowed2 = nullptr)
{
    // The nodes still belong to the document, so the list is good only while the document lives.
    std::vector<const xmlNode*> result;
    for (const xmlNode* node = parent->children; node; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_COMMENT_NODE) {
            // Blank text is the indentation between elements and is skipped, like comments. Any
            // other text is a fault, since it would otherwise be ignored without a word.
            if (node->type == XML_TEXT_NODE && !xmlIsBlankNode(node))
                return Reason(where(parent) + " holds text, where only elements belong");
            continue;
        }
        // Reached by CDATA sections, processing instructions and entity references, for example.
        if (node->type != XML_ELEMENT_NODE) return Reason(where(parent) + " holds an unexpected node");
        if (!is_element(node, allowed1) && !(allowed2 && is_element(node, allowed2)))
            return Reason(where(node) + " is not allowed here");
        result.push_back(node);
    }
    return result;
}

using piq::path_of;
using piq::text_of;

// The file a book names, inside its directory: a relative path that stays
// inside it (no root, no way up).
Result<std::string> file_in(const std::string& directory, const xmlNode* node)
{
    const Result<std::string> name = required(node, "file");
    if (!name) return name.why();
    std::filesystem::path relative = path_of(*name);
    std::filesystem::path normal = relative.lexically_normal();
    // The tests are made on the normalised path, so "a/../b.png" passes as "b.png" while
    // "a/../../b.png" becomes "../b.png" and is refused. "a/.." becomes "." and names no file. A
    // root path is refused because joining it to the directory would replace the directory.
    if (relative.has_root_path() || normal.empty() || *normal.begin() == ".." || normal == ".")
        return Reason(where(node) + ": the file \"" + *name + "\" is not inside its directory");
    // The normalised name also serves as the key of the book's maps: "./a.png" and "a.png" are
    // loaded once, as the same file.
    return text_of(path_of(directory) / normal);
}

// Fills one book from one document. It keeps a reference to the book, which must outlive it, and
// writes to the maps as it reads. After a Reason the book may hold sheets, sounds and earlier
// animations, so the caller has to discard it whole.
class Reader {
public:
    Reader(PIQ_Animation_book_t& book, std::string image_directory, std::string sound_directory)
        : book_(book), images_(std::move(image_directory)), sounds_(std::move(sound_directory))
    {
    }

    // Returns an empty Reason on success, or the first fault met in document order.
    Reason read(const xmlDoc* doc)
    {
        // Without a document type declaration a book cannot declare entities of its own, so its
        // text is what stands in the file.
        if (doc->intSubset || doc->extSubset) return "a book has no document type declaration";
        const xmlNode* root = xmlDocGetRootElement(doc);
        if (!root || !is_element(root, "animation_book")) return "the root element is not <animation_book>";
        const auto animations = children(root, "animation");
        if (!animations) return animations.why();
        for (const xmlNode* node : *animations)
            if (Reason why = read_animation(node)) return why;
        return {};
    }

    // The reason came from an image or sound loader, which names its file
    // and the working directory already.
    bool loader_failed() const { return loader_failed_; }

private:
    // Checks the attributes and the frame count first, then reads the frames, and adds the
    // animation to the book last. Frames are read with the animation's layer and channel counts,
    // which fix the size of their slots.
    Reason read_animation(const xmlNode* node)
    {
        const Result<std::string> name = required(node, "name");
        if (!name) return name.why();
        // A second animation of the same name could not be reached by name, and emplace would drop
        // it silently.
        if (book_.animations.count(*name)) return where(node) + ": a second animation named \"" + *name + "\"";
        const Result<int> layers = required_integer(node, "layers", 1);
        if (!layers) return layers.why();
        const Result<int> channels = optional_integer(node, "channels", 0, 0);
        if (!channels) return channels.why();
        // Tested before a frame is read, because each frame allocates one slot per layer and per
        // channel.
        if (*layers > piq::max_layers)
            return where(node) + ": layers=\"" + std::to_string(*layers) + "\" is more than " +
                   std::to_string(piq::max_layers);
        if (*channels > piq::max_channels)
            return where(node) + ": channels=\"" + std::to_string(*channels) + "\" is more than " +
                   std::to_string(piq::max_channels);
        const auto frame_nodes = children(node, "frame");
        if (!frame_nodes) return frame_nodes.why();
        if (frame_nodes->empty()) return where(node) + " \"" + *name + "\" has no frame";
        // The frames attribute is optional and serves as a cross-check: frames="5" over four frame
        // elements is an error, not a shorter animation.
        if (auto count = attribute(node, "frames")) {
            const Result<int> announced = integer(node, "frames", *count, 1);
            if (!announced) return announced.why();
            if (*announced != static_cast<int>(frame_nodes->size()))
                return where(node) + " \"" + *name + "\" announces " + *count + " frames and holds " +
                       std::to_string(frame_nodes->size());
        }
        auto animation = std::make_unique<PIQ_Animation_t>();
        // The capacity is exactly the number of frames, so PIQ_add_frame_in_animation finds the
        // animation full and the program cannot add to it.
        animation->capacity = static_cast<int>(frame_nodes->size());
        animation->layers = *layers;
        animation->channels = *channels;
        // The animation's held list stays empty: its images and sounds are owned by the book, not
        // by the program.
        animation->owned_by_book = true;
        for (const xmlNode* frame_node : *frame_nodes) {
            Result<piq::Frame> frame = read_frame(frame_node, *layers, *channels);
            if (!frame) return frame.why();
            animation->frames.push_back(std::move(*frame));
        }
        book_.animations.emplace(*name, std::move(animation));
        return {};
    }

    // Reads the delay, then puts each image and sound in the slot its layer or channel number
    // gives. Elements may come in any order. The handles stored in the frame are borrowed from the
    // book.
    Result<piq::Frame> read_frame(const xmlNode* node, int layers, int channels)
    {
        piq::Frame frame;
        const Result<int> delay = required_integer(node, "delay", 1);
        if (!delay) return delay.why();
        frame.delay = *delay;
        frame.images.assign(static_cast<std::size_t>(layers), nullptr);
        frame.sounds.assign(static_cast<std::size_t>(channels), nullptr);
        // The slots alone could not show a repeat: a sound read without an audio device leaves its
        // slot null, as if the channel had not been named.
        std::set<int> layers_seen, channels_seen;
        const auto parts = children(node, "image", "sound");
        if (!parts) return parts.why();
        for (const xmlNode* child : *parts) {
            if (is_element(child, "image")) {
                const Result<int> layer = optional_integer(child, "layer", 0, 0);
                if (!layer) return layer.why();
                // Numbers start at 0: with layers="2" only 0 and 1 are accepted. The minimum of 0
                // was checked by optional_integer, so the index below is in range.
                if (*layer >= layers)
                    return Reason(where(child) + ": layer " + std::to_string(*layer) + " of an animation of " +
                                  std::to_string(layers) + " layer(s)");
                if (!layers_seen.insert(*layer).second)
                    return Reason(where(child) + ": a second image for layer " + std::to_string(*layer));
                const Result<PIQ_Image> picture = image(child);
                if (!picture) return picture.why();
                frame.images[static_cast<std::size_t>(*layer)] = *picture;
            } else {
                const Result<int> channel = optional_integer(child, "channel", 0, 0);
                if (!channel) return channel.why();
                if (*channel >= channels)
                    return Reason(where(child) + ": channel " + std::to_string(*channel) + " of an animation of " +
                                  std::to_string(channels) + " channel(s)");
                if (!channels_seen.insert(*channel).second)
                    return Reason(where(child) + ": a second sound for channel " + std::to_string(*channel));
                const Result<PIQ_Sound> noise = sound(child);
                if (!noise) return noise.why();
                frame.sounds[static_cast<std::size_t>(*channel)] = *noise;
            }
        }
        // The numbers seen are distinct and below layers, so an equal count means that every layer
        // has its image. Sounds have no such rule: a channel not named in the frame stays silent.
        if (static_cast<int>(layers_seen.size()) != layers)
            return Reason(where(node) + " has " + std::to_string(layers_seen.size()) + " image(s) for " +
                          std::to_string(layers) + " layer(s)");
        return frame;
    }

    // A loader's own reason, as the last error it left.
    Reason loader_reason(const xmlNode* node)
    {
        // Remembered for PIQ_load_animation_book, which words the final message differently when a
        // loader has already named the file and the directory.
        loader_failed_ = true;
        return where(node) + ": " + piq::last_error();
    }

    // The sheet is loaded once, whatever the number of frames that name it,
    // and each rectangle of it is cut once.
    Result<PIQ_Image> image(const xmlNode* node)
    {
        const Result<std::string> path = file_in(images_, node);
        if (!path) return path.why();
        // Creates an empty entry the first time a file is named, and finds the loaded sheet
        // afterwards. The reference stays good because adding to a std::map does not move its
        // other entries.
        auto& sheet = book_.sheets[*path];
        if (!sheet) {
            sheet = piq::image::load(path->c_str());
            if (!sheet) return loader_reason(node);
        }
        const bool has_x = attribute(node, "x").has_value(), has_y = attribute(node, "y").has_value();
        const bool has_w = attribute(node, "width").has_value(), has_h = attribute(node, "height").has_value();
        // Without a rectangle the frame shows the whole sheet, shared with the other frames that
        // name it so.
        if (!has_x && !has_y && !has_w && !has_h) return sheet.get();
        // The rectangle is given whole or not at all; x and y alone do not default to the rest of
        // the sheet.
        if (!(has_x && has_y && has_w && has_h)) return Reason(where(node) + ": a rectangle needs x, y, width and height");
        const Result<int> x = required_integer(node, "x", 0);
        if (!x) return x.why();
        const Result<int> y = required_integer(node, "y", 0);
        if (!y) return y.why();
        const Result<int> w = required_integer(node, "width", 1);
        if (!w) return w.why();
        const Result<int> h = required_integer(node, "height", 1);
        if (!h) return h.why();
        const int sheet_w = sheet->surface->w, sheet_h = sheet->surface->h;
        // Written as a subtraction because x + width could overflow an int. On a sheet 100 wide, a
        // width of 30 allows x up to 70. A width of 120 gives -20, which any x exceeds, so a
        // rectangle wider than the sheet is refused too.
        if (*x > sheet_w - *w || *y > sheet_h - *h)
            return Reason(where(node) + ": the rectangle goes past the " + std::to_string(sheet_w) + " x " +
                          std::to_string(sheet_h) + " image");
        // The path is part of the key, so equal rectangles of two sheets stay apart.
        auto& cut = book_.cuts[{*path, *x, *y, *w, *h}];
        if (!cut) {
            cut = piq::image::copy_part(*sheet, *x, *y, *w, *h);
            if (!cut) return Reason(where(node) + ": cannot cut the rectangle: " + piq::last_error());
        }
        return cut.get();
    }

    // Loads each sound file once. With no audio device open it only checks the file and stores a
    // null sound, so the book still loads and a faulty file is still reported.
    Result<PIQ_Sound> sound(const xmlNode* node)
    {
        const Result<std::string> path = file_in(sounds_, node);
        if (!path) return path.why();
        // Uses find and not the null test that images use: a null entry here is a finished result,
        // and its file need not be checked again.
        if (auto found = book_.sounds.find(*path); found != book_.sounds.end()) return found->second.get();
        SoundPtr loaded;
        if (piq::audio::is_open()) {
            loaded = piq::audio::load_sound(path->c_str());
            if (!loaded) return loader_reason(node);
        } else if (const piq::Reason why = piq::audio::file_problem(path->c_str())) {
            // Without an audio device a sound cannot be decoded; the book
            // still needs its file, and its animations stay silent.
            return Reason(where(node) + ": sound file " + *path + ": " + why.text());
        }
        // The pointer is taken before the move, which leaves loaded empty. The object itself does
        // not move, so the pointer stays good for as long as the book.
        PIQ_Sound handle = loaded.get();
        book_.sounds.emplace(*path, std::move(loaded));
        return handle;
    }

    PIQ_Animation_book_t& book_;
    std::string images_, sounds_;
    bool loader_failed_ = false;
};

}  // namespace

extern "C" {

// Returns a complete book or NULL. Image files are looked up under image_directory and sound files
// under sound_directory, not beside the book. Whether an audio device is open at this moment
// decides if the sounds are really loaded: a book loaded without one stays silent, even if a
// device is opened later.
PIQ_Animation_book PIQ_load_animation_book(const char* path, const char* image_directory,
                                           const char* sound_directory)
{
    PIQ_Animation_book loaded = piq::guarded("PIQ_load_animation_book", nullptr, [&]() -> PIQ_Animation_book {
        if (!piq::misuse::need_text("PIQ_load_animation_book", "path", path, "it returned NULL") ||
            !piq::misuse::need_text("PIQ_load_animation_book", "image directory", image_directory, "it returned NULL") ||
            !piq::misuse::need_text("PIQ_load_animation_book", "sound directory", sound_directory, "it returned NULL"))
            return nullptr;
        std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
        if (!context) {
            piq::set_error("PIQ_load_animation_book: out of memory");
            return nullptr;
        }
        // The file is read here rather than by libxml2, whose loader reports a
        // missing file on standard error whatever the options.
        const auto text = piq::files::read(path, max_book_bytes);
        if (!text) {
            piq::set_file_error(path, text.why().text());
            return nullptr;
        }
        // No network, no entity substitution, no external DTD; errors are
        // collected instead of printed.
        piq::xml::ErrorCollector quiet;
        // The size limit on the file keeps the cast to int in range: 16 * 1024 * 1024 is 16777216.
        // The path is passed only as the document's name, since the text is already in memory.
        DocPtr doc(xmlCtxtReadMemory(context.get(), reinterpret_cast<const char*>(text->data()),
                                     static_cast<int>(text->size()), path, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (!doc) {
            // The error record belongs to the parser context, so it is copied into a string while
            // the context lives. Both the record and its message may be null, hence the default
            // words.
            const xmlError* error = xmlCtxtGetLastError(context.get());
            std::string what = piq::without_trailing_blanks(error && error->message ? error->message : "cannot be read");
            if (error && error->line > 0) what = "line " + std::to_string(error->line) + ": " + what;
            piq::set_file_error(path, "not a readable animation book: " + what);
            return nullptr;
        }
        // Owned here until release, so every return below frees the partly read book with its
        // images and sounds.
        auto book = std::make_unique<PIQ_Animation_book_t>();
        Reader reader(*book, image_directory, sound_directory);
        // The document is needed only during this call: the book copies the names it keeps, and
        // none of its pointers lead into the XML tree.
        if (const piq::Reason why = reader.read(doc.get())) {
            // The image and sound loaders' reasons already name the working
            // directory.
            if (reader.loader_failed()) piq::set_error(std::string(path) + ": " + why.text());
            else piq::set_file_error(path, why.text());
            return nullptr;
        }
        if (book->animations.empty()) {
            piq::set_file_error(path, "the book holds no animation");
            return nullptr;
        }
        // Its animations are handed to the program by name: players check them.
        for (const auto& [name, animation] : book->animations) piq::handles::add(piq::handles::Kind::animation, animation.get());
        return piq::handles::given(piq::handles::Kind::animation_book, book.release());
    });
    // Placed after the guarded block so that every way of ending with NULL passes through here,
    // whichever check refused the book.
    if (!loaded) piq::misuse::load_failed(piq::handles::Kind::animation_book, "PIQ_load_animation_book", path);
    return loaded;
}

// The animation returned is borrowed: it belongs to the book and goes with it. Asking twice for a
// name gives the same pointer, and names must match exactly, including case.
PIQ_Animation PIQ_get_animation_from_name(PIQ_Animation_book book, const char* name)
{
    return piq::guarded("PIQ_get_animation_from_name", nullptr, [&]() -> PIQ_Animation {
        if (!piq::handles::usable(piq::handles::Kind::animation_book, book, "PIQ_get_animation_from_name", "it returned NULL") || !name)
            return nullptr;
        auto found = book->animations.find(name);
        if (found == book->animations.end()) {
            piq::set_error(std::string("PIQ_get_animation_from_name: the animation book has no animation named \"") + name + "\"");
            return nullptr;
        }
        return found->second.get();
    });
}

// Frees the book with all its animations, images and sounds, or nothing at all. Free the players
// of its animations first.
void PIQ_free_animation_book(PIQ_Animation_book book)
{
    piq::guarded("PIQ_free_animation_book", [&] {
        using piq::handles::Kind;
        // Null is fine to free (see handles::remove).
        if (!book || !piq::handles::usable(Kind::animation_book, book, "PIQ_free_animation_book", "nothing was freed")) return;
        // Players of its animations would be left with nothing to play.
        int players = 0;
        // Each player holds its animation once, so the sum is the number of players left: two on
        // one animation and one on another make 3, and the book stays whole.
        for (const auto& [name, animation] : book->animations) players += piq::handles::holders(animation.get());
        if (players > 0) {
            piq::handles::report_in_use(Kind::animation_book, players, "PIQ_free_animation_book");
            return;
        }
        piq::handles::remove(Kind::animation_book, book, "PIQ_free_animation_book");
        // The animations were registered one by one at loading, so they are forgotten one by one.
        // This must come before the delete, which destroys the map being walked and would leave
        // dead pointers registered.
        for (const auto& [name, animation] : book->animations) piq::handles::forget(animation.get());
        delete book;
    });
}

}  // extern "C"
