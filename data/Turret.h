#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lk {

// One turret kind with the upgrade state the player owns for it. The base values are what the
// game ships; the current values, `exp` and `specialPower` are what the shop has made of them.
class Turret {
  public:
    enum class TargetType { Ground = 0, Air = 1, Both = 2 };

    // The asset's own name: the key of its shop name in the localisation table.
    std::string name;

    std::string LangKey;
    // Name of the template copied to place the turret; also the key of its in-battle name.
    std::string templateObject;
    // Projectile (or fire effect) template; empty for a turret that hits directly.
    std::string bulletFire;
    std::string impactParticle;
    TargetType targetType = TargetType::Ground;
    std::string icon;
    float attackSpeed = 0.0f;
    float attackRange = 0.0f;
    float attackDamage = 0.0f;
    float atkSpeedRate = 0.0f;
    float atkRangeRate = 0.0f;
    float atkDamageRate = 0.0f;
    bool arc = false;
    bool siege = false;
    bool tower = false;
    int specialPower = -1;
    int cost = 200;
    int unlockableLevel = 0;
    int purchasePrice = 0;
    float exp = 0.0f;
    float baseAttackSpeed = 0.0f;
    float baseAttackRange = 0.0f;
    float baseAttackDamage = 0.0f;
    float baseAtkSpeedRate = 0.0f;
    float baseAtkRangeRate = 0.0f;
    float baseAtkDamageRate = 0.0f;

    int costvalue() const { return cost; }
    // The localised description, or "没有翻译 id" + LangKey.
    std::string description() const;
    // The localised in-battle name (keyed by the template's name), or "没有翻译 id" + LangKey.
    std::string NameDic() const;

    float AttackSpeed() const { return attackSpeed; }
    void AttackSpeed(float value);
    float AttackRange() const { return attackRange; }
    void AttackRange(float value);
    float AttackDamage() const { return attackDamage; }
    void AttackDamage(float value);
    float AtkSpeedRate() const { return atkSpeedRate; }
    void AtkSpeedRate(float value);
    float AtkRangeRate() const { return atkRangeRate; }
    void AtkRangeRate(float value);
    float AtkDamageRate() const { return atkDamageRate; }
    void AtkDamageRate(float value);

    bool ARC() const { return arc; }
    void ARC(bool value) { arc = value; }
    bool SIEGE() const { return siege; }
    void SIEGE(bool value) { siege = value; }
    bool TOWER() const { return tower; }
    void TOWER(bool value) { tower = value; }

    int SpecialPower() const { return specialPower; }
    void SpecialPower(int value) { specialPower = value; }
    int COST() const { return cost; }
    void COST(int value) { cost = value; }
    int UnlockableLevel() const { return unlockableLevel; }
    void UnlockableLevel(int value) { unlockableLevel = value; }
    int PurchasePrice() const { return purchasePrice; }
    void PurchasePrice(int value) { purchasePrice = value; }

    float EXP() const { return exp; }
    // Mastery never leaves 0..1, however many upgrades are bought.
    void EXP(float value);

    // Enumerator names double as localisation keys and as the tags a turret's range accepts.
    static std::string_view Name(TargetType value);
    static std::optional<TargetType> ParseTargetType(std::string_view text);
};

}  // namespace lk
