#pragma once

namespace lk {

// The one way anything is hurt in a battle: monsters, the tower and the hero implement it, and
// every damage source (turret, projectile, barrier, monster attack) finds it on the object it
// hit with GetComponent<IDamageHandler>() and keeps it as Ref<IDamageHandler>.
// A negative amount heals, never above the implementer's maximum.
class IDamageHandler {
  public:
    virtual ~IDamageHandler() = default;
    virtual void DamageCheck(float amount) = 0;

  protected:
    IDamageHandler() = default;
    IDamageHandler(const IDamageHandler&) = default;
    IDamageHandler& operator=(const IDamageHandler&) = default;
};

}  // namespace lk
