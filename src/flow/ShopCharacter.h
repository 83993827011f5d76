#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/Tween.h"

// The player's character turning on its stand in the shop, in the selected or previewed skin and
// holding the selected or previewed bat. At most one character stands on it.
class ShopCharacter final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::SceneObject> shopSpot;
    Platform::Ref<Platform::SceneObject> characterParent;

    Platform::Ref<Platform::SceneObject> ShopCharacterObject;

    void ShowShopCharacter(bool isActive);
    void RotateCharacter();
    void ShowPlayerCharacterOnShop(int characterType);
    void ShowPlayerBatOnShop(int batType);
    void RemoveShopCharacter();

private:
    // The one turn running: a new one replaces it rather than fighting it for the stand.
    Platform::Tween turntableTween;
    // The skin on the stand, whose waiting copies go when it leaves: a player browsing the shop
    // meets every skin, and a copy kept of each would hold its figure in memory for good.
    Platform::TemplatePtr shownTemplate;
};
