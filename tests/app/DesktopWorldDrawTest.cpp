#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/desktop/FlatShading.h"
#include "app/desktop/PainterOrder.h"
#include "app/desktop/StandInCamera.h"
#include "app/desktop/WorldDrawList.h"
#include "battle/HealthBar.h"
#include "platform/EngineFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/visual/LineRenderer.h"
#include "platform/visual/MeshShape.h"
#include "platform/visual/SpriteRenderer.h"

namespace lk {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 450;

// The colour of the last (topmost) triangle covering a pixel, as the painter leaves it.
// What the window paints at a pixel: the ground's picture first, then what moves over it.
std::optional<Color32> PaintedAt(const WorldDrawList& list, Vector2 pixel) {
    // Later hits overwrite earlier ones, so the result follows paint order and a triangle in
    // triangles() beats any in groundTriangles(). It stays empty when nothing covers the pixel,
    // which the tests use to prove that a spot is bare.
    std::optional<Color32> found;
    for (const auto* triangles : {&list.groundTriangles(), &list.triangles()}) {
        for (const WorldDrawList::Triangle& t : *triangles) {
            // Twice the signed area of a, b and the pixel: its sign tells on which side of the
            // edge the pixel lies, and zero means on the edge's line.
            const auto side = [&](Vector2 a, Vector2 b) {
                return (b.x - a.x) * (pixel.y - a.y) - (b.y - a.y) * (pixel.x - a.x);
            };
            const float s0 = side(t.p[0], t.p[1]), s1 = side(t.p[1], t.p[2]),
                        s2 = side(t.p[2], t.p[0]);
            // Both sign patterns are accepted because the triangles may wind either way. Zero
            // counts as inside, so a point on the seam between two triangles is still covered.
            // Only the first corner's colour is read, which fits triangles of one flat colour, and
            // colours are not blended: a translucent triangle returns its own colour, alpha
            // included.
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) found = t.c[0];
        }
    }
    return found;
}

// Derived tests read camera_ and the two size constants together: Pixel and Draw must use the same
// size as Screen, or the sample points would no longer match the triangles.
class DesktopWorldDraw : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = kWidth;
        Screen::height = kHeight;
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        camera_ = &cam.AddComponent<Camera>();
        // Half the visible height in world units: 40 units fill 450 pixels, so one unit is 11.25
        // pixels and about 71 units fit across the 800.
        camera_->orthographicSize = 20.0f;
        cam.transform().SetRotation(Quaternion::Euler(50.0f, 135.0f, 0.0f));
        // Backing off 100 units along its own view direction keeps the world origin in the middle
        // of the picture. The camera ends up high on the -x, +z side, so points towards +x and -z
        // are farther away.
        cam.transform().SetPosition(cam.transform().rotation() * Vector3{0, 0, -100});
    }
    void TearDown() override {
        // Screen's size is static state, so it must be put back or the next test would inherit it.
        Screen::Reset();
        EngineTest::TearDown();
    }
    Vector2 Pixel(Vector3 world) const {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        // Screen points count y from the bottom, while the list counts it from the top. A point
        // 450 high on the screen becomes y = 0 here.
        return {s.x, static_cast<float>(kHeight) - s.y};
    }
    static MeshShape& Shape(GameObject& object, MeshShape::Kind kind, Vector3 size, Color color,
                            Vector3 offset = {}) {
        auto& shape = object.AddComponent<MeshShape>();
        shape.kind = kind;
        shape.size = size;
        shape.color = color;
        shape.offset = offset;
        return shape;
    }
    // Starts from an empty list on each call, so nothing kept from an earlier build can hide an
    // error. That makes it the reference for the tests that reuse one list.
    WorldDrawList Draw() {
        WorldDrawList list;
        list.Build(*camera_, kWidth, kHeight);
        return list;
    }
    // Belongs to the "Main Camera" object and is only borrowed here.
    Camera* camera_ = nullptr;
};

