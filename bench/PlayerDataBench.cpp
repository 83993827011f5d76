#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.h"

#include "flow/PlayerData.h"
#include "flow/PlayerDataFile.h"
#include "flow/PlayerDataJson.h"
#include "platform/FileSystem.h"
#include "platform/Storage.h"

namespace {

// A player well into the game: most items owned, a few hundred bytes on disk.
Crashyard::PlayerData SeasonedPlayer() {
    Crashyard::PlayerData record;
    record.Name = "Slugger";
    record.UnlockedSkins = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    record.UnlockedBats = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    record.SelectedSkin = 9;
    record.SelectedBat = 7;
    record.CurrentCoin = 12345;
    record.HighScore = 2750;
    record.TotalWins = 321;
    record.TotalDraws = 12;
    record.TotalLosses = 97;
    return record;
}

// A data directory of its own on the real disk, gone afterwards.
class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "playerdata-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
    }
    ~BenchDirectory() { std::filesystem::remove_all(path_); }
    std::string SavePath() const { return Platform::JoinPath(path_, "playerdata.json"); }

private:
    std::string path_;
};

// One change of the record as the game makes it: backup kept, temporary written, flushed to
// disk, renamed over the save, directory flushed. The disk's odd slow flush moves the mean a
// long way, so the median save is given too, with the slow end.
void BM_PlayerDataDurableSave(benchmark::State& state) {
    BenchDirectory directory;
    Crashyard::PlayerDataFile file(Platform::DefaultFileSystem(), directory.SavePath());
    Crashyard::PlayerData record = SeasonedPlayer();
    std::vector<double> saves;
    for (auto _ : state) {
        ++record.CurrentCoin;
        const double start = BenchFigures::Now();
        if (!file.Save(record)) {
            state.SkipWithError("save failed");
            break;
        }
        saves.push_back(BenchFigures::Now() - start);
    }
    state.counters["median_ms"] = BenchFigures::Median(saves) * 1e3;
    state.counters["p99_ms"] = BenchFigures::Percentile(saves, 0.99) * 1e3;
    state.SetBytesProcessed(
        state.iterations() *
        static_cast<std::int64_t>(Crashyard::SerializePlayerData(record).size()));
}
BENCHMARK(BM_PlayerDataDurableSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load at start-up: leftovers looked for, the file read and parsed.
void BM_PlayerDataLoad(benchmark::State& state) {
    BenchDirectory directory;
    Crashyard::PlayerDataFile file(Platform::DefaultFileSystem(), directory.SavePath());
    file.Save(SeasonedPlayer());
    for (auto _ : state) {
        Crashyard::PlayerDataFile::Loaded loaded = file.Load();
        benchmark::DoNotOptimize(loaded);
        if (!loaded.record) {
            state.SkipWithError("load failed");
            break;
        }
    }
}
BENCHMARK(BM_PlayerDataLoad)->Unit(benchmark::kMicrosecond);

// The file's text alone, both ways, without the disk.
void BM_PlayerDataSerializeAndParse(benchmark::State& state) {
    const Crashyard::PlayerData record = SeasonedPlayer();
    for (auto _ : state) {
        const std::string text = Crashyard::SerializePlayerData(record);
        benchmark::DoNotOptimize(Crashyard::ParsePlayerData(text));
    }
}
BENCHMARK(BM_PlayerDataSerializeAndParse)->Unit(benchmark::kMicrosecond);

}  // namespace
