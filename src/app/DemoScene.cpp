/*
 * Builds a small scene in code: a world of simple shapes with a moving ball and a turning spire,
 * and an interface over it with two buttons, a name field and counters. BuildWorld runs first and
 * hands back the globe's KeyHop, because the label that it writes to exists only after
 * BuildInterface has made it. From then on the behaviours work by themselves: LoopingFlight and
 * TapCounter answer signals, and KeyHop looks at the input in each update. References between
 * objects are held as Ref and tested before use.
 */
#include "app/DemoScene.h"

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/PathFollower.h"
#include "platform/Spline.h"
#include "platform/Text3D.h"
#include "platform/TweenManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextInput.h"

namespace Crashyard {

using namespace Platform;

namespace {

// The mesh comes by value, so it can be faceted and moved into a shared constant one without
// touching anything of the caller's. Each shape gets a material of its own, so that changing one
// colour leaves the others alone.
SceneObject& AddShape(Engine& engine, Scene& scene, const char* name, Mesh mesh, ColorRgba color,
                      Vec3 position) {
    SceneObject& object = engine.CreateObjectInScene(name, scene);
    object.SetPosition(position);
    auto& renderer = object.AddBehaviour<MeshRenderer>();
    renderer.SetMesh(std::make_shared<const Mesh>(std::move(mesh.Faceted())));
    auto material = std::make_shared<Material>(name);
    material->SetColor(Material::BaseColor, color);
    renderer.SetSharedMaterial(material);
    return object;
}

// Keeps the ball going round its path.
struct LoopingFlight : Behaviour {
    // Looks for the follower on its own object and does nothing without one, so the follower has
    // to be added to the ball before this starts.
    void Start() override {
        const Ref<PathFollower> follower(GetBehaviour<PathFollower>());
        if (follower) {
            // The handler holds its own copy of the Ref and tests it again when the signal comes,
            // as the follower may be gone by then. Going back to position 0 begins the next lap.
            follower->PathCompleted.Subscribe(*this, [follower] {
                if (follower) {
                    follower->SetNormalizedPosition(0);
                }
            });
        }
    }
};

// Counts taps on the two buttons and shows the count.
struct TapCounter : Behaviour {
    Ref<UiText> label;
    int taps = 0;
    // Both buttons call this, so the number is their sum. It goes on counting even without a
    // label.
    void Count() {
        ++taps;
        if (label) {
            label->SetText("Taps: " + std::to_string(taps));
        }
    }
};

// Makes the globe hop at every key press and counts the presses.
struct KeyHop : Behaviour {
    Ref<UiText> label;
    Ref<SceneObject> globe;
    int presses = 0;
    void Update() override {
        const InputState& input = GetEngine().Input();
        // A frame with a pointer press is passed over, so that taps on the buttons are not counted
        // as keys. Several keys pressed in the same frame count once.
        if (!input.anyKeyDown || input.pointerPressed) {
            return;
        }
        ++presses;
        if (label) {
            label->SetText("Keys: " + std::to_string(presses));
        }
        if (SceneObject* hopper = globe.Get()) {
            // Ends a hop still under way before the position is read for the next one. Without
            // this, quick presses would leave several tweens moving the globe at once.
            Tweens(GetEngine()).KillAll(*hopper, true);
            // Two loops of the yoyo kind are one way up and one way back: from a height of 2 to
            // 4.5 in 0.2 seconds, and down to 2 again in the next 0.2.
            Tweens(GetEngine())
                .Move(*hopper, hopper->Position() + Vec3{0, 2.5f, 0}, 0.2f)
                .SetLoops(2, LoopType::Yoyo);
        }
    }
};

UiText& AddLabel(Engine& engine, SceneObject& parent, const char* name, std::string text,
                 float size, Vec2 anchor, Vec2 position, Vec2 box) {
    SceneObject& object = engine.CreateObject(name, &parent);
    object.AddBehaviour<UiRect>().Place(anchor, {0.5f, 0.5f}, position, box);
    auto& label = object.AddBehaviour<UiText>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(UiHorizontalAlign::Center, UiVerticalAlign::Middle);
    // Labels lie on top of buttons and fields. Were they raycast targets, they would catch the
    // taps meant for what is under them.
    label.SetRaycastTarget(false);
    return label;
}

UiButton& AddButton(Engine& engine, SceneObject& parent, const char* name, const char* caption,
                    ColorRgba color, Vec2 position) {
    SceneObject& object = engine.CreateObject(name, &parent);
    // Anchored to the middle of the bottom edge, with y growing downwards, so a negative y lifts
    // the button into view. The two buttons are 420 wide at x -240 and 240, which leaves 60
    // between them.
    object.AddBehaviour<UiRect>().Place({0.5f, 1.0f}, {0.5f, 0.5f}, position, {420, 150});
    object.AddBehaviour<UiImage>().SetColor(color);
    auto& button = object.AddBehaviour<UiButton>();
    UiText& label =
        AddLabel(engine, object, "Label", caption, 64, {0.5f, 0.5f}, {0, 0}, {400, 140});
    label.SetColor(ColorRgba::White());
    return button;
}

// Returns the globe's KeyHop with its label still empty; the caller has to pass it on to
// BuildInterface.
KeyHop& BuildWorld(Engine& engine, Scene& scene) {
    SceneObject& eye = engine.CreateObjectInScene("Camera", scene);
    eye.SetPosition({0, 9, -22});
    eye.SetEulerAngles({18, 0, 0});
    eye.AddBehaviour<Camera>().SetBackgroundColor({0.55f, 0.78f, 0.96f, 1});

    SceneObject& sun = engine.CreateObjectInScene("Sun", scene);
    sun.SetEulerAngles({50, -35, 0});
    sun.AddBehaviour<Light>();

    AddShape(engine, scene, "Ground", Mesh::Plane(80, 80), {0.42f, 0.62f, 0.36f, 1}, {0, 0, 10});
    // Shapes are raised by half their height to stand on the ground at 0: the crate is 3 high and
    // sits at 1.5, the drum 3.5 high and at 1.75.
    AddShape(engine, scene, "Crate", Mesh::Box({3, 3, 3}), {0.85f, 0.3f, 0.25f, 1}, {-6, 1.5f, 4});
    SceneObject& globe = AddShape(engine, scene, "Globe", Mesh::Sphere(2, 16, 10),
                                  {0.25f, 0.45f, 0.9f, 1}, {0, 2, 6});
    KeyHop& hop = globe.AddBehaviour<KeyHop>();
    hop.globe = Ref<SceneObject>(&globe);
    AddShape(engine, scene, "Drum", Mesh::Cylinder(1.5f, 3.5f, 14), {0.95f, 0.8f, 0.2f, 1},
             {6, 1.75f, 4});
    SceneObject& spire = AddShape(engine, scene, "Spire", Mesh::Cone(1.6f, 4.5f, 10),
                                  {0.6f, 0.35f, 0.8f, 1}, {3, 0, 12});
    // A full turn every 4 seconds without end. FastBeyond360 is needed because the shortest way to
    // 360 degrees is no turn at all, and the linear ease avoids a change of pace at each restart.
    Tweens(engine)
        .Rotate(spire, {0, 360, 0}, 4.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);

    SceneObject& path = engine.CreateObjectInScene("BallPath", scene);
    auto& spline = path.AddBehaviour<Spline>();
    // The points have to be set before the curve is constructed from them. The ball is created at
    // the first one, so it does not jump when the flight begins.
    spline.SetPoints({{-9, 3, 0}, {-3, 8, 8}, {4, 6, 2}, {9, 3, -2}});
    spline.AutoConstruct();
    SceneObject& ball =
        AddShape(engine, scene, "Ball", Mesh::Sphere(0.6f, 12, 8), ColorRgba::White(), {-9, 3, 0});
    auto& follower = ball.AddBehaviour<PathFollower>();
    follower.SetSpline(&spline);
    follower.SetSpeed(9.0f);
    ball.AddBehaviour<LoopingFlight>();
    // A child of the ball, so the emitter travels with it. At 40 particles a second living 0.6
    // seconds, about 24 are alive at a time.
    SceneObject& trail = engine.CreateObject("Trail", &ball);
    auto& effect = trail.AddBehaviour<ParticleEffect>();
    effect.Settings().startColor = {1.0f, 0.55f, 0.15f, 1};
    effect.Settings().startSpeed = 0.5f;
    effect.Settings().startSize = 0.7f;
    effect.Settings().startLifetime = 0.6f;
    effect.Settings().emissionRate = 40;

    SceneObject& title = engine.CreateObjectInScene("Title", scene);
    title.SetPosition({0, 7.5f, 10});
    auto& text = title.AddBehaviour<Text3D>();
    text.SetText("CRASHYARD");
    text.SetSize(2.2f);
    text.SetColor({1.0f, 0.95f, 0.3f, 1});
    return hop;
}

// A name field: tap it and type.
void AddNameField(Engine& engine, SceneObject& parent) {
    SceneObject& field = engine.CreateObject("NameField", &parent);
    field.AddBehaviour<UiRect>().Place({0.5f, 1.0f}, {0.5f, 0.5f}, {0, -420}, {800, 130});
    field.AddBehaviour<UiImage>().SetColor({1, 1, 1, 0.85f});
    auto& input = field.AddBehaviour<UiTextInput>();
    input.SetCharacterLimit(16);
    UiText& text = AddLabel(engine, field, "Text", "", 60, {0.5f, 0.5f}, {0, 0}, {760, 120});
    text.SetColor({0.1f, 0.1f, 0.15f, 1});
    UiText& placeholder =
        AddLabel(engine, field, "Placeholder", "Your name", 60, {0.5f, 0.5f}, {0, 0}, {760, 120});
    placeholder.SetColor({0.5f, 0.5f, 0.55f, 1});
    // Text and placeholder have the same place and size, and the input cannot tell them apart by
    // itself, so each is handed over by its role.
    input.SetTextComponent(&text);
    input.SetPlaceholder(&placeholder);
}

void BuildInterface(Engine& engine, Scene& scene, KeyHop& hop) {
    SceneObject& root = engine.CreateObjectInScene("UI", scene);
    root.AddBehaviour<UiCanvas>();
    root.AddBehaviour<UiEventSystem>();
    AddLabel(engine, root, "Heading", "Engine demo", 90, {0.5f, 0.0f}, {0, 120}, {1000, 140});
    UiText& count =
        AddLabel(engine, root, "Taps", "Taps: 0", 60, {0.5f, 0.0f}, {0, 250}, {800, 100});
    UiText& keys =
        AddLabel(engine, root, "Keys", "Keys: 0", 60, {0.5f, 0.0f}, {0, 350}, {800, 100});
    // Closes the link that BuildWorld left open: until now key presses were counted without being
    // shown.
    hop.label = Ref<UiText>(&keys);
    AddNameField(engine, root);
    auto& counter = root.AddBehaviour<TapCounter>();
    counter.label = Ref<UiText>(&count);
    AddButton(engine, root, "PlayButton", "Play", {0.15f, 0.65f, 0.3f, 1}, {-240, -200})
        .OnClick.Subscribe(&counter, &TapCounter::Count);
    AddButton(engine, root, "ShopButton", "Shop", {0.2f, 0.45f, 0.85f, 1}, {240, -200})
        .OnClick.Subscribe(&counter, &TapCounter::Count);
}

}  // namespace

void BuildDemoScene(Engine& engine, Scene& scene) {
    KeyHop& hop = BuildWorld(engine, scene);
    BuildInterface(engine, scene, hop);
}

}  // namespace Crashyard
