#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/UiFixture.h"
#include "battle/IDamageHandler.h"
#include "defences/IRopeTool.h"
#include "defences/PlayerAttack.h"
#include "defences/PlayerController.h"
#include "defences/TurretSpawn.h"
#include "meta/MainMenu.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavWalkableArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/visual/Animator.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "tests/services/TestSoundService.h"

namespace lk {

// A monster stand-in: a body with a detection collider child tagged by its kind, counting the
// damage it takes.
class DamageCounter : public Behaviour<DamageCounter>, public IDamageHandler {
  public:
    float taken = 0.0f;
    int hits = 0;
    void DamageCheck(float amount) override {
        taken += amount;
        ++hits;
    }
};

// Records what the touch control asks of the rope tool.
class FakeRopeTool : public Behaviour<FakeRopeTool>, public IRopeTool {
  public:
    bool makeRope = true;
    Vector3 pointer{1.0f, 0.0f, 2.0f};
    std::vector<Vector3> firstPoints;
    std::vector<Vector3> secondPoints;
    bool RopeModeOn() const override { return makeRope; }
    Vector3 MousePointerPosition() const override { return pointer; }
    void RopeFirstPoint(Vector3 p) override { firstPoints.push_back(p); }
    void RopeSecondPoint(Vector3 p) override { secondPoints.push_back(p); }
    void RopeModeOff() override { makeRope = false; }
};

// A flat ground box on the ground layer under an orthographic camera that looks straight down
// from inside the default camera bounds, sound with a recording speaker, and a canvas.
class HeroTest : public UiTest {
  protected:
    static constexpr Vector3 kCentre{-76.0f, 0.0f, 60.0f};
    static constexpr Vector2 kScreenCentre{960.0f, 540.0f};

