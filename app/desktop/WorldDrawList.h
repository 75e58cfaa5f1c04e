#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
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
// triangles are kept from one build to the next, projected and shaded as they were, for as long
// as the shape, its place in the world and the camera stay the same.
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
        float depth = 0.0f;
    };
    // The ground the solid shapes cover, in world x and z.
    struct Footprint {
        float minX, maxX, minZ, maxZ;
    };

    void Build(const Camera& camera, int width, int height);

    const std::vector<Triangle>& triangles() const { return triangles_; }
    const std::vector<Bar>& bars() const { return bars_; }
    const std::optional<Footprint>& footprint() const { return footprint_; }

  private:
    struct Primitive {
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
        MeshShape::Kind kind = MeshShape::Kind::Box;
        Vector3 size;
        int segments = 0;
        Affine placed;
        Color color;
        std::vector<Triangle> triangles;
        PainterOrder::Item item{};
        std::optional<Footprint> footprint;
        bool emitted = false;        // an empty shape adds no primitive
        std::uint64_t builtFor = 0;  // the build that last used it
    };

    void AddShape(const MeshShape& shape, const Affine& placed);
    void AddSolid(MeshShape::Kind kind, Vector3 size, int segments, const Affine& shape,
                  Color color);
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
    void Emit(std::uint32_t first, float farthest, const Box& box);

    std::optional<OrthoProjector> view_;
    std::optional<OrthoProjector> keptFor_;    // the view the kept shapes were projected in
    std::unordered_map<int, KeptShape> kept_;  // by the shape's instance id
    std::uint64_t builds_ = 0;
    std::vector<ShapeMesher::Triangle> scratch_;
    std::vector<Triangle> staged_;
    std::vector<Primitive> primitives_;
    std::vector<PainterOrder::Item> order_;
    std::vector<Triangle> triangles_;
    std::vector<Bar> bars_;
    std::optional<Footprint> footprint_;
    bool groundMark_ = false;  // the sprite being added is a mark on the ground
    std::vector<std::uint32_t> groundMarks_;  // their items in order_
};

}  // namespace lk
