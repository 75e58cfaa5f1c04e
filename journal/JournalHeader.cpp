/*
 * Takes a snapshot of the global state a battle starts from, puts it back for a replay, and
 * converts it to and from the journal's first JSON line. Capture copies the statics into a header
 * and Apply writes them back once all its lookups have succeeded. ToJson and FromJson must agree
 * on every key, so a new field has to be added to all four. Reading goes through FieldReaders that
 * share one error string: the first failure fills it and turns the later reads into no-ops. The
 * won levels and the control size go back separately, through StoreWonLevels.
 */
#include "journal/JournalHeader.h"

#include <cmath>
#include <type_traits>

#include "battle/GameUtlits.h"
#include "data/GameDataManager.h"
#include "data/Monster.h"
#include "data/Turret.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "publisher/StandInVideo.h"
#include "services/Accessibility.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

using Json = nlohmann::json;

// The values are matched by position, so they must follow the order in which TurretValues declares
// its fields; two swapped floats would still compile.
JournalHeader::TurretValues ValuesOf(const Turret& t) {
    return {t.name,         t.attackSpeed,   t.attackRange,  t.attackDamage, t.atkSpeedRate,
            t.atkRangeRate, t.atkDamageRate, t.specialPower, t.cost,         t.exp};
}

// The name is left alone: it is what the record was found by.
void SetValues(const JournalHeader::TurretValues& v, Turret& t) {
    t.attackSpeed = v.attackSpeed;
    t.attackRange = v.attackRange;
    t.attackDamage = v.attackDamage;
    t.atkSpeedRate = v.atkSpeedRate;
    t.atkRangeRate = v.atkRangeRate;
    t.atkDamageRate = v.atkDamageRate;
    t.specialPower = v.specialPower;
    t.cost = v.cost;
    t.exp = v.exp;
}

// The keys here are the ones FromJson reads for each turret, and all of them are required there.
Json TurretJson(const JournalHeader::TurretValues& v) {
    return {{"name", v.name},
            {"attackSpeed", v.attackSpeed},
            {"attackRange", v.attackRange},
            {"attackDamage", v.attackDamage},
            {"atkSpeedRate", v.atkSpeedRate},
            {"atkRangeRate", v.atkRangeRate},
            {"atkDamageRate", v.atkDamageRate},
            {"specialPower", v.specialPower},
            {"cost", v.cost},
            {"exp", v.exp}};
}

// Reads the named fields of a header line; the first missing or mistyped one is named.
class FieldReader {
  public:
    // Both references are kept, so the object and the error string must outlive the reader. An
    // error that already holds text makes every Read do nothing.
    FieldReader(const Json& object, std::string& error) : object_(object), error_(error) {}

    // Because a failed reader skips all further work, a caller can list its reads in a row and ask
    // ok() once at the end. The first message is the one that survives.
    template <class T>
    void Read(const char* key, T& out) {
        if (!error_.empty()) return;
        // On a value that is not an object, find gives end(), so a "clock" that is a plain number
        // is reported as having no 'time'.
        const auto it = object_.find(key);
        if (it == object_.end()) {
            error_ = std::string("the header has no '") + key + "'";
            return;
        }
        // Checked before get(), which would quietly cut 2.5 down to 2.
        if (!WholeNumbers<T>(*it)) {
            // A fraction (or a number past any whole one) is no count.
            error_ = std::string("the header's '") + key + "' is not a whole number";
            return;
        }
        // A wrong type, such as text where a number belongs, makes get() throw; here it becomes an
        // ordinary error message.
        try {
            out = it->template get<T>();
        } catch (const Json::exception&) {
            error_ = std::string("the header's '") + key + "' is not what a journal holds";
            return;
        }
        if constexpr (std::is_floating_point_v<T>) {
            // Beyond the type's range it would be written back as null.
            if (!std::isfinite(out))
                error_ = std::string("the header's '") + key + "' is out of range";
        }
    }
    bool ok() const { return error_.empty(); }

