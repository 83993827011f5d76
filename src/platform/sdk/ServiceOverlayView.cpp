/*
 * Builds three hidden panels under one canvas, for the ad, the leaderboard and the rating prompt,
 * and then copies the state of the host's overlay models into them every frame. Awake creates the
 * objects and keeps references to the parts that change later; the parts that stay fixed are not
 * remembered. A button only calls its model's Press method and never alters the panel itself, so
 * the result appears when LateUpdate next reads the model. The views hold no state of their own
 * beyond those references.
 */
#include "platform/sdk/ServiceOverlayView.h"

#include <string>

#include "platform/Engine.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Platform::Sdk {

namespace {

// The alpha just below 1 lets the game show faintly through.
constexpr ColorRgba Backdrop{0.02f, 0.02f, 0.05f, 0.92f};
constexpr ColorRgba Card{0.97f, 0.97f, 0.99f, 1.0f};
constexpr ColorRgba Ink{0.1f, 0.1f, 0.14f, 1.0f};
constexpr ColorRgba ButtonBlue{0.16f, 0.45f, 0.9f, 1.0f};
// Besides its use on the ad, this marks the chosen stars of the rating prompt, and Faded marks the
// others.
constexpr ColorRgba Gold{1.0f, 0.78f, 0.1f, 1.0f};
constexpr ColorRgba Faded{0.75f, 0.75f, 0.78f, 1.0f};

// A child object with a plain coloured rectangle, the base of the cards and of the captioned
// buttons. In the layouts below, titles sit at negative y and the closing buttons at positive y.
SceneObject& AddBox(Engine& engine, SceneObject& parent, const char* name, Vec2 anchor,
                    Vec2 position, Vec2 size, ColorRgba color) {
    SceneObject& object = engine.CreateObject(name, &parent);
    object.AddBehaviour<UiRect>().Place(anchor, {0.5f, 0.5f}, position, size);
    object.AddBehaviour<UiImage>().SetColor(color);
    return object;
}

UiText& AddText(Engine& engine, SceneObject& parent, const char* name, std::string text, float size,
                Vec2 position, Vec2 box, ColorRgba color) {
    SceneObject& object = engine.CreateObject(name, &parent);
    object.AddBehaviour<UiRect>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto& label = object.AddBehaviour<UiText>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(UiHorizontalAlign::Center, UiVerticalAlign::Middle);
    // A label must not catch taps, or the caption of a button would take them from the button
    // beneath it.
    label.SetRaycastTarget(false);
    return label;
}

// A template, so that each caller's lambda goes to Subscribe with its own type.
template <class Press>
UiButton& AddButton(Engine& engine, SceneObject& parent, const char* name, const char* caption,
                    Vec2 position, Vec2 size, ColorRgba color, Press press) {
    SceneObject& object = AddBox(engine, parent, name, {0.5f, 0.5f}, position, size, color);
    auto& button = object.AddBehaviour<UiButton>();
    // The caption fills the button's box and its font follows the height: a button 140 high gets a
    // size of 63.
    AddText(engine, object, "Label", caption, size.y * 0.45f, {0, 0}, size, ColorRgba::White());
    button.OnClick.Subscribe(button, press);
    return button;
}

SceneObject& AddFullScreen(Engine& engine, SceneObject& canvas, const char* name) {
    SceneObject& panel = engine.CreateObject(name, &canvas);
    panel.AddBehaviour<UiRect>().Stretch();
    panel.AddBehaviour<UiImage>().SetColor(Backdrop);  // takes the taps meant for the game
    // Starts hidden, and the parts added afterwards are hidden with it; the panel appears once its
    // model reports itself visible.
    panel.SetActive(false);
    return panel;
}

// Runs every frame for each panel, so it calls SetActive only when the state really changes. An
// empty reference is passed over.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

void ServiceOverlayView::Awake() {
    Engine& engine = GetEngine();
    // The canvas is a child of this behaviour's own object. The service host adds the view to an
    // object that is kept across scene loads, so the overlays stay with it.
    SceneObject& canvas = engine.CreateObject("ServiceOverlays", &Object());
    canvas.AddBehaviour<UiCanvas>().SetSortOrder(OverlaySortOrder);
    BuildAdPanel(canvas);
    BuildLeaderboardPanel(canvas);
    BuildRatingPanel(canvas);
}

void ServiceOverlayView::BuildAdPanel(SceneObject& canvas) {
    Engine& engine = GetEngine();
    SceneObject& panel = AddFullScreen(engine, canvas, "Ad");
    ad_.root = Ref<SceneObject>(&panel);
    SceneObject& screen =
        AddBox(engine, panel, "Video", {0.5f, 0.5f}, {0, -80}, {960, 1300}, {0.2f, 0.5f, 0.75f, 1});
    // Taps on the picture fall through to the backdrop, which leaves the buttons as the only parts
    // that react.
    screen.GetBehaviour<UiImage>()->SetRaycastTarget(false);
    ad_.title = Ref<UiText>(
        &AddText(engine, screen, "Title", "Ad", 64, {0, -420}, {900, 200}, ColorRgba::White()));
    AddText(engine, screen, "Tagline", "Your ad here", 90, {0, 0}, {900, 300}, Gold);
    // The starting text is only a filler; ShowAd replaces it in every frame in which the ad is
    // visible.
    ad_.countdown = Ref<UiText>(
        &AddText(engine, panel, "Countdown", "5", 72, {380, -820}, {200, 120}, ColorRgba::White()));
    // The object is kept rather than the button, because ShowAd hides and shows it whole, caption
    // included.
    ad_.skip = Ref<SceneObject>(
        &AddButton(engine, panel, "Skip", "Skip", {-300, 760}, {360, 140}, ButtonBlue, [] {
             // The host is looked up at the moment of the press instead of being captured, and a
             // press during shutdown, when there is none, does nothing.
             if (ServiceHost* host = ServiceHost::Current()) {
                 host->Ads().PressSkip();
             }
         }).Object());
    ad_.close = Ref<SceneObject>(
        &AddButton(engine, panel, "Close", "Close", {300, 760}, {360, 140}, ButtonBlue, [] {
             if (ServiceHost* host = ServiceHost::Current()) {
                 host->Ads().PressClose();
             }
         }).Object());
    // No reference is kept, as this button stays up for as long as the panel does.
    AddButton(engine, panel, "LearnMore", "Learn more", {0, 520}, {480, 130}, Gold, [] {
        if (ServiceHost* host = ServiceHost::Current()) {
            host->Ads().PressAd();
        }
    });
}

void ServiceOverlayView::BuildLeaderboardPanel(SceneObject& canvas) {
    Engine& engine = GetEngine();
    SceneObject& panel = AddFullScreen(engine, canvas, "Leaderboard");
    leaderboard_.root = Ref<SceneObject>(&panel);
    SceneObject& card = AddBox(engine, panel, "Card", {0.5f, 0.5f}, {0, 0}, {900, 1400}, Card);
    leaderboard_.title =
        Ref<UiText>(&AddText(engine, card, "Title", "", 70, {0, -600}, {850, 140}, Ink));
    // A single label holds the whole table, one line for each row, so the number of rows can
    // change without creating or removing objects.
    UiText& rows = AddText(engine, card, "Rows", "", 50, {0, 0}, {800, 1000}, Ink);
    rows.SetShrinkToFit(25);  // the longest names and scores stay on their row
    leaderboard_.rows = Ref<UiText>(&rows);
    AddButton(engine, card, "Close", "Close", {0, 600}, {400, 140}, ButtonBlue, [] {
        if (ServiceHost* host = ServiceHost::Current()) {
            host->Leaderboard().PressClose();
        }
    });
}

void ServiceOverlayView::BuildRatingPanel(SceneObject& canvas) {
    Engine& engine = GetEngine();
    SceneObject& panel = AddFullScreen(engine, canvas, "RatingPrompt");
    rating_.root = Ref<SceneObject>(&panel);
    SceneObject& card = AddBox(engine, panel, "Card", {0.5f, 0.5f}, {0, 0}, {900, 760}, Card);
    // The title and message never change, so their labels are not remembered.
    AddText(engine, card, "Title", std::string(RatingPromptOverlay::Title), 64, {0, -270},
            {850, 110}, Ink);
    AddText(engine, card, "Message", std::string(RatingPromptOverlay::Message), 42, {0, -170},
            {850, 90}, Ink);
    for (int star = 1; star <= RatingPromptOverlay::MaxStars; ++star) {
        // Star 1 lands at -300, star 3 at 0 and star 5 at 300, with a gap of 10 between boxes 140
        // wide. The centre is tied to star 3, so another MaxStars needs another offset here.
        const float x = static_cast<float>(star - 3) * 150.0f;
        SceneObject& button = engine.CreateObject("Star", &card);
        button.AddBehaviour<UiRect>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {x, -20}, {140, 140});
        // The star character is the button's own graphic, so its raycast target is not switched
        // off as AddText would do.
        auto& label = button.AddBehaviour<UiText>();
        label.SetText("\u2605");
        label.SetFontSize(120);
        label.SetColor(Faded);
        label.SetAlignment(UiHorizontalAlign::Center, UiVerticalAlign::Middle);
        // The number is captured by value, since the loop variable is gone by the time of a press.
        button.AddBehaviour<UiButton>().OnClick.Subscribe(label, [star] {
            if (ServiceHost* host = ServiceHost::Current()) {
                host->RatingPrompt().PressStar(star);
            }
        });
        // Stored in order, so index 0 is star 1; ShowRating counts on this.
        rating_.stars.emplace_back(&label);
    }
    // The temporary string lives until AddButton returns, and by then the caption has been copied
    // into the label, so the pointer is not used afterwards.
    UiButton& submit =
        AddButton(engine, card, "Submit", std::string(RatingPromptOverlay::SubmitText).c_str(),
                  {200, 240}, {340, 130}, ButtonBlue, [] {
                      if (ServiceHost* host = ServiceHost::Current()) {
                          host->RatingPrompt().PressSubmit();
                      }
                  });
    rating_.submit = Ref<UiButton>(&submit);
    AddButton(engine, card, "NotNow", std::string(RatingPromptOverlay::NotNowText).c_str(),
              {-200, 240}, {340, 130}, {0.55f, 0.55f, 0.6f, 1}, [] {
                  if (ServiceHost* host = ServiceHost::Current()) {
                      host->RatingPrompt().PressNotNow();
                  }
              });
}

