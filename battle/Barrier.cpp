#include "battle/Barrier.h"

#include "battle/IDamageHandler.h"
#include "battle/MonsterController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tweens/Tween.h"

namespace lk {

void Barrier::Start() {
    // A body is what makes the rope's trigger report monsters crossing it; code moves it.
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr) body = &gameObject().AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
}

void Barrier::OnTriggerEnter(Collider& other) {
    // Only a ground monster's detection collider counts: air monsters fly over the rope.
    if (!other.CompareTag("Ground")) return;
    Transform* parent = other.transform().parent();
    if (parent == nullptr) return;
    IDamageHandler* handler = parent->gameObject().GetComponent<IDamageHandler>();
    if (handler == nullptr) return;
    const Ref<GameObject> hitObject = parent->gameObject();
    handler->DamageCheck(damagePerTick);
    if (!hitObject) return;
    if (auto* monster = hitObject->GetComponent<MonsterController>()) {
        monster->TemporarySpeedReduction();
    }
    if (!lightningParticle) return;
    GameObject& flash = Instantiate(*lightningParticle, other.bounds().center(),
                                    Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    const Ref<GameObject> flashRef = flash;
    Tween::Value(flash, 0.0f, 1.0f, kEffectSeconds, [](float) {}).OnComplete([flashRef] {
        if (flashRef) Destroy(*flashRef);
    });
}

}  // namespace lk
