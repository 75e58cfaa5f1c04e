/*
 * Plays the game's career through its own menus: each action is script text that Run hands to the
 * command runner, and decisions rest on a fresh JSON dump from Look. Start brings up the engine,
 * waits for the menu and follows its tutorial. PlayBattle then spends cash and gun parts, picks a
 * level, has the greedy bot play it, returns to the menu and saves the notes. What the scripts
 * print passes through out_ into printed_, which Look clears, so a battle's event must be copied
 * before the next Look.
 */
#include "app/CareerBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/CareerTutorial.h"
#include "app/ScriptCommandDump.h"
#include "app/ScriptCommandFrames.h"
#include "app/ScriptCommandParser.h"
#include "app/ScriptCommandRunner.h"
#include "data/SaveSystem.h"
#include "meta/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/math/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/MenuScene.h"
#include "scenes/RegisterScenes.h"
#include "scenes/ResetAllStatics.h"
#include "scenes/StartScene.h"

namespace lk {

// The level to play next and where the menu lists it. furthest tells a try at the card's newest
// level from a replay of the one before, which decides how the battle's end changes the notes.
struct CareerBot::Choice {
    int card = 0;
    int difficulty = 0;
    int entry = 0;  // in the card's level list, newest first
    int mainLevel = 1;
    int subLevel = 1;
    bool furthest = true;
};

CareerBot::CareerBot(const BattleSceneContent& content, std::filesystem::path dataDir,
                     std::uint32_t seed)
    : content_(content), dataDir_(std::move(dataDir)), seed_(seed) {}

CareerBot::~CareerBot() {
    Stop();
}

bool CareerBot::Start(std::string& error) {
    // The notes are read before any global state is touched, so notes that do not load leave the
    // statics and the store as they were.
    if (!notes_.Load(dataDir_, error)) return false;
    ResetAllStatics();
    if (!PlayerPrefs::Open(dataDir_)) {
        error = "the stored settings in '" + dataDir_.string() + "' cannot be opened";
        return false;
    }
    // Stop resets the statics and leaves the store only when this is set, so it is set as soon as
    // the store is open and before any later step can fail.
    prepared_ = true;
    SaveSystem::UseFolder(dataDir_);
    events_ = std::make_unique<ScriptCommandEvents>(out_);
    frames_ = std::make_unique<ScriptCommandHeadless>();
    engine_ = std::make_unique<Engine>();
    auto& input = Input::UseSource<ScriptedInputSource>();
    Resources::SetContentDir(content_.folder);
    // Seeded before the first scene is loaded, so that scene's own draws already follow from
    // seed_.
    Random::InitState(seed_);
    dump_ = std::make_unique<ScriptCommandDump>(content_.units);
    runner_ = std::make_unique<ScriptCommandRunner>(*engine_, *frames_, input, *events_, *dump_);
    RegisterScenes(content_);
    SceneManager::LoadScene(StartScene::kBuildIndex);
    return WaitForMenu(error) && FollowMenuTutorial(error);
}

void CareerBot::Stop() {
    // The engine's end leaves the open scene as a player's quit does, so the menu saves; the
    // events must outlive it.
    runner_.reset();
    dump_.reset();
    engine_.reset();
    frames_.reset();
    events_.reset();
    // The engine is gone by now, so what the menu saved on leaving went to the career's store and
    // not to the one in memory. Clearing prepared_ lets the destructor call Stop again after an
    // explicit Stop without a second reset.
    if (!prepared_) return;
    prepared_ = false;
    ResetAllStatics();
    PlayerPrefs::UseMemoryStore();
}

// Plays one script to its end and sorts what it printed. The events are taken in before the
// outcome is judged, so those printed ahead of a failing step are kept as well. runner_ is used
// unchecked: Start must have made it.
bool CareerBot::Run(const std::string& script, std::string& error) {
    const auto steps = ScriptCommandParser::Parse(script, false, error);
    if (!steps) return false;
    std::string reason;
    const auto outcome = runner_->Run(*steps, reason);
    // Take in what the steps printed: the battles' ends are the career's record.
    std::istringstream lines(out_.str());
    // lines holds its own copy of the text; emptying the buffer keeps the next Run from taking in
    // the same events again.
    out_.str("");
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // With exceptions turned off, text that is not JSON gives a discarded value, which is
        // skipped on the next line.
        Json event = Json::parse(line, nullptr, false);
        if (event.is_discarded()) continue;
        if (event["event"] == "battle" || event["event"] == "dump") printed_.push_back(event);
    }
    switch (outcome) {
        case ScriptCommandRunner::Outcome::Done:
            return true;
        case ScriptCommandRunner::Outcome::Failed:
            error = reason;
            return false;
        case ScriptCommandRunner::Outcome::Quit:
        case ScriptCommandRunner::Outcome::WindowClosed:
            error = "the game quit";
            return false;
    }
    return false;
}

