/*
 * Lays out the strip of wave icons and brings the waves onto the map. SetupWaveIcons prepares the
 * strip with the first wave's picture; GenerateMonsterWave then starts SpawnWave, which raises
 * currentWave, sets the monster counts and spawns the monsters one at a time. The kill code lowers
 * the same count and fills the rings through KillRing and SlotPicture. A kind met for the first
 * time gets a banner, and the wave's first monster may bring a tip about missing turrets.
 */
#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "battle/MonsterController.h"
#include "data/TextIds.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "meta/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/math/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/visual/Animator.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {
constexpr float kWaveWarningSeconds = 0.5f;
constexpr float kSpecialMonsterDelay = 2.5f;
constexpr float kBannerExtraSeconds = 0.5f;
constexpr int kStripWidth = 1000;  // panel units from the first slot to the last
constexpr float kStripLeft = -500.0f;
constexpr float kStripY = -50.0f;

void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

void Popup(std::string_view id) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(id, false);
}
}  // namespace

// Returns null for a slot out of range, an empty slot or an icon without a ring, so callers can
// pass a calculated index and need only check the result.
ProgressBar* GameManager::KillRing(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(waveIcons.size())) return nullptr;
    const GameObject* icon = waveIcons[static_cast<std::size_t>(slot)].get();
    return icon ? icon->GetComponent<ProgressBar>() : nullptr;
}

Image* GameManager::SlotPicture(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(waveIcons.size())) return nullptr;
    const GameObject* icon = waveIcons[static_cast<std::size_t>(slot)].get();
    // The child count is checked first, because the picture is fetched by a fixed child index.
    if (icon == nullptr || icon->transform().childCount() <= kIconPictureChild) return nullptr;
    return icon->transform().GetChild(kIconPictureChild).GetComponent<Image>();
}

void GameManager::SetupWaveIcons() {
    if (progressBar) {
        progressBar->gameObject().SetActive(true);
        progressBar->speed = 0.0f;
    }
    // All slots are switched off first, so that only the ones this level needs are on afterwards.
    for (std::size_t s = 0; s < waveIcons.size(); ++s) {
        if (!waveIcons[s]) continue;
        waveIcons[s]->SetActive(false);
        if (ProgressBar* ring = KillRing(static_cast<int>(s))) ring->speed = 0.0f;
    }
    const int shown = std::min(waveCount, kIconSlots);
    if (static_cast<int>(waveIcons.size()) < shown) {
        Debug::LogError("GameManager: the wave strip has " + std::to_string(waveIcons.size()) +
                        " icon slots, fewer than " + std::to_string(shown));
    }
    for (int s = 0; s < shown && s < static_cast<int>(waveIcons.size()); ++s) {
        if (waveIcons[static_cast<std::size_t>(s)])
            waveIcons[static_cast<std::size_t>(s)]->SetActive(true);
    }
    // Only the first wave's picture is set here; ShowNextWaveIcon sets each later one when the
    // wave before it is cleared.
    if (Image* picture = SlotPicture(0); picture && !monsterToSpawn.empty()) {
        picture->sprite = IconOf(monsterToSpawn[0]);
    }
    // A single icon keeps its place from the scene. With one wave, shown - 1 below would be 0 and
    // the division would fail.
    if (waveCount == 1) return;
    // Whole-number division: 5 icons stand 250 apart, from -500 to 500, while 4 stand 333 apart
    // and the last one ends at 499.
    const int step = kStripWidth / (shown - 1);
    for (int j = 0; j < shown && j < static_cast<int>(waveIcons.size()); ++j) {
        const GameObject* icon = waveIcons[static_cast<std::size_t>(j)].get();
        if (RectTransform* rect = icon ? icon->rectTransform() : nullptr) {
            rect->anchoredPosition = {kStripLeft + static_cast<float>(j * step), kStripY};
        }
    }
}

// With 3 of 8 waves cleared this gives 4, and during the fourth wave it is still 4. The minimum
// keeps it at 8 after the last wave.
int GameManager::WavesRevealed() const {
    // Between waves the next wave's picture is already up.
    return std::min(waveCount, currentWave + (currentMonsterCount == 0 ? 1 : 0));
}

void GameManager::GenerateMonsterWave() {
    StartRoutine(SpawnWave());
}

