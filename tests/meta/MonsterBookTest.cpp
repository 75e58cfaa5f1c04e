// The monster book: its note while nothing was met, the page texts, paging without wrap-around,
// the kind met in the last battle, and opening and closing by the book's opacity.
#include "tests/meta/MenuFixture.h"

namespace lk::menutest {
namespace {

class MonsterBookTest : public MenuTest {
  protected:
    static bool Shown(const MainMenu& menu, int child) {
        return menu.monsterContent->GetChild(child).gameObject().activeSelf();
    }
};

TEST_F(MonsterBookTest, WithNoMonsterSeenTheNoteShowsAndTheArrowsDoNothing) {
    MainMenu& menu = StartMenu();
    EXPECT_FALSE(Shown(menu, 1));
    EXPECT_TRUE(Shown(menu, 2));
    menu.RightBtnMonsterBook();
    menu.LeftBtnMonsterBook();
    EXPECT_EQ(menu.currentBookIndex, 0);
    for (const Ref<Text>* label :
         {&menu.monsterName, &menu.stat1, &menu.stat2, &menu.stat3, &menu.desc})
        EXPECT_EQ((*label)->text, "");
    EXPECT_EQ(menu.monsterIcon->sprite, "");
}

// The captions, the localised enumerator names, the two spaces after "Hit Points" and the
// quoted description, with numbers in their shortest form.
TEST_F(MonsterBookTest, APageShowsTheKindsValuesAsTheBookWritesThem) {
    auto scrapling = MonsterKind("Scrapling");  // a name and description the table holds
    scrapling->langkey = "ScraplingDesc";
    scrapling->icon = "IconScrapling";
    scrapling->attackType = Monster::AttackType::Ranged;
    scrapling->targetType = Monster::TargetType::Both;
    scrapling->unitType = Monster::UnitType::Air;
    scrapling->attackSpeed = 1.5f;
    scrapling->attackRange = 12.25f;
    scrapling->attackDamage = 8.0f;
    scrapling->hitPoints = 120.5f;
    scrapling->speed = 0.1f;
    scrapling->goldDrop = 7;
    MainMenu::seenMonsters = {scrapling, scene_.monsters[0]};
    MainMenu& menu = StartMenu();

    EXPECT_TRUE(Shown(menu, 1));
    EXPECT_FALSE(Shown(menu, 2));
    EXPECT_EQ(menu.monsterName->text, "废铁小鬼");
    EXPECT_EQ(menu.stat1->text, "<u>攻击速度</u>: 1.5\n<u>攻击范围</u>: 12.25\n<u>攻击伤害</u>: 8");
    EXPECT_EQ(menu.stat2->text,
              "<u>攻击方式</u>: 远程\n<u>目标类型</u>: 全部\n<u>单位类型</u>: 空中");
    EXPECT_EQ(menu.stat3->text, "<u>生命值</u>:  120.5\n<u>移动速度</u>: 0.1\n<u>掉落金币</u>: 7");
    EXPECT_EQ(menu.desc->text,
              "\"用废铁拼凑出来的小家伙，单个不足为惧，成群结队时也会啃坏高塔。\"");
    for (const Ref<Image>* picture : {&menu.monsterIcon, &menu.monsterPower1, &menu.monsterPower2})
        EXPECT_EQ((*picture)->sprite, "IconScrapling");

    // A kind the table does not name shows its key; a missing description says so.
    menu.RightBtnMonsterBook();
    EXPECT_EQ(menu.monsterName->text, "Goblin");
    EXPECT_EQ(menu.desc->text, "\"不存在这个key\"");
    EXPECT_EQ(menu.stat2->text,
              "<u>攻击方式</u>: 近战\n<u>目标类型</u>: 高塔\n<u>单位类型</u>: 地面");
}

TEST_F(MonsterBookTest, PagingStopsAtBothEnds) {
    MainMenu::seenMonsters = scene_.monsters;  // Goblin, Bat, Ogre
    MainMenu& menu = StartMenu();
    struct Step {
        bool right;
        int page;
        const char* name;
    };
    const Step steps[] = {
        {false, 0, "Goblin"},  // left on the first page does nothing
        {true, 1, "Bat"},     {true, 2, "Ogre"},
        {true, 2, "Ogre"},  // no wrap-around to the first
        {false, 1, "Bat"},    {false, 0, "Goblin"},
        {false, 0, "Goblin"},
    };
    EXPECT_EQ(menu.monsterName->text, "Goblin");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.right ? menu.RightBtnMonsterBook() : menu.LeftBtnMonsterBook();
        EXPECT_EQ(menu.currentBookIndex, step.page);
        EXPECT_EQ(menu.monsterName->text, step.name);
    }
}

// The battle appends the kinds it meets; the book reads them on the next visit, from the
// statics and, after a restart of the program, from the save file.
TEST_F(MonsterBookTest, AKindFirstMetInTheLastBattleIsTheLastPage) {
    MainMenu::seenMonsters = {scene_.monsters[2], scene_.monsters[0]};
    MainMenu& before = StartMenu();
    before.RightBtnMonsterBook();
    EXPECT_EQ(before.currentBookIndex, 1);
    LeaveForBattle();
    MainMenu::seenMonsters.push_back(scene_.monsters[1]);

    MainMenu& after = StartMenu();
    EXPECT_EQ(after.currentBookIndex, 0);  // the book opens on its first page again
    EXPECT_EQ(after.monsterName->text, "Ogre");
    for (int i = 0; i < 3; ++i)
        after.RightBtnMonsterBook();
    EXPECT_EQ(after.currentBookIndex, 2);
    EXPECT_EQ(after.monsterName->text, "Bat");

    LeaveForBattle();  // the menu saved when it was left
    MainMenu::ResetStatics();
    MainMenu& restarted = StartMenu();
    for (int i = 0; i < 3; ++i)
        restarted.RightBtnMonsterBook();
    EXPECT_EQ(restarted.monsterName->text, "Bat");
}

TEST_F(MonsterBookTest, OpenAndClosePlayUnlessTheBookIsAlreadyThere) {
    MainMenu& menu = StartMenu();
    ASSERT_TRUE(menu.bookAnimator);
    ASSERT_TRUE(menu.monsterBookCG);
    struct Case {
        float alpha;
        bool open;
        const char* state;  // after the press, from "Closed"
    };
    const Case cases[] = {
        {0.0f, true, "Book Open"},   {0.5f, true, "Book Open"},   {1.0f, true, "Closed"},
        {1.0f, false, "Book Close"}, {0.5f, false, "Book Close"}, {0.0f, false, "Closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alpha << (c.open ? " open" : " close"));
        menu.bookAnimator->Play("Closed");
        menu.monsterBookCG->alpha = c.alpha;
        c.open ? menu.OpenMonsterBook() : menu.CloseMonsterBook();
        EXPECT_EQ(menu.bookAnimator->GetCurrentStateName(), c.state);
    }
}

}  // namespace
}  // namespace lk::menutest
