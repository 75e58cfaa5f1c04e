/*
 * Times writes to and reads from the SQLite preferences store, with the in-memory store's read as
 * a comparison. Each SQLite benchmark owns a ScratchStore and skips itself when the store could
 * not be opened. Setup stays outside the timed loop, so only the store calls inside it are
 * measured.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/SqlitePrefsStore.h"

namespace {

// A scratch data folder per benchmark, removed afterwards.
class ScratchStore {
  public:
    ScratchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lanekeep-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, so the pattern holds the real
        // folder name only after the call succeeds.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        std::string error;
        store_ = lk::SqlitePrefsStore::Open(dir_, error);
    }
    ~ScratchStore() {
        // The store has to be closed before its folder is deleted. Left to member destruction, it
        // would close only after this body had run.
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    lk::SqlitePrefsStore* get() const { return store_.get(); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<lk::SqlitePrefsStore> store_;
};

void BM_SqliteDurableWrite(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open store");
    std::int32_t i = 0;
    // The counter gives each write a value different from the one before.
    for (auto _ : state)
        benchmark::DoNotOptimize(scratch.get()->SetInt("Coins", ++i));
}
BENCHMARK(BM_SqliteDurableWrite)->Unit(benchmark::kMicrosecond);

// The shape of a saved list: 100 keys written in one batch, one commit.
void BM_SqliteBatchOf100Writes(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open store");
    std::vector<std::string> keys;
    for (int k = 0; k < 100; ++k)
        keys.push_back("GameLevelDataStringArray" + std::to_string(k));
    for (auto _ : state) {
        // A new batch per iteration makes the reported time that of 100 writes and their commit,
        // not of one key.
        lk::PrefsStore::Batch batch(*scratch.get());
        for (const auto& key : keys)
            scratch.get()->SetString(key, "1-2-3");
        benchmark::DoNotOptimize(batch.Commit());
    }
}
BENCHMARK(BM_SqliteBatchOf100Writes)->Unit(benchmark::kMicrosecond);

void BM_SqliteRead(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open store");
    // Keys key0 to key199 are filled untimed, so the lookup of key117 finds a value, 117.
    for (int k = 0; k < 200; ++k)
        scratch.get()->SetInt("key" + std::to_string(k), k);
    for (auto _ : state)
        benchmark::DoNotOptimize(scratch.get()->GetInt("key117"));
}
BENCHMARK(BM_SqliteRead);

void BM_MemoryRead(benchmark::State& state) {
    lk::MemoryPrefsStore store;
    for (int k = 0; k < 200; ++k)
        store.SetInt("key" + std::to_string(k), k);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("key117"));
}
BENCHMARK(BM_MemoryRead);

}  // namespace
