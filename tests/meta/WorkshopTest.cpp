// The workshop (part counts, unlocking guns, its tabs, the sneak peek), the equipment screen's
// guns page and the gun list's stat dials.
#include <array>
#include <optional>

#include "data/TextIds.h"
#include "meta/WeaponSkills.h"
#include "platform/ui/RadialSlider.h"
#include "tests/meta/MenuFixture.h"

namespace lk::menutest {
namespace {

// The two alpha values a gun's background can have. They are compared exactly, so they must be the
// same fractions of 255 that the menu uses.
constexpr float kDim = 15.0f / 255.0f;
constexpr float kBright = 45.0f / 255.0f;

// Fixture that opens the menu on a stored profile and reads back what the player would see. The
// profile has to be stored before StartMenu, which loads it; changing the stored parts later would
// not reach the open menu.
class WorkshopTest : public MenuTest {
  protected:
    // A level-50 player with these part counts (the rest 0) and the guns marked unlocked.
    MainMenu& Workshop(std::vector<std::int32_t> parts, std::vector<bool> unlocked = {}) {
        PlayerData p = CashProfile(100000, 0, 50);
        // Pads with zeros, so {3, 0, 1} stands for three of part 0, one of part 2 and none of the
        // others. The saved list then has an entry for each kind.
        parts.resize(MainMenu::kGunPartKinds, 0);
        p.gunPartsOwned = parts;
        // An empty list is stored as it is. The tests still index menu.gunsUnlocked by gun, so
        // loading has to bring it up to full length.
        p.gunsUnlocked = unlocked;
        StoreProfile(p);
        MainMenu& menu = StartMenu();
        Settle();
        // Drops what opening the menu played, so that tests can compare the complete list of
        // sounds.
        ClearSounds();
        return menu;
    }
    // Returns nullopt when the part's object is hidden, which differs from a visible part with an
    // empty text. Passing true makes the search include inactive children.
    static std::optional<std::string> PartLabel(const MainMenu& menu, int part) {
        const GameObject& shown = *menu.gunPartsGO[static_cast<std::size_t>(part)];
        if (!shown.activeSelf()) return std::nullopt;
        return shown.GetComponentInChildren<Text>(true)->text;
    }
    // Gives the background alphas in gun order, so one vector comparison checks which gun is
    // highlighted and that the others are not.
    static std::vector<float> Backgrounds(const MainMenu& menu) {
        std::vector<float> alphas;
        for (const auto& image : menu.gunItemBackground)
            alphas.push_back(image->color.a);
        return alphas;
    }
    static bool NoteShown(const MainMenu& menu) {
        return menu.gunsContent->transform().GetChild(1).gameObject().activeSelf();
    }
};

TEST_F(WorkshopTest, BelowLevelFiftyTheNoteShowsAndNoCountsAreMade) {
    MainMenu& menu = StartMenu();  // a new profile, level 1, no save file
    EXPECT_TRUE(menu.noWorkshopContent->activeSelf());
    EXPECT_FALSE(menu.workshopContent->activeSelf());
    // The counts are static and stay empty below the workshop level; they are not a list of zeros.
    // Code reading them must allow for that.
    EXPECT_TRUE(MainMenu::gunPartsOwned.empty());

    // Raising the level alone changes nothing on screen, so the content is initialised again. That
    // swaps the two panels and creates one zero count for each kind of part.
    Wallet().playerLVL = MainMenu::kWorkshopLevel;
    menu.InitializeWorkShopContent();
    EXPECT_FALSE(menu.noWorkshopContent->activeSelf());
    EXPECT_TRUE(menu.workshopContent->activeSelf());
    EXPECT_EQ(MainMenu::gunPartsOwned, std::vector<int>(MainMenu::kGunPartKinds, 0));
    // A count of zero hides the part instead of showing "x0".
    for (int i = 0; i < MainMenu::kGunPartKinds; ++i)
        EXPECT_EQ(PartLabel(menu, i), std::nullopt) << "part " << i;
}

TEST_F(WorkshopTest, OwnedPartsShowTheirCountsAndUnlockedGunsTheirState) {
    MainMenu& menu = Workshop({3, 0, 1}, {false, true, false});
    EXPECT_EQ(PartLabel(menu, 0), "x3");
    EXPECT_EQ(PartLabel(menu, 1), std::nullopt);
    EXPECT_EQ(PartLabel(menu, 2), "x1");
    for (int g = 0; g < MainMenu::kGuns; ++g) {
        const bool unlocked = g == 1;
        EXPECT_EQ(menu.guns[static_cast<std::size_t>(g)]->activeSelf(), unlocked) << g;
        const ButtonWithCaption& unlock = *menu.gunUnlockButtons[static_cast<std::size_t>(g)];
        EXPECT_EQ(unlock.buttonText, unlocked ? "UNLOCKED" : "UNLOCK") << g;
        EXPECT_EQ(unlock.interactable, !unlocked) << g;
    }
}

// Unlocking is all or nothing: one part of each kind the gun needs is spent, or none at all. The
// cases show gun 1 taking parts 4 to 7 and gun 2 taking parts 8 to 13.
TEST_F(WorkshopTest, UnlockingSpendsOneOfEachPartOrNothing) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> parts;
        std::vector<bool> unlocked;
        int gun;
        std::string_view popup;
        int sound;
        std::vector<int> partsAfter;
    };
    const std::vector<int> none(MainMenu::kGunPartKinds, 0);
    // The first case's own counts at full length, expected back unchanged: with part 3 missing,
    // the three parts that are there must not be spent.
    std::vector<int> fourMissing = none;
    fourMissing[0] = fourMissing[1] = fourMissing[2] = 1;
    std::vector<int> secondSet = none;
    // Two of part 4 and one each of 5, 6 and 7. Unlocking gun 1 takes one of each, so only a
    // single part 4 remains in secondAfter.
    secondSet[4] = 2;
    secondSet[5] = secondSet[6] = secondSet[7] = 1;
    std::vector<int> secondAfter = none;
    secondAfter[4] = 1;
    const Case cases[] = {
        {"a part missing", {1, 1, 1, 0}, {}, 0, TextIds::kGunPartMissing, ERROR_BTN, fourMissing},
        {"the last gun",
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
         {},
         2,
         TextIds::kGunUnlocked,
         SURPRISE,
         none},
        {"a spare part stays", secondSet, {}, 1, TextIds::kGunUnlocked, SURPRISE, secondAfter},
        {"already unlocked",
         secondSet,
         {false, true, false},
         1,
         TextIds::kGunAlreadyUnlocked,
         ERROR_BTN,
         secondSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainMenu& menu = Workshop(c.parts, c.unlocked);
        // Read before the attempt, because in the last case the gun is unlocked already and must
        // stay so although the attempt is refused.
        const bool before = menu.gunsUnlocked[static_cast<std::size_t>(c.gun)];
        const std::size_t popups = Popups().size();
        menu.UnlockGun(c.gun);
        // Stops here if no popup came, since back() on an empty list is undefined.
        ASSERT_EQ(Popups().size(), popups + 1);
        EXPECT_EQ(Popups().back(), TextOf(c.popup));
        EXPECT_EQ(Sounds(), std::vector<int>{c.sound});
        EXPECT_EQ(MainMenu::gunPartsOwned, c.partsAfter);
        // The expected sound doubles as the sign of success: SURPRISE accompanies an unlock,
        // ERROR_BTN both kinds of refusal.
        const bool unlocks = c.sound == SURPRISE;
        EXPECT_EQ(menu.gunsUnlocked[static_cast<std::size_t>(c.gun)], before || unlocks);
        for (const int part : MainMenu::PartsOfGun(c.gun)) {
            // The label must follow the new count at once: a spare part 4 reads "x1", and a part
            // that was used up disappears.
            const int left = c.partsAfter[static_cast<std::size_t>(part)];
            EXPECT_EQ(PartLabel(menu, part),
                      left > 0 ? std::optional("x" + std::to_string(left)) : std::nullopt)
                << "part " << part;
        }
        if (unlocks) {
            EXPECT_TRUE(menu.guns[static_cast<std::size_t>(c.gun)]->activeSelf());
            EXPECT_EQ(menu.gunUnlockButtons[static_cast<std::size_t>(c.gun)]->buttonText,
                      "UNLOCKED");
            EXPECT_TRUE(menu.gunItems[static_cast<std::size_t>(c.gun)]->activeSelf());
            EXPECT_FALSE(NoteShown(menu));
        }
        // The unlock and the spent parts reach the file with the next save.
        LeaveForBattle();
        EXPECT_EQ(StoredProfile().gunsUnlocked[static_cast<std::size_t>(c.gun)], before || unlocks);
        EXPECT_EQ(StoredProfile().gunPartsOwned, c.partsAfter);
        // The framework calls SetUp and TearDown once per test, not per case, so each case is
        // given a fresh engine by hand. The order keeps the calls paired: the SetUp below is
        // undone by the next case or by the framework. The menu reference is dead from here on.
        TearDown();
        SetUp();
    }
}

TEST_F(WorkshopTest, TheChosenGunIsBrightAndKeptForTheNextBattle) {
    MainMenu& fresh = Workshop({1, 1, 1, 1, 1, 1, 1, 1});
    Buy(fresh, 0);  // the guns page is refreshed with the equipment, which needs a turret
    fresh.UpdateGunDisplay();
    // With no gun chosen all three backgrounds are dim, and the index holds kNoGun.
    EXPECT_EQ(Backgrounds(fresh), std::vector<float>(3, kDim));
    EXPECT_TRUE(NoteShown(fresh));
    EXPECT_EQ(MainMenu::SELECTED_GUN_INDEX, MainMenu::kNoGun);

    // The eight parts stored above cover guns 0 and 1 exactly, so both can be unlocked and the
    // choice moved between them.
    fresh.UnlockGun(0);
    fresh.UnlockGun(1);
    ClearSounds();
    fresh.EquipGun(1);
    EXPECT_EQ(Sounds(), std::vector<int>{TWEEN_OPEN_TURRET});
    EXPECT_EQ(MainMenu::SELECTED_GUN_INDEX, 1);
    EXPECT_EQ(Backgrounds(fresh), (std::vector<float>{kDim, kBright, kDim}));
    fresh.EquipGun(0);
    // Choosing another gun must also dim the previous one; exactly one background is bright.
    EXPECT_EQ(Backgrounds(fresh), (std::vector<float>{kBright, kDim, kDim}));

    LeaveForBattle();
    EXPECT_EQ(MainMenu::SELECTED_GUN_INDEX, 0);  // what the hero's weapon reads
    MainMenu& back = StartMenu();
    EXPECT_EQ(MainMenu::SELECTED_GUN_INDEX, 0);
    // Nobody calls EquipGun on the new menu: it has to restore the highlight from the kept index
    // while it opens.
    EXPECT_EQ(Backgrounds(back), (std::vector<float>{kBright, kDim, kDim}));
    EXPECT_TRUE(back.gunItems[0]->activeSelf());
    EXPECT_TRUE(back.gunItems[1]->activeSelf());
    EXPECT_FALSE(back.gunItems[2]->activeSelf());
    EXPECT_FALSE(NoteShown(back));
}

TEST_F(WorkshopTest, TabsShowTheirPageInTheDarkColour) {
    MainMenu& menu = Workshop({});
    const Color dark(Color32{0x16, 0x22, 0x2E}), light(Color32{0xDC, 0xDD, 0xE1});
    // Tab 1 comes first and tab 0 second, so the pages are switched in both directions and neither
    // result can come from the starting state alone.
    for (const int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        menu.SwapBetweenGunAndTower(tab);
        EXPECT_EQ(menu.gunsWorkshop->activeSelf(), tab == 0);
        EXPECT_EQ(menu.towerWorkshop->activeSelf(), tab == 1);
        // Pairs each tab button with whether it should look open. The Ref is held by pointer, so
        // the menu's own member is read.
        const std::array<std::pair<const Ref<Image>*, bool>, 2> tabs = {
            std::pair{&menu.gunSwapWorkshopButton, tab == 0},
            std::pair{&menu.towerSwapWorkshopButton, tab == 1}};
        for (const auto& [image, open] : tabs) {
            const Transform& t = (*image)->transform();
            EXPECT_EQ((*image)->color, open ? dark : light);
            EXPECT_EQ(t.GetChild(0).GetComponent<Image>()->color, open ? dark : light);
            // The caption goes the opposite way to its background: white on the dark open tab,
            // black on the light closed one.
            EXPECT_EQ(t.GetChild(1).GetComponent<Text>()->color,
                      open ? Color::white() : Color::black());
        }
    }
}

TEST_F(WorkshopTest, SneakPeekOpensOnlyWhenAskedAndClosesEitherWay) {
    struct Press {
        // True toggles the panel; false only closes it and does nothing if it is closed already.
        bool OG;
        const char* caption;
        const char* state;
        std::vector<int> sounds;
    };
    MainMenu& menu = Workshop({});
    const Press presses[] = {
        {false, "SNEAK PEEK", "Idle", {}},
        {true, "CLOSE", "OpenAnim", {TWEEN_OPEN_TURRET, SURPRISE}},
        {true, "SNEAK PEEK", "CloseAnim", {TWEEN_CLOSE_TURRET}},
        {true, "CLOSE", "OpenAnim", {TWEEN_OPEN_TURRET, SURPRISE}},
        {false, "SNEAK PEEK", "CloseAnim", {TWEEN_CLOSE_TURRET}},
        {false, "SNEAK PEEK", "CloseAnim", {}},
    };
    // One menu serves all rows, so each press starts from the state the previous one left and the
    // order of the rows matters. The first and last rows press false on a closed panel: no sound,
    // and the animation state stays as it was, "Idle" before any opening and "CloseAnim" after a
    // closing.
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE(i);
        const Press& p = presses[i];
        ClearSounds();
        menu.OnSneakPeekButtonClick(p.OG);
        EXPECT_EQ(menu.button->buttonText, p.caption);
        // The button keeps its caption in a field and in its text component; both have to change
        // together.
        EXPECT_EQ(menu.button->GetComponentInChildren<Text>(true)->text, p.caption);
        EXPECT_EQ(menu.unlockables->GetCurrentStateName(), p.state);
        EXPECT_EQ(Sounds(), p.sounds);
    }
}