// Returns a copy of the newest dump, so the answer outlives later calls. Events gathered before
// are dropped first, which also means an old dump can never pass for a new one.
std::optional<CareerBot::Json> CareerBot::Look(std::string& error) {
    printed_.clear();
    if (!Run("dump\n", error)) return std::nullopt;
    for (auto it = printed_.rbegin(); it != printed_.rend(); ++it) {
        if ((*it)["event"] == "dump") return *it;
    }
    error = "the dump printed nothing";
    return std::nullopt;
}

bool CareerBot::WaitForMenu(std::string& error) {
    // The start scene, a load, the winnings applied: a few seconds at most.
    for (int tries = 0; tries < 60; ++tries) {
        // Sixty tries of half a second give up after 30 s of waiting. Once the menu is seen it
        // gets another 1.5 s before the caller presses anything.
        if (!Run("wait 0.5\n", error)) return false;
        const auto look = Look(error);
        if (!look) return false;
        if ((*look)["scene"]["index"] == MenuScene::kBuildIndex) return Run("wait 1.5\n", error);
    }
    error = "the menu did not open";
    return false;
}

// The tour buys and equips the first turret: those are the bot's menu actions before its first
// battle, so they are told with that battle's.
void CareerBot::NoteTutorialActions(const Json& before, const Json& after) {
    // A list that is missing or not an array counts as empty, so turrets owned afterwards then all
    // count as bought.
    const auto names = [](const Json& list) {
        std::vector<std::string> out;
        if (list.is_array())
            for (const Json& name : list)
                out.push_back(name.get<std::string>());
        return out;
    };
    const std::vector<std::string> ownedBefore = names(before["ownedTurrets"]);
    for (const std::string& name : names(after["ownedTurrets"])) {
        if (std::find(ownedBefore.begin(), ownedBefore.end(), name) == ownedBefore.end())
            tutorialPurchases_.push_back("buy " + name);
    }
    const std::vector<std::string> equipped = names(after["equippedTurrets"]);
    // The note holds the whole new selection and not the difference: going from A to A and B gives
    // `equip A,B`. A selection that ends up empty is not noted.
    if (equipped != names(before["equippedTurrets"]) && !equipped.empty()) {
        std::string list;
        for (const std::string& name : equipped)
            list += (list.empty() ? "" : ",") + name;
        tutorialPurchases_.push_back("equip " + list);
    }
}

bool CareerBot::FollowMenuTutorial(std::string& error) {
    const auto start = Look(error);
    if (!start) return false;
    // The profile is compared before and after the steps, since the scripts say what is pressed
    // and not what it bought. Without a running tutorial the steps return at once.
    const Json before = (*start)["profile"];
    if (!FollowMenuSteps(error)) return false;
    const auto end = Look(error);
    if (!end) return false;
    NoteTutorialActions(before, (*end)["profile"]);
    return true;
}

// Each round reads the step the tutorial is at and either runs the script CareerTutorial names for
// it or waits half a second. A tutorial that is off, or has no readable step, counts as done;
// after 40 rounds the bot gives up.
bool CareerBot::FollowMenuSteps(std::string& error) {
    int last = 0;
    for (int tries = 0; tries < 40; ++tries) {
        const auto look = Look(error);
        if (!look) return false;
        const Json& tutorial = (*look)["tutorial"];
        if (!tutorial["tutorialOn"].is_boolean() || !tutorial["tutorialOn"].get<bool>() ||
            !tutorial["step"].is_number())
            return true;
        const int step = tutorial["step"].get<int>();
        if (step == 1 && last > 1) return true;  // it ended and waits for the battle
        const CareerTutorial::Move move = CareerTutorial::For("menu", step);
        if (move.way == CareerTutorial::Way::NoControl) {
            error = "the menu tutorial's step " + std::to_string(step) +
                    " has no control the bot knows to press";
            return false;
        }
        // A press should have moved the tutorial on by the next look, so meeting the same step
        // again is an error and not a reason to press twice. Steps that are waited for may repeat.
        // In the first round nothing has been pressed yet, hence the test on tries.
        if (step == last && move.way == CareerTutorial::Way::Press && tries > 0) {
            error = "the menu tutorial stayed at step " + std::to_string(step) +
                    " after its control was pressed";
            return false;
        }
        last = step;
        const std::string script = move.way == CareerTutorial::Way::Press
                                       ? std::string(move.script)
                                       : std::string("wait 0.5\n");
        if (!Run(script, error)) {
            error = "the menu tutorial's step " + std::to_string(step) + ": " + error;
            return false;
        }
    }
    error = "the menu tutorial did not end";
    return false;
}

