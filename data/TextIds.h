/*
 * Gives names to the keys under which texts are looked up and repeats those keys in kAll, the
 * table a content check can walk. The constants are views of string literals fixed at compile
 * time. kAll spells its entries out instead of reusing the constants, and the static_assert after
 * the struct compares the two through Listed. A new text therefore takes an edit to the constant
 * and to kAll, plus, for a constant that is not part of an array, its name in one of the
 * assertion's lists. kAll is the larger set: keys such as "Range" or "Melee" have no constant
 * here.
 */
#pragma once

#include <initializer_list>
#include <string_view>

namespace lk {

// Every text id and key the code looks up, in one place so the content check can prove the text
// tables hold them all. Code reads these constants rather than spelling ids out again.
struct TextIds {
    // Battle start title: the card's name (cards 0, 1, 2).
    static constexpr std::string_view kCardName[] = {"52", "55", "56"};
    // Rewarded videos and gifts.
    static constexpr std::string_view kShopVideoReward = "64";
    // Constants are grouped by where they are used, not by number: "66" and "67", which lie
    // between the shop video's "64" and this id, belong to the battle group below. To find a free
    // number, look in kAll, where the numeric ids stand together in ascending order.
    static constexpr std::string_view kGiftCollected = "68";
    static constexpr std::string_view kGiftNotReady = "69";
    static constexpr std::string_view kBattleGoldVideosUsed = "154";
    static constexpr std::string_view kShopVideosUsed = "155";
    // Battle.
    static constexpr std::string_view kAirMonsterArrived = "66";
    static constexpr std::string_view kCardCompleted = "67";
    static constexpr std::string_view kNoGoldForRope = "79";
    static constexpr std::string_view kNoGoldForTurret = "80";
    static constexpr std::string_view kNoGoldForUpgrade = "81";
    // This group cannot simply run on after "81", since "82" is the first battle tutorial text, so
    // its later ids come from the end of the range.
    static constexpr std::string_view kNoTurretForGround = "156";
    static constexpr std::string_view kNoTurretForAir = "157";
    static constexpr std::string_view kVictoryTitle = "147";
    // The letter suffix means ids have to stay text: "147a" is a key of its own beside "147", and
    // turning ids into integers would lose the difference.
    static constexpr std::string_view kDefeatTitle = "147a";
    // Turret panel lines: speed, upgrade price, range, damage, sell refund.
    static constexpr std::string_view kSpeedLine = "149";
    static constexpr std::string_view kUpgradePriceLine = "150";
    static constexpr std::string_view kRangeLine = "151";
    static constexpr std::string_view kDamageLine = "152";
    static constexpr std::string_view kSellLine = "153";
    // Shop, workshop and level selection.
    static constexpr std::string_view kNoCashToBuy = "70";
    static constexpr std::string_view kNoCashToUpgrade = "71";
    static constexpr std::string_view kAlreadyEquipped = "72";
    static constexpr std::string_view kGunAlreadyUnlocked = "73";
    static constexpr std::string_view kGunUnlocked = "74";
    static constexpr std::string_view kGunPartMissing = "75";
    static constexpr std::string_view kCardLocked = "76";
    static constexpr std::string_view kNoCardOpen = "77";
    static constexpr std::string_view kNoTurretEquipped = "78";
    static constexpr std::string_view kCardProgress = "110";
    static constexpr std::string_view kShopPrice = "111";
    static constexpr std::string_view kGrowthPerUpgrade = "112";
    // The save file was damaged and kept aside: the backup was loaded, or there was none good.
    static constexpr std::string_view kSaveDamagedBackupLoaded = "158";
    static constexpr std::string_view kSaveDamagedNewProfile = "159";
    // Tutorial: menu steps 1, 3..8 and battle steps 1, 3..10.
    static constexpr std::string_view kMenuTutorial[] = {"91", "92", "93", "94", "95", "96", "97"};
    // In both tutorial arrays the position stands for the step, and step 2 has no text, so the
    // index is not simply the step minus one. Step 1 is index 0 and a later step n is index n - 2:
    // battle step 3 is index 1, "84a", and battle step 10 is index 8, "90". The order follows the
    // steps rather than the ids, which is why "84a" comes before "84"; sorting the array would
    // swap the texts of steps 3 and 4.
    static constexpr std::string_view kBattleTutorial[] = {"82", "84a", "84", "85", "86",
                                                           "87", "88",  "89", "90"};
    // Captions of stat lines.
    static constexpr std::string_view kAttackSpeed = "Attack Speed";
    // The stat captions are keys with a space in them, and the spelling has to match exactly.
    // Changing "Attack Range" here but not in kAll stops the build at the static_assert, because
    // Listed no longer finds it.
    static constexpr std::string_view kAttackRange = "Attack Range";
    static constexpr std::string_view kAttackDamage = "Attack Damage";
    static constexpr std::string_view kAttackType = "Attack Type";
    static constexpr std::string_view kTargetType = "Target Type";
    static constexpr std::string_view kUnitType = "Unit Type";
    // Not the same key as the short "HP" that kAll lists among the battle readouts; the two need
    // separate texts.
    static constexpr std::string_view kHitPoints = "Hit Points";
    static constexpr std::string_view kMoveSpeed = "Move Speed";
    static constexpr std::string_view kGoldDrop = "Gold Drop";
    static constexpr std::string_view kBuildCost = "Build Cost";
    // Battle HUD captions: the options bar's mode buttons and the tips shown while one is held,
    // the turret panel's sell option, the discovery banner, the pause menu and the results.
    static constexpr std::string_view kRopeMode = "Rope";
    // The constant's name and its key can differ: the placement mode is looked up as "Turret".
    // Search the text tables for the value, not for the name.
    static constexpr std::string_view kPlacementMode = "Turret";
    static constexpr std::string_view kHeroMode = "Hero";
    static constexpr std::string_view kRopeModeTip = "RopeTip";
    // Each mode's tip key is the mode's key with "Tip" added, here "Turret" and "TurretTip".
    // Nothing derives one from the other, so renaming a mode's key leaves its tip key as it was
    // until that is changed too.
    static constexpr std::string_view kPlacementModeTip = "TurretTip";
    static constexpr std::string_view kHeroModeTip = "HeroTip";
    static constexpr std::string_view kSell = "Sell";
    static constexpr std::string_view kNewMonster = "New monster";
    static constexpr std::string_view kResume = "Resume";
    static constexpr std::string_view kOptions = "Options";
    static constexpr std::string_view kRestart = "Restart";
    static constexpr std::string_view kMenu = "Menu";
    // Shorter than its name suggests: the key is "Next", just as the two volume captions below are
    // "Music" and "Sound".
    static constexpr std::string_view kNextLevel = "Next";
    static constexpr std::string_view kMusicVolume = "Music";
    static constexpr std::string_view kSoundVolume = "Sound";
    // Menu captions: the lobby, level selection, the shop, equipment and the panels.
    static constexpr std::string_view kPlay = "Play";
    static constexpr std::string_view kShop = "Shop";
    static constexpr std::string_view kEquipment = "Equipment";
    // Separate from "LevelTitle", which kAll lists with the battle readouts and which has no
    // constant here.
    static constexpr std::string_view kLevel = "Level";
    static constexpr std::string_view kPrivacy = "Privacy";
    static constexpr std::string_view kTerms = "Terms";
    // The menu keys of several words are written without spaces, unlike the stat captions above.
    // "Choose Level" would be a different key and would not be found in kAll.
    static constexpr std::string_view kChooseLevel = "ChooseLevel";
    static constexpr std::string_view kStart = "Start";
    static constexpr std::string_view kBack = "Back";
    static constexpr std::string_view kDifficulty = "Difficulty";
    static constexpr std::string_view kRequiresLevel = "RequiresLevel";
    static constexpr std::string_view kTurretShop = "TurretShop";
    static constexpr std::string_view kBuy = "Buy";
    static constexpr std::string_view kGuns = "Guns";
    static constexpr std::string_view kCurrent = "Current";
    static constexpr std::string_view kMastery = "Mastery";
    static constexpr std::string_view kSpecialPower = "SpecialPower";
    // The special powers 0, 1, 2.
    static constexpr std::string_view kPowerName[] = {"Poison", "Slow", "InstantDeath"};
    static constexpr std::string_view kBattleSlots = "BattleSlots";
    static constexpr std::string_view kEquip = "Equip";
    static constexpr std::string_view kUnequip = "Unequip";
    static constexpr std::string_view kNoTurretOwned = "NoTurretOwned";
    static constexpr std::string_view kGunsComingSoon = "GunsComingSoon";
    static constexpr std::string_view kLanguage = "Language";
    // The settings' accessibility rows: the colour-blind colours and the size of the controls.
    static constexpr std::string_view kColourBlind = "ColourBlind";
    static constexpr std::string_view kUiScale = "UiScale";
    static constexpr std::string_view kResetProgress = "ResetProgress";
    static constexpr std::string_view kResetConfirm = "ResetConfirm";
    static constexpr std::string_view kYes = "Yes";
    static constexpr std::string_view kNo = "No";
    static constexpr std::string_view kCash = "Cash";
    static constexpr std::string_view kDailyGift = "DailyGift";
    // The monster book: the lobby's button and the book's title, the note while none was met.
    static constexpr std::string_view kMonsterBook = "MonsterBook";
    static constexpr std::string_view kNoMonsterSeen = "NoMonsterSeen";
    // The workshop and the guns page.
    static constexpr std::string_view kWorkshop = "Workshop";
    static constexpr std::string_view kWorkshopLocked = "WorkshopLocked";
    static constexpr std::string_view kTowers = "Towers";
    static constexpr std::string_view kTowerWorkshopNote = "TowerWorkshopNote";
    static constexpr std::string_view kNoGunUnlocked = "NoGunUnlocked";
    // The menu's offer to go on with a battle cut short: {0} card, {1} level, {2} difficulty.
    static constexpr std::string_view kResumeBattle = "ResumeBattle";

