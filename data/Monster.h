#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lk {

// One monster kind as the designers authored it. Spawned monsters copy these values and scale
// their copies; nothing at run time writes the record.
class Monster {
  public:
    enum class AttackType { Melee = 0, Ranged = 1 };
    enum class TargetType { Tower = 0, Player = 1, Both = 2, None = 3 };
    enum class UnitType { Ground = 0, Air = 1 };

    // The asset's own name: the key of its display name in the localisation table.
    std::string name;

    std::string langkey;
    // Name of the template copied to spawn one monster of this kind.
    std::string templateObject;
    AttackType attackType = AttackType::Melee;
    TargetType targetType = TargetType::Tower;
    UnitType unitType = UnitType::Ground;
    // Name of the picture shown on wave icons and in the monster book.
    std::string icon;
    float attackSpeed = 0.0f;
    float attackRange = 0.0f;
    float attackDamage = 0.0f;
    float hitPoints = 0.0f;
    float speed = 0.0f;
    int goldDrop = 0;

    // The localised description, or "不存在这个key" + langkey when the table lacks it.
    std::string description() const;

    float AttackSpeed() const { return attackSpeed; }
    void AttackSpeed(float value);
    float AttackRange() const { return attackRange; }
    void AttackRange(float value);
    float AttackDamage() const { return attackDamage; }
    void AttackDamage(float value);
    float HitPoints() const { return hitPoints; }
    void HitPoints(float value);
    float Speed() const { return speed; }
    void Speed(float value);
    int GoldDrop() const { return goldDrop; }
    void GoldDrop(int value) { goldDrop = value; }

    // Enumerator names double as localisation keys and, for UnitType, as collider tags.
    static std::string_view Name(AttackType value);
    static std::string_view Name(TargetType value);
    static std::string_view Name(UnitType value);
    static std::optional<AttackType> ParseAttackType(std::string_view text);
    static std::optional<TargetType> ParseTargetType(std::string_view text);
    static std::optional<UnitType> ParseUnitType(std::string_view text);
};

}  // namespace lk
