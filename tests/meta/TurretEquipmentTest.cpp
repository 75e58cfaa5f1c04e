// The equipment screen: permanent upgrades and their prices, mastery and the power slots, the
// five battle slots and the tabs.
#include "data/TextIds.h"
#include "tests/meta/MenuFixture.h"

namespace lk::menutest {
namespace {

// Owning brings the menu to a known state through real purchases, and the other helpers read what
// the screen shows. The turret kinds are shared with the scene's owner, so upgrades bought through
// the menu can be checked on scene_.turrets directly.
class TurretEquipmentTest : public MenuTest {
  protected:
    // A rich player owning the first `owned` shop turrets, the first one shown.
    MainMenu& Owning(int owned, int cash = 1000000) {
        // The profile has to be stored before the menu starts, as the start reads it. It is rich
        // whatever cash the test asks for, so the purchases below do not fail for lack of money.
        StoreProfile(CashProfile(1000000, 0, 10));
        MainMenu& menu = StartMenu();
        Settle();
        for (int i = 0; i < owned; ++i)
            Buy(menu, i);
        // Comes after the purchases, so that the prices and values on the screen belong to turret
        // 0 whichever was bought last.
        Show(menu, 0);
        Settle();
        // Buying spends cash, so the balance is corrected by the difference: with 999700 left and
        // 250 wanted, the change is -999450.
        Wallet().ChangeInCashAmount(cash - Wallet().playerCash);
        return menu;
    }
    static std::string Price(MainMenu& menu, int stat) {
        return menu.upgradeAmounts[static_cast<std::size_t>(stat)]->text;
    }
    // Gathers the opacities in one vector, so a failed comparison prints the whole row. The
    // comparison is exact, which suits values that are assigned and not reached by small steps.
    static std::vector<float> Alphas(std::initializer_list<Ref<CanvasGroup>> groups) {
        std::vector<float> out;
        for (const auto& g : groups)
            out.push_back(g->alpha);
        return out;
    }
};

// A value upgrade costs 250 and then 500, a rate upgrade 100 and then 175. The label shows the
// next price, so the cash falls by the first two, 350 in all.
TEST_F(TurretEquipmentTest, PricesGrowWithTheUpgradesTheValueShows) {
    MainMenu& menu = Owning(1);
    EXPECT_EQ(Price(menu, 0), "250g");
    EXPECT_EQ(Price(menu, 3), "100g");
    menu.UpgradeTurretStats(0);
    menu.UpgradeTurretStats(3);
    EXPECT_EQ(Price(menu, 0), "500g");
    EXPECT_EQ(Price(menu, 3), "175g");
    EXPECT_EQ(Wallet().playerCash, 1000000 - 250 - 100);
    EXPECT_EQ(scene_.turrets[0]->attackSpeed, 1.25f);
    EXPECT_EQ(menu.info1->text, "1.25\n\n  30\n\n     10");
    EXPECT_EQ(menu.info2->text, "0.12\n\n  0.5\n\n     1.5");
    // Written with the cash it cost.
    EXPECT_EQ(StoredProfile().attackSpeeds[0], 1.25f);
}

// The count is worked out from the current rate, not stored. The numbers fit a step of 0.025 with
// the rate cut to two decimals: after three upgrades 0.16 is 0.06 above the base, 2.4 steps, which
// rounds to 2; after six, 0.14 above is 5.6 steps and rounds to 6.
TEST_F(TurretEquipmentTest, TwoDecimalRatesMakeTheCountLagAndJump) {
    MainMenu& menu = Owning(1);
    const float rates[] = {0.12f, 0.14f, 0.16f, 0.18f, 0.21f, 0.24f};
    const int counts[] = {1, 2, 2, 3, 4, 6};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        menu.UpgradeTurretStats(3);
        EXPECT_EQ(scene_.turrets[0]->atkSpeedRate, rates[i]);
        EXPECT_EQ(MainMenu::UpgradesBought(*scene_.turrets[0], 3), counts[i]);
        // The price follows the count and not the purchases: 250g appears after both the second
        // and the third upgrade, and it goes from 400g at count 4 to 550g at count 6.
        EXPECT_EQ(Price(menu, 3), std::to_string(75 * counts[i] + 100) + "g");
    }
}

TEST_F(TurretEquipmentTest, CashEqualToTheUpgradePriceBuysItAndLessIsRefused) {
    const struct {
        int cash;
        bool upgraded;
    } cases[] = {{250, true}, {249, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        LeaveForBattle();
        // The kinds outlive the menu, so the first case leaves the range at 30.5. Without this
        // reset the second case would start one upgrade up, with a higher price and another
        // expected range.
        scene_.turrets[0]->attackRange = scene_.turrets[0]->baseAttackRange;
        MainMenu& menu = Owning(1, c.cash);
        // Counted after Owning, so popups from the purchases stay out of the comparison; the
        // sounds are cleared here for the same reason.
        const std::size_t popups = Popups().size();
        ClearSounds();
        menu.UpgradeTurretStats(1);
        EXPECT_EQ(Wallet().playerCash, c.upgraded ? 0 : c.cash);
        EXPECT_EQ(scene_.turrets[0]->attackRange, c.upgraded ? 30.5f : 30.0f);
        EXPECT_EQ(Sounds(), std::vector<int>{c.upgraded ? UPGRADE_BTN : ERROR_BTN});
        EXPECT_EQ(Popups().size(), popups + (c.upgraded ? 0 : 1));
        if (!c.upgraded) {
            EXPECT_EQ(Popups().back(), TextOf(TextIds::kNoCashToUpgrade));
        }
    }
}

// Value upgrades raise the turret's mastery, and a slot opens at 10, 20 and 30 of them. An open
// slot goes to full opacity while its mark dims to 0.1, because no power has been chosen yet.
TEST_F(TurretEquipmentTest, TenValueUpgradesOpenTheFirstPowerSlot) {
    MainMenu& menu = Owning(1);
    const struct {
        int upgrades;  // value upgrades bought in all
        std::vector<float> slots;
        std::vector<float> marks;
    } steps[] = {
        {9, {0.1f, 0.1f, 0.1f}, {1.0f, 1.0f, 1.0f}},
        {10, {1.0f, 0.1f, 0.1f}, {0.1f, 1.0f, 1.0f}},  // 0.3330000 as a float sum
        {20, {1.0f, 1.0f, 0.1f}, {0.1f, 0.1f, 1.0f}},
        {30, {1.0f, 1.0f, 1.0f}, {0.1f, 0.1f, 0.1f}},
    };
    // Lives outside the loop, so the steps hold totals: going from 9 to 10 buys a single upgrade,
    // the one that opens the slot.
    int bought = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.upgrades);
        // The remainder takes attack speed, range and damage in turn, so after 9 each has three
        // upgrades and the tenth goes to attack speed.
        for (; bought < step.upgrades; ++bought)
            menu.UpgradeTurretStats(bought % 3);
        EXPECT_EQ(Alphas({menu.power1CG, menu.power2CG, menu.power3CG}), step.slots);
        EXPECT_EQ(Alphas({menu.powerIcon1CG, menu.powerIcon2CG, menu.powerIcon3CG}), step.marks);
        EXPECT_EQ(menu.power1CG->interactable, step.slots[0] == 1.0f);
    }
    // The bar moves to its new fill over time, so it is compared after settling and with a small
    // tolerance.
    Settle();
    EXPECT_NEAR(menu.turretExp->fillAmount, scene_.turrets[0]->exp, 1e-6f);
}

