/*
 * Feeds hand-made SDL events to SdlInputEvents and reads back what they left in the engine's input
 * state, in its pause flag and in the returned WindowRequest. No window is opened here: small
 * builders fill in just the event fields a case needs, and the fixture's Apply adds a fixed
 * pointer scale and a time. Presses and typing gather up until EndFrame, which the tests call
 * where they need a new frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/sdl/SdlInputEvents.h"

using Platform::Engine;
using Platform::InputState;
using Platform::UiKey;
using Platform::Sdl::PointerScale;
using Platform::Sdl::SdlInputEvents;
using Platform::Sdl::WindowRequest;

namespace {

// A 540×960-point window on a screen of twice the pixels.
constexpr PointerScale HighDpi{2.0f, 2.0f, 1080.0f, 1920.0f};

// SDL reports mouse positions in window points, so x and y here are still to be scaled; which
// tells a real mouse from SDL's touch copies.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives touch positions as fractions of the window from 0 to 1, so x 0.5 becomes pixel 540
// under HighDpi, by the 1080 width rather than the factor 2.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event App(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

struct SdlInputEventsTest : ::testing::Test {
    Engine engine;
    SdlInputEvents events;
    // Bound to the engine's own state, so engine has to stay declared above it: members are
    // initialised in that order.
    InputState& input = engine.Input();

    WindowRequest Apply(const SDL_Event& event, double when = 1.0) {
        return events.Apply(event, HighDpi, when, engine);
    }
};

TEST_F(SdlInputEventsTest, AClickIsAPressInPixelsAtItsOwnMoment) {
    // The point 100, 300 times the scale of 2 gives pixel 200, 600, and the time passed in is kept
    // with the press.
    Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 300), 2.5);
    ASSERT_EQ(input.presses.size(), 1u);
    EXPECT_DOUBLE_EQ(input.presses[0].time, 2.5);
    EXPECT_TRUE(input.presses[0].pointer);
    EXPECT_FLOAT_EQ(input.presses[0].position.x, 200.0f);
    EXPECT_FLOAT_EQ(input.presses[0].position.y, 600.0f);
    EXPECT_TRUE(input.pointerPressed && input.pointerHeld);

    Apply(MouseButton(SDL_MOUSEBUTTONUP, 110, 310));
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_FALSE(input.pointerHeld);
    EXPECT_FLOAT_EQ(input.pointerPosition.x, 220.0f);
}

TEST_F(SdlInputEventsTest, TouchesCountOnceFromTheFingersNotFromTheirMouseCopies) {
    Apply(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // This mouse copy of the touch also lands on pixel 540, 480, so if it slipped through it would
    // show as a second press; the motion copy to x 1 would move the pointer away.
    Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    SDL_Event copiedMotion{};
    copiedMotion.motion.type = SDL_MOUSEMOTION;
    copiedMotion.motion.which = SDL_TOUCH_MOUSEID;
    copiedMotion.motion.x = 1;
    Apply(copiedMotion);

    ASSERT_EQ(input.presses.size(), 1u);
    EXPECT_FLOAT_EQ(input.pointerPosition.x, 540.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition.y, 480.0f);
}

TEST_F(SdlInputEventsTest, TheFirstFingerIsThePointerAndASecondOneOnlyTaps) {
    Apply(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    Apply(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    ASSERT_EQ(input.presses.size(), 2u);
    EXPECT_FLOAT_EQ(input.presses[1].position.x, 0.9f * 1080.0f) << "a tap where it landed";
    EXPECT_FLOAT_EQ(input.pointerPosition.x, 0.1f * 1080.0f);

    Apply(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
    Apply(Finger(SDL_FINGERUP, 2, 0.8f, 0.8f));
    EXPECT_TRUE(input.pointerHeld) << "lifting the second finger lets go of nothing";
    EXPECT_FALSE(input.pointerReleased);
    EXPECT_FLOAT_EQ(input.pointerPosition.x, 0.1f * 1080.0f);

    Apply(Finger(SDL_FINGERUP, 1, 0.2f, 0.1f));
    EXPECT_FALSE(input.pointerHeld);
    EXPECT_TRUE(input.pointerReleased);

    // Starts a new frame, so that the pressed flag checked below has to come from the new touch
    // and not from the first finger.
    input.EndFrame();
    // Finger 2 could not be the pointer while finger 1 was down; with finger 1 gone, a new touch
    // with the same id takes the lead.
    Apply(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
    EXPECT_TRUE(input.pointerPressed) << "once the pointer's finger lifts, the next one leads";
}

TEST_F(SdlInputEventsTest, AHeldKeySwingsOnceButItsEditingRepeats) {
    Apply(Key(SDLK_BACKSPACE));
    // The repeat flag marks SDL's auto-repeat: it adds a typing step but no press, giving three
    // steps and one press in all.
    Apply(Key(SDLK_BACKSPACE, 1));
    Apply(Key(SDLK_BACKSPACE, 1));
    EXPECT_EQ(input.presses.size(), 1u);
    ASSERT_EQ(input.typing.size(), 3u);
    for (const auto& step : input.typing) {
        EXPECT_EQ(step.key, UiKey::Backspace);
    }
}

TEST_F(SdlInputEventsTest, KeysMapToTheirEditingMeaningAndTheConsoleKey) {
    const struct {
        SDL_Keycode key;
        UiKey editing;
    } cases[] = {{SDLK_BACKSPACE, UiKey::Backspace}, {SDLK_DELETE, UiKey::Delete},
                 {SDLK_LEFT, UiKey::Left},           {SDLK_RIGHT, UiKey::Right},
                 {SDLK_HOME, UiKey::Home},           {SDLK_END, UiKey::End},
                 {SDLK_RETURN, UiKey::Enter},        {SDLK_KP_ENTER, UiKey::Enter}};
    for (const auto& testCase : cases) {
        // Without a new frame the typing steps of earlier keys would add up, and the size of 1
        // would fail from the second key on.
        input.EndFrame();
        Apply(Key(testCase.key));
        ASSERT_EQ(input.typing.size(), 1u) << testCase.key;
        EXPECT_EQ(input.typing[0].key, testCase.editing) << testCase.key;
    }
    input.EndFrame();
    Apply(Key(SDLK_a));
    EXPECT_TRUE(input.typing.empty()) << "letters come as text input, not as keys";
    EXPECT_EQ(input.presses.size(), 1u);
    Apply(Key(SDLK_BACKQUOTE, 0, SDL_SCANCODE_GRAVE));
    EXPECT_TRUE(input.consoleKeyPressed);
}

TEST_F(SdlInputEventsTest, TypedTextGoesToTheFieldInOrder) {
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    // The text field is a fixed array inside the SDL event; this short name and its terminator fit
    // easily.
    std::strcpy(text.text.text, "Zoë");
    Apply(text);
    Apply(Key(SDLK_BACKSPACE));
    ASSERT_EQ(input.typing.size(), 2u);
    EXPECT_EQ(input.typing[0].text, "Zoë");
    EXPECT_EQ(input.typing[1].key, UiKey::Backspace);
}

TEST_F(SdlInputEventsTest, TheOverlayKeyIsTheWindowsAndNoSwing) {
    EXPECT_EQ(Apply(Key(SDLK_F3)), WindowRequest::ToggleOverlay);
    // A held key must not flip the overlay back and forth, so the repeat asks for nothing.
    EXPECT_EQ(Apply(Key(SDLK_F3, 1)), WindowRequest::None);
    EXPECT_TRUE(input.presses.empty());
}

TEST_F(SdlInputEventsTest, GoingToTheBackgroundOrLosingTheWindowPausesAndComingBackResumes) {
    const struct {
        SDL_Event away;
        SDL_Event back;
    } cases[] = {
        {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)},
        {App(SDL_APP_DIDENTERBACKGROUND), App(SDL_APP_WILLENTERFOREGROUND)},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
        {WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
    };
    // One engine serves all rows, so each pair has to leave it running again before the next one
    // pauses it.
    for (const auto& testCase : cases) {
        Apply(testCase.away);
        EXPECT_TRUE(engine.IsApplicationPaused()) << testCase.away.type;
        Apply(testCase.back);
        EXPECT_FALSE(engine.IsApplicationPaused()) << testCase.back.type;
    }
}

TEST_F(SdlInputEventsTest, ClosingAndResizingAreTheWindowsToAnswer) {
    EXPECT_EQ(Apply(App(SDL_QUIT)), WindowRequest::Close);
    EXPECT_EQ(Apply(WindowEvent(SDL_WINDOWEVENT_RESIZED)), WindowRequest::ResizeDrawable);
    EXPECT_EQ(Apply(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowRequest::ResizeDrawable);
    EXPECT_EQ(Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)),
              WindowRequest::None);
    EXPECT_TRUE(input.presses.empty()) << "only the left button swings";
}

}  // namespace
