#include "battle/EndlessWaves.h"

#include <algorithm>
#include <cmath>

namespace lk {

namespace {

// splitmix64: a small generator of our own, so the order is the same on every library and
// independent of the battle's shared generator.
std::uint64_t Mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

EndlessWaves::EndlessWaves(const EndlessRules& rules, std::span<const std::span<const int>> rows,
                           std::uint32_t seed)
    : rules_(rules), seed_(seed) {
    const std::size_t repeated =
        std::min(rows.size(), static_cast<std::size_t>(std::max(1, rules.rows)));
    for (std::size_t r = rows.size() - repeated; r < rows.size(); ++r) {
        if (rows[r].empty()) continue;
        rows_.emplace_back(rows[r].begin(), rows[r].end());
        roundLength_ += static_cast<int>(rows[r].size());
    }
    if (!rows.empty()) lastLevelWaves_ = static_cast<int>(rows.back().size());
}

std::vector<std::size_t> EndlessWaves::RowOrder(std::uint64_t round) const {
    std::vector<std::size_t> order(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::uint64_t state = (static_cast<std::uint64_t>(seed_) << 32) ^ round;
    for (std::size_t i = order.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(Mix(state) % i);
        std::swap(order[i - 1], order[j]);
    }
    return order;
}

int EndlessWaves::Kind(int wave) const {
    if (roundLength_ == 0 || wave < 1) return 0;
    const auto index = static_cast<std::uint64_t>(wave - 1);
    const auto length = static_cast<std::uint64_t>(roundLength_);
    auto offset = static_cast<std::size_t>(index % length);
    for (const std::size_t row : RowOrder(index / length)) {
        if (offset < rows_[row].size()) return rows_[row][offset];
        offset -= rows_[row].size();
    }
    return rows_.back().back();  // not reached: the offset lies within the round
}

int EndlessWaves::Count(int wave, int monsterDifficultyMul) const {
    const long long count = static_cast<long long>(monsterDifficultyMul) + lastLevelWaves_ +
                            static_cast<long long>(rules_.countPerWave) * std::max(wave, 1);
    return static_cast<int>(std::clamp<long long>(count, 1, rules_.maxMonstersPerWave));
}

float EndlessWaves::Strength(int wave) const {
    // Far past any wave a tower survives, but a finite factor keeps health bars and damage
    // sums away from infinities.
    constexpr float kMaxStrength = 1e6f;
    const float factor =
        std::pow(1.0f + rules_.strengthPerWave, static_cast<float>(std::max(wave, 1) - 1));
    return std::min(factor, kMaxStrength);
}

}  // namespace lk