TEST_F(TurretEquipmentTest, OnlyAnOpenSlotTakesThePowerAndItsMarkLightsUp) {
    MainMenu& menu = Owning(1);
    // Ten upgrades of one stat open the slot just as ten spread over three do.
    for (int i = 0; i < 10; ++i)
        menu.UpgradeTurretStats(0);
    menu.SelectTurretSpecialPower(1);  // slot 2 is still locked
    // -1 stands for no power chosen; the press on a locked slot leaves it so.
    EXPECT_EQ(scene_.turrets[0]->specialPower, -1);
    menu.SelectTurretSpecialPower(0);
    EXPECT_EQ(scene_.turrets[0]->specialPower, 0);
    EXPECT_EQ(menu.powerIcon1CG->alpha, 1.0f);
}

TEST_F(TurretEquipmentTest, EquippingFillsTheSlotsInOrderAndUnequippingEmptiesTheLastOne) {
    MainMenu& menu = Owning(3);
    // Equips in an order unlike the shop's, so the slots must follow the presses: the Mortar takes
    // slot 0 and the Cannon slot 1.
    for (const int shown : {2, 0}) {
        Show(menu, shown);
        menu.EquipTurret();
    }
    Settle();
    ASSERT_EQ(MainMenu::equippedTurrets.size(), 2u);
    EXPECT_EQ(MainMenu::equippedTurrets[0], scene_.turrets[2]);
    EXPECT_EQ(menu.selectedTurrets[1]->sprite, "IconCannon");
    EXPECT_TRUE(menu.selectedTurrets[1]->gameObject().activeSelf());

    const std::size_t popups = Popups().size();
    menu.EquipTurret();  // the Cannon is shown and equipped already
    EXPECT_EQ(Popups().size(), popups + 1);
    EXPECT_EQ(Popups().back(), TextOf(TextIds::kAlreadyEquipped));

    Show(menu, 2);  // the first slot's turret is shown, the last slot goes all the same
    menu.UnequipTurret();
    ASSERT_EQ(MainMenu::equippedTurrets.size(), 1u);
    EXPECT_EQ(MainMenu::equippedTurrets[0], scene_.turrets[2]);
    EXPECT_TRUE(menu.selectedTurrets[1]->gameObject().activeSelf());  // shrinking first
    Settle();
    EXPECT_FALSE(menu.selectedTurrets[1]->gameObject().activeSelf());
    EXPECT_EQ(menu.selectedTurrets[1]->sprite, "");
    EXPECT_TRUE(menu.selectedTurrets[0]->gameObject().activeSelf());
}