TEST_F(DesktopWorldDraw, ShapesLandWhereTheCameraProjectsThemLitFromTheSun) {
    const Color red{0.8f, 0.1f, 0.1f};
    GameObject& box = GameObject::Create("Box");
    box.transform().SetPosition({4, 0, -3});
    box.transform().SetLocalScale({2, 1, 2});  // the object's scale applies to the shape
    Shape(box, MeshShape::Kind::Box, {1, 2, 1}, red);
    const WorldDrawList list = Draw();
    // Three faces of a box face an oblique camera, two triangles each.
    EXPECT_EQ(list.triangles().size(), 6u);
    // Size {1, 2, 1} times scale {2, 1, 2} gives a cube of side 2 around (4, 0, -3), so its top
    // lies at y = 1 and must have the shade of a face pointing up.
    EXPECT_EQ(PaintedAt(list, Pixel({4, 1, -3})), Color32(FlatShading::Shade(red, Vector3::up())));
    EXPECT_EQ(PaintedAt(list, Pixel({0.0f, 1.0f, -3.0f})), std::nullopt);  // beside it
    // Just inside the top's corner at (5, 1, -2); it would miss if the scale were left out, since
    // the top would then end at x = 4.5.
    EXPECT_EQ(PaintedAt(list, Pixel({4.0f + 0.99f, 1.0f, -3 + 0.99f})),
              Color32(FlatShading::Shade(red, Vector3::up())));
    ASSERT_TRUE(list.footprint());
    // The footprint is the scaled extent in world units: x runs from 4 - 1 = 3 and z ends at -3 +
    // 1 = -2.
    EXPECT_FLOAT_EQ(list.footprint()->minX, 3.0f);
    EXPECT_FLOAT_EQ(list.footprint()->maxZ, -2.0f);

    box.transform().SetLocalScale(Vector3::zero());  // a tile before the intro shows it
    EXPECT_TRUE(Draw().triangles().empty());
}

TEST_F(DesktopWorldDraw, StackedAndSunkenShapesPaintTheHigherOneOnTop) {
    // A tile as the content builds it: ground slab, a road strip, a tower base sunk into the
    // road, and a tree on a nearer tile that is farther than the road by the plain measure.
    const Color ground{0.3f, 0.6f, 0.2f}, road{0.85f, 0.75f, 0.55f}, base{0.35f, 0.38f, 0.42f};
    GameObject& tile = GameObject::Create("Tile");
    auto addBox = [](GameObject& owner, Color color, Vector3 offset, Vector3 size) {
        auto& box = GameObject::Create("Look", &owner.transform()).AddComponent<MeshShape>();
        box.kind = MeshShape::Kind::Box;
        box.color = color;
        box.offset = offset;
        box.size = size;
    };
    // Top at y = 0, the level on which the road and the tower base stand.
    addBox(tile, ground, {0, -0.5f, 0}, {10, 1, 10});
    addBox(tile, road, {-1, 0.05f, 0}, {8, 0.1f, 6});
    // Reaches from y = 0 to 0.5 and shares the space from 0 to 0.1 with the road, so the two boxes
    // intersect and no plane separates them. The painter has to put the one with the higher top
    // last.
    addBox(tile, base, {0, 0.25f, 0}, {7, 0.5f, 7});
    GameObject& plane = GameObject::Create("Plane");
    addBox(plane, Color::black(), {0, -1.5f, 0}, {60, 1, 60});
    const WorldDrawList list = Draw();
    const Color32 top(FlatShading::Shade(base, Vector3::up()));
    // Inside the base, whose edge is at x = -3.5. The next point, at x = -4.5, has left the base
    // but is still on the road, which runs to -5; the third is beyond both and shows the slab.
    EXPECT_EQ(PaintedAt(list, Pixel({-3.0f, 0.5f, 0.0f})), top);
    EXPECT_EQ(PaintedAt(list, Pixel({-4.5f, 0.1f, 0.0f})),
              Color32(FlatShading::Shade(road, Vector3::up())));
    EXPECT_EQ(PaintedAt(list, Pixel({4.5f, 0.0f, 4.5f})),
              Color32(FlatShading::Shade(ground, Vector3::up())));
    // Outside the 10 by 10 tile, on the top of the wide plane at y = -1.
    EXPECT_EQ(PaintedAt(list, Pixel({20.0f, -1.0f, 20.0f})),
              Color32(FlatShading::Shade(Color::black(), Vector3::up())));
}

