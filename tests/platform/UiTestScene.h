#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

// A canvas with an event system, and helpers to lay widgets out on it by their top-left corner.
struct UiTestScene {
    Platform::Engine engine;
    Platform::SceneObject& root;
    Platform::UiCanvas& canvas;
    Platform::UiEventSystem& events;

    explicit UiTestScene(int screenWidth = 1080, int screenHeight = 1920)
        : root(engine.CreateObject("Canvas")),
          canvas(root.AddBehaviour<Platform::UiCanvas>()),
          events(engine.CreateObject("EventSystem").AddBehaviour<Platform::UiEventSystem>()) {
        canvas.SetScreenSize(screenWidth, screenHeight);
        events.AddCanvas(canvas);
    }

    // A widget with a rectangle at (x, y) from its parent's top-left corner, in canvas units.
    Platform::SceneObject& Widget(const std::string& name, Platform::SceneObject* parent, float x,
                                  float y, float width, float height) {
        Platform::SceneObject& object = engine.CreateObject(name, parent ? parent : &root);
        object.AddBehaviour<Platform::UiRect>().Place({0, 0}, {0, 0}, {x, y}, {width, height});
        return object;
    }

    // A widget that can be hit: a rectangle with a plain image.
    Platform::SceneObject& Panel(const std::string& name, Platform::SceneObject* parent, float x,
                                 float y, float width, float height) {
        Platform::SceneObject& object = Widget(name, parent, x, y, width, height);
        object.AddBehaviour<Platform::UiImage>();
        return object;
    }
};
