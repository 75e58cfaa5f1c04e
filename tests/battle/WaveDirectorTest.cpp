/*
 * Plays waves against a running director: how many monsters come, of which kinds and when, what
 * their deaths pay, and when the battle passes to its results. The road cases choose a level in
 * ModeDetails, build the gold manager, tower and director, and then start the battle, since the
 * director reads the level when it first runs. From there kills lower the director's count until a
 * wave ends, and the last wave's final kill or the tower's fall sets jiesuan. The WaveStrip cases
 * need no road and look only at the row of wave icons and the timeline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/battle/BattleFixture.h"

namespace lk {
namespace {

using namespace battletest;

class WaveDirector : public RoadBattleTest {
  protected:
    // Plays the battle, killing each monster by instant death as soon as it runs (by a big hit
    // when that fails) and recording the kinds in spawn order, until the results start.
    std::vector<std::string> PlayThrough(GameManager& director, int maxFrames = 60 * 120) {
        std::vector<std::string> spawned;
        std::vector<int> seen;  // instance ids: a new monster may reuse a dead one's memory
        // The frame limit ends the loop if the results never start; callers therefore check
        // jiesuan before they trust the list.
        for (int f = 0; f < maxFrames && !director.jiesuan; ++f) {
            Frames(1);
            for (MonsterController* m : Monsters()) {
                // Only once it has run: before that it has no hit points to lose.
                if (m->hitPoints <= 0.0f) continue;
                // The dead stay on the map for a while and can be met again in later frames, so a
                // monster already handled is skipped.
                if (std::find(seen.begin(), seen.end(), m->GetInstanceID()) != seen.end()) continue;
                seen.push_back(m->GetInstanceID());
                m->InstantDeath();
                // "!" marks a monster that instant death left standing.
                spawned.push_back(m->monster.name + (m->dead ? "" : "!"));
                if (!m->dead) m->DamageCheck(1.0e9f);
            }
        }
        return spawned;
    }
};

// Level 1-1 has multiplier 4 and a single wave of 4 + 1 = 5 monsters.
TEST_F(WaveDirector, OneWaveLevelCountsItsKillsAndStartsTheResults) {
    ModeDetails::mainLevel = 1;
    ModeDetails::subLevel = 1;
    ModeDetails::currentCardOpen = 0;
    Gold();
    BuildTower();
    GameManager& director = Director(TwentyFourKinds());
    StartBattle();
    Frames(1);
    EXPECT_EQ(director.currentLevel, 1);
    EXPECT_EQ(director.waveCount, 1);
    EXPECT_EQ(director.monsterDifficultyMul, 4);
    EXPECT_EQ(director.capturePoint, Vector3());
    ASSERT_EQ(director.spawnPoints.size(), 1u);
    // The only icon slot keeps its place: one wave moves nothing.
    EXPECT_EQ(director.waveIcons[0]->rectTransform()->anchoredPosition, Vector2());
    EXPECT_FALSE(director.waveIcons[1]->activeSelf());
    EXPECT_EQ(Picture(director.waveIcons[0]).sprite, "IconKind0");

    // 1 s before the wave, 0.5 s before its first spawn and 0.2 s for each of five monsters, plus
    // a little slack.
    Seconds(1.0f + 0.5f + 5 * 0.2f + 0.1f);
    ASSERT_EQ(Monsters().size(), 5u);
    EXPECT_EQ(director.currentWave, 1);
    EXPECT_EQ(director.monsterCount, 5);
    const auto monsters = Monsters();
    // No frame runs between these kills, so the pointers taken above stay valid. Four of five dead
    // puts the wave's icon at 80 percent.
    for (int i = 0; i < 4; ++i)
        monsters[static_cast<std::size_t>(i)]->DamageCheck(1.0e9f);
    EXPECT_EQ(director.currentMonsterCount, 1);
    EXPECT_FLOAT_EQ(director.waveIcons[0]->GetComponent<ProgressBar>()->currentPercent, 80.0f);
    EXPECT_FALSE(director.jiesuan);
    monsters[4]->DamageCheck(1.0e9f);
    // The last kill of the last wave starts the results within the same call, without waiting for
    // a frame.
    EXPECT_TRUE(director.jiesuan);
    // Multiplier 4 pays 52 experience and 13 cash for each kill.
    EXPECT_EQ(director.EXPGained, 5 * 52);
    EXPECT_EQ(director.CashGained, 5 * 13);
    // Five monsters of one kind enter the list of seen kinds once.
    ASSERT_EQ(MainMenu::seenMonsters.size(), 1u);
    EXPECT_EQ(MainMenu::seenMonsters[0]->name, "Kind0");

    // After the results started, a kill changes nothing.
    director.ReduceMonsterCount();
    EXPECT_EQ(director.EXPGained, 5 * 52);
    EXPECT_EQ(director.CashGained, 5 * 13);
}

// Level 1-3 at difficulty 1 has multiplier 9 and the plan 0, 1, 8. A wave brings the multiplier
// plus its number: 10, 11 and 12 monsters.
TEST_F(WaveDirector, SpecialWaveEndsInOneImmuneSpecialMonster) {
    ModeDetails::mainLevel = 1;
    ModeDetails::subLevel = 3;
    ModeDetails::difficultySelected = 1;
    ModeDetails::currentCardOpen = 0;
    Gold();
    BuildTower();
    GameManager& director = Director(TwentyFourKinds());
    StartBattle();
    const auto spawned = PlayThrough(director);
    ASSERT_TRUE(director.jiesuan);
    EXPECT_EQ(director.monsterDifficultyMul, 9);
    // The special wave fills 11 of its 12 places with the level's first kind, so Kind0 returns
    // after Kind1 and a lone Kind8 closes the list.
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i)
        expected.push_back("Kind0");
    for (int i = 0; i < 11; ++i)
        expected.push_back("Kind1");
    for (int i = 0; i < 11; ++i)
        expected.push_back("Kind0");
    expected.push_back("Kind8!");
    EXPECT_EQ(spawned, expected);
    // Instant death left the special monster standing; the big hit counted it as the 12th.
    EXPECT_EQ(director.monsterCount, 12);
    // All 33 deaths (10 + 11 + 12) pay alike, whether by instant death or by damage.
    EXPECT_EQ(director.EXPGained, 33 * GameManager::KillRewardFor(9).exp);
}

TEST_F(WaveDirector, SpecialMonsterComesLastAfterItsPause) {
    ModeDetails::mainLevel = 1;
    ModeDetails::subLevel = 3;
    ModeDetails::difficultySelected = 2;
    ModeDetails::currentCardOpen = 2;
    Gold();
    BuildTower();
    GameManager& director = Director(TwentyFourKinds());
    StartBattle();
    Frames(1);
    // On hard the ordinary entries are doubled and the special one is not, which makes the special
    // wave the fifth.
    EXPECT_EQ(director.monsterToSpawn, (std::vector<int>{0, 0, 1, 1, 8}));
    // Straight to the fifth wave.
    director.currentWave = 4;
    director.STOP = true;
    director.GenerateMonsterWave();
    // The wave has 17 + 5 = 22 monsters. This waits for the 21 ordinary ones; the count already
    // includes the special one still to come.
    Seconds(0.5f + 21 * 0.2f + 0.05f);
    EXPECT_EQ(director.monsterCount, 22);
    EXPECT_EQ(Monsters().size(), 21u);
    // The pause lasts about 2.5 s from the last ordinary spawn: nothing new at 2.45 s, the special
    // monster by 2.65 s.
    Seconds(2.4f);
    EXPECT_EQ(Monsters().size(), 21u);
    Seconds(0.2f);
    const auto monsters = Monsters();
    ASSERT_EQ(monsters.size(), 22u);
    EXPECT_EQ(monsters.back()->monster.name, "Kind8");
    EXPECT_TRUE(monsters.back()->immuneToInstantDeath);
    EXPECT_EQ(std::count_if(monsters.begin(), monsters.end(),
                            [](const MonsterController* m) { return m->monster.name == "Kind0"; }),
              21);
}

// Three waves are cleared and the tower is brought down in the fourth, so the unfinished wave must
// not count as survived.
TEST_F(WaveDirector, EndlessWavesGrowUntilTheTowerFallsAndCountTheWavesSurvived) {
    ModeDetails::endless = true;
    ModeDetails::mainLevel = 5;
    ModeDetails::subLevel = 10;
    ModeDetails::currentCardOpen = 0;
    ModeDetails::endlessBestWave = 2;  // the card's best before this battle
    Gold();
    Tower& tower = BuildTower();
    const std::vector<Monster> kinds = TwentyFourKinds();
    GameManager& director = Director(kinds);
    // Two more monsters and half as much strength again for each wave. The limit of 200 stays out
    // of reach.
    director.endlessRules = {5, 2, 0.5f, 200};
    StartBattle();
    Frames(1);
    EXPECT_EQ(director.currentLevel, 50);
    EXPECT_EQ(director.monsterDifficultyMul, 21);
    EXPECT_EQ(director.waveCount, GameManager::kEndlessWaveCount);
    for (int wave = 1; wave <= 3; ++wave) {
        SCOPED_TRACE(wave);
        // 32, 34 and 36 monsters. Nobody is killed while the wave spawns, so the list grows to the
        // full count and the wait below ends.
        const int count = 21 + 9 + 2 * wave;
        for (int f = 0; f < 60 * 60 && static_cast<int>(Monsters().size()) < count; ++f)
            Frames(1);
        ASSERT_EQ(director.currentWave, wave);
        ASSERT_EQ(static_cast<int>(Monsters().size()), count);
        Frames(1);  // the last one starts and gets its hit points
        EXPECT_EQ(director.monsterCount, count);
        const int kind = director.monsterToSpawn[static_cast<std::size_t>(wave - 1)];
        EXPECT_GE(kind, 15) << "a kind of the table's last rows";
        for (const MonsterController* m : Monsters()) {
            EXPECT_EQ(m->monster.name, "Kind" + std::to_string(kind));
            // The kind's own hit points, before the monster's balance doubles them: 10, 15, then
            // 22.5. The growth compounds from wave to wave.
            EXPECT_FLOAT_EQ(m->monster.hitPoints, 10.0f * std::pow(1.5f, wave - 1.0f));
        }
        // A wave counts as survived from the moment its last monster dies, not when the next one
        // begins.
        EXPECT_EQ(director.WavesSurvived(), wave - 1);
        for (MonsterController* m : Monsters())
            m->DamageCheck(1.0e9f);
        EXPECT_EQ(director.WavesSurvived(), wave);
        EXPECT_FALSE(director.jiesuan);
        Frames(2);  // the dead leave the list
    }
    // The fourth wave is on when the tower falls.
    for (int f = 0; f < 60 * 10 && director.currentWave < 4; ++f)
        Frames(1);
    ASSERT_EQ(director.currentWave, 4);
    tower.DamageCheck(1.0e9f);
    ASSERT_TRUE(director.jiesuan);
    // Gives the results time to store the record.
    Seconds(4.0f);
    EXPECT_EQ(director.WavesSurvived(), 3);
    EXPECT_EQ(director.bestWave, 3);
    // 3 beats the previous best of 2, so the card's record is replaced even though the battle is
    // lost.
    EXPECT_EQ(ModeDetails::endlessBestWave, 3);
    EXPECT_FALSE(director.VICTORY);
}

TEST_F(WaveDirector, NoWaveStartsWhileTheTutorialRuns) {
    Tutorial::tutorialOn = true;
    ModeDetails::currentCardOpen = 0;
    Gold();
    BuildTower();
    GameManager& director = Director(TwentyFourKinds());
    Tutorial& tutorial = GameObject::Create("Tutorial").AddComponent<Tutorial>();
    director.tutorialManager = tutorial;
    StartBattle();
    Frames(1);
    EXPECT_EQ(tutorial.tutorialCount, 2);  // the director's first run opened the sequence
    // Far longer than the 1.5 s a first wave needs without the tutorial, so an empty map shows
    // that the director is waiting.
    Seconds(5.0f);
    EXPECT_EQ(director.currentWave, 0);
    EXPECT_TRUE(Monsters().empty());
    // These reports, given in ascending order, take the sequence to its end, which switches the
    // tutorial off.
    for (const int report : {4, 5, 6, 7, 8, 9, 10})
        tutorial.PlayGameTutorial(report);
    EXPECT_FALSE(Tutorial::tutorialOn);
    // The usual lead-in starts only now; the 5 s already waited do not shorten it.
    Seconds(1.6f);
    EXPECT_EQ(director.currentWave, 1);
}

TEST_F(WaveDirector, MonstersWalkToTheTowerAndBringItDown) {
    ModeDetails::currentCardOpen = 0;
    Gold();
    Tower& tower = BuildTower(20.0f);
    GameManager& director = Director({Kind("Walker", 100.0f, 6.0f, 1)});
    // All 24 entries are the same walker, so whichever row the plan names, this kind comes.
    director.monsters = Shared(std::vector<Monster>(24, Kind("Walker", 100.0f, 6.0f, 1)));
    StartBattle();
    // The tower object is destroyed when it falls, so its end is checked through a Ref and not
    // through the plain reference.
    const Ref<Tower> standing = tower;
    ASSERT_TRUE(engine().RunUntil([&] { return director.jiesuan; }, 60 * 60));
    EXPECT_FALSE(standing);
    EXPECT_EQ(director.EXPGained, 0);  // lost to the tower falling, not to kills
    // The director keeps its own reading of the tower, which still holds the last values after the
    // object is gone.
    EXPECT_FLOAT_EQ(director.towerReading.currentHP, 0.0f);
    EXPECT_FLOAT_EQ(director.towerReading.hitPoints, 20.0f);
    for (const MonsterController* m : Monsters()) {
        EXPECT_LT(m->transform().position().z, 0.0f);
    }
}

class WaveStrip : public BattleTest {};

// The plan has seven waves, more than the strip has slots. Killing the only monster of wave 5 must
// make room for the sixth wave's icon.
TEST_F(WaveStrip, SixthWaveShiftsTheStripLeft) {
    GameObject& manager = GameObject::Create("BattleManager");
    manager.SetActive(false);
    auto& director = manager.AddComponent<GameManager>();
    director.monsters = Shared(TwentyFourKinds());
    director.waveIcons = IconSlots(GameManager::kIconSlots);
    director.progressBar = GameObject::CreateUI("Timeline").AddComponent<ProgressBar>();
    // The object stays inactive, so its start-up never builds this state. Plan, counters and
    // pictures are all set by hand to the moment before wave 5 ends.
    director.monsterToSpawn = {0, 1, 2, 3, 4, 5, 6};
    director.waveCount = 7;
    director.currentLevel = 11;
    for (int s = 0; s < GameManager::kIconSlots; ++s) {
        Picture(director.waveIcons[static_cast<std::size_t>(s)]).sprite =
            "IconKind" + std::to_string(s);
    }
    Picture(director.waveIcons[3]).transform().SetLocalScale(Vector3::one() * 1.25f);
    director.currentWave = 5;
    director.monsterCount = director.currentMonsterCount = 1;
    director.STOP = true;

    director.ReduceMonsterCount();

    // Each picture moves one slot to the left: slot 0 shows Kind1 and slot 3 shows Kind4.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(Picture(director.waveIcons[static_cast<std::size_t>(s)]).sprite,
                  "IconKind" + std::to_string(s + 1));
    }
    // The larger scale belongs to the picture's wave, not to the slot, so it moves from slot 3 to
    // slot 2.
    EXPECT_FLOAT_EQ(Picture(director.waveIcons[2]).transform().localScale().x, 1.25f);
    // The freed last slot takes the sixth wave, plan index 5, with its progress back at zero.
    EXPECT_EQ(Picture(director.waveIcons[4]).sprite, "IconKind5");
    EXPECT_FLOAT_EQ(director.waveIcons[4]->GetComponent<ProgressBar>()->currentPercent, 0.0f);
    EXPECT_FLOAT_EQ(director.progressBar->currentPercent, 74.71805f);
    EXPECT_FLOAT_EQ(director.progressBar->speed, director.timeUntilNextWave / 4.0f);
    // The finished wave releases the stop that was set above.
    EXPECT_FALSE(director.STOP);
}

TEST_F(WaveStrip, IconsSpreadAcrossTheStrip) {
    ModeDetails::mainLevel = 1;
    ModeDetails::subLevel = 3;
    ModeDetails::currentCardOpen = 0;
    GameObject& manager = GameObject::Create("BattleManager");
    manager.SetActive(false);
    auto& director = manager.AddComponent<GameManager>();
    director.monsters = Shared(TwentyFourKinds());
    director.waveIcons = IconSlots(GameManager::kIconSlots);
    // Activated only after the icons and monsters are in place, because the start-up that lays out
    // the strip reads them.
    manager.SetActive(true);
    Frames(1);
    ASSERT_EQ(director.waveCount, 3);
    // Three icons span 1000 units, a step of 1000 / (3 - 1) = 500. Slots beyond the wave count
    // stay hidden.
    const float xs[] = {-500.0f, 0.0f, 500.0f};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(
            director.waveIcons[static_cast<std::size_t>(j)]->rectTransform()->anchoredPosition,
            Vector2(xs[j], -50.0f));
        EXPECT_TRUE(director.waveIcons[static_cast<std::size_t>(j)]->activeSelf());
    }
    EXPECT_FALSE(director.waveIcons[3]->activeSelf());
}

}  // namespace
}  // namespace lk