// The placement tool's range disc and mark lie a little above the ground: every tile under them,
// road or grass, near the camera or far, is painted first; a turret standing in the disc is
// painted over it.
TEST_F(DesktopWorldDraw, RangeDiscAndPlacementMarkShowOverEveryGroundTileUnderThem) {
    const Color grass{0.3f, 0.6f, 0.2f}, roadColour{0.85f, 0.75f, 0.55f}, turret{0.8f, 0.1f, 0.1f};
    const Color disc{1.0f, 1.0f, 1.0f, 0.3f};
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            // The map's tiles and trees lie on the ground layer, as the battle scene puts them.
            GameObject& tile = GameObject::Create("Tile");
            tile.layer = LayerMask::kGround;
            tile.transform().SetPosition({10.0f * x, 0.0f, 10.0f * z});
            GameObject& ground = GameObject::Create("Ground", &tile.transform());
            ground.layer = LayerMask::kGround;
            Shape(ground, MeshShape::Kind::Box, {10, 1, 10}, grass, {0, -0.5f, 0});
            GameObject& road = GameObject::Create("Road", &tile.transform());
            road.layer = LayerMask::kGround;
            Shape(road, MeshShape::Kind::Box, {6, 0.1f, 10}, roadColour, {0, 0.05f, 0});
        }
    }
    GameObject& range = GameObject::Create("TurretRange");
    // This is below the road's top at y = 0.1, so ordering by height alone would let the road
    // cover the disc. The grass, with its top at 0, lies beneath it.
    range.transform().SetPosition({0.0f, 0.05f, 0.0f});
    // A quarter turn about x lays the upright sprite flat on the ground.
    range.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // 4.8 times 3 makes the disc 14.4 across, a radius of 7.2. It crosses the borders of the
    // middle tile, which end at 5, so several tiles lie under it.
    range.transform().SetLocalScale({3.0f, 3.0f, 1.0f});
    auto& sprite = range.AddComponent<SpriteRenderer>();
    sprite.sprite = "RangeDisc";
    sprite.size = {4.8f, 4.8f};
    sprite.color = disc;
    GameObject& mark = GameObject::Create("TurretIndicator");
    mark.transform().SetPosition({0.0f, 0.1f, 0.0f});
    mark.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& markSprite = mark.AddComponent<SpriteRenderer>();
    markSprite.sprite = "PlacementMark";
    markSprite.size = {2.4f, 2.4f};
    // Trees on the tiles around, as the map has them: with the tiles and the disc they make
    // cycles for the painter to break.
    for (const Vector3 at : {Vector3{7, 0, -7}, Vector3{12, 0, 3}, Vector3{-3, 0, -12},
                             Vector3{8, 0, 8}, Vector3{-8, 0, -8}, Vector3{-12, 0, 6}}) {
        GameObject& tree = GameObject::Create("Tree");
        tree.layer = LayerMask::kGround;
        tree.transform().SetPosition(at);
        Shape(tree, MeshShape::Kind::Cone, {1.5f, 3.0f, 1.5f}, Color{0.1f, 0.4f, 0.1f},
              {0, 1.5f, 0});
    }
    GameObject& standing = GameObject::Create("Turret");
    // About 5.7 from the centre and so within the disc's radius of 7.2; only the turret's height
    // lifts it over the disc.
    standing.transform().SetPosition({-4.0f, 0.0f, -4.0f});
    Shape(standing, MeshShape::Kind::Box, {1.5f, 3.0f, 1.5f}, turret, {0, 1.5f, 0});

    const WorldDrawList list = Draw();
    // Over the road (|x| < 3) and over the grass beyond it, on all sides of the disc.
    for (const Vector3 at :
         {Vector3{0, 0.1f, 5}, Vector3{0, 0.1f, -5}, Vector3{2, 0.1f, 4}, Vector3{-2, 0.1f, 5},
          Vector3{5, 0, 0}, Vector3{-5, 0, 2}, Vector3{4, 0, -4}, Vector3{4, 0, 4}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.z));
        // The disc's raw colour with its alpha is expected because PaintedAt does not blend.
        // Points such as (5, 0, 0) and (0, 0.1, 5) lie right on tile borders, where a neighbouring
        // tile painted too late would show.
        EXPECT_EQ(PaintedAt(list, Pixel(at)), Color32(disc));
    }
    const auto markAt = PaintedAt(list, Pixel({0.0f, 0.1f, 0.0f}));
    ASSERT_TRUE(markAt);
    // The mark's own colour is left open: it is enough that the centre shows neither the disc nor
    // the road, so something was painted above both.
    EXPECT_NE(*markAt, Color32(disc));
    EXPECT_NE(*markAt, Color32(FlatShading::Shade(roadColour, Vector3::up())));
    EXPECT_EQ(PaintedAt(list, Pixel({-4.0f, 3.0f, -4.0f})),
              Color32(FlatShading::Shade(turret, Vector3::up())));
}