  private:
    // Where T holds whole numbers (itself, or a list of them), the value holds only such.
    template <class T>
    static bool WholeNumbers(const Json& value) {
        // bool counts as integral in C++, but JSON's true is not a number, so it is left for get()
        // to check.
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return value.is_number_integer();
        } else if constexpr (!std::is_same_v<T, std::string> &&
                             requires { typename T::value_type; }) {
            // Lists of whole numbers are checked item by item: [1, 2.5] fails at the second.
            // Strings are kept out of this branch because their value_type, char, is integral as
            // well. A list of strings, or a Json read whole, has no integral value_type and
            // passes.
            if constexpr (std::is_integral_v<typename T::value_type>) {
                if (!value.is_array()) return true;  // get() refuses it
                for (const Json& item : value)
                    if (!item.is_number_integer()) return false;
            }
            return true;
        } else {
            return true;
        }
    }

    const Json& object_;
    std::string& error_;
};

}  // namespace

JournalHeader::Clock JournalHeader::Clock::Now() {
    // The initializers follow the order of Clock's fields. With no current engine the accumulator
    // stays 0.
    Clock c{Time::time, Time::unscaledTime, Time::fixedTime, Time::frameCount, 0.0};
    if (Engine::HasCurrent()) c.fixedAccumulator = Engine::Current().fixedAccumulator();
    return c;
}

// The counterpart of Now. The accumulator is the time carried over towards the next fixed step, so
// without it the fixed steps of a replay could fall on other frames.
void JournalHeader::Clock::Set() const {
    Time::time = time;
    Time::unscaledTime = unscaledTime;
    Time::fixedTime = fixedTime;
    Time::frameCount = frameCount;
    if (Engine::HasCurrent()) Engine::Current().SetFixedAccumulator(fixedAccumulator);
}

JournalHeader JournalHeader::Capture(std::string program, std::string contentHash,
                                     std::string controls, std::uint32_t seed) {
    // The version, frameTime and loadsAfterFirstFrame keep their defaults here; a caller whose
    // battle differs sets them on the result.
    JournalHeader h;
    h.program = std::move(program);
    h.contentHash = std::move(contentHash);
    h.controls = std::move(controls);
    h.card = ModeDetails::currentCardOpen;
    h.difficulty = ModeDetails::difficultySelected;
    h.mainLevel = ModeDetails::mainLevel;
    h.subLevel = ModeDetails::subLevel;
    h.furthestMain = ModeDetails::maxMainLevel;
    h.furthestSub = ModeDetails::maxSubLevel;
    h.playerLevel = ModeDetails::THEPLAYERLEVEL;
    h.changeLevel = ModeDetails::changeLevel;
    h.endless = ModeDetails::endless;
    h.endlessBestWave = ModeDetails::endlessBestWave;
    h.gun = MainMenu::SELECTED_GUN_INDEX;
    // Empty slots are skipped, so slots holding A, nothing, B are captured as A, B, and Apply puts
    // back a list of two.
    for (const auto& turret : MainMenu::equippedTurrets) {
        if (turret) h.turrets.push_back(ValuesOf(*turret));
    }
    // Monsters are kept by name alone, unlike turrets, whose values travel with them.
    for (const auto& monster : MainMenu::seenMonsters) {
        if (monster) h.seenMonsters.push_back(monster->name);
    }
    h.gunPartsOwned = MainMenu::gunPartsOwned;
    h.seed = seed;
    // The state itself is copied, since numbers may have been drawn since the seeding and the seed
    // alone would not tell how many.
    h.random = Random::state();
    h.clock = Clock::Now();
    h.wonLevels = GameDataManager::GetListString(GameUtlits::kLevelDataKey);
    h.tutorialOn = Tutorial::tutorialOn;
    h.dontPlayTutorial = Tutorial::dontPlayTutorial;
    h.uiScalePercent = Accessibility::uiScalePercent();
    // Stored by name rather than by number, so Apply can refuse a mode it does not know.
    h.hostVideo = std::string(StandInVideo::Name(StandInVideo::mode));
    return h;
}

