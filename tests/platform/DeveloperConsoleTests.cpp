/*
 * Opens the console with a simulated key press, taps the button made for a registered action, and
 * closes it with a second press. Key state is set on the engine's input and takes effect in the
 * next fixed step.
 */
#include <gtest/gtest.h>

#include "platform/DeveloperConsole.h"
#include "platform/Engine.h"
#include "platform/ui/UiEventSystem.h"

TEST(DeveloperConsole, TheBackquoteKeyOpensItAndItsButtonRunsTheAction) {
    Platform::Engine engine;
    auto& events = engine.CreateObject("Events").AddBehaviour<Platform::UiEventSystem>();
    auto& console = engine.CreateObject("Console").AddBehaviour<Platform::DeveloperConsole>();
    int cleared = 0;
    console.AddAction("ClearAllPlayerData", [&] { ++cleared; });
    engine.StepFixed();
    EXPECT_FALSE(console.IsOpen());

    engine.Input().consoleKeyPressed = true;
    engine.StepFixed();
    ASSERT_TRUE(console.IsOpen());
    // The button is found by its path under the console's object; its last part is the label given
    // to AddAction.
    Platform::SceneObject* button =
        console.Object().Find("DeveloperConsole/Panel/ClearAllPlayerData");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(events.TapWidget(*button));
    EXPECT_EQ(cleared, 1);

    engine.Input().consoleKeyPressed = true;
    engine.StepFixed();
    EXPECT_FALSE(console.IsOpen());
}
