// The battle's screen controls on screens of every shape, and what the battle leaves behind
// when a panel, a rope or a turret is done with: what play in the window showed going wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleHudReadout.h"
#include "battle/BattlePalette.h"
#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "battle/HealthBar.h"
#include "battle/MonsterController.h"
#include "defences/PlayerController.h"
#include "defences/RopeMaker.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/Physics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "platform/visual/SpriteRenderer.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleHudLayout.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/ContentFolder.h"
#include "scenes/ResetAllStatics.h"
#include "services/Accessibility.h"
#include "services/LanguageChoice.h"
#include "services/LanguageManager.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"
#include "tests/scenes/StartedBattle.h"

namespace lk {
namespace {

using Rect = UiGeometry::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool OnScreen(const Rect& r) {
    return r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= static_cast<float>(Screen::width) &&
           r.y + r.height <= static_cast<float>(Screen::height);
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) +
           " x " + std::to_string(r.height);
}

// The pictures of a control tree that are shown.
std::vector<Rect> ShownRects(const GameObject& root) {
    std::vector<Rect> rects;
    for (const Image* image : root.GetComponentsInChildren<Image>()) {
        const Rect r = UiGeometry::ScreenRect(image->gameObject());
        if (r.width > 0.0f && r.height > 0.0f) rects.push_back(r);
    }
    return rects;
}

class BattleFitTest : public EngineTest {
  protected:
    void TearDown() override {
        EngineTest::TearDown();
        ResetAllStatics();
        PlayerPrefs::UseMemoryStore();  // the settings a test stored go with it
    }
    // A battle of level M-S on a screen of the given size, with the settings below stored.
    void Start(int width, int height, int mainLevel = 1, int subLevel = 1,
               float healthBarSeconds = 0.0f) {
        ResetAllStatics();
        Screen::width = width;
        Screen::height = height;
        ASSERT_TRUE(Accessibility::SetUiScalePercent(uiScalePercent));
        ASSERT_TRUE(Accessibility::SetPalette(palette));
        ModeDetails::mainLevel = ModeDetails::maxMainLevel = mainLevel;
        ModeDetails::subLevel = ModeDetails::maxSubLevel = subLevel;
        std::string error;
        auto content = BattleSceneContent::Load(ContentFolder(), error);
        ASSERT_TRUE(content) << error;
        if (healthBarSeconds > 0.0f) content->battle.healthBarSeconds = healthBarSeconds;
        // A full ring: as many turrets as it has buttons.
        MainMenu::equippedTurrets.clear();
        for (const TurretKind& kind : content->units.turrets) {
            if (MainMenu::equippedTurrets.size() < BattleHud::kRingButtons)
                MainMenu::equippedTurrets.push_back(kind.turret);
        }
        ASSERT_TRUE(StartBattleScene(engine(), *content));
        spawn = FindObjectOfType<TurretSpawn>();
        rope = FindObjectOfType<RopeMaker>();
        director = GameManager::instance.get();
        ASSERT_TRUE(spawn && rope && director);
    }
    // The ground point seen at a screen point.
    std::optional<Vector3> GroundAt(Vector2 screen) const {
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        const Ray ray = camera->ScreenPointToRay(screen);
        if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
        const float t = -ray.origin.y / ray.direction.y;
        return ray.origin + ray.direction * t;
    }
    TurretController& PlaceTurret(Vector3 at) {
        GoldManager::instance->UpdateGoldCount(10000);
        spawn->point = at;
        const std::size_t before = spawn->turretControllers.size();
        spawn->SpawnTurret(0);
        EXPECT_EQ(spawn->turretControllers.size(), before + 1);
        Frames(2);
        return *spawn->turretControllers.back();
    }

