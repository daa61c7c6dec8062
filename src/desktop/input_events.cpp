/*
 * Translates SDL's mouse and key events into the engine's own and hands them to the director's
 * input dispatcher. The host calls in here for events that no text field has taken, then handles
 * the same event itself for touches and window changes. Mouse positions are converted from window
 * to design coordinates on the way, and keys pass through one mapping that drops those without a
 * game key. Nothing is remembered between events.
 */
#include "desktop/input_events.h"

#include <SDL.h>

#include "engine/director.h"
#include "engine/window.h"

namespace desktop {
namespace {

constexpr int kFirstPrintable = ' ';
constexpr int kLastPrintable = '~';

// A point over the letterbox bars still makes an event, with a location outside the design and
// `inView` false.
engine::MouseEvent MouseAt(const engine::Window& window, int x, int y, int button) {
    engine::MouseEvent event;
    event.location = window.ToDesign(static_cast<float>(x), static_cast<float>(y));
    // Without a picture drawn yet there is no bar to be on.
    const engine::Letterbox& box = window.GetLetterbox();
    event.inView = box.GetViewport().width <= 0 || box.GetViewport().height <= 0 ||
                   engine::Rect{{0.0f, 0.0f}, box.DesignSize()}.Contains(event.location);
    event.button = button;
    return event;
}

// Further buttons, such as the side ones, become kNoButton, but their presses and releases are
// still handed on.
int GameButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return engine::MouseEvent::kLeft;
        case SDL_BUTTON_MIDDLE:
            return engine::MouseEvent::kMiddle;
        case SDL_BUTTON_RIGHT:
            return engine::MouseEvent::kRight;
        default:
            return engine::MouseEvent::kNoButton;
    }
}

void RouteKey(const SDL_KeyboardEvent& key, bool pressed) {
    // Held keys repeat as the system types them; the game hears one press.
    if (key.repeat) return;
    const engine::KeyCode code = GameKey(key.keysym.sym, (key.keysym.mod & (KMOD_SHIFT | KMOD_CAPS)) != 0);
    if (code == engine::KeyCode::None) return;
    engine::InputDispatcher& input = engine::Director::Get().GetInputDispatcher();
    if (pressed)
        input.HandleKeyPressed(code);
    else
        input.HandleKeyReleased(code);
}

}  // namespace

engine::KeyCode GameKey(int sdlKey, bool shifted) {
    switch (sdlKey) {
        case SDLK_LEFT:
            return engine::KeyCode::Left;
        case SDLK_RIGHT:
            return engine::KeyCode::Right;
        case SDLK_UP:
            return engine::KeyCode::Up;
        case SDLK_DOWN:
            return engine::KeyCode::Down;
        case SDLK_BACKSPACE:
            return engine::KeyCode::Backspace;
        case SDLK_TAB:
            return engine::KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::KeyCode::Enter;
        case SDLK_ESCAPE:
            return engine::KeyCode::Escape;
        case SDLK_DELETE:
            return engine::KeyCode::Delete;
        default:
            break;
    }
    // SDL gives a printable key its character's own code, and keys without a character a code far
    // above '~'. The range is checked before the cast, as the cast keeps just the low byte: F1 is
    // 0x4000003A and would otherwise turn into 0x3A, a colon.
    if (sdlKey < kFirstPrintable || sdlKey > kLastPrintable) return engine::KeyCode::None;
    char c = static_cast<char>(sdlKey);
    // Shift changes letters alone: 'q' becomes 113 - 97 + 65 = 81, 'Q', while a shifted '1' stays
    // '1'.
    if (shifted && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return engine::KeyForCharacter(c);
}

void RouteInputEvent(const SDL_Event& event, const engine::Window& window) {
    engine::InputDispatcher& input = engine::Director::Get().GetInputDispatcher();
    switch (event.type) {
        case SDL_MOUSEMOTION:
            input.HandleMouseMoved(MouseAt(window, event.motion.x, event.motion.y, engine::MouseEvent::kNoButton));
            break;
        case SDL_MOUSEBUTTONDOWN:
            input.HandleMouseDown(MouseAt(window, event.button.x, event.button.y, GameButton(event.button.button)));
            break;
        case SDL_MOUSEBUTTONUP:
            input.HandleMouseUp(MouseAt(window, event.button.x, event.button.y, GameButton(event.button.button)));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // A wheel event's x and y are scroll steps rather than a position, so the pointer's
            // place is asked for separately.
            SDL_GetMouseState(&x, &y);
            engine::MouseEvent wheel = MouseAt(window, x, y, engine::MouseEvent::kNoButton);
            wheel.scroll = {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)};
            input.HandleMouseScrolled(wheel);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            RouteKey(event.key, event.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

}  // namespace desktop