// Owning two turrets keeps the Cannon unequipped while the slots fill with the Archer and four
// Mortars. The sixth attempt therefore meets the full slots and not the check for a turret
// equipped twice, which would show a popup.
TEST_F(TurretEquipmentTest, FiveSlotsAreTheMostAndTheStartShowsTheEquippedOnes) {
    MainMenu& menu = Owning(2);
    Show(menu, 1);
    menu.EquipTurret();
    // Slots the content may one day fill with more kinds: five taken, a sixth does nothing.
    for (int i = 0; i < 4; ++i)
        MainMenu::equippedTurrets.push_back(scene_.turrets[2]);
    Show(menu, 0);
    ClearSounds();
    menu.EquipTurret();
    EXPECT_EQ(MainMenu::equippedTurrets.size(), 5u);
    EXPECT_TRUE(Sounds().empty());

    // The equipped list is static and outlives the menu. Cut down to the Archer, it should fill
    // one slot at the next start and leave the second hidden.
    MainMenu::equippedTurrets.resize(1);
    MainMenu& again = ReturnFromBattle();
    EXPECT_EQ(again.selectedTurrets[0]->sprite, "IconArcher");
    EXPECT_TRUE(again.selectedTurrets[0]->gameObject().activeSelf());
    EXPECT_FALSE(again.selectedTurrets[1]->gameObject().activeSelf());
}

TEST_F(TurretEquipmentTest, TheTabsSwapPagesAndColours) {
    MainMenu& menu = Owning(1);
    const Color dark = Color32{0x16, 0x22, 0x2E};
    const Color light = Color32{0xDC, 0xDD, 0xE1};
    // The turret tab comes second, so its case is a real switch back from the guns page opened by
    // the first.
    const struct {
        int tab;
        Ref<Image> open, closed;
    } cases[] = {{1, menu.gunSwapButton, menu.turretSwapButton},
                 {0, menu.turretSwapButton, menu.gunSwapButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        menu.ButtonColorChangeOnClick(c.tab);
        EXPECT_EQ(menu.turretsContent->gameObject().activeSelf(), c.tab == 0);
        EXPECT_EQ(menu.gunsContent->activeSelf(), c.tab == 1);
        EXPECT_EQ(c.open->color, dark);
        EXPECT_EQ(c.open->transform().GetChild(0).GetComponent<Image>()->color, dark);
        EXPECT_EQ(c.open->transform().GetChild(1).GetComponent<Text>()->color, Color::white());
        EXPECT_EQ(c.closed->color, light);
        EXPECT_EQ(c.closed->transform().GetChild(1).GetComponent<Text>()->color, Color::black());
    }
}

TEST_F(TurretEquipmentTest, TheScreenShowsTheTurretTheSelectorPoints) {
    MainMenu& menu = Owning(2);
    Show(menu, 1);
    Settle();
    EXPECT_EQ(menu.displayImage->sprite, "IconArcher");
    EXPECT_EQ(menu.DisplayText->text, TextOf("Air"));
    // The picture has to end at full size and the values at full opacity, whatever movement
    // brought them in.
    EXPECT_EQ(menu.displayImage->transform().localScale(), Vector3::one());
    EXPECT_EQ(menu.info1->GetComponent<CanvasGroup>()->alpha, 1.0f);
    // The next start labels the entries with their localised names.
    MainMenu& again = ReturnFromBattle();
    // Entry 1 is the second turret bought, so the owned order has to survive the trip to battle
    // along with the title being localised.
    EXPECT_EQ(again.turretSelector->itemList[1].itemTitle, TextOf("Archer"));
}

}  // namespace
}  // namespace lk::menutest
