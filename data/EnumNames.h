#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace lk {

// Enumerator <-> name tables: the records' enumerator names are localisation keys, tags and the
// spelling used in the content files.
template <typename E, std::size_t N>
struct EnumNames {
    std::array<std::pair<E, std::string_view>, N> names;

    constexpr std::string_view Name(E value) const {
        for (const auto& [enumerator, text] : names) {
            if (enumerator == value) return text;
        }
        return {};
    }
    constexpr std::optional<E> Parse(std::string_view text) const {
        for (const auto& [enumerator, name] : names) {
            if (name == text) return enumerator;
        }
        return std::nullopt;
    }
};

}  // namespace lk
