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
#include <stdexcept>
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

namespace {

using ImagePtr = piq::image::Ptr;
using SoundPtr = piq::audio::SoundPtr;

struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// A book is a small text.
constexpr std::uintmax_t max_book_bytes = 16u * 1024 * 1024;

// What makes a book unusable; the message names the element at fault.
struct BookError : std::runtime_error {
    using std::runtime_error::runtime_error;
    // The reason of an image or sound loader, which names its file and the
    // working directory already.
    bool from_loader = false;
};

BookError loader_error(const std::string& text)
{
    BookError e(text);
    e.from_loader = true;
    return e;
}

}  // namespace

struct PIQ_Animation_book_t {
    // Declared in this order so that the animations go before the images
    // and sounds they refer to.
    std::map<std::string, ImagePtr> sheets;  // whole files, by file name
    std::map<std::tuple<std::string, int, int, int, int>, ImagePtr> cuts;  // rectangles of them
    std::map<std::string, SoundPtr> sounds;  // by file name
    std::map<std::string, std::unique_ptr<PIQ_Animation_t>> animations;  // by name
};

namespace {

std::string where(const xmlNode* node)
{
    return "line " + std::to_string(xmlGetLineNo(node)) + ", <" +
           reinterpret_cast<const char*>(node->name) + ">";
}

std::optional<std::string> attribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string required(const xmlNode* node, const char* name)
{
    auto value = attribute(node, name);
    if (!value || value->empty()) throw BookError(where(node) + " has no " + name + " attribute");
    return *value;
}

// A whole decimal number from minimum to INT_MAX, nothing else around it:
// digits only (no sign, no blank, which strtol would let through).
int integer(const xmlNode* node, const char* name, const std::string& text, int minimum)
{
    errno = 0;
    char* end = nullptr;
    const bool digits_first = !text.empty() && text[0] >= '0' && text[0] <= '9';
    long value = digits_first ? std::strtol(text.c_str(), &end, 10) : 0;
    if (!end || *end != '\0' || errno == ERANGE || value < minimum || value > INT_MAX)
        throw BookError(where(node) + ": " + name + "=\"" + text + "\" is not a whole number of at least " +
                        std::to_string(minimum));
    return static_cast<int>(value);
}

int required_integer(const xmlNode* node, const char* name, int minimum)
{
    return integer(node, name, required(node, name), minimum);
}

bool is_element(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The elements among a node's children; any other element than the ones
// allowed is an error (a misspelt name would otherwise be silently lost).
std::vector<const xmlNode*> children(const xmlNode* parent, const char* allowed1, const char* allowed2 = nullptr)
{
    std::vector<const xmlNode*> result;
    for (const xmlNode* node = parent->children; node; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_COMMENT_NODE) {
            if (node->type == XML_TEXT_NODE && !xmlIsBlankNode(node))
                throw BookError(where(parent) + " holds text, where only elements belong");
            continue;
        }
        if (node->type != XML_ELEMENT_NODE) throw BookError(where(parent) + " holds an unexpected node");
        if (!is_element(node, allowed1) && !(allowed2 && is_element(node, allowed2)))
            throw BookError(where(node) + " is not allowed here");
        result.push_back(node);
    }
    return result;
}

// The file a book names, inside its directory: a relative path that stays
// inside it (no root, no way up).
std::string file_in(const std::string& directory, const xmlNode* node)
{
    std::string name = required(node, "file");
    std::filesystem::path relative(name);
    std::filesystem::path normal = relative.lexically_normal();
    if (relative.has_root_path() || normal.empty() || *normal.begin() == ".." || normal == ".")
        throw BookError(where(node) + ": the file \"" + name + "\" is not inside its directory");
    return (std::filesystem::path(directory) / normal).string();
}

class Reader {
public:
    Reader(PIQ_Animation_book_t& book, std::string image_directory, std::string sound_directory)
        : book_(book), images_(std::move(image_directory)), sounds_(std::move(sound_directory))
    {
    }

