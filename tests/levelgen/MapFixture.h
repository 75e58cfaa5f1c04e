#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "levelgen/FogHandler.h"
#include "levelgen/MapDrawSource.h"
#include "levelgen/MapDraws.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavWalkableArea.h"
#include "platform/physics/BoxCollider.h"

namespace lk {

// Draws that a test decides: each int draw takes the next scripted result (which must lie in
// the range asked for), each float draw the next scripted float; once a script runs dry the
// shared generator answers.
class ScriptedDraws : public MapDrawSource {
  public:
    std::deque<int> ints;
    std::deque<float> floats;
    int intDraws = 0;
    int floatDraws = 0;
    std::vector<std::pair<int, int>> ranges;  // of every int draw, in order

    int Range(int minInclusive, int maxExclusive) override {
        ++intDraws;
        ranges.emplace_back(minInclusive, maxExclusive);
        if (ints.empty()) return Random::Range(minInclusive, maxExclusive);
        const int v = ints.front();
        ints.pop_front();
        EXPECT_GE(v, minInclusive) << "scripted draw " << intDraws;
        EXPECT_LT(v, maxExclusive) << "scripted draw " << intDraws;
        return v;
    }
    float value() override {
        ++floatDraws;
        if (floats.empty()) return Random::value();
        const float v = floats.front();
        floats.pop_front();
        return v;
    }
};

// A battle scene cut down to what the generator drives, with one-cell templates named after
// their kind ("cross", "straight", "corner", "f0" … "f10", "tower"): a ground collider, the
// road for the monsters' surface (agent type 0) and the whole cell for the hero's (type 1).
class MapTest : public EngineTest {
  protected:
    struct Road {
        float minX, minZ, maxX, maxZ;
    };

    ScriptedDraws draws;
    ProceduralGeneration* gen = nullptr;
    GameObject* capture = nullptr;
    GameObject* spawn1 = nullptr;
    GameObject* spawn2 = nullptr;
    GameObject* manager = nullptr;
    GameObject* player = nullptr;
    GameObject* skipButton = nullptr;
    Transform* fog = nullptr;
    Transform* level = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        ModeDetails::ResetStatics();
        MapDraws::SetSource(&draws);
    }
    void TearDown() override {
        MapDraws::SetSource(nullptr);
        ProceduralGeneration::ResetStatics();
        ModeDetails::ResetStatics();
        EngineTest::TearDown();
    }

    GameObject& Template(const std::string& name, std::vector<Road> roads = {}) {
        GameObject& t = engine().CreateTemplate(name);
        t.layer = 8;
        auto& ground = t.AddComponent<BoxCollider>();
        ground.center = {0.0f, -0.5f, 0.0f};
        ground.size = {10.0f, 1.0f, 10.0f};
        if (!roads.empty()) {
            auto& road = t.AddComponent<NavWalkableArea>();
            road.agentTypeIDs = {0};
            for (const Road& r : roads)
                road.AddRectangle(r.minX, r.minZ, r.maxX, r.maxZ);
        }
        auto& footprint = t.AddComponent<NavWalkableArea>();
        footprint.agentTypeIDs = {1};
        footprint.AddRectangle(-5.0f, -5.0f, 5.0f, 5.0f);
        return t;
    }

    // Builds the scene; the generator wakes (and reads the level choice) when Begin is called.
    void Build(int mainLevel, int difficulty, int card = 0) {
        ModeDetails::currentCardOpen = card;
        ModeDetails::mainLevel = mainLevel;
        ModeDetails::difficultySelected = difficulty;

        GameObject& object = GameObject::Create("ProceduralGeneration");
        object.SetActive(false);
        gen = &object.AddComponent<ProceduralGeneration>();
        std::vector<Ref<GameObject>> fillers;
        for (int band = 0; band <= 10; ++band)
            fillers.emplace_back(Template("f" + std::to_string(band)));
        for (std::size_t c = 0; c < 3; ++c) {
            gen->crossTiles[c] = Template("cross", {{-3, -5, 3, 5}, {-5, -3, 5, 3}});
            gen->straightTiles[c] = Template("straight", {{-3, -5, 3, 5}});
            gen->cornerTiles[c] = Template("corner", {{-5, -3, 3, 3}, {-3, 3, 3, 5}});
        }
        gen->tiles1 = gen->tiles2 = gen->tiles3 = fillers;
        gen->tower = engine().CreateTemplate("tower");

        level = &GameObject::Create("Level").transform();
        capture = &GameObject::Create("CapturePoint");
        capture->tag = "Capture";
        spawn1 = &GameObject::Create("SpawnPoint1");
        spawn1->tag = "Spawn";
        spawn2 = &GameObject::Create("SpawnPoint2");
        spawn2->tag = "Spawn";
        player = &GameObject::Create("Player");
        player->SetActive(false);
        manager = &GameObject::Create("BattleManager");
        manager->SetActive(false);
        skipButton = &GameObject::CreateUI("SkipButton");
        GameObject& fogObject = GameObject::Create("Fog");
        fogObject.AddComponent<FogHandler>().SetEnabled(false);
        fog = &fogObject.transform();
        auto& monsters = GameObject::Create("NavMonsters").AddComponent<NavMeshSurface>();
        monsters.agentTypeID = 0;
        auto& hero = GameObject::Create("NavHero").AddComponent<NavMeshSurface>();
        hero.agentTypeID = 1;

        gen->level = *level;
        gen->capturePoint = capture->transform();
        gen->spawnPoint1 = spawn1->transform();
        gen->spawnPoint2 = spawn2->transform();
        gen->player = *player;
        gen->manager = *manager;
        gen->skipButton = *skipButton;
        gen->fog = *fog;
        gen->nav1 = monsters;
        gen->nav2 = hero;
        gen->randomization = 0.0f;
        gen->populated = 1.0f;
    }
    void Begin() { gen->gameObject().SetActive(true); }

    // Frames until the map is complete (the completion frame included).
    int RunToCompletion(int limit = 100000) {
        int frames = 0;
        while (!gen->over && frames < limit) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(gen->over);
        return frames;
    }

    static Vector3 Cell(int x, int z) {
        return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
    }
};

}  // namespace lk