    int uiScalePercent = 100;
    Accessibility::Palette palette = Accessibility::Palette::Standard;
    TurretSpawn* spawn = nullptr;
    RopeMaker* rope = nullptr;
    GameManager* director = nullptr;
};

// The wave strip of a five-wave level against the gold counter and the pause and speed
// buttons, once the strip has slid in.
TEST_F(BattleFitTest, TopRowFitsFromTabletsToWidePhones) {
    const struct {
        int width, height, scale;
    } screens[] = {{1024, 768, 100},  {900, 900, 100},   {1280, 800, 100},
                   {1920, 1080, 100}, {2340, 1080, 100}, {2520, 1080, 100},
                   {1024, 768, 150},  {1920, 1080, 150}, {2520, 1080, 150}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " at " +
                     std::to_string(s.scale) + "%");
        uiScalePercent = s.scale;
        Start(s.width, s.height, 5, 10);
        Seconds(1.0f);
        const GameObject* stages = GameObject::Find("HudCanvas/Stages");
        const GameObject* coins = GameObject::Find("HudCanvas/Coins");
        const GameObject* pause = GameObject::Find("HudCanvas/PauseGroup/PauseButton");
        const GameObject* speed = GameObject::Find("HudCanvas/PauseGroup/SpeedButton");
        ASSERT_TRUE(stages && coins && pause && speed);
        std::vector<Rect> slots;
        for (int i = 0; i < BattleHud::kWaveSlots; ++i) {
            const GameObject* slot =
                GameObject::Find("HudCanvas/Stages/WaveIcon" + std::to_string(i));
            ASSERT_NE(slot, nullptr);
            if (slot->activeInHierarchy()) slots.push_back(UiGeometry::ScreenRect(*slot));
        }
        ASSERT_EQ(slots.size(), 5u);
        const GameObject* info = GameObject::Find("HudCanvas/Coins/WaveInfo");
        ASSERT_NE(info, nullptr);
        const GameObject* video = GameObject::Find("HudCanvas/VideoButton");
        ASSERT_NE(video, nullptr);
        const Rect corners[] = {UiGeometry::ScreenRect(*coins), UiGeometry::ScreenRect(*pause),
                                UiGeometry::ScreenRect(*speed), UiGeometry::ScreenRect(*info),
                                UiGeometry::ScreenRect(*video)};
        // Every control grows with the control size.
        EXPECT_NEAR(UiGeometry::ScreenRect(*pause).height,
                    0.01f * static_cast<float>(s.scale * s.height) / 1080.0f *
                        pause->rectTransform()->sizeDelta.y,
                    0.5f);
        std::vector<Rect> previews;
        for (int i = 0; i < BattleHud::kWaveSlots; ++i) {
            const GameObject* plate =
                GameObject::Find("HudCanvas/Stages/WaveIcon" + std::to_string(i) + "/Preview");
            if (plate && plate->activeInHierarchy())
                previews.push_back(UiGeometry::ScreenRect(*plate));
        }
        for (const Rect& preview : previews) {
            for (const Rect& corner : corners) {
                EXPECT_FALSE(Overlap(preview, corner))
                    << "preview " << Describe(preview) << " over " << Describe(corner);
            }
        }
        for (const Rect& slot : slots) {
            EXPECT_TRUE(OnScreen(slot)) << Describe(slot);
            // Big enough to read and to tap on a phone: at least 40 pixels of a 768-high screen.
            EXPECT_GE(slot.width, 0.05f * static_cast<float>(s.height)) << Describe(slot);
            for (const Rect& corner : corners) {
                EXPECT_FALSE(Overlap(slot, corner))
                    << Describe(slot) << " over " << Describe(corner);
            }
        }
        for (const Rect& corner : corners)
            EXPECT_TRUE(OnScreen(corner)) << Describe(corner);
        TearDown();
        SetUp();
    }
}

TEST(BattleHudLayout, StripStaysCentredWhereItFitsAndDropsARowWhereItCannot) {
    const BattleHudLayout::Block coins{30.0f, 290.0f, 215.0f};  // with the wave readout
    const auto pauseAt = [](float width) {
        return BattleHudLayout::Block{width - 380.0f, width - 20.0f, 125.0f};
    };
    const struct {
        float width;
        bool secondRow;
        bool centred;
        bool inset;
    } cases[] = {
        {2100.0f, false, true, false},   // a little wider than 16:9
        {1728.0f, false, false, false},  // 16:10: moved aside, off the speed button
        {1440.0f, true, true, false},    // 4:3
        {1080.0f, true, true, false},    // square
        {2340.0f, false, true, true},    // 19.5:9, corners moved in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const auto p = BattleHudLayout::Arrange({c.width, 1080.0f}, coins, pauseAt(c.width));
        EXPECT_EQ(p.secondRow, c.secondRow);
        EXPECT_EQ(p.stripCentreX == c.width / 2.0f, c.centred);
        EXPECT_EQ(p.sideInset > 0.0f, c.inset);
        EXPECT_EQ(p.stripDrop > 0.0f, c.secondRow);
        EXPECT_LE(p.stripScale, 1.0f);
    }
}

