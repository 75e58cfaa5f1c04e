// The header takes every static a battle starts from and puts it back: a replay starts where
// the battle started, with the shop's values on the turrets, and one from other content is
// told apart by the content's fingerprint.
#include <gtest/gtest.h>

#include <fstream>

#include "battle/GameUtlits.h"
#include "data/GameDataManager.h"
#include "data/Monster.h"
#include "data/Turret.h"
#include "journal/ContentHash.h"
#include "journal/JournalHeader.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "publisher/StandInVideo.h"
#include "scenes/ResetAllStatics.h"
#include "services/Accessibility.h"
#include "services/Tutorial.h"
#include "support/TempDir.h"

namespace lk {
namespace {

// The statics outlive a single test, so they are reset both before and after. The memory store
// keeps the tests away from stored preferences.
class JournalHeaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllStatics();
        PlayerPrefs::UseMemoryStore();
        lancer->name = "SkyLancer";
        frost->name = "Frost";
        goblin->name = "Goblin";
    }
    void TearDown() override { ResetAllStatics(); }

    // Shared pointers, because the menu's lists hold these same records and Apply writes the
    // captured values into them instead of making new ones.
    std::shared_ptr<Turret> lancer = std::make_shared<Turret>();
    std::shared_ptr<Turret> frost = std::make_shared<Turret>();
    std::shared_ptr<Monster> goblin = std::make_shared<Monster>();

    // The lookup captures this, so it must not outlive the fixture. Null means the name is
    // unknown, which Apply turns into an error.
    JournalHeader::TurretLookup turrets() {
        // The return type is spelled out because the branches return a shared_ptr and a nullptr,
        // from which a lambda cannot deduce one type.
        return [this](std::string_view name) -> std::shared_ptr<Turret> {
            if (name == lancer->name) return lancer;
            if (name == frost->name) return frost;
            return nullptr;
        };
    }
    JournalHeader::MonsterLookup monsters() {
        return [this](std::string_view name) { return name == goblin->name ? goblin : nullptr; };
    }
};

