/*
 * Plants bad files where the local services keep their data and checks that start-up, reading and
 * writing cope with them. A table describes each JSON file by a good sample, a way to read it and
 * a way to write it, and one loop runs each row against each hostile variant. Two further tests
 * cover the journal, which refuses a line instead of replacing what is in its way, and the
 * leftover temporary files that start-up clears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ServiceTestFixture.h"
#include "common/HostileFiles.h"
#include "platform/Log.h"
#include "platform/sdk/JsonLinesFile.h"
#include "platform/sdk/LocalEventAnalytics.h"
#include "platform/sdk/LocalGameServices.h"
#include "platform/sdk/LocalNotificationService.h"
#include "platform/sdk/LocalStoreReview.h"
#include "platform/sdk/RatingPromptOverlay.h"

namespace Crashyard {
namespace {

using Testing::HostileFile;

class StandInFiles : public Testing::ServiceTest {};

// One stand-in's file: a good one, and what the stand-in makes of its file before and after
// writing to it.
struct StandInFile {
    const char* fileName;
    std::size_t maxBytes;
    // Also what the target of a planted link must still hold after the write.
    std::string good;
    // Boils a service's state down to one string, so that unlike services can be compared the same
    // way.
    std::function<std::string(Platform::Sdk::ServiceHost&)> read;
    std::function<void(Platform::Sdk::ServiceHost&)> write;
    std::string readBeforeWriting;  // of a file that counts as empty
    std::string readAfterWriting;
};

std::vector<StandInFile> StandInFileTable() {
    using Platform::Sdk::LocalGameServices;
    using Platform::Sdk::LocalNotificationService;
    using Platform::Sdk::LocalStoreReview;
    using Platform::Sdk::ServiceHost;
    // Each good sample holds something that would show if it were read: the title Old, a score of
    // 9 above the reported 5, or an earlier prompt on top of the new one.
    return {
        {LocalNotificationService::FileName, LocalNotificationService::MaxFileBytes,
         R"({"notifications":[{"title":"Old","body":"b","category":"c",)"
         R"("due":"2026-12-24T10:00:00.000Z"}]})",
         [](ServiceHost& host) {
             std::string titles;
             for (const auto& pending : host.LocalNotifications().Pending()) {
                 titles += pending.content.title + ";";
             }
             return titles;
         },
         [](ServiceHost& host) {
             host.LocalNotifications().Initialize();
             host.LocalNotifications().Schedule({"New", "body", "category"},
                                                std::chrono::seconds(60));
         },
         "", "New;"},
        {LocalGameServices::FileName, LocalGameServices::MaxFileBytes,
         R"({"Total Wins":{"score":9,"updated":"2026-12-23T10:00:00.000Z"}})",
         [](ServiceHost& host) {
             const std::optional<std::int64_t> best = host.LocalGames().BestScore("Total Wins");
             return best ? std::to_string(*best) : "none";
         },
         [](ServiceHost& host) { host.LocalGames().ReportScore(5, "Total Wins"); }, "none", "5"},
        {LocalStoreReview::FileName, LocalStoreReview::MaxFileBytes,
         R"({"prompts":["2026-12-23T09:00:00.000Z"],"ratings":[]})",
         [](ServiceHost& host) { return std::to_string(host.LocalStore().PromptsInQuota()); },
         [](ServiceHost& host) {
             host.LocalStore().RequestReview();
             host.RatingPrompt().PressNotNow();
         },
         "0", "1"},
    };
}

TEST_F(StandInFiles, AHostileFileCountsAsEmptyWithoutHangingOrCrashingAndTheNextWriteReplacesIt) {
    const Testing::HostilePlanter planter;
    for (const StandInFile& file : StandInFileTable()) {
        for (const HostileFile& hostile : Testing::HostileFiles(file.good, file.maxBytes)) {
            SCOPED_TRACE(std::string(file.fileName) + ": " + hostile.name);
            // The framework runs these two once per test, so the loop calls them itself to give
            // each variant a fresh fixture.
            TearDown();
            SetUp();
            const std::string path = PathOf(file.fileName);
            // The file has to be in place before Launch, so that the service meets it from its
            // start.
            planter.Plant(hostile, path);
            // A plain open of a FIFO waits until the other end is opened, which would hang the
            // test; Unblocked tells below whether the watchdog had to step in.
            const Testing::FifoWatchdog watchdog(path);
            Launch();
            Host().LocalGames().Initialize();
            RunFor(1.0);  // signed in

            EXPECT_EQ(file.read(Host()), file.readBeforeWriting);
            file.write(Host());
            EXPECT_EQ(file.read(Host()), file.readAfterWriting);

            EXPECT_FALSE(watchdog.Unblocked());
            // symlink_status does not follow links, so a link left in place fails here even if it
            // points to a regular file.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            if (hostile.kind == HostileFile::Kind::LinkOut) {
                // The write must have replaced the link itself; writing through it would have
                // changed the target.
                std::ifstream target(planter.LinkTarget(), std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), file.good);
            }
        }
    }
}

TEST_F(StandInFiles, AJournalInTheWayOfAFifoOrALinkTakesNoLineAndHoldsNothingUp) {
    const Testing::HostilePlanter planter;
    const std::vector<HostileFile> hostiles = {
        {"a FIFO", HostileFile::Kind::Fifo, {}},
        {"a link out of the data directory", HostileFile::Kind::LinkOut, "kept\n"},
    };
    for (const HostileFile& hostile : hostiles) {
        SCOPED_TRACE(hostile.name);
        TearDown();
        SetUp();
        // Here the launch comes before the planting, because the journal's path is asked of the
        // running host.
        Launch();
        Platform::Sdk::JsonLinesFile& journal = Host().LocalEvents().Journal();
        planter.Plant(hostile, journal.Path());
        const Testing::FifoWatchdog watchdog(journal.Path(),
                                             Testing::FifoWatchdog::Waiting::Writer);
        // Capturing starts only now, so the single error counted below belongs to Append and not
        // to start-up.
        Platform::LogCapture log;

        EXPECT_FALSE(journal.Append({{"name", "Scoreboard"}}));

        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_FALSE(watchdog.Unblocked());
        if (hostile.kind == HostileFile::Kind::LinkOut) {
            std::ifstream target(planter.LinkTarget(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "kept\n");
        }
    }
}

TEST_F(StandInFiles, StartUpClearsWhatInterruptedRewritesLeftBehind) {
    // Listed in sorted order, since the directory's names are sorted and compared as a whole. The
    // last one has a temporary file's ending but belongs to none of the three services' files, so
    // it must stay.
    const std::vector<std::string> kept = {"leaderboards.json", "notifications.json",
                                           "store-review.json", "unrelated.json.tmp-Ab12Cd"};
    for (const std::string& name : kept) {
        WriteFile(name, "{}");
    }
    for (const char* leftover : {"notifications.json.tmp-Ab12Cd", "leaderboards.json.tmp-x1Y2z3",
                                 "store-review.json.tmp-QwErTy"}) {
        WriteFile(leftover, R"({"half":)");
    }
    Launch();
    Host();

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(""))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // Comparing the whole directory also catches a file that start-up adds.
    EXPECT_EQ(names, kept);
}

}  // namespace
}  // namespace Crashyard