// One list built frame after frame keeps the shapes that stayed as they were: whatever changes
// (a shape moved, recoloured, resized or gone, the camera moved, zoomed or turned), it draws what
// a fresh list draws.
TEST_F(DesktopWorldDraw, AListKeptFromFrameToFrameDrawsWhatAFreshOneDraws) {
    const Color grass{0.3f, 0.6f, 0.2f};
    std::vector<MeshShape*> tiles;
    for (int i = 0; i < 6; ++i) {
        GameObject& tile = GameObject::Create("Tile");
        // A grid of three by two: i / 3 is whole-number division, so tile 4 lands at x = 0, z = 5.
        tile.transform().SetPosition({(i % 3) * 10.0f - 10.0f, 0, (i / 3) * 10.0f - 5.0f});
        tiles.push_back(&Shape(tile, MeshShape::Kind::Box, {10, 1, 10}, grass, {0, -0.5f, 0}));
        Shape(GameObject::Create("Tree", &tile.transform()), MeshShape::Kind::Cone, {2, 4, 2},
              Color{0.1f, 0.4f, 0.1f}, {2, 2, 2});
    }
    GameObject& walker = GameObject::Create("Walker");
    Shape(walker, MeshShape::Kind::Capsule, {1, 2, 1}, Color{0.8f, 0.2f, 0.2f}, {0, 1, 0});
    // Demands exact equality of corners and colours in the same order, with no tolerance, so a
    // kept shape must give the very numbers a new one gives. Of the footprint only its presence is
    // compared.
    const auto same = [](const WorldDrawList& kept, const WorldDrawList& fresh) {
        const auto& a = kept.triangles();
        const auto& b = fresh.triangles();
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                if (!(a[i].p[k] == b[i].p[k]) || !(a[i].c[k] == b[i].c[k])) return false;
        }
        return kept.footprint().has_value() == fresh.footprint().has_value();
    };
    WorldDrawList kept;
    Transform& view = camera_->transform();
    // The steps run in this order on one scene and their effects add up, so a new step must allow
    // for what earlier ones left: tile 0 stays hidden and tile 2 stays red to the end.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"the walker moves",
         [&] {
             walker.transform().SetPosition({3, 0, 2});
         }},
        {"a tile turns red",
         [&] {
             tiles[2]->color = Color{0.9f, 0.1f, 0.1f};
         }},
        {"a tile grows",
         [&] {
             tiles[4]->size = {10, 3, 10};
         }},
        {"a tile is hidden", [&] { tiles[0]->gameObject().SetActive(false); }},
        {"the camera moves",
         [&] {
             view.Translate({5, 0, 0});
         }},
        {"the camera looks away",
         [&] {
             // Far beyond the roughly 36 units visible to either side, so the list becomes empty.
             // The next step undoes the move and shows that shapes come back after a build that
             // drew nothing.
             view.Translate({200, 0, 0});
         }},
        {"the camera looks back",
         [&] {
             view.Translate({-200, 0, 0});
         }},
        {"the camera zooms", [&] { camera_->orthographicSize = 12.0f; }},
        {"the camera turns",
         [&] {
             view.Rotate({0, 20, 0});
         }},
        {"a tree goes", [&] { DestroyImmediate(tiles[1]->transform().GetChild(0).gameObject()); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // The kept list must be built after the change and before anything else changes, so that
        // it and the fresh one see the same scene.
        kept.Build(*camera_, kWidth, kHeight);
        const WorldDrawList fresh = Draw();
        // Two empty lists would also compare equal; this makes sure that there is something to
        // compare in all steps but the one that looks away. The string_view compares the text,
        // where plain pointers would compare addresses.
        EXPECT_EQ(fresh.triangles().empty(), std::string_view(name) == "the camera looks away");
        EXPECT_TRUE(same(kept, fresh));
    }
}