// The battle's tutorial holds its waves until it ends; its first steps run by themselves, and
// from step 7 on the greedy bot's placement and upgrades report them. A step in between needs
// a control to be pressed: if the bot knows none, the career stops there, naming it.
bool CareerBot::CheckBattleTutorial(std::string& error) {
    for (int tries = 0; tries < 120; ++tries) {
        const auto look = Look(error);
        if (!look) return false;
        const Json& tutorial = (*look)["tutorial"];
        if (!tutorial["tutorialOn"].is_boolean() || !tutorial["tutorialOn"].get<bool>())
            return true;
        // The menu can still be the open scene just after the start button; its step number
        // belongs to the menu's tutorial and must not be looked up as a battle step, so that round
        // only waits.
        const bool battle = (*look)["scene"]["index"] != MenuScene::kBuildIndex;
        if (battle && tutorial["step"].is_number()) {
            const int step = tutorial["step"].get<int>();
            const CareerTutorial::Move move = CareerTutorial::For("battle", step);
            switch (move.way) {
                case CareerTutorial::Way::BattleBot:
                    return true;
                case CareerTutorial::Way::NoControl:
                    error = "the battle tutorial's step " + std::to_string(step) +
                            " waits for a control the battle does not offer yet";
                    return false;
                case CareerTutorial::Way::Press:
                    if (!Run(std::string(move.script), error)) return false;
                    // This goes on with the for loop, so after a press the next look follows at
                    // once, with only the waits in the script itself. A step that runs by itself
                    // leaves the switch instead and reaches the half-second wait below.
                    continue;
                case CareerTutorial::Way::ByItself:
                    break;
            }
        }
        if (!Run("wait 0.5\n", error)) return false;
    }
    error = "the battle tutorial did not come to a step the bot can follow";
    return false;
}

