#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/UiFixture.h"
#include "battle/GoldManager.h"
#include "battle/MonsterController.h"
#include "data/Turret.h"
#include "defences/TurretController.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "services/LanguageManager.h"
#include "services/ObjectTool.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"
#include "tests/services/TestSoundService.h"

namespace lk {

// A battle without a map: gold, sound and popups as the battle scene has them, turret and
// projectile templates made in code, and monsters that stand where a test puts them.
class TurretTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ResetAll();
        ModeDetails::currentCardOpen = 0;
        audio_ = std::make_shared<RecordingAudioBackend>();
        AudioBackend::SetCurrent(audio_);
        MakeTestSoundService();
        MakePopups();
        GameObject& gold = GameObject::Create("GoldManager");
        gold_ = &gold.AddComponent<GoldManager>();
        gold_->startGoldCount = {0, 0, 0};
        MakeTemplates();
        Frames(1);
    }
    void TearDown() override {
        UiTest::TearDown();
        ResetAll();
        AudioBackend::Reset();
    }
    static void ResetAll() {
        GoldManager::ResetStatics();
        SFX::ResetStatics();
        TextPopup::ResetStatics();
        ObjectTool::ResetStatics();
        MainMenu::ResetStatics();
        ModeDetails::ResetStatics();
        Tutorial::ResetStatics();
    }

    // Sets the gold as a change would, so every turret hears of it.
    void SetGold(int amount) { gold_->UpdateGoldCount(amount - gold_->GoldCount()); }
    int Gold() const { return gold_->GoldCount(); }

    // How often a sound index was played as an effect since the last ClearSounds.
    int Played(int index) const {
        int count = 0;
        for (const AudioEvent& e : audio_->events()) {
            if (e.kind == AudioEvent::Kind::PlayOneShot && e.clip == ClipName(index)) ++count;
        }
        return count;
    }
    void ClearSounds() { audio_->Clear(); }

    // Texts of the popups shown (pooled popups that are active).
    std::vector<std::string> Popups() const {
        std::vector<std::string> shown;
        for (auto* label : FindObjectsOfType<Text>()) {
            if (label->gameObject().name == "PopupLabel") shown.push_back(label->text);
        }
        return shown;
    }

    static Turret Record(std::string name, int barrels) {
        Turret t;
        t.name = name;
        t.templateObject = barrels > 0 ? "Turret" + std::to_string(barrels) : "DirectTurret";
        t.bulletFire = barrels > 0 ? "Shell" : "";
        t.impactParticle = "Spark";
        t.attackSpeed = 2.0f;
        t.attackRange = 10.0f;
        t.attackDamage = 4.0f;
        t.atkSpeedRate = 0.1f;
        t.atkRangeRate = 0.5f;
        t.atkDamageRate = 1.5f;
        t.cost = 75;
        return t;
    }

    // Places a turret the way the placement tool does: a copy of its template with a new
    // controller whose record is set before it first runs.
    TurretController& Place(const Turret& record, Vector3 at = Vector3::zero()) {
        GameObject& copy =
            Instantiate(*engine().FindTemplate(record.templateObject), at, Quaternion::identity());
        auto& controller = copy.AddComponent<TurretController>();
        controller.turret = record;
        return controller;
    }

    // A real monster of the given kind, standing still at a point.
    MonsterController& Monster(Vector3 at, Monster::UnitType type = Monster::UnitType::Ground,
                               float hitPoints = 1000.0f) {
        GameObject& object = GameObject::Create("Monster" + std::to_string(++monsters_));
        object.transform().SetPosition(at);
        GameObject& bar = GameObject::Create("HealthBar", &object.transform());
        GameObject::Create("Health", &bar.transform());
        GameObject::Create("Status Effect", &bar.transform()).AddComponent<SpriteRenderer>();
        auto& controller = object.AddComponent<MonsterController>();
        controller.monster.unitType = type;
        controller.monster.hitPoints = hitPoints;
        controller.monster.attackRange = 1.0f;
        controller.monster.attackSpeed = 1.0f;
        controller.monster.speed = 0.0f;
        controller.capturePoint = at;
        return controller;
    }

    static std::string ClipName(int index) { return TestSoundClip(index); }

  private:
    void MakePopups() {
        GameObject& popup = engine().CreateTemplate("Popup", true);
        popup.AddComponent<CanvasGroup>();
        GameObject::CreateUI("PopupLabel", &popup.transform()).AddComponent<Text>();
        GameObject& service = GameObject::Create("TextPopup");
        auto& popups = service.AddComponent<TextPopup>();
        popups.popupTextObject = popup;
        popups.canvasObj = root().gameObject().rectTransform();
    }
    void MakeTemplates() {
        for (int barrels : {0, 1, 2, 3}) {
            GameObject& t = engine().CreateTemplate(barrels > 0 ? "Turret" + std::to_string(barrels)
                                                                : "DirectTurret");
            for (int i = 0; i < barrels; ++i) {
                GameObject& flash =
                    GameObject::Create("Barrel" + std::to_string(i), &t.transform());
                flash.transform().SetLocalPosition({0.3f * static_cast<float>(i), 1.5f, 0.5f});
                flash.AddComponent<ParticleSystem>().playOnAwake = false;
            }
            // An effect that is off in the template is switched on, but it is no barrel.
            GameObject& smoke = GameObject::Create("Smoke", &t.transform());
            smoke.AddComponent<ParticleSystem>().playOnAwake = false;
            smoke.SetActive(false);
            GameObject& marker = GameObject::Create("Upgrade Ready", &t.transform());
            marker.AddComponent<SpriteRenderer>();
        }
        GameObject& shell = engine().CreateTemplate("Shell");
        shell.AddComponent<ParticleSystem>().playOnAwake = false;
        shell.AddComponent<AudioSource>().playOnAwake = false;
        GameObject& spark = engine().CreateTemplate("Spark");
        spark.AddComponent<ParticleSystem>().duration = 0.5f;
        spark.AddComponent<AudioSource>().playOnAwake = false;
    }

    std::shared_ptr<RecordingAudioBackend> audio_;
    GoldManager* gold_ = nullptr;
    int monsters_ = 0;
};

}  // namespace lk
