// The turret shop: entries, locks, the detail texts, unfolding and folding, and buying.
#include "data/TextIds.h"
#include "publisher/UtlisManager.h"
#include "tests/meta/MenuFixture.h"

namespace lk::menutest {
namespace {

using TurretShopTest = MenuTest;

// Depends on the order of an entry's children: child 0 carries the icon image, child 1 the lock
// with its level number. The index is not checked, so the menu must already hold that many
// entries.
Transform& Lock(MainMenu& menu, int entry) {
    return menu.turrets[static_cast<std::size_t>(entry)]->GetChild(1);
}
// An entry unfolds by growing its own rect: the tests expect 150 when folded and 1050 when open.
float Height(MainMenu& menu, int entry) {
    return menu.turrets[static_cast<std::size_t>(entry)]->sizeDelta.y;
}
// Takes no entry because there is a single details panel, which is moved under whichever entry is
// open.
float DetailAlpha(MainMenu& menu) {
    return menu.displayInfo->GetComponent<CanvasGroup>()->alpha;
}

TEST_F(TurretShopTest, EntriesShowTheirTurretAndStayLockedBelowItsLevel) {
    MainMenu& menu = StartMenu();
    // An ASSERT, since the lines below index up to entry 2 and would read past the end of a
    // shorter list.
    ASSERT_EQ(menu.turrets.size(), 3u);
    EXPECT_EQ(menu.turrets[1]->GetChild(0).GetComponent<Image>()->sprite, "IconArcher");
    EXPECT_EQ(Lock(menu, 2).GetComponentInChildren<Text>()->text, "5");
    EXPECT_FALSE(Lock(menu, 0).gameObject().activeSelf());
    EXPECT_TRUE(Lock(menu, 2).gameObject().activeSelf());

    // Sounds from opening the menu are dropped here, so the comparison below can demand exactly
    // one sound from the tap. A locked entry must answer with the error sound and leave nothing
    // selected.
    Settle();
    ClearSounds();
    menu.ExpandTurretShop(2);
    EXPECT_EQ(Sounds(), std::vector<int>{ERROR_BTN});
    EXPECT_FALSE(menu.currentSelected);
}

TEST_F(TurretShopTest, TheDetailTextsAreBuiltFromTheBaseValuesAndTheLocalisedCaptions) {
    Turret& mortar = *scene_.turrets[2];
    mortar.baseAttackSpeed = 0.75f;
    mortar.baseAtkSpeedRate = 0.025f;
    // Differs from the base value 0.75 on purpose: a text built from the wrong field would read 3.
    mortar.attackSpeed = 3.0f;  // upgrades do not show in the shop
    // The third argument is the player's level. Level 5 is exactly the number on this entry's
    // lock, so the case also shows that reaching the level is enough to open it.
    StoreProfile(CashProfile(500, 0, 5));
    MainMenu& menu = StartMenu();
    menu.ExpandTurretShop(2);

    const auto L = [](std::string_view key) { return TextOf(key); };
    EXPECT_EQ(menu.nameText->text, L("Mortar"));
    // The whole string is compared, so tags, spaces and line breaks count as well. Fractions keep
    // their digits (0.75) while whole values print without decimals (30, 10, 150).
    EXPECT_EQ(menu.baseText->text, "<u>" + L("Attack Speed") + "</u>: 0.75\n<u>" +
                                       L("Attack Range") + "</u>: 30\n<u>" + L("Attack Damage") +
                                       "</u>: 10\n\n<u>" + L("Target Type") +
                                       "</u>:   " + L("Both") + "\n<u>" + L("Build Cost") +
                                       "</u>:   150\n\n<color=red><size=125%>" + L("111") + "800");
    // The same caption heads all three growth lines, so only their order tells them apart: the
    // attack speed rate of 0.025 set above comes first.
    const std::string growth = "<u>" + L("112") + "</u>: ";
    EXPECT_EQ(menu.rateText->text, growth + "0.025\n" + growth + "0.5\n" + growth + "1.5");
    EXPECT_EQ(menu.descText->text, mortar.description());
    EXPECT_EQ(menu.displayInfo->parent(), menu.turrets[2].get());
}

TEST_F(TurretShopTest, TappingTheOpenEntryFoldsItAndAnotherOneTakesItsPlace) {
    MainMenu& menu = StartMenu();
    Settle();
    menu.ExpandTurretShop(0);
    // The entry must have finished growing after 0.3 seconds, its icon shrunk to 0.75 and moved to
    // 300. The details get until 0.65 seconds in total to become fully opaque.
    Seconds(0.3f);
    EXPECT_EQ(Height(menu, 0), 1050.0f);
    EXPECT_EQ(menu.turrets[0]->GetChild(0).localScale().x, 0.75f);
    EXPECT_EQ(menu.turrets[0]->GetChild(0).gameObject().rectTransform()->anchoredPosition.y,
              300.0f);
    EXPECT_LT(DetailAlpha(menu), 1.0f);  // the details fade in once the entry is open
    Seconds(0.35f);
    EXPECT_EQ(DetailAlpha(menu), 1.0f);

    menu.ExpandTurretShop(1);  // half-way through this one, tap the first again
    Seconds(0.1f);
    menu.ExpandTurretShop(0);
    // No frame has run since the tap, so the panel must be hidden at once instead of fading out;
    // it is about to move to another entry.
    EXPECT_EQ(DetailAlpha(menu), 0.0f);
    Settle();
    // Both entries were caught in mid-movement, one folding and one unfolding. They must still end
    // at the exact open and folded sizes, not at a height taken from the moment of the second tap.
    EXPECT_EQ(Height(menu, 0), 1050.0f);
    EXPECT_EQ(Height(menu, 1), 150.0f);
    EXPECT_EQ(menu.turrets[1]->GetChild(0).localScale().x, 1.0f);
    EXPECT_EQ(menu.currentSelected, menu.turrets[0]);

    menu.ExpandTurretShop(0);
    Settle();
    EXPECT_FALSE(menu.currentSelected);
    EXPECT_EQ(Height(menu, 0), 150.0f);
    EXPECT_EQ(DetailAlpha(menu), 0.0f);
}

// The first turret costs 300, so the two cases sit on either side of the limit: 300 buys and
// leaves 0, while 299 is refused and stays 299.
TEST_F(TurretShopTest, CashEqualToThePriceBuysAndLessIsRefused) {
    const struct {
        int cash;
        // Matters only when cash is short: with 0 left the refusal is a popup, with some left the
        // currency panel opens instead, as the next test shows.
        int videosLeft;  // shop videos left today
        bool bought;
    } cases[] = {{300, 5, true}, {299, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        // Leaving writes the running game's progress to the file, so it has to come before
        // StoreProfile; the other way round it would overwrite the cash of this case.
        LeaveForBattle();
        StoreProfile(CashProfile(c.cash, 0, 1));
        MainMenu& menu = StartMenu();
        Settle();
        UtlisManager::_instance().Video_day["shopVideo"] = std::to_string(c.videosLeft);
        // Counted before the tap, so that popups raised earlier do not matter.
        const std::size_t popups = Popups().size();
        ClearSounds();
        menu.ExpandTurretShop(0);
        menu.PurchaseTurret();
        EXPECT_EQ(menu.ownedTurrets.size(), c.bought ? 1u : 0u);
        EXPECT_EQ(Wallet().playerCash, c.bought ? 0 : c.cash);
        // Only the last sound is compared, so whatever unfolding the entry plays is ignored.
        EXPECT_EQ(Sounds().back(), c.bought ? PURCHASE_BTN : ERROR_BTN);
        EXPECT_EQ(Popups().size(), popups + (c.bought ? 0 : 1));
        if (!c.bought) {
            EXPECT_EQ(Popups().back(), TextOf(TextIds::kNoCashToBuy));
        }
    }
}

// Short of cash while shop videos are left today: the currency panel offers one instead.
TEST_F(TurretShopTest, ShortOfCashWithVideosLeftOffersTheShopVideo) {
    StoreProfile(CashProfile(299, 0, 1));
    MainMenu& menu = StartMenu();
    Settle();
    // Guards the precondition: without a video left the purchase would take the popup path and the
    // checks below would fail for the wrong reason.
    ASSERT_GT(UtlisManager::_instance().GetVideoNumInt(VideoEumType::shopVideo), 0);
    const std::size_t popups = Popups().size();
    menu.ExpandTurretShop(0);
    menu.PurchaseTurret();
    Settle();
    EXPECT_TRUE(menu.ownedTurrets.empty());
    EXPECT_EQ(Popups().size(), popups);
    EXPECT_EQ(menu.currencyShopMenu->alpha, 1.0f);
    EXPECT_TRUE(menu.currencyShopMenu->interactable);
    EXPECT_EQ(menu.InApptx->text, "当前钞票不足，是否观看视频获取");
}

TEST_F(TurretShopTest, ABuyIsInTheFileAtOnceAndOpensTheEquipmentPage) {
    MainMenu& menu = StartMenu();
    Settle();
    // Children 0 and 1 of the content are the equipment page and the note shown in its place; the
    // purchase must swap them.
    GameObject& page = menu.turretsContent->GetChild(0).gameObject();
    GameObject& note = menu.turretsContent->GetChild(1).gameObject();
    EXPECT_FALSE(page.activeSelf());
    EXPECT_TRUE(note.activeSelf());

    menu.ExpandTurretShop(1);
    menu.PurchaseTurret();
    // Read straight after the purchase, with no frame run and no leaving for battle, so the
    // purchase itself has to save. Unlocking a gun, by contrast, is only checked after the next
    // save.
    const PlayerData stored = StoredProfile();
    EXPECT_EQ(stored.playerCash, 0);
    EXPECT_EQ(stored.ownedTurrets, std::vector<std::int32_t>{1});
    EXPECT_TRUE(page.activeSelf());
    EXPECT_FALSE(note.activeSelf());
    ASSERT_EQ(menu.turretSelector->itemList.size(), 1u);
    EXPECT_EQ(menu.turretSelector->itemList[0].itemTitle, "Archer");  // the asset's own name
    Settle();
    // The button shrinks away after a purchase, hence the wait before its scale is read.
    EXPECT_EQ(menu.purchaseButton->transform().localScale(), Vector3::zero());

    menu.PurchaseTurret();  // owned already: nothing happens
    EXPECT_EQ(menu.ownedTurrets.size(), 1u);
    // Unfolded again, an owned turret offers no buy button.
    menu.ExpandTurretShop(1);
    // Entry 1 was still open after the purchase, so the tap before this one folded it and this one
    // unfolds it. The button must now be inactive, not merely scaled to zero.
    menu.ExpandTurretShop(1);
    EXPECT_FALSE(menu.purchaseButton->activeSelf());
}

}  // namespace
}  // namespace lk::menutest