bool JournalHeader::Apply(const TurretLookup& turret, const MonsterLookup& monster,
                          std::string& error) const {
    // Everything that can fail comes first, gathered in local lists, so no static is written
    // unless every turret, every monster and the video mode is found.
    std::vector<std::shared_ptr<Turret>> equipped;
    for (const TurretValues& values : turrets) {
        auto record = turret(values.name);
        if (!record) {
            error = "the journal's turret '" + values.name + "' is not in the content";
            return false;
        }
        // The values go into the record the lookup returned, not into a copy, so other holders of
        // that turret see them too.
        SetValues(values, *record);
        equipped.push_back(std::move(record));
    }
    std::vector<std::shared_ptr<Monster>> seen;
    for (const std::string& name : seenMonsters) {
        auto record = monster(name);
        if (!record) {
            error = "the journal's monster '" + name + "' is not in the content";
            return false;
        }
        seen.push_back(std::move(record));
    }
    // The last check that can fail; from here on the statics are only assigned.
    const auto video = StandInVideo::Parse(hostVideo);
    if (!video) {
        error = "the journal's host video '" + hostVideo + "' is none this program knows";
        return false;
    }
    StandInVideo::mode = *video;
    ModeDetails::currentCardOpen = card;
    ModeDetails::difficultySelected = difficulty;
    ModeDetails::mainLevel = mainLevel;
    ModeDetails::subLevel = subLevel;
    ModeDetails::maxMainLevel = furthestMain;
    ModeDetails::maxSubLevel = furthestSub;
    ModeDetails::THEPLAYERLEVEL = playerLevel;
    ModeDetails::changeLevel = changeLevel;
    ModeDetails::endless = endless;
    ModeDetails::endlessBestWave = endlessBestWave;
    MainMenu::SELECTED_GUN_INDEX = gun;
    MainMenu::equippedTurrets = std::move(equipped);
    MainMenu::seenMonsters = std::move(seen);
    MainMenu::gunPartsOwned = gunPartsOwned;
    // Set from the saved state and not from the seed, which is 0 for a battle started from the
    // menu.
    Random::SetState(random);
    clock.Set();
    Tutorial::tutorialOn = tutorialOn;
    Tutorial::dontPlayTutorial = dontPlayTutorial;
    return true;
}

// Writes to the preference store, which Apply does not do here; a replay that needs the won levels
// calls both.
void JournalHeader::StoreWonLevels() const {
    GameDataManager::SetListString(GameUtlits::kLevelDataKey, wonLevels);
    Accessibility::SetUiScalePercent(uiScalePercent);
}

Json JournalHeader::ToJson() const {
    // Starts as an empty array so that a battle without turrets writes [], not null, which
    // FromJson would refuse as no list.
    Json list = Json::array();
    for (const TurretValues& t : turrets)
        list.push_back(TurretJson(t));
    // Each entry is a pair that begins with a string, which is what makes the JSON library build
    // an object; the four bare numbers under "random" become an array.
    return {{"journal", version},
            {"program", program},
            {"contentHash", contentHash},
            {"controls", controls},
            {"frameTime", frameTime},
            {"card", card},
            {"difficulty", difficulty},
            {"mainLevel", mainLevel},
            {"subLevel", subLevel},
            {"furthestMain", furthestMain},
            {"furthestSub", furthestSub},
            {"playerLevel", playerLevel},
            {"changeLevel", changeLevel},
            {"endless", endless},
            {"endlessBestWave", endlessBestWave},
            {"gun", gun},
            {"turrets", list},
            {"seenMonsters", seenMonsters},
            {"gunPartsOwned", gunPartsOwned},
            {"seed", seed},
            {"random", {random.s[0], random.s[1], random.s[2], random.s[3]}},
            {"clock",
             {{"time", clock.time},
              {"unscaledTime", clock.unscaledTime},
              {"fixedTime", clock.fixedTime},
              {"frameCount", clock.frameCount},
              {"fixedAccumulator", clock.fixedAccumulator}}},
            {"wonLevels", wonLevels},
            {"loadsAfterFirstFrame", loadsAfterFirstFrame},
            {"tutorialOn", tutorialOn},
            {"dontPlayTutorial", dontPlayTutorial},
            {"uiScalePercent", uiScalePercent},
            {"hostVideo", hostVideo}};
}