namespace {

using Json = ScriptCommandEvents::Json;

// More than a day's shop videos: the loop ends on the first one refused.
constexpr int kMostShopVideos = 10;

// A prefix: the turret's index in the content is appended, so index 3 gives a path ending in
// Entry3. kGuns takes a gun's number in the same way.
constexpr const char* kShop = "MenuCanvas/Shop/List/Viewport/Content/Entry";
constexpr const char* kEquipment = "MenuCanvas/Equipment/TurretsPage/Equipment/";
constexpr const char* kGuns =
    "MenuCanvas/Workshop/Content/GunsWorkshop/GunList/Viewport/Content/Gun";
// Keys of a turret's values in the dump. Their order is the stat index that Upgrade also uses for
// its weights, base values, steps, prices and button numbers, so none of these can be reordered
// alone.
constexpr const char* kStatNames[MainMenu::kUpgradeableStats] = {
    "attackSpeed", "attackRange", "attackDamage", "atkSpeedRate", "atkRangeRate", "atkDamageRate"};

// The pointer leads into the given profile and is valid only as long as that dump is; null when no
// turret has the name.
const Json* TurretNamed(const Json& profile, const std::string& name) {
    for (const Json& turret : profile["turrets"]) {
        if (turret.is_object() && turret["name"] == name) return &turret;
    }
    return nullptr;
}

bool Owns(const Json& profile, const std::string& name) {
    const Json& owned = profile["ownedTurrets"];
    return owned.is_array() && std::find(owned.begin(), owned.end(), name) != owned.end();
}

int IndexIn(const Json& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Level(int mainLevel, int subLevel) {
    return std::to_string(mainLevel) + "-" + std::to_string(subLevel);
}

}  // namespace

int CareerBot::Reserve(const Json& profile) const {
    // Cash kept for the next turret (one unlocked now or at the next player level) once more
    // than half its price is there; until then upgrades are worth more than a far-off turret.
    const int level = profile["level"].get<int>();
    const int cash = profile["cash"].get<int>();
    for (const TurretKind& kind : content_.units.turrets) {
        const Turret& t = *kind.turret;
        // The first match in content order settles the answer, even if a later turret is cheaper.
        // At a price of 1000, 500 cash reserves nothing, while 501 reserves the full 1000 and
        // leaves Upgrade a spare of -499.
        if (t.unlockableLevel <= level + 1 && !Owns(profile, t.name))
            return 2 * cash > t.purchasePrice ? t.purchasePrice : 0;
    }
    return 0;
}

// Measures a script by what it changes in one number of the dump: 200 before and 350 after gives
// 150. A result of 0 is a valid answer, meaning nothing was paid; nullopt is kept for a failed
// script or look, or a value that is not an integer.
std::optional<int> CareerBot::Gain(const std::string& script, const Json::json_pointer& pointer,
                                   std::string& error) {
    const auto before = Look(error);
    if (!before || !Run(script, error)) return std::nullopt;
    const auto after = Look(error);
    if (!after) return std::nullopt;
    const Json& was = (*before)[pointer];
    const Json& is = (*after)[pointer];
    if (!was.is_number_integer() || !is.is_number_integer()) {
        error = "the dump has no number at " + pointer.to_string();
        return std::nullopt;
    }
    return is.get<int>() - was.get<int>();
}

// The shop's videos until the day has none left (a refused one pays nothing), then the gift
// when it is ready. The stand-in host answers between frames, so each offer waits a little.
bool CareerBot::WatchMenuVideos(std::vector<std::string>& watched, std::string& error) {
    const Json::json_pointer cash("/profile/cash");
    for (int offer = 0; offer < kMostShopVideos; ++offer) {
        const auto paid = Gain("call CashAndExp.VideoShop\nwait 0.5\n", cash, error);
        if (!paid) return false;
        // No gain ends the offers without an error, so a day with no videos left does not stop the
        // career.
        if (*paid <= 0) break;
        watched.push_back("shop video +" + std::to_string(*paid));
    }
    // The window is opened, tried and closed whether or not the gift is ready; only the change in
    // cash tells which it was.
    const auto gift = Gain(
        "call MainMenu.OpenVIdeoUI\nwait 0.5\ncall MainMenu.CollectDailyReward\nwait 0.5\n"
        "call MainMenu.ExitVideoUI\nwait 0.5\n",
        cash, error);
    if (!gift) return false;
    if (*gift > 0) watched.push_back("gift +" + std::to_string(*gift));
    return true;
}

// The results' bonus pays the battle's winnings once more.
bool CareerBot::WatchResultsVideo(std::vector<std::string>& watched, std::string& error) {
    // At the results screen the winnings are still pending, so the bonus shows there and not in
    // the profile's cash, which the menu's videos raise. It has to be asked for before the Menu
    // button is pressed.
    const auto bonus = Gain("call GameManager.VideoLianDown\nwait 0.5\n",
                            Json::json_pointer("/pending/cash"), error);
    if (!bonus) return false;
    if (*bonus > 0) watched.push_back("results bonus +" + std::to_string(*bonus));
    return true;
}

bool CareerBot::BuyTurrets(std::vector<std::string>& purchases, std::string& error) {
    for (std::size_t i = 0; i < content_.units.turrets.size(); ++i) {
        // Looked at anew for each turret because the purchase before has lowered the cash: with
        // 1000 cash and two turrets at 700, the first is bought and the second passed over.
        const auto look = Look(error);
        if (!look) return false;
        const Json& profile = (*look)["profile"];
        const Turret& t = *content_.units.turrets[i].turret;
        if (Owns(profile, t.name) || profile["level"].get<int>() < t.unlockableLevel ||
            profile["cash"].get<int>() < t.purchasePrice)
            continue;
        const std::string entry = kShop + std::to_string(i);
        // The entry is pressed before its panel's buy button and once more after it, and the shop
        // is left again, so each purchase starts from the lobby.
        if (!Run("press MenuCanvas/Lobby/ShopButton\nwait 0.5\npress " + entry +
                     "\nwait 0.7\npress " + entry + "/DetailPanel/BuyButton\nwait 0.5\npress " +
                     entry + "\nwait 0.5\npress MenuCanvas/Shop/BackButton\nwait 0.5\n",
                 error))
            return false;
        purchases.push_back("buy " + t.name);
    }
    return true;
}

// The five owned turrets with the most damage for their building gold, ground and air both
// covered when the owned turrets can; as indices into the owned list, strongest first.
std::vector<int> CareerBot::BestFive(const Json& profile) const {
    struct Candidate {
        int owned;
        double worth;
        bool ground, air;
    };
    std::vector<Candidate> all;
    const Json& owned = profile["ownedTurrets"];
    for (std::size_t i = 0; i < owned.size(); ++i) {
        const Json* values = TurretNamed(profile, owned[i].get<std::string>());
        const auto kind =
            std::find_if(content_.units.turrets.begin(), content_.units.turrets.end(),
                         [&](const TurretKind& k) { return k.turret->name == owned[i]; });
        // A turret missing from the dump or from the content cannot be rated and is left out.
        if (!values || kind == content_.units.turrets.end()) continue;
        const Turret& t = *kind->turret;
        // A turret without barrels counts as firing one shot, and a cost below 1 as 1, so the
        // worth is neither wiped out nor divided by zero. Speed 2, damage 10, two barrels and a
        // cost of 50 give 2 * 10 * 2 / 50 = 0.8.
        const double shots = std::max<std::size_t>(1, kind->barrels.size());
        const double worth = (*values)["attackSpeed"].get<double>() *
                             (*values)["attackDamage"].get<double>() * shots / std::max(1, t.cost);
        // Each flag rules out only the opposite kind, so a turret whose type is neither Air nor
        // Ground sets both, and no turret has both unset.
        all.push_back({static_cast<int>(i), worth, t.targetType != Turret::TargetType::Air,
                       t.targetType != Turret::TargetType::Ground});
    }
    // Stable, so turrets of equal worth keep their order in the owned list and a tie does not
    // change the choice from one visit to the next.
    std::stable_sort(all.begin(), all.end(),
                     [](const Candidate& a, const Candidate& b) { return a.worth > b.worth; });
    std::vector<Candidate> five(
        all.begin(), all.begin() + std::min<std::size_t>(all.size(), MainMenu::kEquipSlots));
    // Makes sure one chosen turret has the given flag, if an owned one has it at all. all is
    // sorted, so the first match is the strongest such turret, and with the slots full it takes
    // the place of the weakest chosen one.
    auto cover = [&](bool Candidate::*kind) {
        if (std::any_of(five.begin(), five.end(), [&](const Candidate& c) { return c.*kind; }))
            return;
        const auto best =
            std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.*kind; });
        if (best == all.end()) return;
        if (five.size() < static_cast<std::size_t>(MainMenu::kEquipSlots)) {
            five.push_back(*best);
        } else {
            five.back() = *best;
        }
    };
    // The second call cannot undo the first: air replaces a turret only when none of those chosen
    // can hit air, and then the ones left all hit ground.
    cover(&Candidate::air);
    cover(&Candidate::ground);
    std::vector<int> chosen;
    for (const Candidate& c : five)
        chosen.push_back(c.owned);
    return chosen;
}

