/*
 * Checks the plain data records behind units: monsters, turrets and cards. The number tests write
 * through a setter and read back through the getter of the same name, comparing floats exactly
 * because the stored value itself is the contract. The text tests fill the static language table
 * first and then read names and descriptions, which are looked up by the keys held in the record.
 * The enumerator tests turn values into names and back.
 */
#include <gtest/gtest.h>

#include "data/Card.h"
#include "data/Monster.h"
#include "data/Turret.h"
#include "services/LanguageManager.h"

namespace lk {
namespace {

// Every rounding setter is fed the same values; each must keep the float that single-precision
// scaling by 100 and halves-to-even give.
TEST(UnitRecords, RoundingSettersKeepTwoDecimals) {
    // The halves show the tie rule: 0.125f scales to 12.5 and goes down to the even 12, while
    // 0.375f scales to 37.5 and goes up to the even 38. The negative case mirrors its positive
    // twin.
    const struct {
        float in;
        float stored;
    } cases[] = {{2.345f, 2.34f}, {0.015f, 0.02f}, {1.005f, 1.0f},    {0.125f, 0.12f},
                 {0.375f, 0.38f}, {1.234f, 1.23f}, {-0.125f, -0.12f}, {7.0f, 7.0f}};

    using MonsterSetter = void (Monster::*)(float);
    using MonsterGetter = float (Monster::*)() const;
    // Setter and getter share one name, so the member-pointer types of the pair choose the
    // overload for each slot.
    const std::pair<MonsterSetter, MonsterGetter> monster[] = {
        {&Monster::AttackSpeed, &Monster::AttackSpeed},
        {&Monster::AttackRange, &Monster::AttackRange},
        {&Monster::AttackDamage, &Monster::AttackDamage},
        {&Monster::HitPoints, &Monster::HitPoints},
        {&Monster::Speed, &Monster::Speed}};
    using TurretSetter = void (Turret::*)(float);
    using TurretGetter = float (Turret::*)() const;
    const std::pair<TurretSetter, TurretGetter> turret[] = {
        {&Turret::AttackSpeed, &Turret::AttackSpeed},
        {&Turret::AttackRange, &Turret::AttackRange},
        {&Turret::AttackDamage, &Turret::AttackDamage},
        {&Turret::AtkSpeedRate, &Turret::AtkSpeedRate},
        {&Turret::AtkRangeRate, &Turret::AtkRangeRate},
        {&Turret::AtkDamageRate, &Turret::AtkDamageRate}};

    // Each check uses a fresh record, so a value left by an earlier setter cannot satisfy it. The
    // index in the failure text is the position in the table above.
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < std::size(monster); ++i) {
            Monster m;
            (m.*monster[i].first)(c.in);
            EXPECT_EQ((m.*monster[i].second)(), c.stored) << "monster setter " << i << " " << c.in;
        }
        for (std::size_t i = 0; i < std::size(turret); ++i) {
            Turret t;
            (t.*turret[i].first)(c.in);
            EXPECT_EQ((t.*turret[i].second)(), c.stored) << "turret setter " << i << " " << c.in;
        }
    }
}

TEST(UnitRecords, ExperienceStaysWithinZeroAndOne) {
    // Experience is clamped but not rounded: 0.333f comes back unchanged, where the rounding
    // setters would give 0.33f.
    const struct {
        float in;
        float stored;
    } cases[] = {{-0.3f, 0.0f}, {1.7f, 1.0f}, {0.333f, 0.333f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        Turret t;
        t.EXP(c.in);
        EXPECT_EQ(t.EXP(), c.stored) << c.in;
    }
}

TEST(UnitRecords, FreshRecordsStartFromTheirDefaults) {
    const Turret turret;
    EXPECT_EQ(turret.SpecialPower(), -1);
    EXPECT_EQ(turret.COST(), 200);
    EXPECT_EQ(turret.costvalue(), 200);
    const Card card;
    EXPECT_EQ(card.Progress(), 0.0f);
    EXPECT_EQ(card.DifficultySelected(), 0);
    EXPECT_EQ(card.MainLevel(), 1);
    EXPECT_EQ(card.SubLevel(), 1);
}

// The language table is static and shared by the whole process, so it is reset on both sides of
// each test to keep these entries out of other tests.
class LocalisedRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        LanguageManager::ResetStatics();
        LanguageManager::LangDatalang = {
            {"BlasterTurret", "双管机炮塔"}, {"BlasterDesc", "可靠的炮塔"}, {"BatDesc", "会飞"}};
    }
    void TearDown() override { LanguageManager::ResetStatics(); }
};

TEST_F(LocalisedRecords, TextsComeFromTheTableWithTheirOwnFallbacks) {
    Turret turret;
    turret.LangKey = "BlasterDesc";
    turret.templateObject = "BlasterTurret";
    EXPECT_EQ(turret.description(), "可靠的炮塔");
    EXPECT_EQ(turret.NameDic(), "双管机炮塔");

    // The missing name falls back on the description key, not on the template's name.
    turret.templateObject = "UnnamedTurret";
    // The message carries the key itself, even though that key has a translation in the table.
    EXPECT_EQ(turret.NameDic(), "没有翻译 idBlasterDesc");
    turret.LangKey = "GoneDesc";
    EXPECT_EQ(turret.description(), "没有翻译 idGoneDesc");

    // Monsters put a different message in front of a missing key than turrets do, so the two
    // fallbacks cannot be merged without changing visible text.
    Monster monster;
    monster.langkey = "BatDesc";
    EXPECT_EQ(monster.description(), "会飞");
    monster.langkey = "GhostDesc";
    EXPECT_EQ(monster.description(), "不存在这个keyGhostDesc");
}

TEST(UnitRecords, EnumeratorNamesRoundTrip) {
    for (const auto type : {Monster::UnitType::Ground, Monster::UnitType::Air}) {
        // The name must parse back to the same value, so a renamed enumerator has to change in
        // both directions.
        EXPECT_EQ(Monster::ParseUnitType(Monster::Name(type)), type);
    }
    EXPECT_EQ(Monster::Name(Monster::TargetType::None), "None");
    EXPECT_EQ(Monster::Name(Monster::AttackType::Ranged), "Ranged");
    EXPECT_EQ(Turret::Name(Turret::TargetType::Both), "Both");
    EXPECT_FALSE(Turret::ParseTargetType("both"));  // names are compared exactly
}

}  // namespace
}  // namespace lk