    // Everything above plus the enumerator names that are looked up as keys. The content
    // check adds the names and keys of every monster and turret kind.
    static constexpr std::string_view kAll[] = {
        "52",
        "55",
        "56",
        "64",
        "66",
        "67",
        "68",
        "69",
        "70",
        "71",
        "72",
        "73",
        "74",
        "75",
        "76",
        "77",
        "78",
        "79",
        "80",
        "81",
        "82",
        "84",
        "84a",
        "85",
        "86",
        "87",
        "88",
        "89",
        "90",
        "91",
        "92",
        "93",
        "94",
        "95",
        "96",
        "97",
        "110",
        "111",
        "112",
        "147",
        "147a",
        "149",
        "150",
        "151",
        "152",
        "153",
        "154",
        "155",
        "156",
        "157",
        "158",
        "159",
        // stat captions
        "Attack Speed",
        "Attack Range",
        "Attack Damage",
        "Attack Type",
        "Target Type",
        "Unit Type",
        "Hit Points",
        "Move Speed",
        "Gold Drop",
        "Build Cost",
        // battle HUD captions
        "Rope",
        "Turret",
        "Hero",
        "RopeTip",
        "TurretTip",
        "HeroTip",
        "Sell",
        "New monster",
        "Resume",
        "Options",
        "Restart",
        "Menu",
        "Next",
        "Music",
        "Sound",
        // battle readouts: the turret's figures, its target priority, the level title
        "Range",
        "Damage",
        "Kills",
        "DPS",
        "HP",
        "First in",
        "Last in",
        "Strongest",
        "Closest to tower",
        "LevelTitle",
        // the countdown to the next wave and a wave preview's count, "{0}" the number
        "CountdownSeconds",
        "MonsterCount",
        // menu captions
        "Play",
        "Shop",
        "Equipment",
        "Level",
        "Privacy",
        "Terms",
        "ChooseLevel",
        "Start",
        "Back",
        "Difficulty",
        "RequiresLevel",
        "TurretShop",
        "Buy",
        "Guns",
        "Current",
        "Mastery",
        "SpecialPower",
        "Poison",
        "Slow",
        "InstantDeath",
        "BattleSlots",
        "Equip",
        "Unequip",
        "NoTurretOwned",
        "GunsComingSoon",
        "Language",
        "ColourBlind",
        "UiScale",
        "ResetProgress",
        "ResetConfirm",
        "Yes",
        "No",
        "Cash",
        "DailyGift",
        "MonsterBook",
        "NoMonsterSeen",
        // the workshop and the guns page
        "Workshop",
        "WorkshopLocked",
        "Towers",
        "TowerWorkshopNote",
        "NoGunUnlocked",
        "ResumeBattle",
        // enumerator names
        "Melee",
        "Ranged",
        "Tower",
        "Player",
        "Both",
        "None",
        "Ground",
        "Air",
    };