// The ground (objects on its layer and their children there) is a list of its own, made anew
// only when something of it or the camera changed; what stands on it, even as a child of a
// tile, is in the other list every build. Either way both lists are what a fresh build makes.
TEST_F(DesktopWorldDraw, TheGroundIsMadeAnewOnlyWhenItOrTheCameraChanged) {
    GameObject& level = GameObject::Create("Level");
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 4; ++i) {
        GameObject& tile = GameObject::Create("Tile", &level.transform());
        tile.layer = LayerMask::kGround;
        tile.transform().SetLocalPosition({(i % 2) * 10.0f - 5.0f, 0, (i / 2) * 10.0f - 5.0f});
        GameObject& look = GameObject::Create("Look0", &tile.transform());
        // The layer is set on the children as well as on the tile, since a shape counts as ground
        // by its own object's layer too; the marker below is left without it.
        look.layer = LayerMask::kGround;
        Shape(look, MeshShape::Kind::Box, {10, 1, 10}, Color{0.3f, 0.6f, 0.2f}, {0, -0.5f, 0});
        GameObject& tree = GameObject::Create("Look1", &tile.transform());
        tree.layer = LayerMask::kGround;
        tree.transform().SetLocalPosition({2, 2, 2});
        Shape(tree, MeshShape::Kind::Cone, {2, 4, 2}, Color{0.1f, 0.4f, 0.1f});
        tiles.push_back(&tile);
    }
    // A child of a ground tile that is not put on the ground layer itself: it must be drawn in
    // triangles() and may move without the ground being remade.
    GameObject& marker = GameObject::Create("Marker", &tiles[3]->transform());
    Shape(marker, MeshShape::Kind::Sphere, {1, 1, 1}, Color{0.9f, 0.9f, 0.2f}, {0, 1, 0});
    GameObject& walker = GameObject::Create("Walker");
    Shape(walker, MeshShape::Kind::Capsule, {1, 2, 1}, Color{0.8f, 0.2f, 0.2f}, {0, 1, 0});
    const auto same = [](const std::vector<WorldDrawList::Triangle>& a,
                         const std::vector<WorldDrawList::Triangle>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                if (!(a[i].p[k] == b[i].p[k]) || !(a[i].c[k] == b[i].c[k])) return false;
        }
        return true;
    };
    // Part 0 is the slab and part 1 the tree, in the order in which they were created under the
    // tile. Tile 3 has the marker as a third child, so adding a child earlier would shift these
    // numbers.
    const auto lookOf = [&](int tile, int part) -> MeshShape& {
        return *tiles[static_cast<std::size_t>(tile)]
                    ->transform()
                    .GetChild(part)
                    .gameObject()
                    .GetComponent<MeshShape>();
    };
    WorldDrawList kept;
    // A first build gives the version a starting value; without it the "nothing" step would count
    // the making of the ground as a change.
    kept.Build(*camera_, kWidth, kHeight);
    struct Change {
        const char* name;
        std::function<void()> change;
        // Whether this step must change groundVersion().
        bool groundRemade;
    };
    // Each step acts on the scene the former ones left. The rows include indirect causes: the
    // level is not ground itself but carries the tiles with it, and a tile without a shape of its
    // own still changes the ground when its layer changes.
    const std::vector<Change> changes{
        {"nothing", [] {}, false},
        {"the walker moves",
         [&] {
             walker.transform().SetPosition({3, 0, 2});
         },
         false},
        {"a child off the ground moves",
         [&] {
             marker.transform().SetLocalPosition({1, 0, 1});
         },
         false},
        {"a look is recoloured",
         [&] {
             lookOf(1, 0).color = Color{0.9f, 0.1f, 0.1f};
         },
         true},
        {"a look grows",
         [&] {
             lookOf(2, 0).size = {10, 3, 10};
         },
         true},
        {"a look is switched off", [&] { lookOf(2, 0).SetEnabled(false); }, true},
        {"a tree moves",
         [&] {
             tiles[0]->transform().GetChild(1).Translate({1, 0, 0});
         },
         true},
        {"a tile is hidden", [&] { tiles[1]->SetActive(false); }, true},
        {"the level under the tiles moves",
         [&] {
             level.transform().Translate({0, 0, 1});
         },
         true},
        {"a tile leaves the ground layer", [&] { tiles[2]->layer = LayerMask::kDefault; }, true},
        {"nothing again", [] {}, false},
        {"the camera moves",
         [&] {
             camera_->transform().Translate({5, 0, 0});
         },
         true},
        {"the camera zooms", [&] { camera_->orthographicSize = 12.0f; }, true},
        {"the camera turns",
         [&] {
             camera_->transform().Rotate({0, 2, 0});
         },
         true},
        {"a tree goes", [&] { DestroyImmediate(tiles[3]->transform().GetChild(1).gameObject()); },
         true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Read before the change and the build, so the comparison covers exactly this step.
        const std::uint64_t before = kept.groundVersion();
        c.change();
        kept.Build(*camera_, kWidth, kHeight);
        // Works both ways: a ground that is out of date fails, and so does one remade for nothing.
        // Only inequality is tested, so the version may advance by any amount.
        EXPECT_EQ(kept.groundVersion() != before, c.groundRemade);
        const WorldDrawList fresh = Draw();
        // Keeps the comparisons below from passing on empty lists: tiles 0 and 3 remain as ground
        // to the end, and the walker and marker remain off it.
        EXPECT_FALSE(fresh.groundTriangles().empty());
        EXPECT_FALSE(fresh.triangles().empty());
        EXPECT_TRUE(same(kept.groundTriangles(), fresh.groundTriangles()));
        EXPECT_TRUE(same(kept.triangles(), fresh.triangles()));
        EXPECT_EQ(kept.footprint().has_value(), fresh.footprint().has_value());
    }
}