// A ring opened by a tap at the bottom edge, and a turret panel opened over a turret at the
// top edge, show whole.
TEST_F(BattleFitTest, RingAndTurretPanelOpenedAtAnEdgeStayOnScreen) {
    // A tablet at the largest control size cannot hold the turret panel at that size.
    const struct {
        float width, height;
        int scale;
    } screens[] = {{1920.0f, 1080.0f, 100}, {1024.0f, 768.0f, 150}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.scale) + "%");
        uiScalePercent = screen.scale;
        Start(static_cast<int>(screen.width), static_cast<int>(screen.height));
        const float w = screen.width, h = screen.height;
        RaycastHit ground;
        ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({w / 2, h / 2}), ground));
        auto& input = Input::UseSource<ScriptedInputSource>();
        for (const Vector2 edge :
             {Vector2{w / 2, 3.0f}, Vector2{3.0f, h / 2}, Vector2{w - 3, h - 3}}) {
            SCOPED_TRACE(std::to_string(edge.x) + ", " + std::to_string(edge.y));
            input.Hold(edge, 0.2f);
            Frames(2);
            ASSERT_EQ(Input::touchCount(), 1);
            spawn->SpawnUI(ground);
            ASSERT_TRUE(spawn->turretSelectUI->activeSelf());
            const auto rects = ShownRects(*spawn->turretSelectUI);
            EXPECT_FALSE(rects.empty());
            for (const Rect& r : rects)
                EXPECT_TRUE(OnScreen(r)) << Describe(r);
            Frames(15);
            spawn->TurnOffTurretUI();
        }

        const auto top = GroundAt({w / 2, h - 5});
        ASSERT_TRUE(top);
        TurretController& turret = PlaceTurret(ground.point);
        turret.transform().SetPosition(*top);
        spawn->TurretStats(turret);
        spawn->TurretOptions(TurretController::kDamage);  // the details window opens above
        const auto rects = ShownRects(*spawn->turretStatsUI);
        EXPECT_GT(rects.size(), 4u);
        for (const Rect& r : rects)
            EXPECT_TRUE(OnScreen(r)) << Describe(r);
        TearDown();
        SetUp();
    }
}

TEST_F(BattleFitTest, TurretPanelAndRingCloseWhenTheBattleEnds) {
    Start(1920, 1080);
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({960.0f, 540.0f}), ground));
    TurretController& turret = PlaceTurret(ground.point);
    spawn->TurretStats(turret);
    ASSERT_TRUE(spawn->turretStatsUI->activeSelf());
    ASSERT_TRUE(spawn->turretRange->activeSelf());
    director->GameOver();
    Frames(1);
    EXPECT_FALSE(spawn->turretStatsUI->activeSelf());
    EXPECT_FALSE(spawn->turretSelectUI->activeSelf());
    EXPECT_FALSE(spawn->turretRange->activeSelf());
}

TEST_F(BattleFitTest, RopePointerShowsOnlyWhileARopeIsDrawn) {
    Start(1920, 1080);
    ASSERT_TRUE(rope->mousePointer);
    const GameObject& pointer = *rope->mousePointer;
    Frames(1);
    EXPECT_FALSE(pointer.activeSelf()) << "shown before rope mode";
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        ASSERT_TRUE(EventSystem::Press(BattleHud::kRopeButton));
        GoldManager::instance->UpdateGoldCount(1000);
        Frames(1);
        rope->RopeFirstPoint({2.0f, 0.0f, 2.0f});
        Frames(1);
        EXPECT_TRUE(pointer.activeSelf()) << "hidden while the rope follows it";
        rope->RopeSecondPoint({8.0f, 0.0f, 2.0f});
        ASSERT_TRUE(rope->SetRope);
        ASSERT_TRUE(
            EventSystem::Press(std::string(BattleHud::kRopeTips) + (confirm ? "/Yes" : "/No")));
        Frames(2);
        EXPECT_FALSE(pointer.activeSelf());
    }
}

