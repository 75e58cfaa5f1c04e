#include "scenes/BattleScene.h"

#include <string>

#include "levelgen/FogHandler.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "scenes/TileTemplates.h"

namespace lk {

namespace {

GameObject& Marker(const char* name, const char* tag) {
    GameObject& marker = GameObject::Create(name);
    marker.tag = tag;
    return marker;
}

// The sprites' centres are local to the fog object, so the parent's height lifts them all
// together.
Transform& BuildFog(const TileCatalog& tiles) {
    GameObject& fog = GameObject::Create("Fog");
    fog.transform().SetLocalPosition({0.0f, tiles.fogHeight, 0.0f});
    fog.AddComponent<FogHandler>().SetEnabled(false);  // the intro wakes it
    int index = 0;
    for (const TileCatalog::FogSprite& sprite : tiles.fogSprites) {
        GameObject& child =
            GameObject::Create("FogSprite" + std::to_string(index++), &fog.transform());
        child.transform().SetLocalPosition(sprite.centre);
        // A sprite is drawn in its x-y plane; laid flat, its y runs along the ground's z.
        child.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto& renderer = child.AddComponent<SpriteRenderer>();
        renderer.sprite = "fog";
        renderer.size = {sprite.size.x, sprite.size.z};  // tinted per card by the generator
    }
    return fog.transform();
}

Camera& BuildCamera() {
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition(BattleScene::kCameraPosition);
    // The position has to be set before this, because the viewing direction is worked out from it.
    object.transform().LookAt(Vector3::zero());
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = BattleScene::kCameraSize;
    return camera;
}

// Each agent type needs a surface of its own, so this runs once for the monsters and once for the
// hero. The mask holds the ground layer alone, which keeps objects on other layers out of the
// bake.
NavMeshSurface& BuildSurface(const char* name, int agentType, const char* agentName) {
    auto& surface = GameObject::Create(name).AddComponent<NavMeshSurface>();
    surface.agentTypeID = agentType;
    surface.agentTypeName = agentName;
    surface.layerMask = LayerMask::Bit(LayerMask::kGround);
    return surface;
}

// Stands where the tower lands (the centre of every map), asleep until the landing wakes it.
void BuildDust(GameObject& manager, const TileCatalog::Dust& content) {
    // The name is the link to the landing hook, which looks for the dust by it among the manager's
    // children.
    GameObject& dust = GameObject::Create(BattleScene::kDustName, &manager.transform());
    dust.transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));  // sprays upwards
    auto& effect = dust.AddComponent<ParticleSystem>();
    effect.looping = false;
    effect.playOnAwake = false;
    // All particles come from one burst, so the effect has to last as long as the longest-lived of
    // them.
    effect.duration = content.lifetime.max;
    effect.burstCount = content.count;
    effect.emissionRate = 0.0f;
    effect.startColor = content.colour;
    // The same colour at alpha 0, so that a particle fades out without changing hue.
    effect.endColor = Color(content.colour.r, content.colour.g, content.colour.b, 0.0f);
    effect.startSpeed = content.speed;
    effect.startLifetime = content.lifetime;
    effect.startSize = content.size;
    effect.gravity = content.gravity;
    effect.coneAngle = content.coneAngle;
    dust.SetActive(false);
}

// Shown during the intro, in the lower right corner of the 1920 x 1080 canvas.
GameObject& BuildSkipButton(ProceduralGeneration& gen) {
    GameObject& canvasObject = GameObject::CreateUI("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.followsUiScale = true;

    GameObject& button = GameObject::CreateUI("SkipButton", &canvasObject.transform());
    RectTransform& rect = *button.rectTransform();
    // Anchors and pivot all sit in the lower right corner, so the offset below is measured from
    // corner to corner. At the reference size the button covers x 1660 to 1880 and y 40 to 130.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 0.0f};
    rect.anchoredPosition = {-40.0f, 40.0f};
    rect.sizeDelta = {220.0f, 90.0f};
    button.AddComponent<Image>().color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    // The listener keeps a Ref and tests it, so a click with no generator left does nothing.
    button.AddComponent<Button>().onClick.AddListener([gen = Ref(&gen)] {
        if (gen) gen->SkipAnimationCompletely();
    });
    GameObject& label = GameObject::CreateUI("Text", &button.transform());
    label.rectTransform()->StretchToParent();
    auto& text = label.AddComponent<Text>();
    text.text = ">>";
    text.fontSize = 48;
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleCenter;
    // The label is stretched over the whole button; this leaves the pointer to the button's own
    // image.
    text.raycastTarget = false;
    return button;
}

// Gives the generator callbacks for the camera and the dust, so that it needs no direct knowledge
// of either.
void ConnectHooks(ProceduralGeneration& gen, Camera& camera) {
    gen.hooks.setCameraBackground = [camera = Ref(&camera)](Color colour) {
        if (camera) camera->backgroundColor = colour;
    };
    // The manager's TurretSpawn will own the dust; until it lands the stand-in manager holds it.
    gen.hooks.playTurretSetupDust = [](GameObject& manager) {
        // The search runs on the manager passed in, not on one captured here, so another manager
        // works as long as it has a child of this name. Without one the landing simply shows no
        // dust.
        Transform* dust = manager.transform().Find(BattleScene::kDustName);
        if (!dust) return;
        // Waking comes before Play, as an effect on an inactive object does not run. Waking alone
        // is not enough either, because playOnAwake is off.
        dust->gameObject().SetActive(true);
        if (auto* effect = dust->gameObject().GetComponent<ParticleSystem>()) effect->Play();
    };
    // SFX connects here: gen.hooks.playSound = SFX.PlaySingleSoundClip.
}

}  // namespace

