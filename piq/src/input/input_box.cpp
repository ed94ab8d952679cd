// Input boxes: a prompt and a line of text typed by the user.
//
// Focus: a click in a box gives it the focus; while a box has the focus,
// every key and mouse event goes to it and none reaches the program. Return
// (or the keypad's Enter) validates: the text arrives as a PIQ_INPUT_BOX
// event, the box is emptied and gives the focus up. Escape gives the focus up
// and keeps the text; so does a click outside every box. A click in another
// box moves the focus there. The click or key that ends the focus is the
// box's. A release goes where its press went, so that the program never
// sees a release without its press, nor the other way round.
#include "input/input_box.hpp"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <vector>

#include "core/core.hpp"
#include "draw/draw.hpp"
#include "events/events.hpp"
#include "text/text.hpp"
#include "window/window.hpp"
#include "core/handles.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"
#include "pure/limits.hpp"
#include "pure/utf8.hpp"

struct PIQ_Input_box_t {
    int x = 0, y = 0, width = 0, height = 0;
    PIQ_Color border = 0, text_color = 0, background = 0;
    std::string prompt;
    std::string text;
    // The box of PIQ_wait_input_box: it keeps the focus until validated,
    // and the wait takes its answer out of the queue.
    bool modal = false;
    unsigned changes = 0;  // counts edits, so the wait redraws only then
};

namespace piq::input_box {

namespace {

struct Boxes {
    // Owned by the program through their handles.
    std::vector<PIQ_Input_box> boxes;
    PIQ_Input_box focused = nullptr;
    // Keys and mouse buttons whose press went to an input box: their release
    // goes there too, even when the focus has moved on since.
    std::bitset<SDLK_LAST> keys_taken;
    unsigned buttons_taken = 0;  // bit n for button n
};

Family<Boxes, Stage::input> family;

// Longest text a box takes, in bytes; further characters are ignored.
constexpr std::size_t max_text_bytes = 1024;

constexpr int padding = limits::box_padding;

bool inside(const PIQ_Input_box_t& b, int x, int y)
{
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
}

// Removes the last character, all the bytes of its UTF-8 sequence.
void erase_last_character(std::string& text)
{
    if (!text.empty()) text.erase(utf8::last_start(text));
}

// Applies a key to the focused box; Return gives its answer (a box that
// is not modal also loses the focus and its text).
std::optional<events::Answer> edit(Boxes& s, PIQ_Input_box_t& box, const SDL_keysym& key)
{
    std::optional<events::Answer> answer;
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (box.modal) {
            answer = events::Answer{&box, box.text};  // the box stays until its wait ends
        } else {
            answer = events::Answer{&box, std::move(box.text)};
            box.text.clear();
            s.focused = nullptr;
        }
        break;
    case SDLK_ESCAPE:
        if (!box.modal) s.focused = nullptr;
        break;
    case SDLK_BACKSPACE:
        erase_last_character(box.text);
        break;
    default: {
        // Printable characters only: no control characters (C0, DEL, C1),
        // and no half of a UTF-16 pair, which is no character.
        int c = key.unicode;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF)) return answer;
        std::string bytes = utf8::encode(c);
        if (box.text.size() + bytes.size() > max_text_bytes) return answer;
        box.text += bytes;
        break;
    }
    }
    ++box.changes;
    return answer;
}

// The top-most box (the last created) under the point, or null.
PIQ_Input_box box_at(const Boxes& s, int x, int y)
{
    for (auto it = s.boxes.rbegin(); it != s.boxes.rend(); ++it)
        if (inside(**it, x, y)) return *it;
    return nullptr;
}

