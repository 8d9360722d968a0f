// One preference write of a 1 MB string, durable when the call returns (WAL, synchronous=FULL).
// The store lives in $MINDLAB_BENCH_DIR, or in the working folder when unset: a tmpfs under
// /tmp would make the sync free and the figure meaningless.
#include "engine/platform/sqlite/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path MakeBenchFolder() {
    const char* base = std::getenv("MINDLAB_BENCH_DIR");
    std::string pattern = (base && *base ? std::string(base) : std::filesystem::current_path().string()) +
                          "/mindlab-bench-store-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void BM_DurableWriteOfOneMegabyteString(benchmark::State& state) {
    std::filesystem::path folder = MakeBenchFolder();
    if (folder.empty()) {
        state.SkipWithError("could not create the bench folder");
        return;
    }
    {
        engine::SqlitePreferenceStore store(folder);
        std::string value(1 << 20, 'p');
        std::size_t round = 0;
        for (auto _ : state) {
            // Every byte differs from the stored value: SQLite rewrites only the overflow pages
            // that changed, so a one-byte change would measure a 4 KB write instead of 1 MB.
            std::fill(value.begin(), value.end(), static_cast<char>('a' + round++ % 26));
            if (!store.SetString("Pattern", value)) state.SkipWithError("write failed");
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(value.size()));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DurableWriteOfOneMegabyteString)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: the cost of one durable commit when the value is tiny (a volume, a flag).
void BM_DurableWriteOfOneInt(benchmark::State& state) {
    std::filesystem::path folder = MakeBenchFolder();
    if (folder.empty()) {
        state.SkipWithError("could not create the bench folder");
        return;
    }
    {
        engine::SqlitePreferenceStore store(folder);
        std::int32_t value = 0;
        for (auto _ : state) {
            if (!store.SetInt("StartupComplete", ++value)) state.SkipWithError("write failed");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DurableWriteOfOneInt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
