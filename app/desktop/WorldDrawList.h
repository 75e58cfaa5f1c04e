#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/desktop/Affine.h"
#include "app/desktop/OrthoProjector.h"
#include "app/desktop/PainterOrder.h"
#include "app/desktop/ShapeMesher.h"
#include "app/desktop/SymbolShapes.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/visual/MeshShape.h"

namespace lk {

class Camera;
class GameObject;

// Everything of the loaded scenes that is drawn in the world, as screen triangles in painter's
// order (see PainterOrder): shapes and tile looks flat-shaded, sprites (a symbol's name draws the
// symbol, facing the camera, or lying in the sprite's plane for a mark on the ground), line
// drawings and particles unlit. Floating health bars (objects named "HealthBar", whose child
// "Health" is scaled along x by the share of health left) come out as screen-space bars to draw
// over the world, as the bar always faces the camera anyway. No window needed, so the pixel
// positions can be checked.
//
// The world mostly stands still (the ground, its fillers and trees never move), so a shape's
// triangles are kept from one build to the next, shaded and culled as they were, for as long as
// the shape, its place in the world and the way the camera is turned stay the same: a camera
// that stays put reuses them as they are, one that pans or zooms only places their corners anew.
// The ground goes further: it is a list of its own, painted under everything else, which the
// window draws once into a picture and shows again while the ground and the camera stay.
class WorldDrawList {
  public:
    struct Triangle {
        Vector2 p[3];  // pixels, origin top left
        Color32 c[3];
    };
    struct Bar {
        Vector2 centre;  // pixels, origin top left
        float width = 0.0f;
        float height = 0.0f;
        float fill = 1.0f;
        Color32 fillColor;
        Color32 backColor{70, 30, 30, 230};  // the lost part: the bar's own sprite, if any
        float depth = 0.0f;
    };
    // The ground the solid shapes cover, in world x and z.
    struct Footprint {
        float minX, maxX, minZ, maxZ;
    };

    void Build(const Camera& camera, int width, int height);

    // What moves or may change from frame to frame, painted over the ground.
    const std::vector<Triangle>& triangles() const { return triangles_; }
    // The ground (objects on the ground layer and their children there: the map's tiles,
    // fillers and trees), in painter's order among themselves, painted first. It is made anew
    // only when something of it or the camera changed; groundVersion() then changes too, so a
    // picture of it can be kept until then.
    const std::vector<Triangle>& groundTriangles() const { return groundTriangles_; }
    std::uint64_t groundVersion() const { return groundVersion_; }
    const std::vector<Bar>& bars() const { return bars_; }
    const std::optional<Footprint>& footprint() const { return footprint_; }

  private:
    // A run of triangles: of staged_ from `first`, or, for a kept shape, its own.
    struct Primitive {
        const Triangle* kept;
        std::uint32_t first;
        std::uint32_t count;
    };
    struct Box {
        Vector3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
        Vector3 max{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
        void Grow(Vector3 p);
    };

    void Visit(const GameObject& object, const Affine& parent);
    void AddObject(const GameObject& object, const Affine& world);
    // A shape's triangles as the last build made them, and what they were made from.
    struct KeptShape {
        int id = 0;  // the shape's instance id; 0 once taken over by the next build
        MeshShape::Kind kind = MeshShape::Kind::Box;
        Vector3 size;
        int segments = 0;
        Affine placed;
        Color color;
        std::vector<Triangle> triangles;              // as the camera last saw them
        std::vector<std::array<Vector3, 3>> corners;  // the same in the camera's axes (ToView)
        PainterOrder::Item item{};
        std::optional<Footprint> footprint;
        bool emitted = false;  // an empty shape adds no primitive
    };