    void SetUp() override {
        UiTest::SetUp();
        Debug::SetEchoToStderr(false);
        ResetAll();
        audio_ = std::make_shared<RecordingAudioBackend>();
        AudioBackend::SetCurrent(audio_);
        MakeTestSoundService();
        GameObject& camObject = GameObject::Create("Main Camera");
        camObject.tag = "MainCamera";
        camObject.transform().SetPosition(kCentre + Vector3{0.0f, 60.0f, 0.0f});
        camObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera_ = &camObject.AddComponent<Camera>();
        camera_->orthographicSize = 25.0f;
        GameObject& ground = GameObject::Create("Ground");
        ground.layer = 8;
        ground.transform().SetPosition(kCentre + Vector3{0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().size = {400.0f, 1.0f, 400.0f};
        ground_ = &ground;
    }
    void TearDown() override {
        UiTest::TearDown();
        ResetAll();
        AudioBackend::Reset();
    }
    static void ResetAll() {
        SFX::ResetStatics();
        MainMenu::ResetStatics();
    }

    Camera& cam() { return *camera_; }
    GameObject& ground() { return *ground_; }
    // World units per screen pixel at the camera's current size.
    float WorldPerPixel() const { return 2.0f * camera_->orthographicSize / 1080.0f; }
    // The ground point under a screen point (the camera looks straight down).
    Vector3 GroundAt(Vector2 screen) const {
        const Vector3 cam = camera_->transform().position();
        const float k = WorldPerPixel();
        return {cam.x + (screen.x - 960.0f) * k, 0.0f, cam.z + (screen.y - 540.0f) * k};
    }

    static std::shared_ptr<const AnimatorController> HeroAnimations() {
        auto controller = std::make_shared<AnimatorController>();
        using Type = AnimatorController::ParameterType;
        controller->parameters = {{"Move", Type::Bool, 0.0f},
                                  {"Attack", Type::Bool, 0.0f},
                                  {"AttackSpeed", Type::Float, 0.0f}};
        controller->states = {{"Idle", "", true, 1.0f}};
        return controller;
    }

    // The hero as the battle scene has it: animator, health bar "HealthBar/Health", the control.
    PlayerController& MakeHero(Vector3 at = kCentre) {
        GameObject& hero = GameObject::Create("Hero");
        hero.transform().SetPosition(at);
        hero.AddComponent<Animator>().SetController(HeroAnimations());
        GameObject& bar = GameObject::Create("HealthBar", &hero.transform());
        GameObject::Create("Health", &bar.transform());
        auto& control = hero.AddComponent<PlayerController>();
        control.hitPoints = 100.0f;
        GameObject& cross = GameObject::CreateUI("Cross", &root());
        cross.SetActive(false);
        control.CROSS = cross;
        return control;
    }

    // Makes the ground walkable for the hero and gives the hero its agent (speed 10, stopping
    // distance 0.5).
    NavMeshAgent& GiveAgent(GameObject& hero) {
        constexpr int kHeroAgents = 1;
        auto& area = ground().AddComponent<NavWalkableArea>();
        area.AddRectangle(-40.0f, -40.0f, 40.0f, 40.0f, 0.5f);
        area.agentTypeIDs = {kHeroAgents};
        auto& surface = GameObject::Create("nav2").AddComponent<NavMeshSurface>();
        surface.agentTypeID = kHeroAgents;
        EXPECT_TRUE(surface.BuildNavMesh());
        // The agent joins its surface when it wakes, so it is set up asleep.
        const bool active = hero.activeSelf();
        hero.SetActive(false);
        auto& agent = hero.AddComponent<NavMeshAgent>();
        agent.agentTypeID = kHeroAgents;
        agent.speed = 10.0f;
        agent.acceleration = 100.0f;
        agent.stoppingDistance = 0.5f;
        hero.SetActive(active);
        return agent;
    }

    // The placement tool with its two panels, both closed.
    TurretSpawn& MakePlacementTool() {
        GameObject& object = GameObject::Create("TurretSpawn");
        auto& spawn = object.AddComponent<TurretSpawn>();
        GameObject& ring = GameObject::CreateUI("Ring", &root());
        ring.SetActive(false);
        GameObject& panel = GameObject::CreateUI("TurretPanel", &root());
        panel.SetActive(false);
        spawn.turretSelectUI = ring;
        spawn.turretStatsUI = panel;
        return spawn;
    }

    // A box off the ground layer, as a placed turret's model is; tagged "Turret" when asked.
    GameObject& Obstacle(Vector3 at, const char* tag = "Untagged") {
        GameObject& object = GameObject::Create("Obstacle");
        object.tag = tag;
        object.transform().SetPosition(at + Vector3{0.0f, 1.0f, 0.0f});
        object.AddComponent<BoxCollider>().size = {4.0f, 2.0f, 4.0f};
        return object;
    }

    // A monster stand-in with a detection collider tagged by its kind ("Ground" or "Air").
    DamageCounter& MakeMonster(Vector3 at, const char* kind = "Ground") {
        GameObject& monster = GameObject::Create("Monster");
        monster.transform().SetPosition(at);
        monster.AddComponent<Rigidbody>().isKinematic = true;
        auto& counter = monster.AddComponent<DamageCounter>();
        GameObject& detection = GameObject::Create("Detection", &monster.transform());
        detection.tag = kind;
        auto& collider = detection.AddComponent<SphereCollider>();
        collider.isTrigger = true;
        collider.radius = 0.5f;
        return counter;
    }

    int Played(int index) const {
        int count = 0;
        for (const AudioEvent& e : audio_->events()) {
            if (e.kind == AudioEvent::Kind::PlayOneShot && e.clip == ClipName(index)) ++count;
        }
        return count;
    }
    void ClearSounds() { audio_->Clear(); }
    static std::string ClipName(int index) { return TestSoundClip(index); }

  private:
    std::shared_ptr<RecordingAudioBackend> audio_;
    Camera* camera_ = nullptr;
    GameObject* ground_ = nullptr;
};

}  // namespace lk