// Sets the statics, captures them, sends the header through text, wipes everything and applies
// what was read. Any field that is captured but not written, or read but not applied, shows up in
// the checks at the end.
TEST_F(JournalHeaderTest, StaticsComeBackAsTheBattleFoundThem) {
    ModeDetails::currentCardOpen = 2;
    ModeDetails::difficultySelected = 1;
    ModeDetails::mainLevel = 3;
    ModeDetails::subLevel = 7;
    ModeDetails::maxMainLevel = 4;
    ModeDetails::maxSubLevel = 2;
    ModeDetails::THEPLAYERLEVEL = 55;
    ModeDetails::changeLevel = true;
    ModeDetails::endless = true;
    ModeDetails::endlessBestWave = 14;
    MainMenu::SELECTED_GUN_INDEX = 1;
    frost->attackDamage = 12.75f;
    frost->exp = 3.5f;
    frost->specialPower = 1;
    // Frost comes first here, so the check on slot 0 would notice a list rebuilt in another order.
    MainMenu::equippedTurrets = {frost, lancer};
    MainMenu::seenMonsters = {goblin};
    MainMenu::gunPartsOwned = {1, 0, 2};
    const std::vector<std::string> won{"2/1/1/1", "2/1/1/2"};
    GameDataManager::SetListString(GameUtlits::kLevelDataKey, won);
    Tutorial::tutorialOn = true;
    Accessibility::SetUiScalePercent(130);
    StandInVideo::mode = StandInVideo::Mode::Window;
    Random::InitState(99);
    // One draw moves the generator past its seeded state, so seeding again with 99 would not be
    // enough to pass; the state itself has to be restored.
    Random::NextUInt();
    const Random::State random = Random::state();
    Time::time = 12.5;
    Time::fixedTime = 12.48;
    Time::unscaledTime = 14.0;
    Time::frameCount = 750;

    const JournalHeader captured = JournalHeader::Capture("9.9", "abc", "player", 99);
    std::string error;
    const auto header =
        JournalHeader::FromJson(nlohmann::json::parse(captured.ToJson().dump()), error);
    ASSERT_TRUE(header) << error;

    ResetAllStatics();
    PlayerPrefs::UseMemoryStore();
    // The records belong to the fixture and not to the statics, so these values are cleared by
    // hand. Otherwise the old numbers would still be there and Apply would have nothing to prove.
    frost->attackDamage = 0.0f;
    frost->exp = 0.0f;
    ASSERT_TRUE(header->Apply(turrets(), monsters(), error)) << error;
    // A resumed battle keeps the wins stored since; a replay on its own store gets the list.
    EXPECT_TRUE(GameDataManager::GetListString(GameUtlits::kLevelDataKey).empty());
    // Storing the wins is a step of its own, which the caller takes only when the stored list
    // should be replaced.
    header->StoreWonLevels();
    EXPECT_EQ(Accessibility::uiScalePercent(), 130);
    EXPECT_EQ(ModeDetails::currentCardOpen, 2);
    EXPECT_EQ(ModeDetails::difficultySelected, 1);
    EXPECT_EQ(ModeDetails::mainLevel, 3);
    EXPECT_EQ(ModeDetails::subLevel, 7);
    EXPECT_EQ(ModeDetails::maxMainLevel, 4);
    EXPECT_EQ(ModeDetails::maxSubLevel, 2);
    EXPECT_EQ(ModeDetails::THEPLAYERLEVEL, 55);
    EXPECT_TRUE(ModeDetails::changeLevel);
    EXPECT_TRUE(ModeDetails::endless);
    EXPECT_EQ(StandInVideo::mode, StandInVideo::Mode::Window);
    EXPECT_EQ(ModeDetails::endlessBestWave, 14);
    EXPECT_EQ(MainMenu::SELECTED_GUN_INDEX, 1);
    ASSERT_EQ(MainMenu::equippedTurrets.size(), 2u);
    // Compares pointers: the slot must hold the very record the lookup returned, not a copy with
    // equal values.
    EXPECT_EQ(MainMenu::equippedTurrets[0], frost);  // the shared record, in slot order
    EXPECT_EQ(frost->attackDamage, 12.75f);
    EXPECT_EQ(frost->exp, 3.5f);
    EXPECT_EQ(frost->specialPower, 1);
    EXPECT_EQ(MainMenu::seenMonsters, (std::vector<std::shared_ptr<Monster>>{goblin}));
    EXPECT_EQ(MainMenu::gunPartsOwned, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(GameDataManager::GetListString(GameUtlits::kLevelDataKey), won);
    EXPECT_TRUE(Tutorial::tutorialOn);
    EXPECT_EQ(Random::state(), random);
    EXPECT_EQ(Time::time, 12.5);
    EXPECT_EQ(Time::fixedTime, 12.48);
    EXPECT_EQ(Time::unscaledTime, 14.0);
    EXPECT_EQ(Time::frameCount, 750);
}

// Names are looked up before anything is written. The header asks for card 1, yet currentCardOpen
// is still at its reset value of -1 after the refusal.
TEST_F(JournalHeaderTest, ContentItDoesNotKnowChangesNothing) {
    JournalHeader header;
    header.card = 1;
    header.turrets.push_back({"Vanished"});
    std::string error;
    EXPECT_FALSE(header.Apply(turrets(), monsters(), error));
    EXPECT_NE(error.find("'Vanished' is not in the content"), std::string::npos) << error;
    EXPECT_EQ(ModeDetails::currentCardOpen, -1);
    // With the unknown turret gone, only the monster's name is left to fail, which shows that both
    // lists are checked.
    header.turrets.clear();
    header.seenMonsters = {"Dragon"};
    EXPECT_FALSE(header.Apply(turrets(), monsters(), error));
    EXPECT_NE(error.find("'Dragon'"), std::string::npos) << error;
}

TEST(ContentHash, NamesTheBytesOfTheJsonFilesInNameOrder) {
    const test::TempDir a, b;
    const auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    };
    // The two folders get the same files in opposite order, and b also a text file. Equal hashes
    // mean that neither the order of creation nor files of other kinds count.
    write(a / "cards.json", "[1]");
    write(a / "turrets.json", "[2]");
    write(b / "turrets.json", "[2]");
    write(b / "cards.json", "[1]");
    write(b / "notes.txt", "not content");
    std::string error;
    const std::string hash = ContentHash::Of(a.path(), error);
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(ContentHash::Of(b.path(), error), hash);
    write(b / "cards.json", "[3]");
    EXPECT_NE(ContentHash::Of(b.path(), error), hash);
    // A byte moved across the files' border is other content.
    write(b / "cards.json", "[1][");
    // Joined together, "[1][" and "2]" give the same bytes as "[1]" and "[2]" did, namely
    // "[1][2]". The hash must therefore also take in where one file ends and the next begins.
    write(b / "turrets.json", "2]");
    EXPECT_NE(ContentHash::Of(b.path(), error), hash);
    // A folder that cannot be read gives an empty string, which cannot be mistaken for a hash of
    // 16 characters.
    EXPECT_EQ(ContentHash::Of(a / "missing", error), "");
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace lk