// A sold turret keeps covering its kind of monster in the wave tips after its object is gone.
TEST_F(BattleFitTest, SoldTurretStillCountsForTheCoverageTipsOnceItsObjectIsGone) {
    Start(1920, 1080);
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({960.0f, 540.0f}), ground));
    TurretController& turret = PlaceTurret(ground.point);
    const Turret::TargetType covers = turret.targetType;
    spawn->TurretStats(turret);
    spawn->TurretOptions(TurretSpawn::kSell);
    spawn->TurretChanges();
    Seconds(10.5f);
    ASSERT_EQ(spawn->turretControllers.size(), 1u);
    ASSERT_FALSE(spawn->turretControllers[0]) << "the sold turret's object should be gone";
    const auto record = spawn->RecordOf(0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->targetType, covers);

    std::vector<std::string> tips;
    TextPopup::onShown.Add([&](std::string_view id, std::string_view) { tips.emplace_back(id); });
    GameObject& walker = GameObject::Create("Walker");
    walker.SetActive(false);
    auto& monster = walker.AddComponent<MonsterController>();
    monster.monster.unitType =
        covers == Turret::TargetType::Air ? Monster::UnitType::Air : Monster::UnitType::Ground;
    director->GameTips(0, monster);
    EXPECT_TRUE(tips.empty()) << tips.front();
}