void draw_box(const PIQ_Input_box_t& box, bool focused)
{
    TTF_Font* font = text::default_font();
    if (!window::screen() || !font || box.width <= 0 || box.height <= 0) return;
    draw::box_frame(box.x, box.y, box.width, box.height, box.border, box.background);

    // Everything else stays inside the border.
    draw::ScopedClip clip_to;
    const Rect old_clip = clip_to.previous();
    long cx1 = std::max<long>(box.x + 1L, old_clip.x0);
    long cy1 = std::max<long>(box.y + 1L, old_clip.y0);
    long cx2 = std::min<long>(static_cast<long>(box.x) + box.width - 1, old_clip.x1);
    long cy2 = std::min<long>(static_cast<long>(box.y) + box.height - 1, old_clip.y1);
    if (cx1 >= cx2 || cy1 >= cy2) return;
    // Within the old clip, so within the back buffer.
    const Rect clip{static_cast<int>(cx1), static_cast<int>(cy1), static_cast<int>(cx2), static_cast<int>(cy2)};

    int prompt_w = 0, line_h = 0, text_w = 0, h = 0;
    text::size(font, box.prompt.c_str(), &prompt_w, &line_h);
    text::size(font, box.text.c_str(), &text_w, &h);
    int left = box.x + padding;
    int right = box.x + box.width - padding;  // the caret's column at most
    int top = box.y + (box.height - line_h) / 2;
    // The typing area starts after the prompt, or at the middle of the box
    // when the prompt takes more than half of it.
    int area = std::min(left + prompt_w, box.x + box.width / 2);
    // A text too long for the area slides left so that its end, where the
    // caret is, stays visible.
    int text_x = std::min(area, right - text_w);

    Rect prompt_clip = clip;
    if (text_x < area) {
        // The prompt keeps its place; the text slides under the area only.
        prompt_clip.x1 = clip.x0 + static_cast<int>(std::clamp<long>(area - clip.x0, 0, clip.x1 - clip.x0));
    }
    clip_to.set(prompt_clip);
    text::draw(font, left, top, box.prompt.c_str(), box.text_color);
    Rect text_clip = clip;
    if (text_x < area) {
        // From the area on (nothing when the area starts past the clip).
        text_clip.x0 = std::max(area, clip.x0);
        text_clip.x1 = std::max(clip.x1, text_clip.x0);
    }
    clip_to.set(text_clip);
    text::draw(font, text_x, top, box.text.c_str(), box.text_color);
    if (focused) draw::filled_rectangle(text_x + text_w, top, 1, line_h, box.text_color);
}

// Shows the part of the back buffer under the box.
void show_box(const PIQ_Input_box_t& box)
{
    Rect part;
    if (draw::on_screen(box.x, box.y, box.width, box.height, part)) window::present_part(part);
}

// Takes the answer of box out of the queue, if it is there.
std::optional<std::string> take_answer(PIQ_Input_box box)
{
    auto& queue = events::queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->kind == PIQ_INPUT_BOX && it->box == box) {
            std::string text = std::move(it->text);
            queue.erase(it);
            return text;
        }
    }
    return std::nullopt;
}

std::unique_ptr<PIQ_Input_box_t> make_box(int x, int y, int width, int height, PIQ_Color border_color,
                                          PIQ_Color text_color, PIQ_Color background_color, const char* prompt)
{
    // From the first box on, the boxes see the events before the program.
    events::set_router(route);
    auto box = std::make_unique<PIQ_Input_box_t>();
    box->x = x;
    box->y = y;
    box->width = width;
    box->height = height;
    box->border = border_color;
    box->text_color = text_color;
    box->background = background_color;
    box->prompt = prompt ? prompt : "";
    return box;
}

}  // namespace

events::Route route(const SDL_Event& event)
{
    Boxes& s = family.get();
    PIQ_Input_box focused = s.focused;
    events::Route r;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        unsigned bit = 1u << (event.button.button & 31u);
        bool wheel = event.button.button > SDL_BUTTON_RIGHT;
        if (focused && (focused->modal || wheel)) {
            s.buttons_taken |= bit;
            r.taken = true;
            break;
        }
        if (wheel) break;
        PIQ_Input_box target = box_at(s, event.button.x, event.button.y);
        if (!target && !focused) break;
        s.focused = target;  // null: a click outside leaves the box
        s.buttons_taken |= bit;
        r.taken = true;
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        // A release goes where its press went.
        unsigned bit = 1u << (event.button.button & 31u);
        r.taken = s.buttons_taken & bit;
        s.buttons_taken &= ~bit;
        break;
    }
    case SDL_MOUSEMOTION:
        r.taken = focused != nullptr;
        break;
    case SDL_KEYDOWN:
        if (!focused) break;
        if (event.key.keysym.sym < SDLK_LAST) s.keys_taken.set(event.key.keysym.sym);
        r.answer = edit(s, *focused, event.key.keysym);
        r.taken = true;
        break;
    case SDL_KEYUP:
        if (event.key.keysym.sym < SDLK_LAST && s.keys_taken.test(event.key.keysym.sym)) {
            s.keys_taken.reset(event.key.keysym.sym);
            r.taken = true;
        }
        break;
    default:
        break;
    }
    return r;
}

}  // namespace piq::input_box