// A coroutine that lasts as long as the wave's spawning. The wave number goes up only after the
// warning, and only if the plan has an entry for it, so a failed start leaves currentWave as it
// was.
Routine GameManager::SpawnWave() {
    PlaySound(SoundIndexes::INCOMING_WAVE);
    co_await WaitForSeconds(kWaveWarningSeconds);
    const int w = currentWave + 1;
    if (w > static_cast<int>(monsterToSpawn.size())) {
        Debug::LogError("GameManager: no wave " + std::to_string(w) + " in the plan");
        co_return;
    }
    currentWave = w;
    // The strip shows the next wave's picture once this one is cleared.
    PlanEndlessUpTo(w + 1);
    // The full number is set before the first monster appears. If it grew with each spawn, killing
    // the first monster early would count as clearing the wave.
    monsterCount = currentMonsterCount = MonstersInWave(w);
    const int kind = monsterToSpawn[static_cast<std::size_t>(w - 1)];
    AddToSeenMonsters(kind);
    // An ordinary wave is all of one kind. In a special wave of 6, five monsters of the level's
    // first kind come before the special one, and the tip is judged by that first kind.
    if (!IsSpecialWave(w)) {
        for (int i = 0; i < monsterCount; ++i) {
            if (const MonsterController* spawned = SpawnMonster(kind)) GameTips(i, *spawned);
            co_await WaitForSeconds(spawnTimeInterval);
        }
        co_return;
    }
    // The special wave: the level's first kind, then its special monster last.
    for (int i = 0; i < monsterCount - 1; ++i) {
        if (const MonsterController* spawned = SpawnMonster(monsterToSpawn[0]))
            GameTips(i, *spawned);
        co_await WaitForSeconds(spawnTimeInterval);
    }
    // Comes on top of the usual interval after the last ordinary monster.
    co_await WaitForSeconds(kSpecialMonsterDelay);
    if (MonsterController* special = SpawnMonster(kind)) special->immuneToInstantDeath = true;
}

// Returns null, with an error logged, when the kind, the spawn points or the template are missing,
// so callers check the result before using it.
MonsterController* GameManager::SpawnMonster(int kind) {
    if (!KindIsValid(kind)) {
        Debug::LogError("GameManager: cannot spawn monster kind " + std::to_string(kind));
        return nullptr;
    }
    if (spawnPoints.empty()) {
        Debug::LogError("GameManager: no spawn point to spawn at");
        return nullptr;
    }
    const Monster& record = *monsters[static_cast<std::size_t>(kind)];
    const GameObject* original = Engine::Current().FindTemplate(record.templateObject);
    if (original == nullptr) {
        Debug::LogError("GameManager: no template \"" + record.templateObject + "\" for " +
                        record.name);
        return nullptr;
    }
    const int point = Random::Range(0, static_cast<int>(spawnPoints.size()));
    GameObject& copy = Instantiate(*original, spawnPoints[static_cast<std::size_t>(point)],
                                   Quaternion::identity());
    auto& controller = copy.AddComponent<MonsterController>();
    // The record is copied into the controller, so the endless scaling below changes this one
    // monster and leaves the shared record alone.
    controller.monster = record;
    controller.capturePoint = capturePoint;
    if (endlessWaves) {
        // SpawnWave has already raised currentWave, so the strength is that of the wave being
        // spawned. A strength of 1.5 turns 100 hit points into 150.
        const float strength = MonsterStrength(currentWave);
        controller.monster.hitPoints *= strength;
        controller.monster.attackDamage *= strength;
    }
    return &controller;
}

void GameManager::AddToSeenMonsters(int index) {
    if (!KindIsValid(index)) return;
    const std::shared_ptr<Monster>& asset = monsters[static_cast<std::size_t>(index)];
    const Monster& kind = *asset;
    // A kind already in the list ends here, so the popup, banner and sound come once per kind.
    if (MainMenu::HasSeen(kind)) return;
    MainMenu::seenMonsters.push_back(asset);
    if (kind.unitType == Monster::UnitType::Air) Popup(TextIds::kAirMonsterArrived);
    if (monsterDiscoveredPopup) {
        monsterDiscoveredPopup->SetActive(true);
        const auto* clip = monsterDiscoveredPopup->GetComponentInChildren<Animator>();
        // The banner stays for its animation plus half a second: 2 seconds of animation give 2.5.
        // Without an animator only the half second is left.
        const float length = clip ? clip->GetCurrentStateLength() : 0.0f;
        StartRoutine(HideDiscoveryBanner(length + kBannerExtraSeconds));
    }
    PlaySound(SoundIndexes::SURPRISE);
}

Routine GameManager::HideDiscoveryBanner(float seconds) {
    co_await WaitForSeconds(seconds);
    // Checked again because the banner may have gone during the wait.
    if (monsterDiscoveredPopup) monsterDiscoveredPopup->SetActive(false);
}

void GameManager::GameTips(int id, const MonsterController& cl) {
    // The index is the monster's place in its wave, so there is at most one tip per wave.
    if (id != 0) return;
    // The record, not the copy: the controller has not run yet when it is spawned.
    const Monster::UnitType unit = cl.monster.unitType;
    if (turretSpawn) {
        // A sold turret still counts, from its record once its object is gone.
        for (std::size_t i = 0; i < turretSpawn->turretControllers.size(); ++i) {
            const auto placed = turretSpawn->RecordOf(i);
            if (!placed) continue;
            // Turret targets and monster units are separate enums, so they are matched by name.
            // The first turret that can hit this unit type ends the search without a tip; with no
            // turret placed, the tip appears.
            if (placed->targetType == Turret::TargetType::Both ||
                Turret::Name(placed->targetType) == Monster::Name(unit)) {
                return;
            }
        }
    }
    Popup(unit == Monster::UnitType::Air ? TextIds::kNoTurretForAir : TextIds::kNoTurretForGround);
}

}  // namespace lk