bool CareerBot::Equip(std::vector<std::string>& purchases, std::string& error) {
    const auto look = Look(error);
    if (!look) return false;
    const Json& profile = (*look)["profile"];
    const Json& owned = profile["ownedTurrets"];
    const std::vector<int> best = BestFive(profile);
    std::vector<std::string> wanted;
    for (int i : best)
        wanted.push_back(owned[static_cast<std::size_t>(i)].get<std::string>());
    const std::vector<std::string> equipped =
        profile["equippedTurrets"].get<std::vector<std::string>>();
    // The battle offers the equipped turrets in equipping order, one after the other: the set
    // is what counts, so a mere change of order is not worth a visit.
    std::vector<std::string> wantedSet = wanted, equippedSet = equipped;
    std::sort(wantedSet.begin(), wantedSet.end());
    std::sort(equippedSet.begin(), equippedSet.end());
    if (wanted.empty() || wantedSet == equippedSet) return true;
    std::string script = "press MenuCanvas/Lobby/EquipmentButton\nwait 0.5\n";
    // The selection is rebuilt as a whole: one unequip press for each turret equipped now, then
    // one selector choice and one equip press for each wanted turret. The selector takes the index
    // in the owned list, and the strongest turret goes in first.
    for (std::size_t i = 0; i < equipped.size(); ++i)
        script += std::string("press ") + kEquipment + "UnequipButton\nwait 0.4\n";
    for (int i : best) {
        script += std::string("choose ") + kEquipment + "Selector " + std::to_string(i) +
                  "\nwait 0.2\npress " + kEquipment + "EquipButton\nwait 0.6\n";
    }
    script += "press MenuCanvas/Equipment/BackButton\nwait 0.5\n";
    if (!Run(script, error)) return false;
    std::string names;
    for (const std::string& name : wanted)
        names += (names.empty() ? "" : ",") + name;
    purchases.push_back("equip " + names);
    return true;
}