    // The last build's entry for a shape, found where the shape was met then (the walk goes the
    // same way frame after frame) or else by id; a fresh entry when there is none.
    KeptShape TakeKept(int id);
    void AddShape(const MeshShape& shape, const Affine& placed);
    // Places a kept shape's corners for the camera as it stands now.
    void Replace(KeptShape& kept) const;
    // corners, when given, receives each triangle's corners in the camera's axes.
    // The shape's item for the painter (also when it lies off the screen), none when it shows
    // no face.
    std::optional<PainterOrder::Item> AddSolid(
        MeshShape::Kind kind, Vector3 size, int segments, const Affine& shape, Color color,
        std::vector<std::array<Vector3, 3>>* corners = nullptr);
    void AddFlat(const std::vector<Vector3>& corners, Color color, float keyNudge = 0.0f);
    void AddSprite(const GameObject& object, const Affine& world);
    // A sprite whose name is one of the HUD's symbols shows that symbol facing the camera, not
    // its rectangle.
    void AddSymbol(const SymbolShapes::Symbol& symbol, const Affine& world, Vector2 size,
                   Color tint, float keyNudge);
    // A ground mark's symbol, lying in its sprite's plane.
    void AddFlatSymbol(const SymbolShapes::Symbol& symbol, const Affine& world, Vector2 size,
                       Color tint, float keyNudge);
    void AddLine(const GameObject& object, const Affine& world);
    void AddParticles(const GameObject& object);
    void AddBar(const GameObject& bar, const Affine& world);
    void Grow(Vector3 world);
    // Adds the triangles staged from `first` as one primitive when it shows on the screen.
    std::optional<PainterOrder::Item> Emit(std::uint32_t first, float farthest, const Box& box);
    bool OnScreen(const PainterOrder::Item& item) const;

    // One painter's list: the ground's, made only when it or the camera changed, or the rest's,
    // made every build.
    struct Pass {
        std::optional<OrthoProjector> keptFor;  // the view the kept shapes were last placed in
        bool replace = false;                   // this build's camera moved or zoomed since
        std::vector<KeptShape> kept;            // the last build's shapes, in the order met
        std::vector<KeptShape> keeping;         // this build's
        std::size_t cursor = 0;
        std::unordered_map<int, std::size_t> keptAt;  // made only when the walk's order changed
        std::vector<Triangle> staged;
        std::vector<Primitive> primitives;
        std::vector<PainterOrder::Item> order;
    };
    void Begin(Pass& pass);
    // The pass's primitives in painter's order into `out`.
    void Finish(Pass& pass, std::vector<Triangle>& out);
    static bool OnGround(const GameObject& object);
    // What the ground's picture is made from, word by word: any change shows as a difference.
    void NoteGroundLook(const GameObject& object, const Affine& world);

    std::optional<OrthoProjector> view_;
    Pass moving_;
    Pass groundPass_;
    Pass* pass_ = &moving_;
    std::vector<std::pair<const GameObject*, Affine>> ground_;  // this build's, as met
    std::vector<std::uint32_t> groundLook_, groundLookBefore_;
    std::optional<OrthoProjector> groundMadeFor_;
    std::vector<Triangle> groundTriangles_;
    std::optional<Footprint> groundFootprint_;
    std::uint64_t groundVersion_ = 0;
    // The ground's primitives on the screen as last made, and a coarse screen grid of them: what
    // moves is painted over the ground's picture, so the ground's things that the painter puts
    // after something moving (a tree in front of a turret) are painted again over it, with
    // whatever of the ground comes after those.
    struct GroundItem {
        PainterOrder::Item item;
        const Triangle* triangles;
        std::uint32_t count;
    };
    void IndexGround();
    void AddCovers();
    std::vector<GroundItem> groundItems_;
    std::vector<std::vector<std::uint32_t>> groundCells_;
    int groundColumns_ = 0, groundRows_ = 0;
    std::vector<std::uint32_t> coverStamp_;
    std::uint32_t coverRound_ = 0;
    // A primitive's triangles in its own space depend on its kind, size and segments only; the
    // moving shapes (monsters, turning turrets, shots) are placed anew every frame but need not
    // be meshed anew.
    struct MeshKey {
        MeshShape::Kind kind;
        Vector3 size;
        int segments;
        bool operator==(const MeshKey&) const = default;
    };
    struct MeshKeyHash {
        std::size_t operator()(const MeshKey& k) const;
    };
    const std::vector<ShapeMesher::Triangle>& Meshed(MeshShape::Kind kind, Vector3 size,
                                                     int segments);
    std::unordered_map<MeshKey, std::vector<ShapeMesher::Triangle>, MeshKeyHash> meshes_;
    std::vector<Triangle> triangles_;
    std::vector<Bar> bars_;
    std::optional<Footprint> footprint_;
};

}  // namespace lk