TEST_F(BattleFitTest, HealthBarsHideAfterTheContentsDelay) {
    Start(1920, 1080, 1, 1, 1.5f);
    const auto* hero = FindObjectOfType<PlayerController>();
    ASSERT_TRUE(hero && hero->playerHealth && hero->playerHealth->parent());
    GameObject& bar = hero->playerHealth->parent()->gameObject();
    bar.SetActive(true);
    Seconds(1.3f);
    EXPECT_TRUE(bar.activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(bar.activeSelf());
    // Every monster kind's bar carries the same delay from its template.
    for (const auto& kind : GameManager::instance->monsters) {
        const GameObject* model = Engine::Current().FindTemplate(kind->templateObject);
        ASSERT_NE(model, nullptr) << kind->templateObject;
        const Transform* monsterBar = model->transform().Find("HealthBar");
        ASSERT_NE(monsterBar, nullptr);
        const auto* hide = monsterBar->GetComponent<HealthBar>();
        ASSERT_NE(hide, nullptr) << kind->templateObject;
        EXPECT_FLOAT_EQ(hide->setTimer, 1.5f);
    }
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// The early call of the next wave: paid by the whole seconds saved, the wave starts as the
// countdown's end would start it, and nothing can be called while a wave runs, during the
// tutorial or the results.
TEST_F(BattleFitTest, CallingTheNextWaveEarlyPaysForTheSecondsSavedAndStartsIt) {
    Start(1920, 1080, 3, 5);
    auto* readout = FindObjectOfType<BattleHudReadout>();
    ASSERT_NE(readout, nullptr);
    ASSERT_GT(readout->earlyCallGoldPerSecond, 0);
    const int rate = readout->earlyCallGoldPerSecond;
    Seconds(1.0f);
    ASSERT_TRUE(director->CanCallNextWave());
    ASSERT_EQ(director->currentWave, 0);
    const std::vector<int> plan = director->monsterToSpawn;

    Tutorial::tutorialOn = true;
    EXPECT_FALSE(readout->CallNextWave());
    Tutorial::tutorialOn = false;

    director->timer = 7.6f;
    const int gold = GoldManager::instance->GoldCount();
    Frames(1);  // the readout shows the button with the bonus
    ASSERT_TRUE(readout->callButton->activeSelf());
    EXPECT_NE(readout->callBonus->text.find("+" + std::to_string(7 * rate)), std::string::npos)
        << readout->callBonus->text;
    ASSERT_TRUE(EventSystem::Press("HudCanvas/Coins/WaveInfo/CallWave"));
    Frames(1);
    EXPECT_EQ(GoldManager::instance->GoldCount(), gold + 7 * rate);
    EXPECT_TRUE(director->STOP);
    EXPECT_FLOAT_EQ(director->timer, director->timeUntilNextWave);
    Seconds(0.6f);  // the wave's warning
    EXPECT_EQ(director->currentWave, 1);
    EXPECT_EQ(director->monsterCount, director->monsterDifficultyMul + 1);
    EXPECT_EQ(director->monsterToSpawn, plan);
    Frames(1);
    EXPECT_FALSE(readout->callButton->activeSelf());
    EXPECT_FALSE(readout->CallNextWave()) << "called again while the wave runs";
    EXPECT_EQ(GoldManager::instance->GoldCount(), gold + 7 * rate);
}

// The readout's numbers against the director's state: the wave fought or coming, the
// countdown while it runs, and which wave each slot previews once it is revealed.
TEST_F(BattleFitTest, ReadoutShowsWaveCountdownTowerAndTheRevealedWavesPreviews) {
    Start(1920, 1080, 5, 10);
    Seconds(1.0f);
    const int waves = director->waveCount;
    ASSERT_GT(waves, GameManager::kIconSlots);
    const struct {
        int currentWave;
        int alive;  // monsters of the current wave still up
        std::vector<int> slots;
        std::string number;
    } cases[] = {
        {0, 0, {1, 0, 0, 0, 0}, "1/"},  // before the first wave: only it is shown
        {1, 3, {1, 0, 0, 0, 0}, "1/"},
        {1, 0, {1, 2, 0, 0, 0}, "2/"},  // cleared: the next one is revealed
        {5, 2, {1, 2, 3, 4, 5}, "5/"},
        {5, 0, {2, 3, 4, 5, 6}, "6/"},  // the strip has shifted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + " wave " + std::to_string(c.currentWave));
        director->currentWave = c.currentWave;
        director->currentMonsterCount = c.alive;
        for (int s = 0; s < GameManager::kIconSlots; ++s)
            EXPECT_EQ(BattleHudReadout::WaveInSlot(*director, s), c.slots[s]) << "slot " << s;
        EXPECT_EQ(BattleHudReadout::WaveText(*director), c.number + std::to_string(waves));
    }
    // A preview names the wave's monster, its count by the rule and whether it flies, and the
    // countdown its whole seconds, each language in its own words (no Latin letters in the
    // Chinese game).
    const struct {
        Language language;
        std::string countBefore, countAfter, seconds;
    } languages[] = {{Language::Zh, "", "只", "5秒"}, {Language::En, "x", "", "5s"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(LanguageChoice::Code(l.language));
        LanguageManager::LangDatalang.clear();
        ASSERT_GT(LanguageManager::LoadTable(LanguageChoice::Resource(l.language)), 0);
        for (int w = 1; w <= waves; ++w) {
            const Monster& kind = *director->monsters[director->monsterToSpawn[w - 1]];
            const std::string text = BattleHudReadout::PreviewText(*director, w);
            EXPECT_NE(text.find(l.countBefore + std::to_string(director->monsterDifficultyMul + w) +
                                l.countAfter),
                      std::string::npos)
                << text;
            EXPECT_EQ(text.find('\n') != std::string::npos, kind.unitType == Monster::UnitType::Air)
                << text;
        }
        director->STOP = false;
        director->timer = 4.2f;
        EXPECT_EQ(BattleHudReadout::CountdownText(*director), l.seconds);
    }
    director->STOP = true;
    EXPECT_EQ(BattleHudReadout::CountdownText(*director), "");
    director->towerReading = {1500.0f, 1234.4f};
    EXPECT_EQ(BattleHudReadout::TowerText(*director),
              LanguageManager::TextOr("HP", "?") + " 1235/1500");
}

// The labels keep the texts they made while nothing they show changes; a new number, or the
// text table filled again in another language, shows at the next frame.
TEST_F(BattleFitTest, ReadoutLabelsFollowTheirNumbersAndTheLanguage) {
    Start(1920, 1080, 5, 10);
    Seconds(1.0f);
    auto* readout = FindObjectOfType<BattleHudReadout>();
    ASSERT_NE(readout, nullptr);
    ASSERT_FALSE(readout->previews.empty());
    const auto shown = [&] {
        return std::vector<std::string>{readout->waveNumber->text, readout->countdown->text,
                                        readout->towerHP->text, readout->previews[0]->text};
    };
    const auto made = [&] {
        return std::vector<std::string>{
            BattleHudReadout::WaveText(*director), BattleHudReadout::CountdownText(*director),
            BattleHudReadout::TowerText(*director), BattleHudReadout::PreviewText(*director, 1)};
    };
    EXPECT_EQ(shown(), made());
    director->towerReading.currentHP -= 100.0f;
    director->timer += 3.0f;
    Frames(1);
    EXPECT_EQ(shown(), made());
    for (const Language language : {Language::En, Language::Zh}) {
        SCOPED_TRACE(LanguageChoice::Code(language));
        const std::vector<std::string> before = shown();
        LanguageManager::LangDatalang.clear();
        ASSERT_GT(LanguageManager::LoadTable(LanguageChoice::Resource(language)), 0);
        Frames(1);
        EXPECT_EQ(shown(), made());
        EXPECT_NE(shown(), before);
    }
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// Each key does what its control does, in the order a player would press them.
TEST_F(BattleFitTest, KeysPauseSetTheSpeedSwitchModesAndOpenThePauseMenu) {
    Start(1920, 1080);
    auto& input = Input::UseSource<ScriptedInputSource>();
    Seconds(1.0f);
    const auto press = [&](KeyCode key) {
        input.PressKey(key);
        Frames(2);
    };
    const struct {
        KeyCode key;
        float timeScale;
        const char* mode;  // "placement", "rope" or "hero"
        bool menuOpen;
    } steps[] = {
        {KeyCode::Alpha3, 3.0f, "hero", false}, {KeyCode::Alpha2, 2.0f, "hero", false},
        {KeyCode::Space, 0.0f, "hero", false},  {KeyCode::Space, 1.0f, "hero", false},
        {KeyCode::T, 1.0f, "placement", false}, {KeyCode::R, 1.0f, "rope", false},
        {KeyCode::H, 1.0f, "hero", false},      {KeyCode::Alpha3, 3.0f, "hero", false},
        {KeyCode::Escape, 0.0f, "hero", true},  {KeyCode::Alpha2, 0.0f, "hero", true},
        {KeyCode::Escape, 1.0f, "hero", false},  // closing the menu resumes at x1
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        press(s.key);
        EXPECT_EQ(Time::timeScale, s.timeScale);
        EXPECT_EQ(director->menuOpen, s.menuOpen);
        const std::string mode =
            spawn->turretSpawnClicked ? "placement" : (rope->makeRope ? "rope" : "hero");
        EXPECT_EQ(mode, s.mode);
    }
    EXPECT_EQ(director->timeScaleMultiplier->text, "x1");
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// Four monsters in range, in order of arrival, each best under one priority.
TEST_F(BattleFitTest, EachTargetPriorityPicksItsMonsterFromAFixedSet) {
    Start(1920, 1080);
    const struct {
        const char* name;
        float hp;
        Vector3 at;
    } walkers[] = {
        {"first", 40.0f, {10, 0, 0}},
        {"strongest", 90.0f, {12, 0, 0}},
        {"closest", 20.0f, {1, 0, 1}},
        {"last", 50.0f, {6, 0, 6}},
    };
    std::vector<Ref<Transform>> inRange;
    for (const auto& w : walkers) {
        GameObject& object = GameObject::Create(w.name);
        object.SetActive(false);
        object.transform().SetPosition(w.at);
        auto& monster = object.AddComponent<MonsterController>();
        monster.currentHP = w.hp;
        monster.capturePoint = {0, 0, 0};
        inRange.emplace_back(object.transform());
    }
    using P = TurretController::Priority;
    const struct {
        P priority;
        const char* picks;
    } cases[] = {{P::FirstIn, "first"},
                 {P::LastIn, "last"},
                 {P::Strongest, "strongest"},
                 {P::ClosestToTower, "closest"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TurretController::ChooseTarget(inRange, c.priority).gameObject().name, c.picks)
            << TurretController::Name(c.priority);
    }
    // A tie goes to the one in range longest.
    for (const std::size_t i : {1u, 3u})
        inRange[i]->gameObject().GetComponent<MonsterController>()->currentHP = 40.0f;
    EXPECT_EQ(TurretController::ChooseTarget(inRange, P::Strongest).gameObject().name,
              std::string("first"));
}

// A placed turret starts with the rule's order; the panel's button moves its priority on, for
// that turret only.
TEST_F(BattleFitTest, PanelButtonCyclesThePriorityOfTheOpenTurretOnly) {
    Start(1920, 1080);
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({960.0f, 540.0f}), ground));
    TurretController& first = PlaceTurret(ground.point);
    TurretController& second = PlaceTurret(ground.point + Vector3{3.0f, 0.0f, 0.0f});
    EXPECT_EQ(first.priority, TurretController::Priority::FirstIn);
    spawn->TurretStats(first);
    const GameObject* label = GameObject::Find("HudCanvas/TurretPanel/Priority/Label");
    ASSERT_NE(label, nullptr);
    const std::vector<std::string> names = {"Last in", "Strongest", "Closest to tower", "First in"};
    for (const std::string& name : names) {
        ASSERT_TRUE(EventSystem::Press("HudCanvas/TurretPanel/Priority"));
        Frames(1);
        EXPECT_EQ(label->GetComponent<Text>()->text, LanguageManager::TextOr(name, "?"));
    }
    ASSERT_TRUE(EventSystem::Press("HudCanvas/TurretPanel/Priority"));
    Frames(1);
    EXPECT_EQ(first.priority, TurretController::Priority::LastIn);
    EXPECT_EQ(second.priority, TurretController::Priority::FirstIn);
    spawn->TurretStats(second);
    EXPECT_EQ(label->GetComponent<Text>()->text, LanguageManager::TextOr("First in", "?"));
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// The readout counts what monsters actually lost: an overkill counts the hit points left, a
// hit on a dead monster nothing; a kill once; the recent rate forgets hits older than 10 s.
TEST_F(BattleFitTest, TurretReadoutCountsDamageTakenKillsAndTheRecentRate) {
    Start(1920, 1080);
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({960.0f, 540.0f}), ground));
    TurretController& turret = PlaceTurret(ground.point);
    GameObject& walker = GameObject::Create("Walker");
    walker.SetActive(false);
    auto& monster = walker.AddComponent<MonsterController>();
    monster.hitPoints = monster.currentHP = 30.0f;
    director->STOP = true;  // no wave comes to add its own hits
    Seconds(10.0f);
    turret.DealDamage(walker, 12.0f);
    Seconds(1.0f);
    turret.DealDamage(walker, 12.0f);
    turret.DealDamage(walker, 12.0f);  // 6 left: counts 6 and the kill
    turret.DealDamage(walker, 12.0f);  // dead already
    EXPECT_FLOAT_EQ(turret.damageDealt, 30.0f);
    EXPECT_EQ(turret.kills, 1);
    EXPECT_NEAR(turret.RecentDamagePerSecond(), 3.0f, 0.01f);
    const std::string text = TurretSpawn::ReadoutText(turret);
    for (const std::string& part : {std::string("30"), std::string(" 1\n"), std::string("3"),
                                    std::to_string(turret.cost / 2)}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
    spawn->TurretStats(turret);
    Frames(1);
    const GameObject* label = GameObject::Find("HudCanvas/TurretPanel/ReadoutPlate/Readout");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, TurretSpawn::ReadoutText(turret));
    Seconds(9.5f);  // the first hit is now older than 10 s
    EXPECT_NEAR(turret.RecentDamagePerSecond(), 1.8f, 0.01f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(turret.RecentDamagePerSecond(), 0.0f);
    EXPECT_FLOAT_EQ(turret.damageDealt, 30.0f);
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// The open ring names each turret with its range, greys the ones the gold cannot pay (their
// tap still refused), and the button under the pointer shows its turret's range disc.
TEST_F(BattleFitTest, RingPreviewsRangeUnderThePointerAndGreysWhatGoldCannotPay) {
    Start(1920, 1080);
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({960.0f, 540.0f}), ground));
    auto& input = Input::UseSource<ScriptedInputSource>();
    input.SetMousePosition({5.0f, 5.0f});
    input.Hold({960.0f, 540.0f}, 0.05f);
    Frames(1);
    spawn->SpawnUI(ground);
    Frames(5);
    ASSERT_TRUE(spawn->turretSelectUI->activeSelf());
    EXPECT_FALSE(spawn->turretRange->activeSelf()) << "no button under the pointer yet";
    const Turret& first = *spawn->turrets[0];
    bool named = false;
    for (const Text* t :
         spawn->turretSpawnTurrets[0]->gameObject().GetComponentsInChildren<Text>()) {
        named = named || (t->text.find(first.NameDic()) != std::string::npos &&
                          t->text.find(LanguageManager::TextOr("Range", "?")) != std::string::npos);
    }
    EXPECT_TRUE(named);

    input.SetMousePosition(UiGeometry::ScreenPosition(spawn->turretSpawnTurrets[0]->gameObject()));
    Frames(2);
    ASSERT_TRUE(spawn->turretRange->activeSelf());
    EXPECT_NEAR(spawn->turretRange->transform().localScale().x,
                first.attackRange / TurretSpawn::RADIUS_DIVISION_VALUE, 1e-4f);
    input.SetMousePosition({5.0f, 5.0f});
    Frames(2);
    EXPECT_FALSE(spawn->turretRange->activeSelf());

    // Spend down to less than the first turret's price: it greys, and a tap is refused.
    GoldManager::instance->UpdateGoldCount(first.cost - 1 - GoldManager::instance->GoldCount());
    Frames(2);
    const Image* back = spawn->turretSpawnTurrets[0]->GetComponent<Image>();
    EXPECT_LT(back->color.a, 0.5f);
    const std::size_t placed = spawn->turretControllers.size();
    spawn->SpawnTurret(0);
    EXPECT_EQ(spawn->turretControllers.size(), placed);
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// The colour of a sprite at a path under an object (a template or a live one).
std::optional<Color32> SpriteColour(const GameObject& owner, const std::string& path) {
    const Transform* t = path.empty() ? &owner.transform() : owner.transform().Find(path);
    const auto* sprite = t ? t->gameObject().GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) return std::nullopt;
    return Color32(sprite->color);
}

// Health bars, the range disc and the ground / air marks take the palette stored in the
// settings. The standard palette is the battle's look as it always was; in the colour-blind
// one a bar is no longer green over red, and walkers and fliers are told apart by colour.
TEST_F(BattleFitTest, StoredPaletteColoursBarsRangeDiscAndGroundAirMarks) {
    const Color32 oldFill(Color{0.2f, 0.85f, 0.2f, 1.0f});
    const Color32 oldHero(Color{0.2f, 0.6f, 1.0f, 1.0f});
    const Color32 oldBack(70, 30, 30, 230);
    const Color32 oldDisc(Color{1.0f, 1.0f, 1.0f, 0.3f});
    for (const auto chosen :
         {Accessibility::Palette::Standard, Accessibility::Palette::ColourBlind}) {
        const bool colourBlind = chosen == Accessibility::Palette::ColourBlind;
        SCOPED_TRACE(colourBlind ? "colour-blind" : "standard");
        palette = chosen;
        Start(1920, 1080, 5, 10);
        Seconds(1.0f);
        const BattlePalette p = BattlePalette::Of(colourBlind ? BattlePalette::Kind::ColourBlind
                                                              : BattlePalette::Kind::Standard);
        const GameObject* tower = Engine::Current().FindTemplate("Tower");
        const GameObject* monster =
            Engine::Current().FindTemplate(director->monsters[0]->templateObject);
        const auto* hero = FindObjectOfType<PlayerController>();
        ASSERT_TRUE(tower && monster && hero);
        for (const GameObject* owner : {tower, monster}) {
            EXPECT_EQ(SpriteColour(*owner, "HealthBar/Health"), Color32(p.healthFill));
            EXPECT_EQ(SpriteColour(*owner, "HealthBar"), Color32(p.healthBack));
        }
        EXPECT_EQ(SpriteColour(hero->gameObject(), "HealthBar/Health"), Color32(p.heroFill));

        RaycastHit ground;
        ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay({960.0f, 540.0f}), ground));
        TurretController& placed = PlaceTurret(ground.point);
        spawn->TurretStats(placed);
        const auto disc = SpriteColour(*spawn->turretRange, "");
        EXPECT_EQ(disc, Color32(p.DiscFor(placed.turret.targetType)));
        for (std::size_t i = 0; i < spawn->turrets.size(); ++i) {
            const Text* kind = spawn->turretSpawnTurrets[i]
                                   ->transform()
                                   .GetChild(2)
                                   .gameObject()
                                   .GetComponent<Text>();
            ASSERT_NE(kind, nullptr);
            EXPECT_EQ(Color32(kind->color), Color32(p.MarkFor(spawn->turrets[i]->targetType)));
        }
        const auto* readout = FindObjectOfType<BattleHudReadout>();
        ASSERT_TRUE(readout && !readout->previews.empty() && readout->previews[0]);
        const Monster& first = *director->monsters[director->monsterToSpawn[0]];
        EXPECT_EQ(Color32(readout->previews[0]->color), Color32(p.MarkFor(first.unitType)));

        if (!colourBlind) {
            EXPECT_EQ(SpriteColour(*monster, "HealthBar/Health"), oldFill);
            EXPECT_EQ(SpriteColour(*monster, "HealthBar"), oldBack);
            EXPECT_EQ(SpriteColour(hero->gameObject(), "HealthBar/Health"), oldHero);
            EXPECT_EQ(disc, oldDisc);
            EXPECT_EQ(Color32(readout->previews[0]->color), Color32(Color::white()));
        } else {
            // Blue over a dark orange, not green over red; walkers and fliers differ.
            EXPECT_GT(p.healthFill.b, p.healthFill.g * 0.9f);
            EXPECT_GT(p.healthBack.r, p.healthBack.b);
            EXPECT_NE(Color32(p.groundDisc), Color32(p.airDisc));
            EXPECT_NE(Color32(p.groundMark), Color32(p.airMark));
            EXPECT_NE(Color32(p.healthFill), Color32(p.heroFill));
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace lk
