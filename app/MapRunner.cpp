/*
 * Builds one map per call of Run: it sets the static mode selection and the random seed, loads the
 * battle scene into a fresh engine and ticks it until the generator reports that it is over.
 * CollectMap then copies the generator's state into plain values, because the engine is local to
 * Run and the report has to outlive it. If asked, Run goes on ticking until the battle manager is
 * active.
 */
#include "app/MapRunner.h"

#include "levelgen/ProceduralGeneration.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "scenes/BattleScene.h"

namespace lk {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The casts cut toward zero: 9.99 becomes 9 and -9.99 becomes -9.
MapRunner::Cell CellOf(Vector3 p) {
    return {static_cast<int>(p.x), static_cast<int>(p.z)};
}

void CollectMap(const ProceduralGeneration& gen, MapRunner::Report& report) {
    report.width = gen.width;
    report.height = gen.height;
    report.xScale = gen.xScale;
    report.yScale = gen.yScale;
    report.total = gen.total;
    report.secondLane = gen.secondLane;
    report.resets = gen.resetCount;
    for (const auto& u : gen.units) {
        report.units.push_back({u.tileType, u.tileAngle, CellOf(u.pos), u.dir, u.name,
                                u.banStraight, u.banLeft, u.banRight});
    }
    for (Vector3 end : gen.endPoints)
        report.endPoints.push_back(CellOf(end));

    const Vector3 centre(static_cast<float>(report.bandCentre.x), 0.0f,
                         static_cast<float>(report.bandCentre.z));
    // The distance from the corner (maxX, maxZ) to the band centre is the scale against which
    // DistanceBand places each filler.
    const float d0 = Vector3::Distance(
        {static_cast<float>(gen.maxX), 0.0f, static_cast<float>(gen.maxZ)}, centre);
    for (const Ref<GameObject>& filler : gen.fillUpTiles) {
        if (!filler) continue;
        const Vector3 p = filler->transform().position();
        // A filler is traced back to its template by name. With equal names the last template
        // wins, and -1 means that none matched.
        int index = -1;
        for (std::size_t i = 0; i < gen.tiles.size(); ++i) {
            if (gen.tiles[i] && gen.tiles[i]->name == filler->name) index = static_cast<int>(i);
        }
        report.fillers.push_back(
            {CellOf(p), ProceduralGeneration::DistanceBand(Vector3::Distance(p, centre), d0),
             index});
    }
    if (gen.capturePoint) report.capturePoint = CellOf(gen.capturePoint->position());
    for (GameObject* spawn : GameObject::FindGameObjectsWithTag("Spawn"))
        report.spawnPoints.push_back(CellOf(spawn->transform().position()));
    report.playerPosFill = CellOf(gen.playerPosFill);
    if (gen.level) {
        for (const Transform* child : gen.level->children())
            report.revealOrder.push_back(CellOf(child->localPosition()));
    }
}
}  // namespace

MapRunner::Report MapRunner::Run(const Request& request) const {
    Report report;
    report.request = request;

    Engine engine;
    ModeDetails::ResetStatics();
    ModeDetails::currentCardOpen = request.card;
    ModeDetails::difficultySelected = request.difficulty;
    ModeDetails::mainLevel = request.mainLevel;
    ModeDetails::subLevel = request.subLevel;
    ModeDetails::maxMainLevel = request.mainLevel;
    ModeDetails::maxSubLevel = request.subLevel;
    // Seeded before the scene loads, so that draws made during loading already depend on the
    // request's seed.
    Random::InitState(request.seed);
    BattleScene::Register(tiles_);
    SceneManager::LoadScene(BattleScene::kBuildIndex);

    ProceduralGeneration* gen = ProceduralGeneration::instance.get();
    if (!gen) return report;
    if (!request.bakeNavigation) gen->nav1 = gen->nav2 = nullptr;
    while (!gen->over && report.frames < kFrameLimit) {
        // Noted before each tick, so after the loop it holds where the capture point stood at the
        // start of the completing frame, which may differ from its final place.
        if (gen->capturePoint) report.bandCentre = CellOf(gen->capturePoint->position());
        engine.Tick(kFrame);
        ++report.frames;
    }
    if (!gen->over) return report;
    report.completed = true;
    // Collected before the intro runs, so the report shows the map as it stood on completion.
    CollectMap(*gen, report);

    if (request.runIntro) {
        const double completedAt = Time::time;
        if (request.skipIntro) gen->SkipAnimationCompletely();
        // This loop has its own frame limit and leaves report.frames alone. Without a manager it
        // does not run, and introSeconds stays 0.
        for (int frame = 0; frame < kFrameLimit && gen->manager && !gen->manager->activeSelf();
             ++frame) {
            engine.Tick(kFrame);
        }
        report.managerActive = gen->manager && gen->manager->activeSelf();
        report.introSeconds = Time::time - completedAt;
    }
    ProceduralGeneration::ResetStatics();
    return report;
}

}  // namespace lk