// The ground's picture lies under everything else, but a tree of the ground standing in front
// of something that moves still hides it: the pixel shows what one list of everything shows.
TEST_F(DesktopWorldDraw, AGroundTreeInFrontOfAWalkerStillHidesIt) {
    const Vector3 forward = camera_->transform().forward();
    // The view direction flattened onto the ground and reversed, about (-0.71, 0, 0.71): a step
    // along it moves an object in front of the walker without lifting it.
    const Vector3 towardCamera = Vector3{-forward.x, 0.0f, -forward.z}.normalized();
    // Makes the same scene on either layer, with the walker off the ground in both cases. The tree
    // is left out of the returned objects because it goes with its parent tile.
    const auto build = [&](int groundLayer) {
        GameObject& tile = GameObject::Create("Tile");
        tile.layer = groundLayer;
        Shape(tile, MeshShape::Kind::Box, {20, 1, 20}, Color{0.3f, 0.6f, 0.2f}, {0, -0.5f, 0});
        GameObject& tree = GameObject::Create("Tree", &tile.transform());
        tree.layer = groundLayer;
        // From the walker's middle at height 1, the line to the camera enters the tree at a height
        // of about 1.7, well below its top at 4, so the tree covers the pixel.
        tree.transform().SetLocalPosition(towardCamera * 2.0f + Vector3{0, 2, 0});
        Shape(tree, MeshShape::Kind::Box, {2, 4, 2}, Color{0.1f, 0.4f, 0.1f});
        GameObject& walker = GameObject::Create("Walker");
        Shape(walker, MeshShape::Kind::Capsule, {1, 2, 1}, Color{0.8f, 0.2f, 0.2f}, {0, 1, 0});
        return std::vector<GameObject*>{&tile, &walker};
    };
    const Vector2 pixel = Pixel({0, 1, 0});
    const auto shown = [&](const WorldDrawList& list) {
        const auto in = [&](const std::vector<WorldDrawList::Triangle>& triangles) {
            std::optional<Color32> found;
            for (const WorldDrawList::Triangle& t : triangles) {
                const auto side = [&](Vector2 a, Vector2 b) {
                    return (b.x - a.x) * (pixel.y - a.y) - (b.y - a.y) * (pixel.x - a.x);
                };
                const float s0 = side(t.p[0], t.p[1]), s1 = side(t.p[1], t.p[2]),
                            s2 = side(t.p[2], t.p[0]);
                if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
                    found = t.c[0];
            }
            return found;
        };
        const auto over = in(list.triangles());
        // The ground is asked only where triangles() leaves the pixel bare. The ground's picture
        // alone therefore cannot hide the walker: triangles() itself must not end with the
        // walker's colour there.
        return over ? over : in(list.groundTriangles());
    };
    std::vector<GameObject*> made = build(LayerMask::kDefault);
    const WorldDrawList oneList = Draw();
    // With nothing on the ground layer all shapes are sorted together, which makes this list the
    // reference for the layered one.
    ASSERT_TRUE(oneList.groundTriangles().empty());
    const auto want = shown(oneList);
    ASSERT_TRUE(want);
    EXPECT_LT(want->r, 100);  // the tree's green, not the walker's red
    // Removed at once, so that the second scene does not stand in the same place as the first.
    for (GameObject* object : made)
        DestroyImmediate(*object);
    build(LayerMask::kGround);
    WorldDrawList layered;
    for (int frame = 0; frame < 2; ++frame) {  // made, then kept
        layered.Build(*camera_, kWidth, kHeight);
        ASSERT_FALSE(layered.groundTriangles().empty());
        EXPECT_EQ(shown(layered), want);
    }
}