// Spends the cash above the reserve on the equipped turrets' permanent values, the largest
// share of a value gained for the price first. Speed and damage multiply a turret's damage;
// range and the damage growth of in-battle upgrades count for less.
bool CareerBot::Upgrade(std::vector<std::string>& purchases, std::string& error) {
    // Indexed by stat, in the order of kStatNames. A weight of 0 takes a stat out altogether: the
    // growth of speed and of range is never bought.
    constexpr std::array<double, MainMenu::kUpgradeableStats> kWeight{1.0, 0.4, 1.0, 0.0, 0.0, 0.3};
    constexpr int kMostPerVisit = 40;
    // open remembers that this visit has entered the equipment page, and shown which owned turret
    // the selector stands on, so later purchases press only what has to change.
    bool open = false;
    int shown = -1;
    for (int bought = 0; bought < kMostPerVisit; ++bought) {
        const auto look = Look(error);
        if (!look) return false;
        const Json& profile = (*look)["profile"];
        // Negative while the reserve is larger than the cash; no positive price fits then, so
        // saving for a turret stops the upgrades.
        const int spare = profile["cash"].get<int>() - Reserve(profile);
        const Json& owned = profile["ownedTurrets"];
        double bestWorth = 0.0;
        int bestTurret = -1, bestStat = -1;
        std::string bestName;
        for (const Json& name : profile["equippedTurrets"]) {
            const Json* values = TurretNamed(profile, name.get<std::string>());
            const auto kind =
                std::find_if(content_.units.turrets.begin(), content_.units.turrets.end(),
                             [&](const TurretKind& k) { return k.turret->name == name; });
            if (!values || kind == content_.units.turrets.end()) continue;
            const Turret& t = *kind->turret;
            const std::array<float, MainMenu::kUpgradeableStats> base{
                t.baseAttackSpeed,  t.baseAttackRange,  t.baseAttackDamage,
                t.baseAtkSpeedRate, t.baseAtkRangeRate, t.baseAtkDamageRate};
            for (int s = 0; s < MainMenu::kUpgradeableStats; ++s) {
                if (kWeight[static_cast<std::size_t>(s)] <= 0.0) continue;
                const double current = (*values)[kStatNames[s]].get<double>();
                const double step = MainMenu::kUpgradeSteps[static_cast<std::size_t>(s)];
                // The number of upgrades already bought is worked back from the value: base 10,
                // step 0.5 and a current 11.5 give 3. It is rounded because float steps may add up
                // to slightly less, and cutting 2.9999 down to 2 would ask for the price of the
                // wrong upgrade.
                const int n = static_cast<int>(
                    std::lround((current - base[static_cast<std::size_t>(s)]) / step));
                const int price = MainMenu::UpgradePrice(s, n);
                // Skipping values of 0 or less also keeps the division below from meeting a zero.
                if (price > spare || current <= 0.0) continue;
                // The share of the current value gained per unit of cash, weighted. Damage 10 with
                // a step of 1 at price 100 gives 1.0 * 1 / 10 / 100 = 0.001; the same numbers for
                // range give 0.0004. The share shrinks as the value grows, which spreads the
                // purchases over stats and turrets.
                const double worth = kWeight[static_cast<std::size_t>(s)] * step / current / price;
                if (worth > bestWorth) {
                    bestWorth = worth;
                    bestTurret = IndexIn(owned, name.get<std::string>());
                    bestStat = s;
                    bestName = name.get<std::string>();
                }
            }
        }
        // Nothing worthwhile fits the spare cash any more, which is the usual end before the limit
        // of 40.
        if (bestTurret < 0) break;
        std::string script;
        if (!open) script += "press MenuCanvas/Lobby/EquipmentButton\nwait 0.5\n";
        if (shown != bestTurret)
            script += std::string("choose ") + kEquipment + "Selector " +
                      std::to_string(bestTurret) + "\nwait 0.7\n";
        script += std::string("press ") + kEquipment + "Upgrade" + std::to_string(bestStat) +
                  "\nframes 2\n";
        if (!Run(script, error)) return false;
        open = true;
        shown = bestTurret;
        purchases.push_back("upgrade " + bestName + " " + kStatNames[bestStat]);
    }
    // Without a purchase the page was never opened, so there is no back button to press and the
    // menu is still in the lobby.
    return !open || Run("press MenuCanvas/Equipment/BackButton\nwait 0.5\n", error);
}

// The strongest power a turret's mastery opens: instant death, then slow, then poison.
bool CareerBot::ChoosePowers(std::vector<std::string>& purchases, std::string& error) {
    const auto look = Look(error);
    if (!look) return false;
    const Json& profile = (*look)["profile"];
    std::string script;
    for (const Json& name : profile["equippedTurrets"]) {
        const Json* values = TurretNamed(profile, name.get<std::string>());
        if (!values) continue;
        const double exp = (*values)["exp"].get<double>();
        // Slots count from 1 and specialPower from 0. An exp of 0.7 opens slot 2, which is power
        // 1; a turret that already has power 1 is left alone, and one below 0.333 has no slot to
        // choose.
        const int slot = exp >= 0.998 ? 3 : exp >= 0.666 ? 2 : exp >= 0.333 ? 1 : 0;
        if (slot == 0 || (*values)["specialPower"].get<int>() == slot - 1) continue;
        script += std::string("choose ") + kEquipment + "Selector " +
                  std::to_string(IndexIn(profile["ownedTurrets"], name.get<std::string>())) +
                  "\nwait 0.7\npress " + kEquipment + "Power" + std::to_string(slot) +
                  "\nwait 0.2\n";
        purchases.push_back("power " + name.get<std::string>() + " " + std::to_string(slot - 1));
    }
    if (script.empty()) return true;
    // The choices of all turrets are gathered first and made in a single visit to the page. Their
    // notes are already in purchases, but a failed script makes PlayBattle drop the battle
    // together with them.
    return Run("press MenuCanvas/Lobby/EquipmentButton\nwait 0.5\n" + script +
                   "press MenuCanvas/Equipment/BackButton\nwait 0.5\n",
               error);
}

