/*
 * Keeps the battle content in a function-local static, so the first caller pays for the load and
 * later calls return a reference to the same object.
 */
#include "bench/BenchContent.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "scenes/ContentFolder.h"

namespace lk::bench {

const BattleSceneContent& Content() {
    static const BattleSceneContent content = [] {
        std::string error;
        auto loaded = BattleSceneContent::Load(ContentFolder(), error);
        if (!loaded) {
            std::fprintf(stderr, "lanekeep_bench: the content does not load:\n%s", error.c_str());
            std::abort();
        }
        return *loaded;
    }();
    return content;
}

}  // namespace lk::bench
