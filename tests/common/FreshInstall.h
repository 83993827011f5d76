#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/ScratchDataDirectory.h"
#include "platform/DataDirectory.h"
#include "platform/sdk/ServiceSettings.h"
#include "ui/LoadingUI.h"

namespace Crashyard::Testing {

// The game as on a phone it was just installed on: an empty data directory of its own, the
// service settings as the stores ship them and no city loaded yet. When this goes, the settings
// and the data directory are the process's own again and the directory is removed with every
// file the game wrote. Declare it before the engine, so that the game is gone before its files.
class FreshInstall {
public:
    FreshInstall() {
        ExpectDataDirectory();
        Platform::DataDirectory::SetOverride(scratch_.Path());
        Platform::Sdk::ServiceSettings::Current() = Platform::Sdk::ServiceSettings{};
        UI::LoadingUI::IsMapLoaded = false;
    }

    ~FreshInstall() {
        Platform::Sdk::ServiceSettings::Current() = Platform::Sdk::ServiceSettings{};
        Platform::DataDirectory::ClearOverride();
    }

    FreshInstall(const FreshInstall&) = delete;
    FreshInstall& operator=(const FreshInstall&) = delete;

    // The data directory the game saves into.
    const std::string& Path() const { return scratch_.Path(); }

private:
    // A fatal failure here stops the test before it runs (or before its body, from SetUp), so
    // that no test plays on a data directory another test has written to.
    void ExpectDataDirectory() const {
        ASSERT_FALSE(scratch_.Path().empty()) << "no scratch data directory could be made";
    }

    ScratchDataDirectory scratch_;
};

}  // namespace Crashyard::Testing