void BattleScene::Register(const TileCatalog& tiles) {
    // The catalogue is captured by value because the callback can run after the caller's own
    // object is gone.
    SceneManager::Register(kBuildIndex, kName, [tiles](Scene& scene) { Build(scene, tiles); });
}

void BattleScene::Build(Scene& /*scene*/, const TileCatalog& tiles) {
    BuildGenerator(tiles);
}

ProceduralGeneration& BattleScene::BuildGenerator(const TileCatalog& tiles) {
    Camera& camera = BuildCamera();
    GameObject& level = GameObject::Create("Level");
    GameObject& plane = GameObject::Create("Plane");
    plane.layer = LayerMask::kGround;  // still, under the map: drawn with the ground
    TileTemplates::AddLook(plane, tiles.planeLook);
    Transform& fog = BuildFog(tiles);

    // The capture marker stands in the centre from the start, so the filler bands are rings
    // around the tower.
    GameObject& capture = Marker("CapturePoint", "Capture");
    GameObject& spawn1 = Marker("SpawnPoint1", "Spawn");
    GameObject& spawn2 = Marker("SpawnPoint2", "Spawn");

    GameObject& player = GameObject::Create("Player");
    player.SetActive(false);
    GameObject& manager = GameObject::Create("BattleManager");
    BuildDust(manager, tiles.dust);
    manager.SetActive(false);

    NavMeshSurface& monsters =
        BuildSurface("NavMonsters", TileTemplates::kMonsterAgentType, "Monster");
    NavMeshSurface& hero = BuildSurface("NavHero", TileTemplates::kHeroAgentType, "Hero");
    // The hero's ground is the whole grid, edges on whole units: a coarser voxel bakes it in a
    // quarter of the time and only keeps the hero half a unit further from the map's rim.
    hero.cellSize = 1.0f;

    GameObject& object = GameObject::Create("ProceduralGeneration");
    auto& gen = object.AddComponent<ProceduralGeneration>();
    // Index c stands for the same card in crossTiles, straightTiles, cornerTiles, colors and
    // fogColors, so these must be filled together.
    for (std::size_t c = 0; c < tiles.cards.size(); ++c) {
        const TileCatalog::Card& card = tiles.cards[c];
        const std::string prefix = "Tiles/" + card.name + "/";
        gen.crossTiles[c] = TileTemplates::Tile(prefix + "cross", card.cross);
        gen.straightTiles[c] = TileTemplates::Tile(prefix + "straight", card.straight);
        gen.cornerTiles[c] = TileTemplates::Tile(prefix + "corner", card.corner);
        // Fillers go to separate lists rather than an array: card 0 to tiles1, card 1 to tiles2
        // and any other index to tiles3.
        auto& fillers = c == 0 ? gen.tiles1 : (c == 1 ? gen.tiles2 : gen.tiles3);
        for (const TileCatalog::Tile& filler : card.fillers) {
            // Unlike the three tiles above, a filler's path leaves out the card's name.
            fillers.emplace_back(TileTemplates::Tile("Tiles/" + filler.name, filler));
        }
        gen.colors[c] = card.background;
        gen.fogColors[c] = card.fog;
    }
    gen.tower = TileTemplates::Tower(tiles.tower);
    gen.plane = plane.transform();
    gen.fog = fog;
    gen.level = level.transform();
    gen.capturePoint = capture.transform();
    gen.spawnPoint1 = spawn1.transform();
    gen.spawnPoint2 = spawn2.transform();
    gen.player = player;
    gen.manager = manager;
    gen.nav1 = monsters;
    gen.nav2 = hero;
    gen.skipButton = BuildSkipButton(gen);
    gen.randomization = tiles.randomization;
    gen.populated = tiles.populated;
    ConnectHooks(gen, camera);
    return gen;
}

}  // namespace lk
