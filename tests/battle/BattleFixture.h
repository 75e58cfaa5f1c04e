#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "battle/MonsterController.h"
#include "battle/Tower.h"
#include "data/Monster.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavWalkableArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "platform/visual/SpriteRenderer.h"
#include "services/LanguageManager.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"
#include "tests/platform/EngineFixture.h"

namespace lk::battletest {

// Kinds as the director holds them: one shared asset each.
inline std::vector<std::shared_ptr<Monster>> Shared(std::vector<Monster> kinds) {
    std::vector<std::shared_ptr<Monster>> assets;
    for (Monster& kind : kinds) assets.push_back(std::make_shared<Monster>(std::move(kind)));
    return assets;
}


// A monster record with round numbers, ground by default.
inline Monster Kind(std::string name, float hitPoints = 100.0f, float speed = 3.0f,
                    int goldDrop = 10, Monster::UnitType unit = Monster::UnitType::Ground) {
    Monster m;
    m.name = name;
    m.templateObject = name;
    m.icon = "Icon" + name;
    m.unitType = unit;
    m.attackSpeed = 1.0f;
    m.attackRange = 2.0f;
    m.attackDamage = 4.0f;
    m.hitPoints = hitPoints;
    m.speed = speed;
    m.goldDrop = goldDrop;
    return m;
}

// Engine plus the battle's statics at their program-start values, and a popup service whose
// shown texts the tests can read.
class BattleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Debug::SetEchoToStderr(false);
        Debug::ClearRecent();
        ModeDetails::ResetStatics();
        MainMenu::ResetStatics();
        Tutorial::ResetStatics();
        GoldManager::ResetStatics();
        GameManager::ResetStatics();
        BuildPopupService();
    }

    void BuildPopupService() {
        GameObject& popup = engine().CreateTemplate("Popup", true);
        popup.AddComponent<CanvasGroup>();
        GameObject::CreateUI("Label", &popup.transform()).AddComponent<Text>();
        canvas_ = &GameObject::CreateUI("Canvas");
        auto& service = GameObject::Create("TextPopup").AddComponent<TextPopup>();
        service.popupTextObject = popup;
        service.canvasObj = canvas_->rectTransform();
    }

    // Every popup text shown so far, oldest first.
    std::vector<std::string> Popups() const {
        std::vector<std::string> shown;
        for (const Text* label : canvas_->GetComponentsInChildren<Text>(true))
            shown.push_back(label->text);
        return shown;
    }
    static std::string TextOf(std::string_view id) {
        LanguageManager::_instance();
        return LanguageManager::TextOr(id, id);
    }

    // A monster template in the template library: a health bar with its fill and status icon.
    GameObject& MonsterTemplate(const std::string& name, float scale = 1.0f) {
        GameObject& t = engine().CreateTemplate(name);
        t.transform().SetLocalScale(Vector3::one() * scale);
        GameObject& bar = GameObject::Create("HealthBar", &t.transform());
        GameObject::Create("Health", &bar.transform());
        GameObject& status = GameObject::Create("Status Effect", &bar.transform());
        status.AddComponent<SpriteRenderer>();
        status.SetActive(false);
        return t;
    }

    // A monster standing where it is put (no navigation mesh under it).
    MonsterController& StandingMonster(const Monster& kind, Vector3 at = {}) {
        if (engine().FindTemplate(kind.templateObject) == nullptr) {
            MonsterTemplate(kind.templateObject);
        }
        GameObject& copy =
            Instantiate(*engine().FindTemplate(kind.templateObject), at, Quaternion::identity());
        auto& controller = copy.AddComponent<MonsterController>();
        controller.monster = kind;
        return controller;
    }

    GoldManager& Gold(std::vector<int> start = {0, 0, 0}) {
        auto& gold = GameObject::Create("Gold").AddComponent<GoldManager>();
        gold.startGoldCount = std::move(start);
        gold.goldCountText = GameObject::CreateUI("GoldText").AddComponent<Text>();
        return gold;
    }

    // The wave strip: n icon slots, each with a kill ring and five children, the last a picture.
    std::vector<Ref<GameObject>> IconSlots(int n) {
        std::vector<Ref<GameObject>> slots;
        for (int s = 0; s < n; ++s) {
            GameObject& slot = GameObject::CreateUI("Slot" + std::to_string(s));
            slot.AddComponent<ProgressBar>();
            for (int c = 0; c < 4; ++c)
                GameObject::CreateUI("Deco", &slot.transform());
            GameObject::CreateUI("Picture", &slot.transform()).AddComponent<Image>();
            slots.emplace_back(slot);
        }
        return slots;
    }
    static Image& Picture(const Ref<GameObject>& slot) {
        return *slot->transform().GetChild(GameManager::kIconPictureChild).GetComponent<Image>();
    }

    GameObject* canvas_ = nullptr;
};

// A straight road along z from a spawn point at z = -40 to the capture point at the origin,
// baked for the monsters, with the tower on the capture point.
class RoadBattleTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        for (int cell = -4; cell <= 0; ++cell) {
            GameObject& tile = GameObject::Create("Road");
            tile.transform().SetPosition({0.0f, 0.0f, 10.0f * static_cast<float>(cell)});
            tile.AddComponent<NavWalkableArea>().AddRectangle(-2.0f, -5.0f, 2.0f, 5.0f);
        }
        auto& surface = GameObject::Create("NavMonsters").AddComponent<NavMeshSurface>();
        surface.agentTypeID = MonsterController::kAgentType;
        surface.agentRadius = 0.25f;
        ASSERT_TRUE(surface.BuildNavMesh());
        GameObject::Create("CapturePoint").tag = "Capture";
        GameObject& spawn = GameObject::Create("SpawnPoint1");
        spawn.tag = "Spawn";
        spawn.transform().SetPosition({0.0f, 0.0f, -40.0f});
    }

    Tower& BuildTower(float hitPoints = 100.0f) {
        GameObject& object = GameObject::Create("Tower");
        object.tag = "Tower";
        auto& box = object.AddComponent<BoxCollider>();
        box.size = {4.0f, 4.0f, 4.0f};
        auto& tower = object.AddComponent<Tower>();
        tower.hitPoints = hitPoints;
        return tower;
    }

    // A director for the level in ModeDetails, waiting to be activated.
    GameManager& Director(std::vector<Monster> kinds) {
        manager_ = &GameObject::Create("BattleManager");
        manager_->SetActive(false);
        auto& director = manager_->AddComponent<GameManager>();
        director.monsters = Shared(std::move(kinds));
        for (const auto& kind : director.monsters) {
            if (engine().FindTemplate(kind->templateObject) == nullptr) {
                MonsterTemplate(kind->templateObject);
            }
        }
        director.waveIcons = IconSlots(GameManager::kIconSlots);
        director.progressBar = GameObject::CreateUI("Timeline").AddComponent<ProgressBar>();
        director.timeUntilNextWave = 1.0f;
        director.spawnTimeInterval = 0.2f;
        return director;
    }
    void StartBattle() { manager_->SetActive(true); }

    static std::vector<MonsterController*> Monsters() {
        return FindObjectsOfType<MonsterController>();
    }

    GameObject* manager_ = nullptr;
};

// 24 kinds as the level table expects; kind 8 (the first special monster) is the only air one
// unless a test says otherwise.
inline std::vector<Monster> TwentyFourKinds() {
    std::vector<Monster> kinds;
    for (int k = 0; k < 24; ++k)
        kinds.push_back(Kind("Kind" + std::to_string(k), 10.0f, 4.0f, 2));
    return kinds;
}

}  // namespace lk::battletest
