/*
 * Gives monsters poison, slow and instant death. Poison and slow share a pattern: a flag turns
 * away a second application while one is running, an icon and a particle go up, and a routine ends
 * the effect later. Instant death needs no routine, as it sends one huge hit through DamageCheck,
 * so gold and kill count follow as for any other death. They share one icon sprite, so a later
 * effect replaces the earlier picture.
 */
#include <string>

#include "battle/GameManager.h"
#include "battle/MonsterController.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"

namespace lk {

namespace {
const Color32 kPoisonTint{0, 255, 0, 255};
const Color32 kFreezeTint{69, 214, 212, 255};
const Color32 kDeathTint{255, 255, 255, 255};
constexpr float kPoisonShare = 1.0f / 50.0f;  // of the maximum, per tick
}  // namespace

void MonsterController::ShowStatus(const std::string& icon, Color32 tint) {
    if (!statusEffect) return;
    statusEffect->sprite = icon;
    statusEffect->color = tint;
    statusEffect->gameObject().SetActive(true);
}

void MonsterController::HideStatus() {
    if (statusEffect) statusEffect->gameObject().SetActive(false);
}

GameObject* MonsterController::AttachEffect(const Ref<GameObject>& effectTemplate) {
    if (!effectTemplate) return nullptr;
    return &Instantiate(*effectTemplate, &transform());
}

void MonsterController::ApplyPoisonDoT() {
    if (poisoned) return;
    poisoned = true;
    const GameManager* director = GameManager::instance.get();
    ShowStatus(director ? director->poisonIcon : std::string(), kPoisonTint);
    // Without a director there is no particle, but the poison itself still runs.
    GameObject* effect = director ? AttachEffect(director->poisonParticle) : nullptr;
    StartRoutine(PoisonTicks(effect));
}

Routine MonsterController::PoisonTicks(Ref<GameObject> effect) {
    // The routine ends with the monster, so every tick finds it still there.
    for (int tick = 0; tick < kPoisonTicks; ++tick) {
        co_await WaitForSeconds(1.0f);
        // The share is taken from the maximum, not from what is left: a monster of 500 hit points
        // loses 10 a tick, 100 over all ten.
        DamageCheck(hitPoints * kPoisonShare);
    }
    HideStatus();
    if (effect) Destroy(*effect);
    poisoned = false;
}

void MonsterController::TemporarySpeedReduction() {
    if (slowed) return;
    slowed = true;
    const GameManager* director = GameManager::instance.get();
    ShowStatus(director ? director->freezeIcon : std::string(), kFreezeTint);
    GameObject* effect = director ? AttachEffect(director->freezeParticle) : nullptr;
    // Only the agent is slowed; the speed field keeps the full value that SlowEnds restores.
    if (agent) agent->speed = speed * 0.5f;
    StartRoutine(SlowEnds(effect));
}

Routine MonsterController::SlowEnds(Ref<GameObject> effect) {
    co_await WaitForSeconds(kSlowSeconds);
    if (!agent) co_return;
    agent->speed = speed;
    HideStatus();
    if (effect) Destroy(*effect);
    slowed = false;
}

void MonsterController::InstantDeath() {
    if (dead || immuneToInstantDeath) return;
    const GameManager* director = GameManager::instance.get();
    ShowStatus(director ? director->instantDeathIcon : std::string(), kDeathTint);
    if (GameObject* effect = director ? AttachEffect(director->deathParticle) : nullptr) {
        const auto* particles = effect->GetComponentInChildren<ParticleSystem>(true);
        // An effect without a particle system has no duration to wait for and gets a delay of
        // zero.
        Destroy(*effect, particles ? particles->duration : 0.0f);
    }
    DamageCheck(kInstantDeathDamage);
}

}  // namespace lk
