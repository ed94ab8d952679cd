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
#include <algorithm>
#include <cstring>

#include "state.hpp"
#include "text.hpp"

struct PIQ_Input_box_t {
    int x = 0, y = 0, width = 0, height = 0;
    PIQ_Color border = 0, text_color = 0, background = 0;
    std::string prompt;
    std::string text;
    // The box of PIQ_wait_input_box: it keeps the focus until validated,
    // and its answer is read by the wait instead of being queued.
    bool modal = false;
    bool validated = false;
    unsigned changes = 0;  // counts edits, so the wait redraws only then
};

namespace piq {

namespace {

// Longest text a box takes, in bytes; further characters are ignored.
constexpr std::size_t max_text_bytes = 1024;

// Space between the border and the prompt, and after the text.
constexpr int padding = 4;

bool inside(const PIQ_Input_box_t& b, int x, int y)
{
    return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height;
}

// Removes the last character, all the bytes of its UTF-8 sequence.
void erase_last_character(std::string& text)
{
    if (text.empty()) return;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

void edit(PIQ_Input_box_t& box, const SDL_keysym& key)
{
    State& s = state();
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (box.modal) {
            box.validated = true;
        } else {
            Event e;
            e.kind = PIQ_INPUT_BOX;
            e.box = &box;
            e.text = std::move(box.text);
            box.text.clear();
            s.focused_box = nullptr;
            queue_event(std::move(e));
        }
        break;
    case SDLK_ESCAPE:
        if (!box.modal) s.focused_box = nullptr;
        break;
    case SDLK_BACKSPACE:
        erase_last_character(box.text);
        break;
    default: {
        // Printable characters only: no control characters (C0, DEL, C1),
        // and no half of a UTF-16 pair, which is no character.
        int c = key.unicode;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF)) return;
        std::string bytes = utf8_of(c);
        if (box.text.size() + bytes.size() > max_text_bytes) return;
        box.text += bytes;
        break;
    }
    }
    ++box.changes;
}

// The top-most box (the last created) under the point, or null.
PIQ_Input_box box_at(int x, int y)
{
    auto& boxes = state().input_boxes;
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (inside(**it, x, y)) return *it;
    return nullptr;
}

void draw_box(const PIQ_Input_box_t& box, bool focused)
{
    State& s = state();
    TTF_Font* font = default_font();
    if (!s.screen || !font || box.width <= 0 || box.height <= 0) return;
    PIQ_draw_filled_rectangle(box.x, box.y, box.width, box.height, box.background);
    PIQ_draw_rectangle(box.x, box.y, box.width, box.height, box.border);

    // Everything else stays inside the border.
    SDL_Rect old_clip;
    SDL_GetClipRect(s.screen, &old_clip);
    long cx1 = std::max<long>(box.x + 1L, old_clip.x);
    long cy1 = std::max<long>(box.y + 1L, old_clip.y);
    long cx2 = std::min<long>(static_cast<long>(box.x) + box.width - 1, old_clip.x + old_clip.w);
    long cy2 = std::min<long>(static_cast<long>(box.y) + box.height - 1, old_clip.y + old_clip.h);
    if (cx1 >= cx2 || cy1 >= cy2) return;
    SDL_Rect clip{static_cast<Sint16>(cx1), static_cast<Sint16>(cy1), static_cast<Uint16>(cx2 - cx1),
                  static_cast<Uint16>(cy2 - cy1)};

    int prompt_w = 0, line_h = 0, text_w = 0, h = 0;
    text_size(font, box.prompt.c_str(), &prompt_w, &line_h);
    text_size(font, box.text.c_str(), &text_w, &h);
    int left = box.x + padding;
    int right = box.x + box.width - padding;  // the caret's column at most
    int top = box.y + (box.height - line_h) / 2;
    // The typing area starts after the prompt, or at the middle of the box
    // when the prompt takes more than half of it.
    int area = std::min(left + prompt_w, box.x + box.width / 2);
    // A text too long for the area slides left so that its end, where the
    // caret is, stays visible.
    int text_x = std::min(area, right - text_w);

    SDL_Rect prompt_clip = clip;
    if (text_x < area) {
        // The prompt keeps its place; the text slides under the area only.
        prompt_clip.w = static_cast<Uint16>(std::clamp<long>(area - clip.x, 0, clip.w));
    }
    SDL_SetClipRect(s.screen, &prompt_clip);
    draw_text_in(font, left, top, box.prompt.c_str(), box.text_color);
    SDL_Rect text_clip = clip;
    if (text_x < area) {
        long start = std::max<long>(area, clip.x);
        text_clip.x = static_cast<Sint16>(start);
        text_clip.w = static_cast<Uint16>(std::max<long>(clip.x + clip.w - start, 0));
    }
    SDL_SetClipRect(s.screen, &text_clip);
    draw_text_in(font, text_x, top, box.text.c_str(), box.text_color);
    if (focused) PIQ_draw_filled_rectangle(text_x + text_w, top, 1, line_h, box.text_color);
    SDL_SetClipRect(s.screen, &old_clip);
}

// Shows the part of the back buffer under the box.
void show_box(const PIQ_Input_box_t& box)
{
    State& s = state();
    if (!s.screen) return;
    long x1 = std::max(box.x, 0), y1 = std::max(box.y, 0);
    long x2 = std::min<long>(static_cast<long>(box.x) + box.width, s.screen->w);
    long y2 = std::min<long>(static_cast<long>(box.y) + box.height, s.screen->h);
    if (x1 >= x2 || y1 >= y2) return;
    SDL_UpdateRect(s.screen, static_cast<Sint32>(x1), static_cast<Sint32>(y1),
                   static_cast<Uint32>(x2 - x1), static_cast<Uint32>(y2 - y1));
}

}  // namespace