// Without a host the panels stay as they were last shown.
void ServiceOverlayView::LateUpdate() {
    ServiceHost* host = ServiceHost::Current();
    if (host == nullptr) {
        return;
    }
    ShowAd(*host);
    ShowLeaderboard(*host);
    ShowRating(*host);
}

void ServiceOverlayView::ShowAd(ServiceHost& host) {
    const AdOverlay& ad = host.Ads();
    // The panel is switched first, so a closed ad disappears before the early return skips the
    // rest.
    Show(ad_.root, ad.Visible());
    if (!ad.Visible()) {
        return;
    }
    const AdPresentation& shown = ad.Presentation();
    if (ad_.title) {
        // The unit is optional: network "Net" with unit "u1" reads "Net  u1", and without a unit
        // just "Net".
        ad_.title->SetText(shown.networkName + (shown.unit.empty() ? "" : "  " + shown.unit));
    }
    if (ad_.countdown) {
        // The seconds are blanked as soon as the close button is available, so the two are never
        // shown together.
        ad_.countdown->SetText(ad.HasCloseButton() ? "" : std::to_string(ad.CountdownSeconds()));
    }
    Show(ad_.skip, ad.HasSkipButton());
    Show(ad_.close, ad.HasCloseButton());
}

void ServiceOverlayView::ShowLeaderboard(ServiceHost& host) {
    const LeaderboardOverlay& board = host.Leaderboard();
    Show(leaderboard_.root, board.Visible());
    if (!board.Visible()) {
        return;
    }
    if (leaderboard_.title) {
        leaderboard_.title->SetText(board.Leaderboard());
    }
    std::string rows;
    for (const LeaderboardRow& row : board.Rows()) {
        // Rank 1, player "Player" and score 250 become "1.  Player   250" and a line break.
        rows += std::to_string(row.rank) + ".  " + row.player + "   " + std::to_string(row.score) +
                "\n";
    }
    if (leaderboard_.rows) {
        leaderboard_.rows->SetText(rows.empty() ? "No scores yet" : rows);
    }
}

void ServiceOverlayView::ShowRating(ServiceHost& host) {
    const RatingPromptOverlay& prompt = host.RatingPrompt();
    Show(rating_.root, prompt.Visible());
    if (!prompt.Visible()) {
        return;
    }
    for (std::size_t i = 0; i < rating_.stars.size(); ++i) {
        if (UiText* star = rating_.stars[i].Get()) {
            // With three stars selected, indices 0 to 2 turn gold and the rest fade. Every star is
            // coloured again each frame, so lowering the choice needs no special step.
            star->SetColor(static_cast<int>(i) < prompt.SelectedStars() ? Gold : Faded);
        }
    }
    if (rating_.submit) {
        // The button stays visible either way; only whether it can be pressed follows the model.
        rating_.submit->SetInteractable(prompt.CanSubmit());
    }
}

}  // namespace Platform::Sdk