// A turret's upgrade mark is a sprite named after a symbol: it shows that symbol facing the
// camera, however the turret has turned it (here edge-on, where its rectangle would vanish).
TEST_F(DesktopWorldDraw, SymbolSpritesFaceTheCamera) {
    GameObject& marker = GameObject::Create("Upgrade Ready");
    marker.transform().SetPosition({2.0f, 3.0f, -1.0f});
    // At this angle the sprite's plane contains the view direction, so a rectangle drawn as it
    // stands would have no width on the screen.
    marker.transform().SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    auto& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.sprite = "UpgradeReady";
    sprite.size = {4.0f, 4.0f};
    const WorldDrawList list = Draw();
    const Vector2 centre = Pixel({2.0f, 3.0f, -1.0f});
    // The sprite's side in pixels: 4 units times 11.25 is 45. The offsets below are fractions of
    // it, so they hold if the zoom or the screen height changes.
    const float side = 4.0f * static_cast<float>(kHeight) / (2.0f * camera_->orthographicSize);
    // About 7 pixels below the centre, since y grows downwards in the list.
    const auto painted = PaintedAt(list, centre + Vector2{0.0f, 0.15f * side});  // the shaft
    ASSERT_TRUE(painted);
    EXPECT_GT(painted->g, 180);
    EXPECT_LT(painted->r, 120);
    // Beside the shaft, below the head: nothing.
    EXPECT_EQ(PaintedAt(list, centre + Vector2{-0.3f * side, 0.2f * side}), std::nullopt);
}

TEST_F(DesktopWorldDraw, HealthBarsBecomeScreenBarsAndLinesBecomeStrips) {
    GameObject& monster = GameObject::Create("Monster");
    monster.transform().SetPosition({2, 0, 2});
    GameObject& bar = GameObject::Create("HealthBar", &monster.transform());
    bar.transform().SetLocalPosition({0, 3, 0});
    GameObject& health = GameObject::Create("Health", &bar.transform());
    // The x scale is what the bar's fill is read from: 0.25 means a quarter full.
    health.transform().SetLocalScale({0.25f, 1, 1});
    Shape(health, MeshShape::Kind::Quad, {2, 0.3f, 1}, Color::green());

    GameObject& rope = GameObject::Create("Rope");
    auto& line = rope.AddComponent<LineRenderer>();
    line.positions = {{-5, 1, 0}, {5, 1, 0}};
    // Ten units long and one wide, this becomes one strip of two triangles. It gets no colour
    // here, and the test expects white.
    line.startWidth = line.endWidth = 1.0f;

    WorldDrawList list = Draw();
    ASSERT_EQ(list.bars().size(), 1u);
    const WorldDrawList::Bar& b = list.bars()[0];
    EXPECT_FLOAT_EQ(b.fill, 0.25f);
    // The bar sits at the projection of its own place, the monster's (2, 0, 2) raised by 3.
    EXPECT_NEAR(b.centre.x, Pixel({2, 3, 2}).x, 1e-3f);
    EXPECT_NEAR(b.centre.y, Pixel({2, 3, 2}).y, 1e-3f);
    EXPECT_EQ(b.fillColor, Color32(Color::green()));
    EXPECT_EQ(b.backColor, Color32(70, 30, 30, 230)) << "an unpainted bar keeps the old back";
    EXPECT_EQ(list.triangles().size(), 2u) << "the bar's own quad is not drawn in the world";
    // Samples the rope halfway between its ends, which shows that the two remaining triangles are
    // the rope's.
    EXPECT_EQ(PaintedAt(list, Pixel({0, 1, 0})), Color32(Color::white()));
    // A painted bar's lost part takes the palette's colour, and its sprite is no world sprite.
    HealthBar::Paint(bar, Color::blue(), Color{0.5f, 0.25f, 0.0f, 1.0f});
    const WorldDrawList painted = Draw();
    ASSERT_EQ(painted.bars().size(), 1u);
    // Channels are rounded to the nearest step: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 = 63.75
    // gives 64.
    EXPECT_EQ(painted.bars()[0].backColor, Color32(128, 64, 0, 255));
    EXPECT_EQ(painted.triangles().size(), 2u);

    bar.SetActive(false);  // hidden bars are not drawn
    EXPECT_TRUE(Draw().bars().empty());
}

TEST_F(DesktopWorldDraw, StandInCameraFramesTheGroundAndStepsAsideForTheScenesCamera) {
    camera_->gameObject().SetActive(false);
    StandInCamera standIn;
    standIn.Update(WorldDrawList::Footprint{-35, 35, -35, 35});
    ASSERT_TRUE(standIn.active());
    const Camera* used = Camera::main();
    ASSERT_NE(used, nullptr);
    // All four corners are tested because the view is turned: different corners reach the left,
    // right, top and bottom of the picture.
    for (Vector3 corner :
         {Vector3{-35, 0, -35}, Vector3{35, 0, 35}, Vector3{-35, 0, 35}, Vector3{35, 0, -35}}) {
        const Vector3 v = used->WorldToViewportPoint(corner);
        EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) << corner.x << "," << corner.z;
    }
    const Vector3 centre = used->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);

    camera_->gameObject().SetActive(true);
    // Passing no footprint shows that stepping aside does not depend on there being any ground.
    standIn.Update(std::nullopt);
    // The result is checked after a frame has run, once the change of cameras has had time to
    // settle.
    Frames(1);
    EXPECT_FALSE(standIn.active());
    EXPECT_EQ(Camera::main(), camera_);
}