// The dials on their own: three sets of three under a scrolled list.
class WeaponSkillsTest : public EngineTest {
  protected:
    // Wires the component by hand, as a scene would. The dials are listed set by set in the order
    // s, r, d, and Set relies on the same order.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& list = GameObject::CreateUI("List");
        skills_ = &list.AddComponent<WeaponSkills>();
        skills_->listRT = list.rectTransform();
        Ref<RadialSlider>* dials[] = {&skills_->s1, &skills_->r1, &skills_->d1,
                                      &skills_->s2, &skills_->r2, &skills_->d2,
                                      &skills_->s3, &skills_->r3, &skills_->d3};
        for (std::size_t k = 0; k < std::size(dials); ++k) {
            auto& dial = GameObject::CreateUI("Dial" + std::to_string(k), &list.transform())
                             .AddComponent<RadialSlider>();
            // Starting between the two ends makes both directions visible: a filling dial rises
            // from 30 and a draining one falls.
            dial.currentValue = 30.0f;
            *dials[k] = dial;
        }
    }
    // Reads one gun's three dials. Gun 1 starts at index 3 and gives s2, r2 and d2. The gun must
    // be 0 to 2.
    std::array<float, 3> Set(int gun) const {
        const WeaponSkills& w = *skills_;
        const std::array<const Ref<RadialSlider>*, 9> all = {&w.s1, &w.r1, &w.d1, &w.s2, &w.r2,
                                                             &w.d2, &w.s3, &w.r3, &w.d3};
        std::array<float, 3> values{};
        for (std::size_t k = 0; k < 3; ++k)
            values[k] = (*all[static_cast<std::size_t>(gun) * 3 + k])->currentValue;
        return values;
    }
    // Not owned: the component belongs to its GameObject, and every SetUp points this at a new
    // one.
    WeaponSkills* skills_ = nullptr;
};

