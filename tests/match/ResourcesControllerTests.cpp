/*
 * Checks that a character or bat template is found from its enum value, whose name completes an
 * asset path under Characters/ or Bats/. Each test registers empty templates in the fixture's own
 * engine, asks the controller for them and compares the pointers it returns or what was logged.
 * The last test covers how long a template stays loaded, since it is a lookup that drops what is
 * no longer held.
 */
#include <gtest/gtest.h>

#include "flow/ResourcesController.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using Crashyard::ResourcesController;
using Crashyard::Data::BatType;
using Crashyard::Data::CharacterType;

namespace {

struct TemplateLookup : ::testing::Test {
    Platform::Engine engine;

    void Register(const std::string& path) {
        ResourcesController::RegisterTemplate(engine.Assets(), path, [](Platform::SceneObject&) {});
    }
    Platform::TemplatePtr Registered(const std::string& path) {
        return engine.Assets().Load<Platform::Template>(path);
    }
};

}  // namespace

TEST_F(TemplateLookup, SkinsAndBatsAreFoundByTheNamesOfTheirValues) {
    Register("Characters/BasketballPlayer");
    Register("Bats/Usa");
    const auto resources = ResourcesController::Instance();
    // Holding both templates keeps them loaded through the lookups, so the comparisons below are
    // between pointers to the same objects.
    const auto basketball = Registered("Characters/BasketballPlayer");
    const auto usa = Registered("Bats/Usa");
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->GetCharacterObject(CharacterType::BasketballPlayer), basketball);
    EXPECT_EQ(resources->GetBatObject(BatType::Usa), usa);
}

TEST_F(TemplateLookup, AMissingTemplateYieldsNone) {
    Platform::LogCapture log;
    EXPECT_EQ(ResourcesController::Instance()->GetCharacterObject(CharacterType::Rick), nullptr);
    EXPECT_TRUE(log.Contains("No asset at \"Characters/Rick\""));
}

TEST_F(TemplateLookup, AValueOutsideTheEnumerationsFallsBackToTheFirstWithAnError) {
    Register("Characters/Blue");
    Register("Bats/Brown");
    const auto blue = Registered("Characters/Blue");
    const auto brown = Registered("Bats/Brown");
    Platform::LogCapture log;
    const auto resources = ResourcesController::Instance();
    // 0 and 99 name no value, so each of these two lookups logs one error and takes its fallback.
    EXPECT_EQ(resources->GetCharacterObject(static_cast<CharacterType>(0)), blue);
    EXPECT_EQ(resources->GetBatObject(static_cast<BatType>(99)), brown);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(TemplateLookup, EveryLookupReleasesWhatNobodyHolds) {
    Register("Bats/Golden");
    Register("Bats/Fire");
    const auto resources = ResourcesController::Instance();
    resources->GetBatObject(BatType::Golden);  // dropped at once
    // Letting go of the pointer unloads nothing by itself; Golden goes when the Fire lookup below
    // runs.
    EXPECT_TRUE(engine.Assets().IsLoaded("Bats/Golden"));
    const auto fire = resources->GetBatObject(BatType::Fire);
    EXPECT_FALSE(engine.Assets().IsLoaded("Bats/Golden"));
    EXPECT_TRUE(engine.Assets().IsLoaded("Bats/Fire"));
    EXPECT_EQ(resources->GetBatObject(BatType::Fire), fire);  // held, so kept
}