    // Scans kAll from the front and stops at the first match. The cost grows with the list, which
    // hardly matters in the static_assert, where it runs while compiling. Being constexpr is what
    // allows that use; it can be called at run time as well.
    static constexpr bool Listed(std::string_view id) {
        for (const auto listed : kAll) {
            // Views compare by length and characters, not by address, so a constant matches the
            // separately written literal in kAll. "84" does not match "84a", and upper and lower
            // case count as different.
            if (listed == id) return true;
        }
        // Reached when the whole list holds no match. An empty id ends here too, as kAll has no
        // empty entry.
        return false;
    }
};

// A named id that is missing from the list would escape the content check.
static_assert([] {
    // The assertion stands outside the struct because a constexpr member function cannot be
    // evaluated in a constant expression until its class is complete. Arrays are walked whole, so
    // an id added to kCardName is checked without touching this code.
    for (const auto id : TextIds::kCardName) {
        if (!TextIds::Listed(id)) return false;
    }
    // Only membership is tested, not the order or the number of steps: a tutorial array with two
    // texts swapped would still pass.
    for (const auto id : TextIds::kMenuTutorial) {
        if (!TextIds::Listed(id)) return false;
    }
    for (const auto id : TextIds::kBattleTutorial) {
        if (!TextIds::Listed(id)) return false;
    }
    // Constants that are not in an array have to be named one by one, and a new one is checked
    // only once it is added to such a list. The braces form a
    // std::initializer_list<std::string_view>, so the elements must all have that type; a bare
    // string literal among them would not compile.
    for (const auto id : {TextIds::kShopVideoReward,
                          TextIds::kGiftCollected,
                          TextIds::kGiftNotReady,
                          TextIds::kBattleGoldVideosUsed,
                          TextIds::kShopVideosUsed,
                          TextIds::kAirMonsterArrived,
                          TextIds::kCardCompleted,
                          TextIds::kNoGoldForRope,
                          TextIds::kNoGoldForTurret,
                          TextIds::kNoGoldForUpgrade,
                          TextIds::kNoTurretForGround,
                          TextIds::kNoTurretForAir,
                          TextIds::kVictoryTitle,
                          TextIds::kDefeatTitle,
                          TextIds::kSpeedLine,
                          TextIds::kUpgradePriceLine,
                          TextIds::kRangeLine,
                          TextIds::kDamageLine,
                          TextIds::kSellLine,
                          TextIds::kNoCashToBuy,
                          TextIds::kNoCashToUpgrade,
                          TextIds::kAlreadyEquipped,
                          TextIds::kGunAlreadyUnlocked,
                          TextIds::kGunUnlocked,
                          TextIds::kGunPartMissing,
                          TextIds::kCardLocked,
                          TextIds::kNoCardOpen,
                          TextIds::kNoTurretEquipped,
                          TextIds::kCardProgress,
                          TextIds::kShopPrice,
                          TextIds::kGrowthPerUpgrade,
                          TextIds::kSaveDamagedBackupLoaded,
                          TextIds::kSaveDamagedNewProfile,
                          TextIds::kAttackSpeed,
                          TextIds::kAttackRange,
                          TextIds::kAttackDamage,
                          TextIds::kAttackType,
                          TextIds::kTargetType,
                          TextIds::kUnitType,
                          TextIds::kHitPoints,
                          TextIds::kMoveSpeed,
                          TextIds::kGoldDrop,
                          TextIds::kBuildCost}) {
        // One missing id makes the lambda return false, and then no source file that includes this
        // header compiles. The assertion carries no message of its own, so look first at the
        // constant or kAll entry changed last.
        if (!TextIds::Listed(id)) return false;
    }
    // The battle HUD captions. Splitting the names over several loops has no effect on the result;
    // it only keeps them near the grouping used in the struct.
    for (const auto id :
         {TextIds::kRopeMode, TextIds::kPlacementMode, TextIds::kHeroMode, TextIds::kRopeModeTip,
          TextIds::kPlacementModeTip, TextIds::kHeroModeTip, TextIds::kSell, TextIds::kNewMonster,
          TextIds::kResume, TextIds::kOptions, TextIds::kRestart, TextIds::kMenu,
          TextIds::kNextLevel, TextIds::kMusicVolume, TextIds::kSoundVolume}) {
        if (!TextIds::Listed(id)) return false;
    }
    // The position in kPowerName is the power's number, so power 1 reads "Slow". This loop proves
    // that the keys are listed, not that they stand in the right order.
    for (const auto id : TextIds::kPowerName) {
        if (!TextIds::Listed(id)) return false;
    }
    // The menu captions. The power names are absent here because the loop above has already walked
    // their array.
    for (const auto id : {TextIds::kPlay,
                          TextIds::kShop,
                          TextIds::kEquipment,
                          TextIds::kLevel,
                          TextIds::kPrivacy,
                          TextIds::kTerms,
                          TextIds::kChooseLevel,
                          TextIds::kStart,
                          TextIds::kBack,
                          TextIds::kDifficulty,
                          TextIds::kRequiresLevel,
                          TextIds::kTurretShop,
                          TextIds::kBuy,
                          TextIds::kGuns,
                          TextIds::kCurrent,
                          TextIds::kMastery,
                          TextIds::kSpecialPower,
                          TextIds::kBattleSlots,
                          TextIds::kEquip,
                          TextIds::kUnequip,
                          TextIds::kNoTurretOwned,
                          TextIds::kGunsComingSoon,
                          TextIds::kLanguage,
                          TextIds::kColourBlind,
                          TextIds::kUiScale,
                          TextIds::kResetProgress,
                          TextIds::kResetConfirm,
                          TextIds::kYes,
                          TextIds::kNo,
                          TextIds::kCash,
                          TextIds::kDailyGift}) {
        if (!TextIds::Listed(id)) return false;
    }
    // The workshop and guns page keys, together with the offer to resume a battle.
    for (const auto id :
         {TextIds::kWorkshop, TextIds::kWorkshopLocked, TextIds::kTowers,
          TextIds::kTowerWorkshopNote, TextIds::kNoGunUnlocked, TextIds::kResumeBattle}) {
        if (!TextIds::Listed(id)) return false;
    }
    // Reached when each id walked above was found. The test runs one way: an entry of kAll that
    // has no constant, such as "Kills" or "Ground", passes without notice, so removing a constant
    // does not force its key out of the list.
    return true;
}());

}  // namespace lk