TEST(DesktopPainterOrder, OverlapsFollowSeparatingPlanesAndTheRestGoesFarToNear) {
    // About (0.45, -0.77, -0.45): looking down, so of two boxes parted by a level plane the lower
    // one is painted first.
    const Vector3 f = Quaternion::Euler(50.0f, 135.0f, 0.0f) * Vector3::forward();
    using Item = PainterOrder::Item;
    // Screen boxes all overlap unless said otherwise.
    const Item slab{{-5, -1, -5}, {5, 0, 5}, 0, 0, 100, 100, 5.0f};
    const Item onTop{{-1, 0, -1}, {1, 1, 1}, 0, 0, 100, 100, 6.0f};  // "farther", yet on top
    const Item sunk{{-3, 0, -3}, {3, 0.5f, 3}, 0, 0, 100, 100, 3.0f};
    const Item strip{{-4, 0, -3}, {3, 0.1f, 3}, 0, 0, 100, 100, 2.0f};  // nearer, yet lower
    EXPECT_TRUE(PainterOrder::Before(slab, onTop, f));
    EXPECT_FALSE(PainterOrder::Before(onTop, slab, f));
    EXPECT_TRUE(PainterOrder::Before(strip, sunk, f));
    // Side by side: the one on +x lies farther for a camera looking towards +x.
    const Item west{{-10, 0, 0}, {-8, 1, 1}, 0, 0, 100, 100, 1.0f};
    const Item east{{8, 0, 0}, {10, 1, 1}, 0, 0, 100, 100, 1.0f};
    EXPECT_TRUE(PainterOrder::Before(east, west, f));

    const std::vector<Item> items = {onTop,
                                     strip,
                                     slab,
                                     sunk,
                                     // apart on the screen: plain far-to-near
                                     {{50, 0, 50}, {51, 1, 51}, 500, 500, 510, 510, 9.0f},
                                     {{60, 0, 60}, {61, 1, 61}, 600, 600, 610, 610, -9.0f}};
    // The result holds indices into items, first painted first; here 0 is onTop, 1 strip, 2 slab
    // and 3 sunk.
    const std::vector<std::uint32_t> order = PainterOrder::Sort(items, f);
    ASSERT_EQ(order.size(), items.size());
    // Turns an index into its place in the paint order. A missing index would give the end
    // position rather than an error.
    const auto at = [&](std::uint32_t i) {
        return std::find(order.begin(), order.end(), i) - order.begin();
    };
    EXPECT_LT(at(2), at(0));
    EXPECT_LT(at(2), at(1));
    EXPECT_LT(at(1), at(3));
    // Their screen boxes do not touch, so neither can cover the other and depth decides: 9 is
    // painted before -9.
    EXPECT_LT(at(4), at(5));
}

TEST(DesktopPainterOrder, CyclesAreBrokenAndEveryItemIsPaintedOnce) {
    // Three boxes that each overlap the next in a ring: no order satisfies all three.
    const Vector3 f{0, -1, 0};
    std::vector<PainterOrder::Item> items;
    for (int i = 0; i < 3; ++i) {
        const float y = static_cast<float>(i);
        items.push_back({{0, y, 0}, {1, y + 0.5f, 1}, 0, 0, 10, 10, static_cast<float>(i)});
    }
    // Its height from -5 to 3 takes in the others' 0 to 0.5, 1 to 1.5 and 2 to 2.5, and x and z
    // are the same for all four, so no plane separates it from any of them.
    items.push_back({{0, -5, 0}, {1, 3, 1}, 0, 0, 10, 10, 7.0f});  // spans them all
    std::vector<std::uint32_t> order = PainterOrder::Sort(items, f);
    // Sorting discards the paint order on purpose: equality with 0, 1, 2, 3 then means that no
    // item was dropped or repeated, whichever order the painter chose.
    std::sort(order.begin(), order.end());
    std::vector<std::uint32_t> all(items.size());
    std::iota(all.begin(), all.end(), 0u);
    EXPECT_EQ(order, all);
}

}  // namespace
}  // namespace lk