// Unlocks every gun whose parts are all there, then carries the last one unlocked.
bool CareerBot::Guns(std::vector<std::string>& purchases, std::string& error) {
    auto look = Look(error);
    if (!look) return false;
    const Json* profile = &(*look)["profile"];
    if (!(*profile)["gunPartsOwned"].is_array() ||
        (*profile)["level"].get<int>() < MainMenu::kWorkshopLevel)
        return true;
    for (int g = 0; g < MainMenu::kGuns; ++g) {
        if ((*profile)["gunsUnlocked"][static_cast<std::size_t>(g)].get<bool>()) continue;
        const Json& parts = (*profile)["gunPartsOwned"];
        const auto needed = MainMenu::PartsOfGun(g);
        // Parts are counted by part number; a single one with a count of 0 is enough to pass the
        // gun over.
        if (!std::all_of(needed.begin(), needed.end(),
                         [&](int p) { return parts[static_cast<std::size_t>(p)].get<int>() > 0; }))
            continue;
        if (!Run("press MenuCanvas/Lobby/WorkshopButton\nwait 0.5\n"
                 "press MenuCanvas/Workshop/Content/GunsTab\nwait 0.3\npress " +
                     std::string(kGuns) + std::to_string(g) +
                     "/UnlockButton\nwait 0.5\npress MenuCanvas/Workshop/BackButton\nwait 0.5\n",
                 error))
            return false;
        purchases.push_back("unlock gun " + std::to_string(g));
    }
    look = Look(error);
    if (!look) return false;
    // profile points into the dump held by look, so it has to be set again once look has been
    // replaced.
    profile = &(*look)["profile"];
    // The highest-numbered unlocked gun wins, whether it was unlocked just now or on an earlier
    // visit; -1, with none unlocked, leaves the carried gun as it is.
    int best = -1;
    for (int g = 0; g < MainMenu::kGuns; ++g) {
        if ((*profile)["gunsUnlocked"][static_cast<std::size_t>(g)].get<bool>()) best = g;
    }
    if (best < 0 || (*profile)["selectedGun"].get<int>() == best) return true;
    if (!Run("press MenuCanvas/Lobby/EquipmentButton\nwait 0.5\npress MenuCanvas/Equipment/GunTab\n"
             "wait 0.3\npress MenuCanvas/Equipment/GunsPage/GunList/GunItem" +
                 std::to_string(best) +
                 "\nwait 0.3\npress MenuCanvas/Equipment/TurretTab\nwait 0.3\n"
                 "press MenuCanvas/Equipment/BackButton\nwait 0.5\n",
             error))
        return false;
    purchases.push_back("carry gun " + std::to_string(best));
    return true;
}

CareerBot::Choice CareerBot::ChooseLevel(const Json& profile) const {
    const int level = profile["level"].get<int>();
    const auto& cards = content_.units.cards;
    int card = 0;
    // The fallback for when each unlocked card is cleared: the highest-numbered card the player's
    // level allows, or card 0 if it allows none.
    for (int c = static_cast<int>(cards.size()) - 1; c >= 0; --c) {
        if (level >= cards[static_cast<std::size_t>(c)]->levelRequirement) {
            card = c;
            break;
        }
    }
    // The first unlocked card not cleared yet, each on its own difficulty.
    for (int c = 0; c < static_cast<int>(cards.size()); ++c) {
        // Stops at the first locked card instead of passing over it, which relies on the cards
        // being listed by rising level requirement.
        if (level < cards[static_cast<std::size_t>(c)]->levelRequirement) break;
        if (!notes_.cleared.contains({c, std::min(c, 2)})) {
            card = c;
            break;
        }
    }
    Choice choice;
    choice.card = card;
    // Card 0 is played on difficulty 0, card 1 on 1, and card 2 and later ones on 2. The notes'
    // cleared pairs use the same rule, so both places must change together.
    choice.difficulty = std::min(card, 2);
    const Json& values = profile["cards"][static_cast<std::size_t>(card)];
    choice.mainLevel = values["mainLevel"].get<int>();
    choice.subLevel = values["subLevel"].get<int>();
    // There is no level before 1-1 to fall back to, so a replay asked for there is played as a
    // normal try.
    const bool first = choice.mainLevel == 1 && choice.subLevel == 1;
    // A card whose 5-10 is won lists the endless battle first: the levels start one lower.
    const int levels = choice.mainLevel == 5 && choice.subLevel == 10 &&
                               notes_.cleared.contains({card, choice.difficulty})
                           ? 1
                           : 0;
    choice.entry = levels;
    // The list runs newest first, so the level before is one entry further down. A furthest level
    // of 3-1 becomes 2-10 at entry 1; a 5-10 already won becomes 5-9 at entry 2, below the endless
    // battle.
    if (notes_.replayNext && !first) {
        choice.entry = levels + 1;
        choice.furthest = false;
        if (--choice.subLevel < 1) {
            choice.subLevel = 10;
            --choice.mainLevel;
        }
    }
    return choice;
}

