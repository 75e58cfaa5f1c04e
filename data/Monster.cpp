/*
 * Supplies the monster record's description text, its stat setters and the conversion between its
 * enumerators and their names. Each enum has one table that serves both Name and its Parse method,
 * so the two directions cannot drift apart.
 */
#include "data/Monster.h"

#include "data/EnumNames.h"
#include "data/StatRounding.h"
#include "services/LanguageManager.h"

namespace lk {

namespace {
constexpr EnumNames<Monster::AttackType, 2> kAttackTypes{{{
    {Monster::AttackType::Melee, "Melee"},
    {Monster::AttackType::Ranged, "Ranged"},
}}};
constexpr EnumNames<Monster::TargetType, 4> kTargetTypes{{{
    {Monster::TargetType::Tower, "Tower"},
    {Monster::TargetType::Player, "Player"},
    {Monster::TargetType::Both, "Both"},
    {Monster::TargetType::None, "None"},
}}};
constexpr EnumNames<Monster::UnitType, 2> kUnitTypes{{{
    {Monster::UnitType::Ground, "Ground"},
    {Monster::UnitType::Air, "Air"},
}}};
}  // namespace

// The text is looked up on each call, and the fallback ends in langkey itself, so the key
// concerned can be seen in it.
std::string Monster::description() const {
    return LanguageManager::TextOr(langkey, "不存在这个key" + langkey);
}

// Like the other stat setters, stores what TwoDecimals returns and checks no range itself; zero
// and negative values are passed on too.
void Monster::AttackSpeed(float value) {
    attackSpeed = StatRounding::TwoDecimals(value);
}
void Monster::AttackRange(float value) {
    attackRange = StatRounding::TwoDecimals(value);
}
void Monster::AttackDamage(float value) {
    attackDamage = StatRounding::TwoDecimals(value);
}
void Monster::HitPoints(float value) {
    hitPoints = StatRounding::TwoDecimals(value);
}
void Monster::Speed(float value) {
    speed = StatRounding::TwoDecimals(value);
}

std::string_view Monster::Name(AttackType value) {
    return kAttackTypes.Name(value);
}
std::string_view Monster::Name(TargetType value) {
    return kTargetTypes.Name(value);
}
std::string_view Monster::Name(UnitType value) {
    return kUnitTypes.Name(value);
}

// Matching is exact, case included: Melee parses, melee gives nothing.
std::optional<Monster::AttackType> Monster::ParseAttackType(std::string_view text) {
    return kAttackTypes.Parse(text);
}
std::optional<Monster::TargetType> Monster::ParseTargetType(std::string_view text) {
    return kTargetTypes.Parse(text);
}
std::optional<Monster::UnitType> Monster::ParseUnitType(std::string_view text) {
    return kUnitTypes.Parse(text);
}

}  // namespace lk