    void read(const xmlDoc* doc)
    {
        if (doc->intSubset || doc->extSubset)
            throw BookError("a book has no document type declaration");
        const xmlNode* root = xmlDocGetRootElement(doc);
        if (!root || !is_element(root, "animation_book"))
            throw BookError("the root element is not <animation_book>");
        for (const xmlNode* node : children(root, "animation")) read_animation(node);
    }

private:
    void read_animation(const xmlNode* node)
    {
        std::string name = required(node, "name");
        if (book_.animations.count(name)) throw BookError(where(node) + ": a second animation named \"" + name + "\"");
        const int layers = required_integer(node, "layers", 1);
        auto channel_text = attribute(node, "channels");
        const int channels = channel_text ? integer(node, "channels", *channel_text, 0) : 0;
        if (layers > piq::max_layers)
            throw BookError(where(node) + ": layers=\"" + std::to_string(layers) + "\" is more than " +
                            std::to_string(piq::max_layers));
        if (channels > piq::max_channels)
            throw BookError(where(node) + ": channels=\"" + std::to_string(channels) + "\" is more than " +
                            std::to_string(piq::max_channels));
        auto frame_nodes = children(node, "frame");
        if (frame_nodes.empty()) throw BookError(where(node) + " \"" + name + "\" has no frame");
        if (auto count = attribute(node, "frames")) {
            if (integer(node, "frames", *count, 1) != static_cast<int>(frame_nodes.size()))
                throw BookError(where(node) + " \"" + name + "\" announces " + *count + " frames and holds " +
                                std::to_string(frame_nodes.size()));
        }
        auto animation = std::make_unique<PIQ_Animation_t>();
        animation->capacity = static_cast<int>(frame_nodes.size());
        animation->layers = layers;
        animation->channels = channels;
        animation->owned_by_book = true;
        for (const xmlNode* frame_node : frame_nodes) animation->frames.push_back(read_frame(frame_node, layers, channels));
        book_.animations.emplace(name, std::move(animation));
    }

    piq::Frame read_frame(const xmlNode* node, int layers, int channels)
    {
        piq::Frame frame;
        frame.delay = required_integer(node, "delay", 1);
        frame.images.assign(static_cast<std::size_t>(layers), nullptr);
        frame.sounds.assign(static_cast<std::size_t>(channels), nullptr);
        std::set<int> layers_seen, channels_seen;
        for (const xmlNode* child : children(node, "image", "sound")) {
            if (is_element(child, "image")) {
                auto layer_text = attribute(child, "layer");
                int layer = layer_text ? integer(child, "layer", *layer_text, 0) : 0;
                if (layer >= layers) throw BookError(where(child) + ": layer " + std::to_string(layer) + " of an animation of " + std::to_string(layers) + " layer(s)");
                if (!layers_seen.insert(layer).second) throw BookError(where(child) + ": a second image for layer " + std::to_string(layer));
                frame.images[static_cast<std::size_t>(layer)] = image(child);
            } else {
                auto channel_text = attribute(child, "channel");
                int channel = channel_text ? integer(child, "channel", *channel_text, 0) : 0;
                if (channel >= channels) throw BookError(where(child) + ": channel " + std::to_string(channel) + " of an animation of " + std::to_string(channels) + " channel(s)");
                if (!channels_seen.insert(channel).second) throw BookError(where(child) + ": a second sound for channel " + std::to_string(channel));
                frame.sounds[static_cast<std::size_t>(channel)] = sound(child);
            }
        }
        if (static_cast<int>(layers_seen.size()) != layers)
            throw BookError(where(node) + " has " + std::to_string(layers_seen.size()) + " image(s) for " + std::to_string(layers) + " layer(s)");
        return frame;
    }

    // The sheet is loaded once, whatever the number of frames that name it,
    // and each rectangle of it is cut once.
    PIQ_Image image(const xmlNode* node)
    {
        const std::string path = file_in(images_, node);
        auto& sheet = book_.sheets[path];
        if (!sheet) {
            sheet = piq::image::load(path.c_str());
            if (!sheet) throw loader_error(where(node) + ": " + piq::last_error());
        }
        const bool has_x = attribute(node, "x").has_value(), has_y = attribute(node, "y").has_value();
        const bool has_w = attribute(node, "width").has_value(), has_h = attribute(node, "height").has_value();
        if (!has_x && !has_y && !has_w && !has_h) return sheet.get();
        if (!(has_x && has_y && has_w && has_h))
            throw BookError(where(node) + ": a rectangle needs x, y, width and height");
        const int x = required_integer(node, "x", 0), y = required_integer(node, "y", 0);
        const int w = required_integer(node, "width", 1), h = required_integer(node, "height", 1);
        const int sheet_w = sheet->surface->w, sheet_h = sheet->surface->h;
        if (x > sheet_w - w || y > sheet_h - h)
            throw BookError(where(node) + ": the rectangle goes past the " + std::to_string(sheet_w) + " x " +
                            std::to_string(sheet_h) + " image");
        auto& cut = book_.cuts[{path, x, y, w, h}];
        if (!cut) {
            cut = piq::image::copy_part(*sheet, x, y, w, h);
            if (!cut) throw BookError(where(node) + ": cannot cut the rectangle: " + piq::last_error());
        }
        return cut.get();
    }

