/*
 * Drives the turret placement tool through the buttons a player would press and checks gold,
 * sounds, popups and visible panels afterwards. The fixture builds the tool on an inactive object,
 * wires up its interface and wakes it once turrets are equipped. A placement runs from a ground
 * hit through the ring to a new turret; an upgrade or sale runs from the turret's stats through an
 * option to its confirmation. Gold is set just before the steps that spend it, so the exact price
 * limits can be tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TurretFixture.h"
#include "defences/TurretSpawn.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/EventSystem.h"
#include "services/Tutorial.h"

namespace lk {

namespace {
// The key is also passed as the fallback, so expected texts go through the same table as the
// displayed ones.
std::string L(std::string_view key) {
    return LanguageManager::TextOr(key, key);
}
}  // namespace

// The battle's placement tool with its ring, turret panel, markers and effects built in code,
// as the scene builder sets them.
class Placement : public TurretTest {
  protected:
    void SetUp() override {
        TurretTest::SetUp();
        GameObject& manager = GameObject::Create("BattleManager");
        manager.SetActive(false);  // wakes when the test has equipped its turrets
        spawn_ = &manager.AddComponent<TurretSpawn>();
        MakeRing();
        MakePanel();
        spawn_->turretIndicator = &Marker("Indicator", 0.2f);
        spawn_->turretRange = &Marker("RangeDisc", 0.05f);
        spawn_->levelUpParticle = Marker("LevelUp", 0.0f).AddComponent<ParticleSystem>();
        spawn_->turretSetupDust = Marker("Dust", 0.0f).AddComponent<ParticleSystem>();
        GameObject& ground = GameObject::Create("Ground");
        ground.layer = TurretSpawn::kGroundLayer;
        // The hit is filled in by hand, so the tests need no camera or ray. The collider matters
        // because the tool reads the ground layer from its object.
        groundHit_.collider = ground.AddComponent<BoxCollider>();
        groundHit_.point = {20, 0, 5};
    }

    // Equips the turrets first and only then activates the tool, since the ring is filled from the
    // equipped list. The frame lets its start-up work finish before the test looks at it.
    TurretSpawn& Start(int equipped, int cost = 75) {
        for (int i = 0; i < equipped; ++i) {
            Turret t = Record("Turret" + std::to_string(i), 0);
            t.cost = cost;
            t.icon = "Icon" + std::to_string(i);
            MainMenu::equippedTurrets.push_back(std::make_shared<Turret>(t));
        }
        spawn_->gameObject().SetActive(true);
        Frames(1);
        return *spawn_;
    }
    // Opens the ring on the ground and presses ring button i.
    void PlaceWithRing(int i) {
        spawn_->TurretSpawnClicked();
        spawn_->SpawnUI(groundHit_);
        // A fatal assertion leaves only this helper, so the calling test carries on and its own
        // checks run as well.
        ASSERT_TRUE(EventSystem::Press("Canvas/Ring/Button" + std::to_string(i)));
        Frames(1);
    }
    // Pressing an option swaps it for its confirmation button, so this has to come before Confirm
    // with the same number.
    void Choose(int option) {
        ASSERT_TRUE(EventSystem::Press("Canvas/Stats/Option" + std::to_string(option)));
    }
    void Confirm(int option) {
        ASSERT_TRUE(EventSystem::Press("Canvas/Stats/Confirm" + std::to_string(option)));
    }
    // Relies on the lookup passing over inactive objects: a panel that exists but is closed counts
    // as not shown.
    bool Shown(const std::string& path) const { return GameObject::Find(path) != nullptr; }

    TurretSpawn* spawn_ = nullptr;
    RaycastHit groundHit_;

  private:
    void MakeRing() {
        GameObject& ring = Panel("Ring", root());
        spawn_->turretSelectUI = ring;
        for (int i = 0; i < 5; ++i) {
            GameObject& button =
                GameObject::CreateUI("Button" + std::to_string(i), &ring.transform());
            button.AddComponent<Image>();
            // The order of these three children matters, because the ring test reads icon, cost
            // and kind as children 0, 1 and 2.
            GameObject::CreateUI("Icon", &button.transform()).AddComponent<Image>();
            GameObject::CreateUI("Cost", &button.transform()).AddComponent<Text>();
            GameObject::CreateUI("Kind", &button.transform()).AddComponent<Text>();
            auto& b = button.AddComponent<Button>();
            // The index is captured by value, so each button keeps its own number after the loop
            // has ended.
            b.onClick.AddListener([this, i] { spawn_->SpawnTurret(i); });
            spawn_->turretSpawnTurrets.emplace_back(b);
        }
        ring.SetActive(false);
    }
    void MakePanel() {
        GameObject& panel = Panel("Stats", root());
        spawn_->turretStatsUI = panel;
        for (int type = 0; type < 4; ++type) {
            auto& option = Control("Option" + std::to_string(type), panel.transform(), {}, {50, 50})
                               .AddComponent<Button>();
            option.onClick.AddListener([this, type] { spawn_->TurretOptions(type); });
            spawn_->options[static_cast<std::size_t>(type)] = option;
            auto& confirm =
                Control("Confirm" + std::to_string(type), panel.transform(), {}, {50, 50})
                    .AddComponent<Button>();
            // The confirmation passes no option number. The tool applies whichever option was
            // chosen last, so all four buttons can share this call.
            confirm.onClick.AddListener([this] { spawn_->TurretChanges(); });
            spawn_->optionConfirmations[static_cast<std::size_t>(type)] = confirm;
        }
        GameObject& window = Panel("Window", panel.transform());
        spawn_->statsDisplayWindow = window;
        spawn_->statsTitle =
            GameObject::CreateUI("Title", &window.transform()).AddComponent<Text>();
        spawn_->statsDetail =
            GameObject::CreateUI("Detail", &window.transform()).AddComponent<Text>();
        spawn_->ExitAndUptx =
            GameObject::CreateUI("Caption", &panel.transform()).AddComponent<Text>();
        panel.SetActive(false);
    }
    // The height given here outlasts placement for the range disc: shown for a turret at (20, 0,
    // 5), it sits at (20, 0.05, 5), just above the ground.
    static GameObject& Marker(const char* name, float height) {
        GameObject& marker = GameObject::Create(name);
        marker.transform().SetPosition({0, height, 0});
        marker.SetActive(false);
        return marker;
    }
};

TEST_F(Placement, RingRunsClockwiseFromTheTop) {
    struct Case {
        int n;
        std::vector<float> angles;
        float scale;
    };
    // Buttons are 360 / n degrees apart, going down from 90: three give steps of 120 and five give
    // steps of 72. Angles are not wrapped, so the last of five is -198 and not 162.
    const Case cases[] = {
        {1, {90}, 1.0f}, {3, {90, -30, -150}, 0.9f}, {5, {90, 18, -54, -126, -198}, 0.8f}};
    for (const Case& c : cases) {
        const auto slots = TurretSpawn::RingLayout(c.n, 125.0f);
        ASSERT_EQ(slots.size(), c.angles.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const float radians = c.angles[i] * Mathf::Deg2Rad;
            EXPECT_EQ(slots[i].angleDegrees, c.angles[i]) << "n " << c.n << " button " << i;
            EXPECT_NEAR(slots[i].x, 125.0f * std::cos(radians), 1e-3f);
            EXPECT_NEAR(slots[i].y, 125.0f * std::sin(radians), 1e-3f);
        }
        EXPECT_FLOAT_EQ(TurretSpawn::RingScale(c.n), c.scale);
    }
}

TEST_F(Placement, RingShowsOneFilledButtonPerEquippedTurret) {
    TurretSpawn& spawn = Start(3);
    // All five buttons exist from the start; those beyond the number of equipped turrets are
    // hidden, not removed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(spawn.turretSpawnTurrets[static_cast<std::size_t>(i)]->gameObject().activeSelf(),
                  i < 3);
    }
    GameObject& second = spawn.turretSpawnTurrets[1]->gameObject();
    // The second of three buttons sits at -30 degrees on a radius of 125, which is about 108.25
    // across and 62.5 down.
    EXPECT_NEAR(second.rectTransform()->anchoredPosition.x, 125.0f * std::cos(-30 * Mathf::Deg2Rad),
                1e-3f);
    EXPECT_NEAR(second.rectTransform()->anchoredPosition.y, -62.5f, 1e-3f);
    EXPECT_EQ(second.transform().localScale(), (Vector3{0.9f, 0.9f, 1.0f}));
    EXPECT_EQ(second.transform().GetChild(0).gameObject().GetComponent<Image>()->sprite, "Icon1");
    EXPECT_EQ(second.transform().GetChild(1).gameObject().GetComponent<Text>()->text, "75");
    EXPECT_EQ(second.transform().GetChild(2).gameObject().GetComponent<Text>()->text, L("Ground"));
}

TEST_F(Placement, PlacingPaysThePriceAndOneGoldShortIsRefused) {
    TurretSpawn& spawn = Start(1);
    // The turret costs 75, so 74 is the highest amount that must still be refused. A refusal
    // changes no gold, adds no turret and leaves the ring open for another choice.
    SetGold(74);
    ClearSounds();
    PlaceWithRing(0);
    EXPECT_EQ(Popups(), std::vector<std::string>{L("80")});
    EXPECT_EQ(Played(ERROR_BTN), 1);
    EXPECT_EQ(Gold(), 74);
    EXPECT_TRUE(spawn.turretControllers.empty());
    EXPECT_TRUE(Shown("Canvas/Ring"));

    SetGold(75);
    ClearSounds();
    PlaceWithRing(0);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Played(PLACE_TURRET), 1);
    EXPECT_EQ(Played(ERROR_BTN), 0);
    ASSERT_EQ(spawn.turretControllers.size(), 1u);
    const TurretController& placed = *spawn.turretControllers[0];
    EXPECT_EQ(placed.transform().position(), groundHit_.point);
    EXPECT_EQ(placed.attackRange, 10.0f);  // set up from its record
    EXPECT_FALSE(Shown("Canvas/Ring"));
    EXPECT_FALSE(Shown("Indicator"));
    EXPECT_TRUE(spawn.turretSpawnClicked);  // still placing
    EXPECT_TRUE(spawn.turretSetupDust->isPlaying());
    EXPECT_EQ(spawn.turretSetupDust->transform().position(), groundHit_.point);

    // Same point, but a collider on an object that was not put on the ground layer. The tool is
    // still in placing mode here, so the mode cannot be what keeps the ring closed.
    RaycastHit wall = groundHit_;
    GameObject& other = GameObject::Create("Wall");
    wall.collider = other.AddComponent<BoxCollider>();
    spawn.SpawnUI(wall);
    EXPECT_FALSE(Shown("Canvas/Ring"));  // only the ground layer opens the ring
}

TEST_F(Placement, PanelUpgradesCostTwentyFiveFiftySeventyFive) {
    TurretSpawn& spawn = Start(1);
    // Exactly the price of the turret, so the upgrades below are paid only from the gold set
    // later.
    SetGold(75);
    PlaceWithRing(0);
    TurretController& turret = *spawn.turretControllers[0];
    spawn.TurretStats(turret);
    EXPECT_TRUE(Shown("Canvas/Stats"));
    const Transform& disc = spawn.turretRange->transform();
    EXPECT_EQ(disc.position(), (Vector3{20, 0.05f, 5}));
    // The disc's scale is the attack range divided by a fixed constant, so it has to follow each
    // range upgrade; further down it grows from 10 to 10.5.
    EXPECT_FLOAT_EQ(disc.localScale().x, 10.0f / TurretSpawn::RADIUS_DIVISION_VALUE);

    SetGold(1000);
    Choose(0);
    EXPECT_FALSE(Shown("Canvas/Stats/Option0"));
    EXPECT_TRUE(Shown("Canvas/Stats/Confirm0"));
    EXPECT_TRUE(Shown("Canvas/Stats/Window"));
    EXPECT_EQ(spawn.ExitAndUptx->text, "升级");
    EXPECT_EQ(spawn.statsTitle->text, L("Attack Speed"));
    // The detail text shows the current value, the value after the upgrade and, on the second
    // line, the price.
    EXPECT_EQ(spawn.statsDetail->text, L("149") + "2 >> 2.1\n" + L("150") + "25");
    // Each upgrade of the same stat costs 25 more than the one before, so three cost 150 in total
    // and raise the speed from 2 to 2.3.
    for (int price : {25, 50, 75}) {
        const int before = Gold();
        Confirm(0);
        EXPECT_EQ(before - Gold(), price);
        if (price < 75) Choose(0);  // a confirmation resets the options
    }
    EXPECT_NEAR(turret.attackSpeed, 2.3f, 1e-5f);
    EXPECT_FALSE(Shown("Canvas/Stats/Confirm0"));  // options reset, panel still open
    EXPECT_TRUE(Shown("Canvas/Stats"));

    int before = Gold();
    Choose(1);
    Confirm(1);
    EXPECT_EQ(before - Gold(), 25);  // another stat starts at 25
    EXPECT_FLOAT_EQ(disc.localScale().x, 10.5f / TurretSpawn::RADIUS_DIVISION_VALUE);

    // One gold short of the damage upgrade: its price is still 25, untouched by the upgrades of
    // the other two stats, which leaves 24.
    SetGold(turret.DCost - 1);
    ClearSounds();
    Choose(2);
    Confirm(2);
    EXPECT_EQ(Gold(), 24);
    EXPECT_EQ(Played(ERROR_BTN), 1);
    EXPECT_EQ(Popups().back(), L("81"));
    EXPECT_TRUE(Shown("Canvas/Stats/Confirm2"));  // the option stays chosen
    EXPECT_EQ(turret.damagePerAttack, 4.0f);
}

TEST_F(Placement, SellingRefundsHalfAndLeavesAnEntryThatReadsNull) {
    TurretSpawn& spawn = Start(1);
    // Enough for the turret and one upgrade with nothing left over, so the gold after the sale is
    // the refund alone.
    SetGold(75 + 25);
    PlaceWithRing(0);
    // Keeps a reference of its own, so the turret can still be examined after the sale.
    Ref<TurretController> sold = spawn.turretControllers[0];
    spawn.TurretStats(*sold);
    Choose(0);
    Confirm(0);
    // Counted while the turret still stands; the sale must take exactly one listener off this
    // shared event.
    const std::size_t listeners = GoldManager::upgradeReadyEvent.size();

    Choose(TurretSpawn::kSell);
    EXPECT_EQ(spawn.ExitAndUptx->text, "出售");
    // Half of 75 is 37.5 and the fraction is dropped, in the text as well as in the gold paid.
    EXPECT_EQ(spawn.statsDetail->text, L("153") + "37");
    Confirm(TurretSpawn::kSell);
    EXPECT_EQ(Gold(), 37);  // half of 75, whatever the upgrades cost
    EXPECT_FALSE(sold->gameObject().activeSelf());
    EXPECT_FALSE(Shown("Canvas/Stats"));
    EXPECT_FALSE(Shown("RangeDisc"));
    EXPECT_EQ(GoldManager::upgradeReadyEvent.size(), listeners - 1);

    // The sold turret is only deactivated at first, and by the end of this wait it is gone. Its
    // entry stays in the list and reads null, so code that walks the list must check each entry.
    // The next turret is appended at index 1 and does not reuse the empty place.
    Seconds(10.1f);
    ASSERT_EQ(spawn.turretControllers.size(), 1u);
    EXPECT_FALSE(spawn.turretControllers[0]);
    SetGold(75);
    PlaceWithRing(0);
    ASSERT_EQ(spawn.turretControllers.size(), 2u);
    EXPECT_TRUE(spawn.turretControllers[1]);
}

}  // namespace lk

namespace lk {

// The placement tool reports to the tutorial only what the player actually did.
TEST_F(Placement, TheTutorialHearsOfSuccessfulPlacementsStatsOptionsAndUpgradesOnly) {
    // The counter starts at 7 and goes up by one for a placement, for opening the stats and for
    // choosing an option. The paid upgrade then switches the tutorial off.
    Tutorial& tutorial = GameObject::Create("Tutorial").AddComponent<Tutorial>();
    spawn_->tutorialManager = tutorial;
    TurretSpawn& spawn = Start(1);
    Tutorial::tutorialOn = true;
    tutorial.tutorialCount = 7;

    SetGold(74);
    PlaceWithRing(0);
    EXPECT_EQ(tutorial.tutorialCount, 7);  // refused for lack of gold
    SetGold(75);
    PlaceWithRing(0);
    EXPECT_EQ(tutorial.tutorialCount, 8);
    spawn.TurretStats(*spawn.turretControllers[0]);
    EXPECT_EQ(tutorial.tutorialCount, 9);
    Choose(0);
    EXPECT_EQ(tutorial.tutorialCount, 10);

    SetGold(0);
    Confirm(0);  // refused: the tutorial waits for a real upgrade
    EXPECT_TRUE(Tutorial::tutorialOn);
    // The refused confirmation left the option chosen, so confirming again works without another
    // Choose.
    SetGold(25);
    Confirm(0);
    EXPECT_FALSE(Tutorial::tutorialOn);
    // The tutorial switch is static and outlives the objects of this test, so it is put back by
    // hand.
    Tutorial::ResetStatics();
}

}  // namespace lk