extern "C" {

PIQ_Input_box PIQ_create_input_box(int x, int y, int width, int height, PIQ_Color border_color,
                                   PIQ_Color text_color, PIQ_Color background_color,
                                   const char* prompt)
{
    return piq::guarded("PIQ_create_input_box", nullptr, [&]() -> PIQ_Input_box {
        auto box = piq::input_box::make_box(x, y, width, height, border_color, text_color, background_color, prompt);
        piq::input_box::family.get().boxes.push_back(box.get());
        // The program owns the box from here, until PIQ_free_input_box.
        return piq::handles::given(piq::handles::Kind::input_box, box.release());
    });
}

void PIQ_free_input_box(PIQ_Input_box box)
{
    piq::guarded("PIQ_free_input_box", [&] {
        if (!piq::handles::remove(piq::handles::Kind::input_box, box, "PIQ_free_input_box")) return;
        std::unique_ptr<PIQ_Input_box_t> owned(box);
        piq::input_box::Boxes& s = piq::input_box::family.get();
        std::erase(s.boxes, box);
        if (s.focused == box) s.focused = nullptr;
        // Its answers not read yet would name a box that no longer exists.
        piq::events::drop_answers_of(box);
    });
}

void PIQ_draw_all_input_boxes(void)
{
    piq::guarded("PIQ_draw_all_input_boxes", [&] {
        if (!piq::window::drawing("PIQ_draw_all_input_boxes")) return;
        const piq::input_box::Boxes& s = piq::input_box::family.get();
        for (PIQ_Input_box box : s.boxes) piq::input_box::draw_box(*box, box == s.focused);
    });
}

void PIQ_wait_input_box(int x, int y, int width, int height, PIQ_Color border_color,
                        PIQ_Color text_color, PIQ_Color background_color, const char* prompt,
                        char** text)
{
    piq::guarded("PIQ_wait_input_box", [&] {
        if (!piq::window::screen()) {
            // Without a window nobody can type: the answer is empty.
            piq::window::need("PIQ_wait_input_box", "it gave an empty text at once, as nobody can type without a window");
            if (text) *text = piq::malloc_copy("");
            return;
        }
        auto box = piq::input_box::make_box(x, y, width, height, border_color, text_color, background_color, prompt);
        box->modal = true;

        // What the box covers comes back when it goes.
        piq::SurfacePtr under;
        piq::Rect area;
        if (piq::draw::on_screen(x, y, width, height, area)) {
            const SDL_PixelFormat* f = piq::window::screen()->format;
            under.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, area.x1 - area.x0, area.y1 - area.y0, f->BitsPerPixel,
                                             f->Rmask, f->Gmask, f->Bmask, f->Amask));
            if (under) {
                SDL_Rect source = piq::sdl_rect_of(area);
                SDL_BlitSurface(piq::window::screen(), &source, under.get(), nullptr);
            }
        }

        piq::input_box::Boxes& s = piq::input_box::family.get();
        s.focused = box.get();
        piq::input_box::draw_box(*box, true);
        piq::input_box::show_box(*box);
        unsigned drawn = box->changes;
        std::optional<std::string> answer;
        piq::events::wait(nullptr, [&](bool closed) {
            if (!piq::window::screen()) return piq::events::Next::stop;  // the exit function freed the window
            if (drawn != box->changes) {
                piq::input_box::draw_box(*box, true);
                piq::input_box::show_box(*box);
                drawn = box->changes;
            }
            // Return queued the answer, which the program never sees.
            answer = piq::input_box::take_answer(box.get());
            if (answer) return piq::events::Next::stop;
            // A close handled by the exit function ends the wait with what was
            // typed so far, so that the program regains control.
            if (closed) return piq::events::Next::stop;
            return piq::events::Next::block;
        });
        if (s.focused == box.get()) s.focused = nullptr;
        piq::events::drop_answers_of(box.get());

        if (under && piq::window::screen()) {
            SDL_Rect target = piq::sdl_rect_of(area);
            if (SDL_BlitSurface(under.get(), nullptr, piq::window::screen(), &target) == 0)
                piq::window::changed(piq::rect_of(target));
        }
        if (text) *text = piq::malloc_copy(answer ? *answer : box->text);
    });
}

}  // extern "C"
