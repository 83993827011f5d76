/*
 * Turns pointer and typing input into calls on the handlers of widgets. Update works through move,
 * press, release and typing in that order; the injection methods run the same steps at once and
 * leave marks so that Update does not repeat them. HitTest finds the object under the pointer,
 * FindTaker climbs from it to the nearest object that takes the event, and Send delivers it.
 * Handlers may hide or destroy widgets midway, so the pressed, dragged and hovered objects are
 * held as Refs. Canvas lists and the last hit are kept until version counters show a change.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/BehaviourCast.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PortableMath.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"

namespace Platform {

namespace {

bool IsCanvasRoot(const SceneObject& object) {
    return object.GetBehaviour<UiCanvas>() != nullptr;
}

template <class Handler>
bool Takes(const Behaviour& behaviour) {
    const auto* handler = BehaviourCast<const Handler>(&behaviour);
    if (handler == nullptr || !behaviour.IsActiveAndEnabled()) {
        return false;
    }
    // A drag handler may decline, and FindTaker then climbs on to one further up. Send asks again
    // before each call, so WantsDrag has to stay true during a drag for OnDrag and OnEndDrag to
    // arrive.
    if constexpr (std::is_same_v<Handler, UiDragHandler>) {
        return handler->WantsDrag();
    }
    return true;
}

template <class Handler>
bool HasTaker(const SceneObject& object) {
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        if (Takes<Handler>(object.BehaviourAt(i))) {
            return true;
        }
    }
    return false;
}

// The nearest object from `from` up to its canvas that takes the event.
template <class Handler>
SceneObject* FindTaker(SceneObject* from) {
    for (SceneObject* node = from; node != nullptr; node = node->Parent()) {
        if (HasTaker<Handler>(*node)) {
            return node;
        }
        // Checked after the canvas's own object was asked, so a handler on the canvas itself still
        // gets its turn.
        if (IsCanvasRoot(*node)) {
            break;
        }
    }
    return nullptr;
}

// Hands the event to every behaviour of the object that takes it. Handlers may hide or destroy
// things, so each is looked at again just before its turn.
template <class Handler, class Call>
void Send(SceneObject* object, Call call) {
    // Callers pass what a Ref or FindTaker gave them, which is null when the object is gone or
    // nobody takes the event.
    if (object == nullptr) {
        return;
    }
    // Collected before the first call, because a handler may change the object's behaviours while
    // a loop over their indices would still be running.
    std::vector<Ref<Behaviour>> takers;
    for (std::size_t i = 0; i < object->BehaviourCount(); ++i) {
        if (Takes<Handler>(object->BehaviourAt(i))) {
            takers.emplace_back(&object->BehaviourAt(i));
        }
    }
    for (const Ref<Behaviour>& taker : takers) {
        Behaviour* behaviour = taker.Get();
        if (behaviour != nullptr && Takes<Handler>(*behaviour)) {
            call(*BehaviourCast<Handler>(behaviour));
        }
    }
}

// Runs from the innermost object outwards and includes the canvas; empty when `from` is null.
std::vector<Ref<SceneObject>> ChainUpToCanvas(SceneObject* from) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* node = from; node != nullptr; node = node->Parent()) {
        chain.emplace_back(node);
        if (IsCanvasRoot(*node)) {
            break;
        }
    }
    return chain;
}

bool Holds(const std::vector<Ref<SceneObject>>& chain, const Ref<SceneObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

// --- canvases and hit testing --------------------------------------------------------------------

void UiEventSystem::AddCanvas(UiCanvas& canvas) {
    // Adding a canvas twice changes nothing, and the version moves only on a real change, so a
    // repeated call does not cost HitTest its remembered answer.
    if (std::find(canvases_.begin(), canvases_.end(), Ref<UiCanvas>(canvas)) == canvases_.end()) {
        canvases_.emplace_back(canvas);
        canvas.Object().WatchActivation();  // its destruction is news to the hit test
        ++listedCanvasesVersion_;
    }
}

void UiEventSystem::RemoveCanvas(UiCanvas& canvas) {
    if (std::erase(canvases_, Ref<UiCanvas>(canvas)) > 0) {
        ++listedCanvasesVersion_;
    }
}

namespace {
// Stable, and with no scratch room: a handful of canvases, nearly always in order already.
void SortBottomMostFirst(std::vector<UiCanvas*>& canvases) {
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        // The strict comparison keeps canvases of equal order as they were: A, B, C with orders 0,
        // 5, 0 become A, C, B, since C passes B but stops at A.
        for (std::size_t j = i; j > 0 && canvases[j]->SortOrder() < canvases[j - 1]->SortOrder();
             --j) {
            std::swap(canvases[j], canvases[j - 1]);
        }
    }
}
}  // namespace

std::vector<UiCanvas*> UiEventSystem::Canvases() const {
    std::vector<UiCanvas*> canvases;
    CollectCanvases(canvases);
    return canvases;
}

void UiEventSystem::CollectCanvases(std::vector<UiCanvas*>& canvases) const {
    canvases.clear();
    for (const Ref<UiCanvas>& canvas : canvases_) {
        if (canvas) {
            canvases.push_back(canvas.Get());
        }
    }
    // Canvases added by hand replace the search: as soon as one is listed, only listed canvases
    // are served.
    if (canvases_.empty()) {
        // Serving every shown canvas lets one on top (a service's full-screen overlay) take the
        // taps meant for it, and keep them from the screens below.
        CollectShownCanvases(canvases);
    }
    SortBottomMostFirst(canvases);
}

// The pointer is tested against the canvases every frame; the trees are walked for them only
// after they changed.
void UiEventSystem::CollectShownCanvases(std::vector<UiCanvas*>& shown) const {
    if (!everyCanvasKnown_ || everyCanvasVersion_ != GetEngine().TreeVersion()) {
        FindEveryCanvas();
        everyCanvasVersion_ = GetEngine().TreeVersion();
        everyCanvasKnown_ = true;
    }
    // Hidden canvases stay in the stored list and are filtered on each call, so showing or hiding
    // one needs no new walk of the trees.
    for (const Ref<UiCanvas>& canvas : everyCanvasInOrder_) {
        if (UiCanvas* alive = canvas.Get(); alive != nullptr && alive->IsActiveAndEnabled()) {
            shown.push_back(alive);
        }
    }
}

void UiEventSystem::FindEveryCanvas() const {
    // The last result becomes the stock from which FindCanvasesOf takes the entries of unchanged
    // roots.
    everyCanvasBefore_.swap(everyCanvas_);
    everyCanvas_.clear();
    const SceneManager& scenes = GetEngine().Scenes();
    // The `<=` gives one extra round for the persistent scene. With two loaded scenes, rounds 0
    // and 1 take those and round 2 the persistent one, so its roots come last.
    for (std::size_t i = 0; i <= scenes.LoadedSceneCount(); ++i) {
        const Scene& scene =
            i < scenes.LoadedSceneCount() ? scenes.LoadedScene(i) : scenes.PersistentScene();
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            FindCanvasesOf(scene.Root(r), everyCanvas_);
        }
    }
    everyCanvasBefore_.clear();
    everyCanvasInOrder_.clear();
    // Scene and root order is kept here because the later stable sort lets it decide between
    // canvases of equal sort order.
    for (const RootCanvases& root : everyCanvas_) {
        everyCanvasInOrder_.insert(everyCanvasInOrder_.end(), root.canvases.begin(),
                                   root.canvases.end());
    }
}

// Roots keep their order from one look to the next but for the few that came or went, so the
// root's old entry is nearly always the next one not yet taken.
void UiEventSystem::FindCanvasesOf(SceneObject& root, std::vector<RootCanvases>& found) const {
    const auto unchanged = [&](const RootCanvases& before) {
        return before.root.Get() == &root && before.shapeVersion == root.ShapeVersion();
    };
    // The number of entries found so far is also the place where this root's old entry is
    // expected. If the roots were A, B, C and B has gone, C starts looking at index 1 and finds
    // itself at 2. The minimum keeps the start inside the old list when roots were added.
    const std::size_t next = std::min(found.size(), everyCanvasBefore_.size());
    auto before = std::find_if(everyCanvasBefore_.begin() + static_cast<std::ptrdiff_t>(next),
                               everyCanvasBefore_.end(), unchanged);
    // A root that moved towards the end has its old entry before the starting point, so the whole
    // list is searched once more.
    if (before == everyCanvasBefore_.end()) {
        before = std::find_if(everyCanvasBefore_.begin(), everyCanvasBefore_.end(), unchanged);
    }
    if (before != everyCanvasBefore_.end()) {
        found.push_back(std::move(*before));
        // The emptied entry stays in its place so that the positions of the others still line up,
        // and without a root it cannot match again.
        before->root.Reset();
        return;
    }
    RootCanvases& entry = found.emplace_back();
    entry.root = Ref<SceneObject>(&root);
    entry.shapeVersion = root.ShapeVersion();
    for (UiCanvas* canvas : root.GetBehavioursInChildren<UiCanvas>(true)) {
        entry.canvases.emplace_back(canvas);
        // Hiding any object above a canvas hides the canvas too, so the whole line up to the root
        // is watched, past the canvas itself.
        for (SceneObject* node = &canvas->Object(); node != nullptr; node = node->Parent()) {
            node->WatchActivation();
        }
    }
}

std::vector<Ref<UiGraphic>> UiEventSystem::RaycastAll(Vec2 pixel) const {
    std::vector<Ref<UiGraphic>> hits;
    const std::vector<UiCanvas*> canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const std::vector<Ref<UiGraphic>> onCanvas = (*it)->Raycast(pixel);
        hits.insert(hits.end(), onCanvas.begin(), onCanvas.end());
    }
    return hits;
}

UiEventSystem::ShownCanvasesVersion UiEventSystem::CurrentShownCanvasesVersion() const {
    const Engine& engine = GetEngine();
    // Two sources can change which canvases are served: activation anywhere in the engine, and
    // this system's own list.
    return {engine.ActivationVersion(), listedCanvasesVersion_};
}

SceneObject* UiEventSystem::HitTest(Vec2 pixel) const {
    const std::uint64_t layoutVersion = GetEngine().LayoutVersion();
    const ShownCanvasesVersion shownVersion = CurrentShownCanvasesVersion();
    const bool samePlace =
        lastHit_.known && lastHit_.pixel == pixel && lastHit_.layoutVersion == layoutVersion;
    const bool sameCanvases = lastHit_.known && lastHit_.shownVersion == shownVersion;
    // Nothing moved since the last test, so its answer holds, including a null for a place where
    // nothing was hit.
    if (samePlace && sameCanvases) {
        return lastHit_.hit.Get();
    }
    // Hovering tests the pointer every frame: the list's room is kept from one test to the next.
    std::vector<UiCanvas*>& canvases = hitTestCanvases_;
    // While the version is unchanged, the list left from the last test is still the right one and
    // is not collected again.
    if (!sameCanvases) {
        CollectCanvases(canvases);
        lastHit_.shownVersion = shownVersion;
        // The version also moves when some unrelated object is shown or hidden. If the canvases
        // come out the same and neither pointer nor layout changed, the old hit still stands.
        if (samePlace && lastHit_.canvases == canvases) {
            return lastHit_.hit.Get();
        }
    }
    SceneObject* found = nullptr;
    // Top-most canvas first, and the first hit ends the search, so a canvas below cannot receive
    // what one above it has taken.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend() && found == nullptr; ++canvas) {
        if (UiGraphic* hit = (*canvas)->TopmostHit(pixel)) {
            found = &hit->Object();
        }
    }
    lastHit_.known = true;
    lastHit_.pixel = pixel;
    lastHit_.layoutVersion = layoutVersion;
    lastHit_.canvases = canvases;  // the list's room is kept
    lastHit_.hit = Ref<SceneObject>(found);
    return found;
}

// --- the frame -----------------------------------------------------------------------------------

void UiEventSystem::Awake() {
    // Injected input is acted on at once; this forgets it before the frame's input is cleared,
    // so the next frame reads only what the backend reports.
    frameSystem_ =
        GetEngine().AddFrameSystem([this](const Time&) { injected_ = {}; }, FramePhase::BeforeDraw);
}

void UiEventSystem::OnDestroy() {
    // The frame system's function captures `this`, so it must not outlive this object.
    GetEngine().RemoveFrameSystem(frameSystem_);
}

void UiEventSystem::Update() {
    const InputState& input = GetEngine().Input();
    // Until the pointer moves or is pressed, its position is only a starting value, and hovering
    // there would send enter events to whatever happens to lie under it.
    if (!(input.pointerPosition == position_) || input.pointerPressed || input.pointerHeld) {
        pointerKnown_ = true;
    }
    if (pointerKnown_) {
        MoveTo(input.pointerPosition);  // also when it stands still: widgets move under it
    }
    // A held pointer counts as a press even if its start was missed. After an injected Tap,
    // pointerPressed is still set but held is not, and injected_.press stops a second press. A
    // press and release within one frame run both this branch and the next.
    if (!held_ && ((input.pointerPressed && !injected_.press) || input.pointerHeld)) {
        Press();
    }
    // Released this frame, or a release the backend never reported.
    if (held_ && ((input.pointerReleased && !injected_.release) || !input.pointerHeld)) {
        Release();
    }
    for (const TypingStep& step : input.typing) {
        // Injected steps were already sent by Inject and are only passed over here.
        if (!step.handled) {
            SendTyping(step);
        }
    }
    // Keys typed into a focused field are the field's.
    if (FocusedInput() != nullptr) {
        // Marks key presses only; Press marks those of the pointer.
        for (auto& press : GetEngine().Input().presses) {
            press.takenByUi |= !press.pointer;
        }
    }
}

// --- the pointer ---------------------------------------------------------------------------------

UiPointerEvent UiEventSystem::MakeEvent() {
    return {position_, pressPosition_, delta_, hovered_, Ref<UiEventSystem>(this)};
}

void UiEventSystem::MoveTo(Vec2 pixel) {
    // Has to be taken before position_ is overwritten.
    delta_ = {pixel.x - position_.x, pixel.y - position_.y};
    position_ = pixel;
    // Before the drag events, so that they carry the object now under the pointer.
    UpdateHover();
    if (!held_) {
        return;
    }
    if (!dragging_ && dragged_) {
        // Measured from the press and not from the last move, so slow drags add up: with a
        // threshold of 10, three moves of 4 pixels in one direction start the drag at the third.
        const float moved = Hypot(position_.x - pressPosition_.x, position_.y - pressPosition_.y);
        if (moved >= dragThreshold_) {
            // Set before the handlers run, so that one that moves the pointer itself does not
            // begin the drag a second time.
            dragging_ = true;
            const UiPointerEvent event = MakeEvent();
            Send<UiDragHandler>(dragged_.Get(), [&](UiDragHandler& h) { h.OnBeginDrag(event); });
            // The drag takes the press away from a button under it: no click follows.
            if (pressed_ && pressed_ != dragged_) {
                Send<UiPointerUpHandler>(pressed_.Get(),
                                         [&](UiPointerUpHandler& h) { h.OnPointerUp(event); });
                // With pressed_ empty, Release has nobody left to send OnPointerUp to, so the
                // widget gets it once. An object that is both pressed and dragged keeps its press
                // and may still be clicked.
                pressed_.Reset();
                eligibleForClick_ = false;
            }
        }
    }
    // Also reached in the move that began the drag, so OnBeginDrag is followed at once by an
    // OnDrag. A pointer at rest sends none.
    if (dragging_ && (delta_.x != 0.0f || delta_.y != 0.0f)) {
        const UiPointerEvent event = MakeEvent();
        Send<UiDragHandler>(dragged_.Get(), [&](UiDragHandler& h) { h.OnDrag(event); });
    }
}

void UiEventSystem::UpdateHover() {
    SceneObject* hit = HitTest(position_);
    if (hit == nullptr && hoverChain_.empty()) {
        hovered_.Reset();
        return;  // resting over the play area, as for most of a match: nothing entered or left
    }
    std::vector<Ref<SceneObject>> chain = ChainUpToCanvas(hit);
    const std::vector<Ref<SceneObject>> previous = hoverChain_;
    // The new state is stored before any handler is called, and the comparison below works on
    // local copies, so a handler that moves the pointer does not disturb this loop.
    hovered_ = hit;
    hoverChain_ = chain;
    if (chain == previous) {
        return;
    }
    const UiPointerEvent event = MakeEvent();
    // Only the difference between the chains is told. Going from button, panel, canvas to panel,
    // canvas, the button gets an exit, while panel and canvas hear nothing. All exits come before
    // the first enter.
    for (const Ref<SceneObject>& left : previous) {
        if (left && !Holds(chain, left)) {
            Send<UiPointerExitHandler>(left.Get(),
                                       [&](UiPointerExitHandler& h) { h.OnPointerExit(event); });
        }
    }
    for (const Ref<SceneObject>& entered : chain) {
        if (entered && !Holds(previous, entered)) {
            Send<UiPointerEnterHandler>(entered.Get(),
                                        [&](UiPointerEnterHandler& h) { h.OnPointerEnter(event); });
        }
    }
}

void UiEventSystem::Press() {
    held_ = true;
    dragging_ = false;
    pressPosition_ = position_;
    delta_ = {};
    SceneObject* hit = HitTest(position_);
    // An object that takes pointer-down wins over one that takes only clicks, even if it is
    // further up. Release sends a click only when the click taker it finds is this same object.
    SceneObject* pressed = FindTaker<UiPointerDownHandler>(hit);
    if (pressed == nullptr) {
        pressed = FindTaker<UiPointerClickHandler>(hit);
    }
    pressed_ = pressed;
    // Looked up on its own, so the dragged object may be one above the pressed one, such as a
    // scrolling list around a button.
    dragged_ = FindTaker<UiDragHandler>(hit);
    eligibleForClick_ = true;
    // A press on a widget is the screen's: it never reaches the game as a tap on the play area.
    if (hit != nullptr) {
        for (auto& press : GetEngine().Input().presses) {
            press.takenByUi |= press.pointer;
        }
    }
    // A press anywhere but on the focused input ends its edit.
    if (UiTextInput* focused = FocusedInput();
        focused != nullptr && &focused->Object() != pressed) {
        // Done before OnPointerDown is sent, so the old input has ended its edit by the time the
        // pressed widget hears of the press.
        Focus(nullptr);
    }
    const UiPointerEvent event = MakeEvent();
    // Read from the Ref again and not from the local pointer, since ending the edit may have run
    // code that destroyed the object.
    Send<UiPointerDownHandler>(pressed_.Get(),
                               [&](UiPointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiEventSystem::Release() {
    held_ = false;
    const UiPointerEvent event = MakeEvent();
    // The press is copied and cleared before any handler runs, so a handler that starts a new
    // press does not have it wiped afterwards by this release.
    const Ref<SceneObject> pressed = pressed_;
    const Ref<SceneObject> dragged = dragged_;
    const bool wasDragging = dragging_;
    pressed_.Reset();
    dragged_.Reset();
    dragging_ = false;

    Send<UiPointerUpHandler>(pressed.Get(), [&](UiPointerUpHandler& h) { h.OnPointerUp(event); });
    // Tested again after OnPointerUp, which may have moved or hidden widgets.
    SceneObject* clickTaker = FindTaker<UiPointerClickHandler>(HitTest(position_));
    // A press on one button released over another sends no click. Testing `pressed` first keeps
    // two nulls from counting as the same object.
    if (eligibleForClick_ && pressed && pressed.Get() == clickTaker) {
        Send<UiPointerClickHandler>(clickTaker,
                                    [&](UiPointerClickHandler& h) { h.OnPointerClick(event); });
    }
    eligibleForClick_ = false;
    // The end of a drag comes last, after pointer-up and a possible click, and is sent only if the
    // drag really began.
    if (wasDragging) {
        Send<UiDragHandler>(dragged.Get(), [&](UiDragHandler& h) { h.OnEndDrag(event); });
    }
}

// --- injection -----------------------------------------------------------------------------------

void UiEventSystem::PointerMove(Vec2 pixel) {
    pointerKnown_ = true;
    // Written into the shared input as well, or the next Update would take the old position for a
    // move and send the pointer back.
    GetEngine().Input().pointerPosition = pixel;
    MoveTo(pixel);
}

void UiEventSystem::PointerDown(Vec2 pixel) {
    PointerMove(pixel);
    InputState& input = GetEngine().Input();
    // Without this, Update would take the press for one whose release went unreported and end it.
    input.pointerHeld = true;
    input.pointerPressed = true;
    // An injected press happens now: at the moment of the latest frame, before the next.
    input.AddPress(GetEngine().GetTime().unscaledTime, true, pixel);
    injected_.press = true;
    // A second down without an up between them does not start a new press.
    if (!held_) {
        Press();
    }
}

void UiEventSystem::PointerUp(Vec2 pixel) {
    PointerMove(pixel);
    InputState& input = GetEngine().Input();
    // Cleared so that Update does not see a pointer still held and press again.
    input.pointerHeld = false;
    input.pointerReleased = true;
    injected_.release = true;
    if (held_) {
        Release();
    }
}

// Both halves run before this returns, so the click has been delivered without waiting for a
// frame.
void UiEventSystem::Tap(Vec2 pixel) {
    PointerDown(pixel);
    PointerUp(pixel);
}

bool UiEventSystem::TapWidget(SceneObject& widget) {
    const std::string name = "\"" + widget.Name() + "\"";
    if (!widget.ActiveInHierarchy()) {
        Log::Error("UI: cannot tap " + name + ": it is hidden; show it first");
        return false;
    }
    const auto* rect = widget.GetBehaviour<UiRect>();
    if (rect == nullptr) {
        Log::Error("UI: cannot tap " + name + ": it has no UiRect to tap");
        return false;
    }
    const Vec2 centre = rect->ScreenCenter();
    SceneObject* hit = HitTest(centre);
    // A hit on something inside the widget counts, such as the label of a button, because events
    // climb from there. A hit on a parent or a sibling does not.
    if (hit == nullptr || (hit != &widget && !hit->IsChildOf(widget))) {
        Log::Error("UI: cannot tap " + name + ": " +
                   (hit != nullptr ? "\"" + hit->Name() + "\" lies on top of it"
                                   : std::string("nothing there can be hit")));
        return false;
    }
    Tap(centre);
    return true;
}

bool UiEventSystem::TapWidget(std::string_view path) {
    const std::vector<UiCanvas*> canvases = Canvases();
    // The same path may exist on several canvases; the top-most one wins, and a failure there does
    // not lead on to the next.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (SceneObject* widget = (*it)->Find(path)) {
            return TapWidget(*widget);
        }
    }
    Log::Error("UI: no widget at \"" + std::string(path) + "\"");
    return false;
}

void UiEventSystem::TypeText(std::string_view utf8) {
    Inject(TypingStep{std::string(utf8), std::nullopt, true});
}

void UiEventSystem::PressKey(UiKey key) {
    Inject(TypingStep{{}, key, true});
}

void UiEventSystem::Inject(const TypingStep& step) {
    InputState& input = GetEngine().Input();
    // The step arrives already marked as handled: it is recorded for others that read the input,
    // while Update will not send it a second time.
    input.typing.push_back(step);
    input.anyKeyDown = true;
    SendTyping(step);
}

void UiEventSystem::SendTyping(const TypingStep& step) {
    UiTextInput* focused = FocusedInput();
    // With no field being edited, the step is dropped and not kept for a later one.
    if (focused == nullptr) {
        return;
    }
    // A step is either a key or text; if it had both, the key would win.
    if (step.key) {
        focused->HandleKey(*step.key);
    } else if (!step.text.empty()) {
        focused->Insert(step.text);
    }
}

// --- focus ---------------------------------------------------------------------------------------

UiTextInput* UiEventSystem::FocusedInput() const {
    UiTextInput* focused = focused_.Get();
    // A field can stop being focused without Focus being called, so the stored Ref alone does not
    // prove that an edit is going on.
    return focused != nullptr && focused->IsFocused() ? focused : nullptr;
}

void UiEventSystem::Focus(UiTextInput* input) {
    UiTextInput* current = FocusedInput();
    if (current == input) {
        return;
    }
    // Cleared before EndEdit, so code it triggers finds no focused input, and a nested
    // Focus(nullptr) returns at once.
    focused_.Reset();
    if (current != nullptr) {
        current->EndEdit();
    }
    // An input that is not interactable gets no focus, but the previous edit has ended all the
    // same.
    if (input != nullptr && input->IsInteractable()) {
        focused_ = input;
        input->BeginEdit();
    }
}

}  // namespace Platform