std::optional<CareerBot::Battle> CareerBot::PlayBattle(std::string& error) {
    Battle battle;
    // Hands the tour's purchases to the first battle and leaves the list empty, so they are told
    // once.
    battle.purchases = std::exchange(tutorialPurchases_, {});
    // The videos come before the shopping so that the cash they pay can be spent in this same
    // visit.
    if (videos && !WatchMenuVideos(battle.videos, error)) return std::nullopt;
    // The order counts: turrets are bought before Equip so that new ones compete for the slots,
    // and upgrades and powers follow because both work on the equipped turrets. The first step
    // that fails ends the visit.
    if (!Guns(battle.purchases, error) || !BuyTurrets(battle.purchases, error) ||
        !Equip(battle.purchases, error) || !Upgrade(battle.purchases, error) ||
        !ChoosePowers(battle.purchases, error))
        return std::nullopt;
    auto look = Look(error);
    if (!look) return std::nullopt;
    const Choice choice = ChooseLevel((*look)["profile"]);
    const std::string card = "MenuCanvas/Selection/Cards/Card" + std::to_string(choice.card);
    // The dropdowns take positions in their lists, which is why the entry is sent here and not the
    // level's own numbers.
    if (!Run("press MenuCanvas/Lobby/PlayButton\nwait 0.5\npress " + card + "\nwait 0.5\nchoose " +
                 card + "/Options/LevelDropdown " + std::to_string(choice.entry) + "\nchoose " +
                 card + "/Options/DifficultyDropdown " + std::to_string(choice.difficulty) +
                 "\npress MenuCanvas/Selection/StartButton\n",
             error))
        return std::nullopt;
    if (!CheckBattleTutorial(error)) return std::nullopt;
    // The tutorial's looks have left dumps behind; after this the battle event found below can
    // only come from the battle about to be played.
    printed_.clear();
    if (!Run("bot greedy\n", error)) return std::nullopt;
    const auto end = std::find_if(printed_.begin(), printed_.end(),
                                  [](const Json& e) { return e["event"] == "battle"; });
    if (end == printed_.end()) {
        error = "the battle ended without its results";
        return std::nullopt;
    }
    // A copy, because the looks made for the results video clear printed_, which end points into.
    const Json result = *end;
    if (videos && !WatchResultsVideo(battle.videos, error)) return std::nullopt;
    if (!Run("press HudCanvas/EndScreen/Buttons/Menu\n", error) || !WaitForMenu(error))
        return std::nullopt;
    // The cash and player level are read only with the menu open again, when the winnings have
    // been applied.
    look = Look(error);
    if (!look) return std::nullopt;
    const Json& profile = (*look)["profile"];

    battle.card = choice.card;
    battle.difficulty = choice.difficulty;
    battle.level = result["level"].get<std::string>();
    battle.victory = result["victory"].get<bool>();
    battle.gameSeconds = result["gameSeconds"].get<double>();
    // exp and cash are as the battle printed them, before the bonus video paid anything;
    // battle.cash below is what the profile holds afterwards.
    battle.finalExp = result["exp"].get<int>();
    battle.finalCash = result["cash"].get<int>();
    battle.playerLevel = profile["level"].get<int>();
    battle.cash = profile["cash"].get<int>();
    battle.owned = profile["ownedTurrets"].get<std::vector<std::string>>();
    battle.equipped = profile["equippedTurrets"].get<std::vector<std::string>>();
    battle.placed = result["turrets"].get<std::vector<std::string>>();

    // The notes: a defeat on the furthest level counts towards a replay; a replay in between
    // does not break the run; a win there starts afresh.
    const std::string key = std::to_string(choice.card) + "-" + std::to_string(choice.difficulty) +
                            "-" + Level(choice.mainLevel, choice.subLevel);
    if (choice.furthest) {
        // A new furthest level starts its count at 0 before this battle is counted, so a defeat
        // there makes 1.
        if (notes_.trying != key) {
            notes_.trying = key;
            notes_.defeatsInARow = 0;
        }
        notes_.defeatsInARow = battle.victory ? 0 : notes_.defeatsInARow + 1;
        // Three defeats in a row send the next battle one level back. The replay leaves the count
        // standing, so a fourth defeat on the same level asks for another replay at once.
        notes_.replayNext = notes_.defeatsInARow >= 3;
        // From now on ChooseLevel passes this card over while an unlocked one is not cleared, and
        // counts the endless battle at the top of its level list.
        if (battle.victory && choice.mainLevel == 5 && choice.subLevel == 10)
            notes_.cleared.insert({choice.card, choice.difficulty});
    } else {
        notes_.replayNext = false;
    }
    // Saved after each battle, so the count of defeats and the cleared cards are there when the
    // next Start loads the notes.
    if (!notes_.Save(dataDir_, error)) return std::nullopt;
    return battle;
}

}  // namespace lk
