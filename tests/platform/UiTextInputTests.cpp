/*
 * Checks a text field from focus to the end of an edit: typing, caret keys, the character limit,
 * events and the placeholder. Input reaches the field by two routes. Calls on the event system act
 * at once, while text and keys put into the engine's input wait for the next engine step. Either
 * way a field must be focused first, which the tests do by tapping its centre. Text and caret are
 * counted in code points, so the samples mix letters with multi-byte characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextInput.h"

using Platform::SceneObject;
using Platform::UiKey;
using Platform::UiTextInput;
using Platform::Vec2;

namespace {

// An input field with its label and placeholder, as the main menu's name field is built.
struct NameField {
    // The references point into the scene, which owns the behaviours, so a field must not be used
    // after its scene is gone.
    UiTextInput& input;
    Platform::UiText& label;
    Platform::UiText& placeholder;
    // Given in canvas units but passed to taps as pixels. The two agree because these tests use
    // the default screen, where the scale is 1.
    Vec2 centre;
};

// The field is a panel so that taps can hit it. It spans 100 to 900 across and is 150 tall, which
// puts the centre at (500, y + 75).
NameField AddField(UiTestScene& scene, const std::string& name, float y) {
    SceneObject& object = scene.Panel(name, nullptr, 100, y, 800, 150);
    auto& input = object.AddBehaviour<UiTextInput>();
    auto& label = scene.Widget("Text", &object, 0, 0, 800, 150).AddBehaviour<Platform::UiText>();
    auto& placeholder =
        scene.Widget("Placeholder", &object, 0, 0, 800, 150).AddBehaviour<Platform::UiText>();
    placeholder.SetText("Your name");
    input.SetTextComponent(&label);
    input.SetPlaceholder(&placeholder);
    return {input, label, placeholder, {500, y + 75}};
}

}  // namespace

TEST(UiTextInput, EditsByCodePointWithOneChangeEventPerEdit) {
    // Declared before the scene so that it is destroyed after it, since the subscribed handler
    // writes to it by reference.
    std::vector<std::string> changes;
    UiTestScene scene;
    NameField field = AddField(scene, "NameField", 300);
    field.input.OnValueChanged.Subscribe([&](const std::string& text) { changes.push_back(text); });
    scene.events.Tap(field.centre);
    // Typing goes to the focused field, so without focus the steps below would say nothing.
    ASSERT_EQ(scene.events.FocusedInput(), &field.input);

    // The caret is the number of code points before it. After the emoji is typed at 3 it stands at
    // 4, although four bytes were added.
    struct Step {
        std::string typed;  // typed text, or empty to press the key
        UiKey key;
        std::string text;
        std::size_t caret;
    };
    const std::string smile = "\xF0\x9F\x98\x80";
    const std::vector<Step> steps = {
        {"h\xC3\xA9llo", {}, "h\xC3\xA9llo", 5},
        {"", UiKey::Left, "h\xC3\xA9llo", 4},
        {"", UiKey::Left, "h\xC3\xA9llo", 3},
        {smile, {}, "h\xC3\xA9l" + smile + "lo", 4},
        {"", UiKey::Backspace, "h\xC3\xA9llo", 3},  // the whole emoji, not one of its bytes
        {"", UiKey::Home, "h\xC3\xA9llo", 0},
        {"", UiKey::Delete, "\xC3\xA9llo", 0},
        {"", UiKey::Backspace, "\xC3\xA9llo", 0},  // nothing before the caret: no edit
        {"", UiKey::End, "\xC3\xA9llo", 4},
        {"", UiKey::Delete, "\xC3\xA9llo", 4},   // nothing after it either
        {"\x01\xFF\x80", {}, "\xC3\xA9llo", 4},  // control and ill-formed bytes are dropped
        {"a\nb", {}, "\xC3\xA9lloab", 6},        // one chunk, one edit
    };
    for (const Step& step : steps) {
        // Steps with typed text leave the key at its default value, which is not read.
        if (step.typed.empty()) {
            scene.events.PressKey(step.key);
        } else {
            scene.events.TypeText(step.typed);
        }
        EXPECT_EQ(field.input.Text(), step.text) << step.text;
        EXPECT_EQ(field.input.CaretPosition(), step.caret) << step.text;
    }
    // Twelve steps give five events. Caret moves, deletions with nothing to delete and a chunk
    // that is dropped whole raise none, and "a\\nb" raises one with its newline removed.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9l" + smile + "lo",
                                                 "h\xC3\xA9llo", "\xC3\xA9llo", "\xC3\xA9lloab"}));
    EXPECT_EQ(field.label.Text(), "\xC3\xA9lloab");
}

// Typed text that does not fit is cut at the limit, not refused as a whole: with two places taken,
// "abc" adds its "a". Text set by code is cut in the same way.
TEST(UiTextInput, TheCharacterLimitCountsCodePoints) {
    std::vector<std::string> changes;
    UiTestScene scene;
    NameField field = AddField(scene, "NameField", 300);
    field.input.OnValueChanged.Subscribe([&](const std::string& text) { changes.push_back(text); });
    field.input.SetCharacterLimit(3);
    scene.events.Tap(field.centre);

    scene.events.TypeText("\xF0\x9F\x98\x80\xC3\xA9");  // two code points, six bytes
    scene.events.TypeText("abc");                       // only "a" fits
    scene.events.TypeText("z");                         // full: no edit
    EXPECT_EQ(field.input.Text(),
              "\xF0\x9F\x98\x80\xC3\xA9"
              "a");
    // Three chunks were typed but the last changed nothing, so there are two events.
    EXPECT_EQ(changes.size(), 2u);
    field.input.SetText("abcdef");
    EXPECT_EQ(field.input.Text(), "abc");
}

// An edit ends in four ways here: a tap on another field, Enter, a tap on a button, and hiding the
// focused field. Each reports the text once, even when it has not changed since the field gained
// focus.
TEST(UiTextInput, TapsMoveTheFocusAndEndingAnEditReportsTheText) {
    std::vector<std::string> ended;
    int clicks = 0;
    UiTestScene scene;
    NameField first = AddField(scene, "First", 300);
    NameField second = AddField(scene, "Second", 600);
    scene.Panel("Button", nullptr, 100, 1200, 800, 150)
        .AddBehaviour<Platform::UiButton>()
        .OnClick.Subscribe([&] { ++clicks; });
    first.input.OnEndEdit.Subscribe([&](const std::string& t) { ended.push_back("1:" + t); });
    second.input.OnEndEdit.Subscribe([&](const std::string& t) { ended.push_back("2:" + t); });

    // This text must be dropped, not held back for the field that is focused next.
    scene.events.TypeText("lost");  // nothing is focused yet
    scene.events.Tap(first.centre);
    scene.events.TypeText("Bob");
    scene.events.Tap(second.centre);  // the first loses focus
    scene.events.TypeText("Ann");
    scene.events.PressKey(UiKey::Enter);
    EXPECT_EQ(scene.events.FocusedInput(), nullptr);
    scene.events.Tap(first.centre);
    // The button spans 1200 to 1350 down the screen, so this is its centre. One tap must both end
    // the edit and click.
    scene.events.Tap({500, 1275});  // a button elsewhere takes the tap and ends the edit
    scene.events.Tap(second.centre);
    // Hiding the object takes the focus away and reports "Ann" a second time.
    second.input.Object().SetActive(false);

    EXPECT_EQ(first.input.Text(), "Bob");
    EXPECT_EQ(second.input.Text(), "Ann");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ended, (std::vector<std::string>{"1:Bob", "2:Ann", "1:Bob", "2:Ann"}));
    EXPECT_FALSE(second.input.IsFocused());
}

TEST(UiTextInput, TakesTypedTextFromTheInputOnceEvenWhenInjected) {
    std::vector<std::string> changes;
    UiTestScene scene;
    NameField field = AddField(scene, "NameField", 300);
    field.input.OnValueChanged.Subscribe([&](const std::string& text) { changes.push_back(text); });
    scene.events.Tap(field.centre);

    auto& input = scene.engine.Input();
    // Nothing reaches the field until the engine steps; the event system then reads what was put
    // in.
    input.Type("Jo");  // as the window backend fills it
    scene.engine.StepFixed();
    input.PressKey(UiKey::Backspace);
    scene.engine.StepFixed();
    // The injected text is also recorded in the engine's input. The next step must not apply it
    // again, or the field would read "Jee".
    scene.events.TypeText("e");  // injected: acted on now, and only now
    // One entry means that the typing of earlier frames has been cleared. The check is fatal
    // because the first entry is read next.
    ASSERT_EQ(scene.engine.Input().typing.size(), 1u);
    EXPECT_EQ(scene.engine.Input().typing[0].text, "e");
    scene.engine.StepFixed();
    EXPECT_EQ(field.input.Text(), "Je");
    input.PressKey(UiKey::Enter);
    scene.engine.StepFixed();
    EXPECT_FALSE(field.input.IsFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"Jo", "J", "Je"}));
}

// Sends one key or chunk per frame. The carets noted beside the lines are not read back; they show
// through the final text, as "l" lands after "a" only if Right moved the caret.
TEST(UiTextInput, EditingKeysFromTheBackendMoveTheCaretAndDelete) {
    UiTestScene scene;
    NameField field = AddField(scene, "NameField", 300);
    scene.events.Tap(field.centre);
    auto& input = scene.engine.Input();
    input.Type("Jack");
    scene.engine.StepFixed();
    input.PressKey(UiKey::Home);  // |Jack
    scene.engine.StepFixed();
    input.PressKey(UiKey::Delete);  // |ack
    scene.engine.StepFixed();
    input.PressKey(UiKey::Right);  // a|ck
    scene.engine.StepFixed();
    input.Type("l");  // al|ck
    scene.engine.StepFixed();
    input.PressKey(UiKey::End);  // alck|
    scene.engine.StepFixed();
    input.PressKey(UiKey::Left);  // alc|k
    scene.engine.StepFixed();
    input.PressKey(UiKey::Backspace);  // al|k
    scene.engine.StepFixed();
    EXPECT_EQ(field.input.Text(), "alk");
}

// Text and keys of one frame must be applied in the order they came. Three backspaces leave "Pla",
// "n" is added and removed, and "yx" makes "Playx". Applying the text before the keys would give
// "Playernyx" less four letters, "Playe".
TEST(UiTextInput, QuickTypingWithinOneFrameKeepsEveryStepInOrder) {
    UiTestScene scene;
    NameField field = AddField(scene, "NameField", 300);
    scene.events.Tap(field.centre);
    auto& input = scene.engine.Input();
    input.Type("Player");
    scene.engine.StepFixed();
    // A slow frame: three backspaces, a letter, one more backspace and two letters all at once.
    input.PressKey(UiKey::Backspace);
    input.PressKey(UiKey::Backspace);
    input.PressKey(UiKey::Backspace);
    input.Type("n");
    input.PressKey(UiKey::Backspace);
    input.Type("yx");
    scene.engine.StepFixed();
    EXPECT_EQ(field.input.Text(), "Playx");
}

TEST(UiTextInput, ShowsThePlaceholderOnlyWhileEmpty) {
    std::vector<std::string> changes;
    UiTestScene scene;
    NameField field = AddField(scene, "NameField", 300);
    field.input.OnValueChanged.Subscribe([&](const std::string& text) { changes.push_back(text); });
    EXPECT_TRUE(field.placeholder.Enabled());

    // Setting text without notice still updates the label and hides the placeholder; only the
    // change event is left out.
    field.input.SetTextWithoutNotify("Player");  // the stored name, before anyone listens
    EXPECT_EQ(field.label.Text(), "Player");
    EXPECT_FALSE(field.placeholder.Enabled());
    EXPECT_TRUE(changes.empty());
    // Clearing by code raises an event that carries the empty text, and the placeholder returns at
    // once, without an engine step.
    field.input.SetText("");
    EXPECT_TRUE(field.placeholder.Enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{""}));
}