std::optional<JournalHeader> JournalHeader::FromJson(const Json& line, std::string& error) {
    // Cleared because the readers below take any text in it as a failure.
    error.clear();
    if (!line.is_object() || !line.contains("journal")) {
        error = "the first line is not a battle journal's header";
        return std::nullopt;
    }
    JournalHeader h;
    FieldReader in(line, error);
    in.Read("journal", h.version);
    // Checked before the other fields, so that a journal of another format is named as such and
    // not reported for some key it lacks. The ok() test keeps an error about "journal" itself from
    // being replaced.
    if (in.ok() && h.version != kFormatVersion) {
        error = "the journal is of format " + std::to_string(h.version) + "; this program reads " +
                std::to_string(kFormatVersion);
        return std::nullopt;
    }
    in.Read("program", h.program);
    in.Read("contentHash", h.contentHash);
    in.Read("controls", h.controls);
    in.Read("frameTime", h.frameTime);
    in.Read("card", h.card);
    in.Read("difficulty", h.difficulty);
    in.Read("mainLevel", h.mainLevel);
    in.Read("subLevel", h.subLevel);
    in.Read("furthestMain", h.furthestMain);
    in.Read("furthestSub", h.furthestSub);
    in.Read("playerLevel", h.playerLevel);
    in.Read("changeLevel", h.changeLevel);
    in.Read("endless", h.endless);
    in.Read("endlessBestWave", h.endlessBestWave);
    in.Read("gun", h.gun);
    in.Read("seenMonsters", h.seenMonsters);
    in.Read("gunPartsOwned", h.gunPartsOwned);
    in.Read("seed", h.seed);
    // Read into a std::array of fixed size: a list of three numbers makes get() throw, and so ends
    // as an error.
    std::array<std::uint32_t, 4> random{};
    in.Read("random", random);
    for (std::size_t i = 0; i < 4; ++i)
        h.random.s[i] = random[i];
    in.Read("wonLevels", h.wonLevels);
    in.Read("loadsAfterFirstFrame", h.loadsAfterFirstFrame);
    in.Read("tutorialOn", h.tutorialOn);
    in.Read("dontPlayTutorial", h.dontPlayTutorial);
    in.Read("uiScalePercent", h.uiScalePercent);
    in.Read("hostVideo", h.hostVideo);
    Json clock;
    in.Read("clock", clock);
    if (in.ok()) {
        // This reader writes to the same error string, so the in.ok() test below also catches a
        // bad clock, and "turrets" is then not read at all.
        FieldReader cin(clock, error);
        cin.Read("time", h.clock.time);
        cin.Read("unscaledTime", h.clock.unscaledTime);
        cin.Read("fixedTime", h.clock.fixedTime);
        cin.Read("frameCount", h.clock.frameCount);
        cin.Read("fixedAccumulator", h.clock.fixedAccumulator);
    }
    Json turrets;
    in.Read("turrets", turrets);
    if (!in.ok()) return std::nullopt;
    // A Json accepts whatever value it is given, so the type has to be checked by hand here.
    if (!turrets.is_array()) {
        error = "the header's 'turrets' is not a list";
        return std::nullopt;
    }
    for (const Json& t : turrets) {
        if (!t.is_object()) {
            error = "the header's 'turrets' holds something other than a turret";
            return std::nullopt;
        }
        TurretValues v;
        // A fresh reader for each turret; the error is still empty at this point, or the loop
        // would have returned.
        FieldReader tin(t, error);
        tin.Read("name", v.name);
        tin.Read("attackSpeed", v.attackSpeed);
        tin.Read("attackRange", v.attackRange);
        tin.Read("attackDamage", v.attackDamage);
        tin.Read("atkSpeedRate", v.atkSpeedRate);
        tin.Read("atkRangeRate", v.atkRangeRate);
        tin.Read("atkDamageRate", v.atkDamageRate);
        tin.Read("specialPower", v.specialPower);
        tin.Read("cost", v.cost);
        tin.Read("exp", v.exp);
        if (!tin.ok()) return std::nullopt;
        h.turrets.push_back(std::move(v));
    }
    // Playback uses this step for each frame without a line, so zero is refused. Written as a
    // negated comparison, it would turn away NaN too.
    if (!(h.frameTime > 0.0f)) {
        error = "the header's frame time is not positive";
        return std::nullopt;
    }
    return h;
}

}  // namespace lk