bool input_boxes_take(const SDL_Event& event)
{
    State& s = state();
    PIQ_Input_box focused = s.focused_box;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        unsigned bit = 1u << (event.button.button & 31u);
        bool wheel = event.button.button > SDL_BUTTON_RIGHT;
        if (focused && (focused->modal || wheel)) {
            s.buttons_taken_by_box |= bit;
            return true;
        }
        if (wheel) return false;
        PIQ_Input_box target = box_at(event.button.x, event.button.y);
        if (!target && !focused) return false;
        s.focused_box = target;  // null: a click outside leaves the box
        s.buttons_taken_by_box |= bit;
        return true;
    }
    case SDL_MOUSEBUTTONUP: {
        // A release goes where its press went.
        unsigned bit = 1u << (event.button.button & 31u);
        bool taken = s.buttons_taken_by_box & bit;
        s.buttons_taken_by_box &= ~bit;
        return taken;
    }
    case SDL_MOUSEMOTION:
        return focused != nullptr;
    case SDL_KEYDOWN:
        if (!focused) return false;
        if (event.key.keysym.sym < SDLK_LAST) s.keys_taken_by_box.set(event.key.keysym.sym);
        edit(*focused, event.key.keysym);
        return true;
    case SDL_KEYUP:
        if (event.key.keysym.sym < SDLK_LAST && s.keys_taken_by_box.test(event.key.keysym.sym)) {
            s.keys_taken_by_box.reset(event.key.keysym.sym);
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace piq

using piq::state;

extern "C" {

PIQ_Input_box PIQ_create_input_box(int x, int y, int width, int height, PIQ_Color border_color,
                                   PIQ_Color text_color, PIQ_Color background_color,
                                   const char* prompt)
{
    auto box = std::make_unique<PIQ_Input_box_t>();
    box->x = x;
    box->y = y;
    box->width = width;
    box->height = height;
    box->border = border_color;
    box->text_color = text_color;
    box->background = background_color;
    box->prompt = prompt ? prompt : "";
    state().input_boxes.push_back(box.get());
    // The program owns the box from here, until PIQ_free_input_box.
    return box.release();
}

void PIQ_free_input_box(PIQ_Input_box box)
{
    if (!box) return;
    piq::State& s = state();
    std::unique_ptr<PIQ_Input_box_t> owned(box);
    std::erase(s.input_boxes, box);
    if (s.focused_box == box) s.focused_box = nullptr;
    // Its answers not read yet would name a box that no longer exists.
    std::erase_if(s.events, [box](const piq::Event& e) { return e.box == box; });
}

void PIQ_draw_all_input_boxes(void)
{
    piq::State& s = state();
    for (PIQ_Input_box box : s.input_boxes) piq::draw_box(*box, box == s.focused_box);
}

void PIQ_wait_input_box(int x, int y, int width, int height, PIQ_Color border_color,
                        PIQ_Color text_color, PIQ_Color background_color, const char* prompt,
                        char** text)
{
    piq::State& s = state();
    if (!s.screen) {
        // Without a window nobody can type: the answer is empty.
        if (text) *text = piq::malloc_copy("");
        return;
    }
    PIQ_Input_box_t box;
    box.x = x;
    box.y = y;
    box.width = width;
    box.height = height;
    box.border = border_color;
    box.text_color = text_color;
    box.background = background_color;
    box.prompt = prompt ? prompt : "";
    box.modal = true;

    // What the box covers comes back when it goes.
    piq::SurfacePtr under;
    SDL_Rect area{0, 0, 0, 0};
    {
        long x1 = std::max(x, 0), y1 = std::max(y, 0);
        long x2 = std::min<long>(static_cast<long>(x) + width, s.screen->w);
        long y2 = std::min<long>(static_cast<long>(y) + height, s.screen->h);
        if (x1 < x2 && y1 < y2) {
            area = SDL_Rect{static_cast<Sint16>(x1), static_cast<Sint16>(y1),
                            static_cast<Uint16>(x2 - x1), static_cast<Uint16>(y2 - y1)};
            const SDL_PixelFormat* f = s.screen->format;
            under.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, area.w, area.h, f->BitsPerPixel,
                                             f->Rmask, f->Gmask, f->Bmask, f->Amask));
            if (under) {
                SDL_Rect source = area;
                SDL_BlitSurface(s.screen, &source, under.get(), nullptr);
            }
        }
    }

    s.focused_box = &box;
    unsigned drawn = box.changes - 1;
    for (;;) {
        if (!s.screen) break;  // the exit function freed the window
        if (drawn != box.changes) {
            piq::draw_box(box, true);
            piq::show_box(box);
            drawn = box.changes;
        }
        if (box.validated) break;
        // A close handled by the exit function ends the wait with what was
        // typed so far, so that the program regains control.
        if (piq::pump_events()) break;
        if (drawn != box.changes || box.validated) continue;
        piq::block_for_input(1000);
    }
    if (s.focused_box == &box) s.focused_box = nullptr;

    if (under && s.screen) {
        SDL_Rect target = area;
        SDL_BlitSurface(under.get(), nullptr, s.screen, &target);
    }
    if (text) *text = piq::malloc_copy(box.text);
}

}  // extern "C"