// The list's scroll offset decides which gun is in view: 150 gives the first, 300 and 450 the
// second, 451 the third. In one frame the dials in view gain 2 (30 to 32) and a neighbouring set
// loses 2 (30 to 28), while a set two places away drops straight to 0.
TEST_F(WeaponSkillsTest, TheGunInViewFillsToItsCeilingsWhileTheOthersDrain) {
    struct Case {
        float y;
        std::array<std::array<float, 3>, 3> afterOneFrame;
        int filled;  // the gun whose dials end at their ceilings; the others end at 0
    };
    const Case cases[] = {
        {150.0f, {{{32, 32, 32}, {28, 28, 28}, {0, 0, 0}}}, 0},
        {300.0f, {{{28, 28, 28}, {32, 32, 32}, {28, 28, 28}}}, 1},
        {450.0f, {{{28, 28, 28}, {32, 32, 32}, {28, 28, 28}}}, 1},
        {451.0f, {{{0, 0, 0}, {28, 28, 28}, {32, 32, 32}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // Puts all dials back to 30 and replaces skills_, so the scroll offset has to be set after
        // this.
        TearDown();
        SetUp();
        skills_->listRT->anchoredPosition.y = c.y;
        Frames(1);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(Set(g), c.afterOneFrame[static_cast<std::size_t>(g)]) << "gun " << g;
        // At 2 a frame a neighbour needs 14 more frames from 28 to 0, well within 60. The
        // remaining frames show that the values stop exactly at 0 and at their ceilings.
        Frames(60);
        for (int g = 0; g < 3; ++g) {
            const std::array<float, 3> end =
                g == c.filled ? WeaponSkills::kCeilings[static_cast<std::size_t>(g)]
                              : std::array<float, 3>{0, 0, 0};
            EXPECT_EQ(Set(g), end) << "gun " << g;
        }
    }
}

// Hidden covers two cases: an inactive object (s2) and a disabled component (s3). Either one
// freezes its whole set at 30, although gun 1 is in view and would fill. The first set still
// drains, 5 frames at 2 each, from 30 to 20.
TEST_F(WeaponSkillsTest, ASetWhoseSpeedDialIsHiddenIsLeftAlone) {
    skills_->listRT->anchoredPosition.y = 300.0f;
    skills_->s2->gameObject().SetActive(false);
    skills_->s3->SetEnabled(false);
    Frames(5);
    EXPECT_EQ(Set(0), (std::array<float, 3>{20, 20, 20}));
    EXPECT_EQ(Set(1), (std::array<float, 3>{30, 30, 30}));
    EXPECT_EQ(Set(2), (std::array<float, 3>{30, 30, 30}));
}

}  // namespace
}  // namespace lk::menutest
