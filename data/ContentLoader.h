#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "data/Card.h"
#include "data/ContentProblem.h"
#include "data/GameContent.h"
#include "data/MonsterKind.h"
#include "data/TurretKind.h"

namespace lk {

// Reads the unit content files and checks every field as it goes. Each problem found is added
// to `problems`; the returned records are only to be used when no problem was added.
class ContentLoader {
  public:
    static constexpr std::string_view kMonstersFile = "monsters.json";
    static constexpr std::string_view kTurretsFile = "turrets.json";
    static constexpr std::string_view kCardsFile = "cards.json";
    static constexpr std::size_t kCardCount = 3;

    static std::vector<MonsterKind> LoadMonsters(std::string_view text,
                                                 std::vector<ContentProblem>& problems);
    static std::vector<TurretKind> LoadTurrets(std::string_view text,
                                               std::vector<ContentProblem>& problems);
    static std::vector<std::shared_ptr<Card>> LoadCards(std::string_view text,
                                                        std::vector<ContentProblem>& problems);

    // The three files from `directory`; a missing or unreadable file is a problem too.
    static GameContent LoadAll(const std::filesystem::path& directory,
                               std::vector<ContentProblem>& problems);
};

}  // namespace lk
