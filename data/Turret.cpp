/*
 * Implements the turret record's text lookups, rounding setters and target type names. The stat
 * setters share StatRounding, so a value passed through them is stored in hundredths: 1.238
 * becomes 1.24. The fields are public, and writing one directly skips that rounding.
 */
#include "data/Turret.h"

#include "data/EnumNames.h"
#include "data/StatRounding.h"
#include "platform/math/Mathf.h"
#include "services/LanguageManager.h"

namespace lk {

namespace {
// One table serves both directions, Name and ParseTargetType, so a renamed entry changes what is
// written and what is accepted together.
constexpr EnumNames<Turret::TargetType, 3> kTargetTypes{{{
    {Turret::TargetType::Ground, "Ground"},
    {Turret::TargetType::Air, "Air"},
    {Turret::TargetType::Both, "Both"},
}}};
}  // namespace

std::string Turret::description() const {
    return LanguageManager::TextOr(LangKey, "没有翻译 id" + LangKey);
}

// The fallback names the description key, not the template: that is the id a translator
// searches for when a turret shows up untranslated.
std::string Turret::NameDic() const {
    return LanguageManager::TextOr(templateObject, "没有翻译 id" + LangKey);
}

void Turret::AttackSpeed(float value) {
    attackSpeed = StatRounding::TwoDecimals(value);
}
void Turret::AttackRange(float value) {
    attackRange = StatRounding::TwoDecimals(value);
}
void Turret::AttackDamage(float value) {
    attackDamage = StatRounding::TwoDecimals(value);
}
void Turret::AtkSpeedRate(float value) {
    atkSpeedRate = StatRounding::TwoDecimals(value);
}
void Turret::AtkRangeRate(float value) {
    atkRangeRate = StatRounding::TwoDecimals(value);
}
void Turret::AtkDamageRate(float value) {
    atkDamageRate = StatRounding::TwoDecimals(value);
}

// Limited but not rounded, unlike the stats above: 1.2 is stored as 1, while 0.456 stays as it is.
void Turret::EXP(float value) {
    exp = Mathf::Clamp01(value);
}

std::string_view Turret::Name(TargetType value) {
    return kTargetTypes.Name(value);
}
std::optional<Turret::TargetType> Turret::ParseTargetType(std::string_view text) {
    return kTargetTypes.Parse(text);
}

}  // namespace lk