    PIQ_Sound sound(const xmlNode* node)
    {
        const std::string path = file_in(sounds_, node);
        if (auto found = book_.sounds.find(path); found != book_.sounds.end()) return found->second.get();
        SoundPtr loaded;
        if (piq::audio::is_open()) {
            loaded = piq::audio::load_sound(path.c_str());
            if (!loaded) throw loader_error(where(node) + ": " + piq::last_error());
        } else if (const std::string why = piq::audio::file_problem(path.c_str()); !why.empty()) {
            // Without an audio device a sound cannot be decoded; the book
            // still needs its file, and its animations stay silent.
            throw BookError(where(node) + ": sound file " + path + ": " + why);
        }
        PIQ_Sound handle = loaded.get();
        book_.sounds.emplace(path, std::move(loaded));
        return handle;
    }

    PIQ_Animation_book_t& book_;
    std::string images_, sounds_;
};

}  // namespace

extern "C" {

PIQ_Animation_book PIQ_load_animation_book(const char* path, const char* image_directory,
                                           const char* sound_directory)
{
    return piq::guarded("PIQ_load_animation_book", nullptr, [&]() -> PIQ_Animation_book {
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
        std::string why;
        const auto text = piq::files::read(path, max_book_bytes, why);
        if (!text) {
            piq::set_file_error(path, why);
            return nullptr;
        }
        // No network, no entity substitution, no external DTD; errors are
        // collected instead of printed.
        piq::xml::ErrorCollector quiet;
        DocPtr doc(xmlCtxtReadMemory(context.get(), reinterpret_cast<const char*>(text->data()),
                                     static_cast<int>(text->size()), path, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (!doc) {
            const xmlError* error = xmlCtxtGetLastError(context.get());
            std::string what = piq::without_trailing_blanks(error && error->message ? error->message : "cannot be read");
            if (error && error->line > 0) what = "line " + std::to_string(error->line) + ": " + what;
            piq::set_file_error(path, "not a readable animation book: " + what);
            return nullptr;
        }
        auto book = std::make_unique<PIQ_Animation_book_t>();
        try {
            Reader(*book, image_directory, sound_directory).read(doc.get());
        } catch (const BookError& error) {
            // The image and sound loaders' reasons already name the working
            // directory.
            const std::string what = error.what();
            if (error.from_loader) piq::set_error(std::string(path) + ": " + what);
            else piq::set_file_error(path, what);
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
}

PIQ_Animation PIQ_get_animation_from_name(PIQ_Animation_book book, const char* name)
{
    return piq::guarded("PIQ_get_animation_from_name", nullptr, [&]() -> PIQ_Animation {
        if (!piq::handles::usable(piq::handles::Kind::animation_book, book, "PIQ_get_animation_from_name", "it returned NULL") || !name)
            return nullptr;
        auto found = book->animations.find(name);
        if (found == book->animations.end()) {
            piq::set_error(std::string("the animation book has no animation named \"") + name + "\"");
            return nullptr;
        }
        return found->second.get();
    });
}

void PIQ_free_animation_book(PIQ_Animation_book book)
{
    piq::guarded("PIQ_free_animation_book", [&] {
        using piq::handles::Kind;
        if (!piq::handles::usable(Kind::animation_book, book, "PIQ_free_animation_book", "nothing was freed")) return;
        // Players of its animations would be left with nothing to play.
        int players = 0;
        for (const auto& [name, animation] : book->animations) players += piq::handles::holders(animation.get());
        if (players > 0) {
            piq::handles::report_in_use(Kind::animation_book, players, "PIQ_free_animation_book");
            return;
        }
        piq::handles::remove(Kind::animation_book, book, "PIQ_free_animation_book");
        for (const auto& [name, animation] : book->animations) piq::handles::forget(animation.get());
        delete book;
    });
}

}  // extern "C"
