#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Random.h"

namespace lk {

class Monster;
class Turret;

// The first line of a battle journal: everything a battle reads when it starts, besides the
// content files (named by their hash) and the inputs that follow. Captured from the statics
// the menu (or a tool) set just before the battle scene loads, and put back the same way for a
// replay.
struct JournalHeader {
    static constexpr int kFormatVersion = 1;

    // An equipped turret with the values the shop has made of it.
    struct TurretValues {
        std::string name;
        float attackSpeed = 0.0f;
        float attackRange = 0.0f;
        float attackDamage = 0.0f;
        float atkSpeedRate = 0.0f;
        float atkRangeRate = 0.0f;
        float atkDamageRate = 0.0f;
        int specialPower = -1;
        int cost = 0;
        float exp = 0.0f;
        bool operator==(const TurretValues&) const = default;
    };

    // The engine's clock as the battle's first frame began: fixed steps fall on the same frames
    // and game time adds up the same in a replay.
    struct Clock {
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        int frameCount = 0;
        double fixedAccumulator = 0.0;
        static Clock Now();
        void Set() const;
        bool operator==(const Clock&) const = default;
    };

    int version = kFormatVersion;
    std::string program;             // the program's version
    std::string contentHash;         // ContentHash of the content folder
    std::string controls;            // who played: "player", or the bot's name
    float frameTime = 1.0f / 60.0f;  // the time step of frames whose line does not say
    // ModeDetails
    int card = 0;
    int difficulty = 0;
    int mainLevel = 1;
    int subLevel = 1;
    int furthestMain = 1;
    int furthestSub = 1;
    int playerLevel = 1;
    bool changeLevel = false;
    bool endless = false;
    int endlessBestWave = 0;
    // MainMenu
    int gun = 3;
    std::vector<TurretValues> turrets;
    std::vector<std::string> seenMonsters;
    std::vector<int> gunPartsOwned;
    // The shared generator: the seed a tool asked for (0 when the battle came from the menu)
    // and the state it was in when the battle scene was asked for, which is what counts.
    std::uint32_t seed = 0;
    Random::State random{};
    Clock clock;
    // Where the battle scene loads: before the first frame (a tool's battle), or at its end (a
    // battle the game loaded, whose journal begins with the frame that loaded it).
    bool loadsAfterFirstFrame = false;
    // The won-level list of the preference store, and the settings that change the battle.
    std::vector<std::string> wonLevels;
    bool tutorialOn = false;
    bool dontPlayTutorial = false;
    // The controls' size moves the HUD, so the journal's touches land only at the same size.
    int uiScalePercent = 100;
    // How the stand-in host ends a video (a panel's countdown in the window, at once without
    // one): its answer comes at another frame with another way.
    std::string hostVideo = "complete";

    // From the statics as they are now.
    static JournalHeader Capture(std::string program, std::string contentHash, std::string controls,
                                 std::uint32_t seed);
    // The statics set as the header says. `turret` finds the shared record of a turret by name
    // (the battle reads the one the menu holds); its values are set from the header. false, and
    // error names it, when a turret or a monster is not in the content.
    using TurretLookup = std::function<std::shared_ptr<Turret>(std::string_view name)>;
    using MonsterLookup = std::function<std::shared_ptr<Monster>(std::string_view name)>;
    // The clock is set too (on the current engine, when there is one). The won-level list is
    // not among them: a resumed battle must not put back a list that
    // later wins have grown. StoreWonLevels puts it in the store, for a replay on a store of
    // its own.
    bool Apply(const TurretLookup& turret, const MonsterLookup& monster, std::string& error) const;
    // With the control size too, which a store of the replay's own must hold as the player's did.
    void StoreWonLevels() const;

    nlohmann::json ToJson() const;
    static std::optional<JournalHeader> FromJson(const nlohmann::json& line, std::string& error);
};

}  // namespace lk
