#include "app/desktop/WorldDrawList.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/desktop/FlatShading.h"
#include "app/desktop/SymbolShapes.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/visual/LineRenderer.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"

namespace lk {

namespace {
// The placement tool's marks: the range disc and the placement mark.
bool IsGroundMark(std::string_view name) {
    return name == "RangeDisc" || name == "PlacementMark";
}

// Things no higher than this are the ground (tiles, roads), whose tops are at most 0.1.
constexpr float kGroundTop = 0.2f;

bool ScreenOverlap(const PainterOrder::Item& a, const PainterOrder::Item& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// A mark lying on the ground goes after every piece of ground under it and before whatever
// stands in it. The painter's order cannot promise that by itself: a far tree before a near
// tile before the mark before the tree is a cycle, and breaking it may put a tile over the mark.
// Things that stand are never hidden by the ground, so those the mark covers move after it.
void PlaceGroundMarks(std::vector<std::uint32_t>& order,
                      const std::vector<PainterOrder::Item>& items,
                      const std::vector<std::uint32_t>& marks) {
    for (const std::uint32_t mark : marks) {
        std::erase(order, mark);
        const PainterOrder::Item& m = items[mark];
        std::size_t at = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const PainterOrder::Item& it = items[order[i]];
            if (it.max.y <= kGroundTop && ScreenOverlap(it, m)) at = i + 1;
        }
        std::vector<std::uint32_t> standing;
        std::vector<std::uint32_t> placed;
        placed.reserve(order.size() + 1);
        for (std::size_t i = 0; i < at; ++i) {
            const PainterOrder::Item& it = items[order[i]];
            (it.max.y > kGroundTop && ScreenOverlap(it, m) ? standing : placed).push_back(order[i]);
        }
        placed.push_back(mark);
        placed.insert(placed.end(), standing.begin(), standing.end());
        placed.insert(placed.end(), order.begin() + static_cast<std::ptrdiff_t>(at), order.end());
        order = std::move(placed);
    }
}

// Marks the primitives emitted while it lives as a ground mark's.
class GroundMarkScope {
  public:
    GroundMarkScope(bool& flag, bool on) : flag_(flag) { flag_ = on; }
    ~GroundMarkScope() { flag_ = false; }
    GroundMarkScope(const GroundMarkScope&) = delete;
    GroundMarkScope& operator=(const GroundMarkScope&) = delete;

  private:
    bool& flag_;
};

// Pictures whose names say they are round are drawn round; the rest as their rectangle.
bool RoundPicture(std::string_view name) {
    for (std::string_view word : {"circle", "Circle", "ring", "Ring", "dot", "Dot", "glow", "Glow",
                                  "shadow", "Shadow", "particle", "Particle", "range", "Range"}) {
        if (name.find(word) != std::string_view::npos) return true;
    }
    return false;
}

Affine LocalOf(const Transform& t) {
    return Affine::Trs(t.localPosition(), t.localRotation(), t.localScale());
}
}  // namespace

void WorldDrawList::Build(const Camera& camera, int width, int height) {
    view_.emplace(camera, width, height);
    ++builds_;
    // A moved or zoomed camera sees every kept shape anew.
    if (keptFor_ != view_) {
        kept_.clear();
        keptFor_ = view_;
    }
    staged_.clear();
    primitives_.clear();
    order_.clear();
    groundMarks_.clear();
    triangles_.clear();
    bars_.clear();
    footprint_.reset();
    if (!Engine::HasCurrent()) return;
    for (GameObject* object : Engine::Current().LoadedObjects()) {
        if (!object->transform().parent()) Visit(*object, Affine{});
    }
    // Whole shapes are ordered; a shape's own faces keep the order they were made in, which
    // is fine as its back faces are gone.
    triangles_.reserve(staged_.size());
    std::vector<std::uint32_t> painted = PainterOrder::Sort(order_, view_->forward());
    PlaceGroundMarks(painted, order_, groundMarks_);
    for (std::uint32_t i : painted) {
        const Primitive& p = primitives_[i];
        triangles_.insert(triangles_.end(), staged_.begin() + p.first,
                          staged_.begin() + p.first + p.count);
    }
    std::stable_sort(bars_.begin(), bars_.end(),
                     [](const Bar& a, const Bar& b) { return a.depth > b.depth; });
    // Shapes gone since (destroyed, hidden) are let go.
    std::erase_if(kept_, [this](const auto& entry) { return entry.second.builtFor != builds_; });
}

void WorldDrawList::Visit(const GameObject& object, const Affine& parent) {
    // Screen controls are drawn from the canvases, not here.
    if (!object.activeSelf() || object.rectTransform()) return;
    const Affine world = parent.Then(LocalOf(object.transform()));
    if (object.name == "HealthBar") {
        AddBar(object, world);
        return;
    }
    AddObject(object, world);
    for (const Transform* child : object.transform().children())
        Visit(child->gameObject(), world);
}

void WorldDrawList::AddObject(const GameObject& object, const Affine& world) {
    for (const auto& component : object.components()) {
        if (!component->IsA(ComponentTypeKey<MeshShape>())) continue;
        const auto& shape = static_cast<const MeshShape&>(*component);
        if (!shape.enabled()) continue;
        AddShape(shape, world.Then(Affine::Trs(shape.offset, shape.rotation, Vector3::one())));
    }
    if (object.GetComponent<SpriteRenderer>()) AddSprite(object, world);
    if (object.GetComponent<LineRenderer>()) AddLine(object, world);
    if (object.GetComponent<ParticleSystem>()) AddParticles(object);
}

void WorldDrawList::Grow(Vector3 w) {
    if (!footprint_) {
        footprint_ = Footprint{w.x, w.x, w.z, w.z};
        return;
    }
    footprint_->minX = std::min(footprint_->minX, w.x);
    footprint_->maxX = std::max(footprint_->maxX, w.x);
    footprint_->minZ = std::min(footprint_->minZ, w.z);
    footprint_->maxZ = std::max(footprint_->maxZ, w.z);
}

void WorldDrawList::Box::Grow(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void WorldDrawList::Emit(std::uint32_t first, float farthest, const Box& box) {
    const auto count = static_cast<std::uint32_t>(staged_.size()) - first;
    if (count == 0) return;
    PainterOrder::Item item{box.min,          box.max,          Mathf::Infinity, Mathf::Infinity,
                            -Mathf::Infinity, -Mathf::Infinity, farthest};
    for (std::uint32_t i = first; i < first + count; ++i) {
        for (const Vector2& p : staged_[i].p) {
            item.x0 = std::min(item.x0, p.x);
            item.y0 = std::min(item.y0, p.y);
            item.x1 = std::max(item.x1, p.x);
            item.y1 = std::max(item.y1, p.y);
        }
    }
    if (groundMark_) groundMarks_.push_back(static_cast<std::uint32_t>(order_.size()));
    primitives_.push_back({first, count});
    order_.push_back(item);
}

void WorldDrawList::AddShape(const MeshShape& shape, const Affine& placed) {
    KeptShape& kept = kept_[shape.GetInstanceID()];
    const bool same = kept.builtFor != 0 && kept.kind == shape.kind && kept.size == shape.size &&
                      kept.segments == shape.segments && kept.placed == placed &&
                      kept.color == shape.color;
    kept.builtFor = builds_;
    if (!same) {
        // Made as for a first sight, then kept.
        const auto first = static_cast<std::uint32_t>(staged_.size());
        const std::size_t items = order_.size();
        const std::optional<Footprint> before = footprint_;
        footprint_.reset();
        AddSolid(shape.kind, shape.size, shape.segments, placed, shape.color);
        kept.kind = shape.kind;
        kept.size = shape.size;
        kept.segments = shape.segments;
        kept.placed = placed;
        kept.color = shape.color;
        kept.triangles.assign(staged_.begin() + first, staged_.end());
        kept.emitted = order_.size() > items;
        if (kept.emitted) kept.item = order_.back();
        kept.footprint = footprint_;
        footprint_ = before;
        if (kept.footprint) {
            Grow({kept.footprint->minX, 0.0f, kept.footprint->minZ});
            Grow({kept.footprint->maxX, 0.0f, kept.footprint->maxZ});
        }
        return;
    }
    if (!kept.emitted) return;
    const auto first = static_cast<std::uint32_t>(staged_.size());
    staged_.insert(staged_.end(), kept.triangles.begin(), kept.triangles.end());
    primitives_.push_back({first, static_cast<std::uint32_t>(kept.triangles.size())});
    order_.push_back(kept.item);
    if (kept.footprint) {
        Grow({kept.footprint->minX, 0.0f, kept.footprint->minZ});
        Grow({kept.footprint->maxX, 0.0f, kept.footprint->maxZ});
    }
}

void WorldDrawList::AddSolid(MeshShape::Kind kind, Vector3 size, int segments, const Affine& shape,
                             Color color) {
    // A shape scaled to nothing (a tile before the intro shows it) has no faces to draw.
    const Vector3 sx = shape.x * size.x, sy = shape.y * size.y, sz = shape.z * size.z;
    if (Vector3::Dot(Vector3::Cross(sx, sy), sz) == 0.0f && ShapeMesher::IsSolid(kind)) return;
    scratch_.clear();
    ShapeMesher::Append(kind, size, segments, scratch_);
    const bool solid = ShapeMesher::IsSolid(kind);
    const Vector3 centre = shape.t;
    const Vector3 forward = view_->forward();
    const auto first = static_cast<std::uint32_t>(staged_.size());
    float key = -Mathf::Infinity;
    Box box;
    for (const ShapeMesher::Triangle& local : scratch_) {
        const Vector3 a = shape.Apply(local.a), b = shape.Apply(local.b), c = shape.Apply(local.c);
        box.Grow(a);
        box.Grow(b);
        box.Grow(c);
        Vector3 n = Vector3::Cross(b - a, c - a);
        const float area = n.magnitude();
        if (area <= 0.0f) continue;
        n = n / area;
        if (solid) {
            // Convex shapes: the outward side is the one away from the centre.
            if (Vector3::Dot(n, (a + b + c) / 3.0f - centre) < 0.0f) n = -n;
            if (Vector3::Dot(n, forward) >= 0.0f) continue;  // faces away from the camera
            Grow(a);
            Grow(b);
            Grow(c);
        } else if (Vector3::Dot(n, forward) > 0.0f) {
            n = -n;  // flat shapes show the side the camera sees
        }
        const Color32 shaded(FlatShading::Shade(color, n));
        Triangle t;
        const Vector3 corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            const OrthoProjector::Point p = view_->Project(corners[i]);
            t.p[i] = p.screen;
            t.c[i] = shaded;
            key = std::max(key, p.depth);
        }
        staged_.push_back(t);
    }
    Emit(first, key, box);
}

void WorldDrawList::AddFlat(const std::vector<Vector3>& corners, Color color, float keyNudge) {
    if (corners.size() < 3) return;
    const Color32 c(color);
    const auto first = static_cast<std::uint32_t>(staged_.size());
    std::vector<OrthoProjector::Point> points;
    points.reserve(corners.size());
    float key = -Mathf::Infinity;
    Box box;
    for (Vector3 corner : corners) {
        box.Grow(corner);
        points.push_back(view_->Project(corner));
        key = std::max(key, points.back().depth);
    }
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        staged_.push_back({{points[0].screen, points[i].screen, points[i + 1].screen}, {c, c, c}});
    }
    Emit(first, key - keyNudge, box);
}

void WorldDrawList::AddSymbol(const SymbolShapes::Symbol& symbol, const Affine& world, Vector2 size,
                              Color tint, float keyNudge) {
    // A marker: it faces the camera whatever way its object turns, its square (y down, as the
    // screen's) centred where the sprite stands, all in one primitive so its shapes keep their
    // order.
    const OrthoProjector::Point centre = view_->Project(world.t);
    const float ppu = view_->pixelsPerUnit();
    const Vector2 extent{size.x * world.x.magnitude() * ppu, size.y * world.y.magnitude() * ppu};
    const auto at = [&](Vector2 p) {
        return Vector2{centre.screen.x + (p.x - 0.5f) * extent.x,
                       centre.screen.y + (p.y - 0.5f) * extent.y};
    };
    const auto first = static_cast<std::uint32_t>(staged_.size());
    const auto fan = [&](const std::vector<Vector2>& corners, Color32 c) {
        for (std::size_t i = 1; i + 1 < corners.size(); ++i)
            staged_.push_back({{corners[0], corners[i], corners[i + 1]}, {c, c, c}});
    };
    for (const SymbolShapes::Shape& shape : symbol) {
        const Color32 c(Color{shape.color.r * tint.r, shape.color.g * tint.g,
                              shape.color.b * tint.b, shape.color.a * tint.a});
        if (shape.kind == SymbolShapes::Shape::Kind::Polygon) {
            std::vector<Vector2> corners;
            for (const Vector2 p : shape.points)
                corners.push_back(at(p));
            fan(corners, c);
            continue;
        }
        constexpr int kSteps = 20;
        const auto rim = [&](float radius, int i) {
            const float a = (shape.fromDegrees + shape.sweepDegrees * static_cast<float>(i) /
                                                     static_cast<float>(kSteps)) *
                            Mathf::Deg2Rad;
            return at(
                {shape.centre.x + std::cos(a) * radius, shape.centre.y - std::sin(a) * radius});
        };
        for (int i = 0; i < kSteps; ++i) {
            if (shape.inner <= 0.0f) {
                fan({at(shape.centre), rim(shape.outer, i), rim(shape.outer, i + 1)}, c);
            } else {
                fan({rim(shape.inner, i), rim(shape.outer, i), rim(shape.outer, i + 1),
                     rim(shape.inner, i + 1)},
                    c);
            }
        }
    }
    Box box;
    box.Grow(world.t);
    Emit(first, centre.depth - keyNudge, box);
}

void WorldDrawList::AddFlatSymbol(const SymbolShapes::Symbol& symbol, const Affine& world,
                                  Vector2 size, Color tint, float keyNudge) {
    // The symbol's square (y down) laid in the sprite's x-y plane, y up: one primitive, so its
    // shapes keep their order.
    const auto place = [&](Vector2 p) {
        return world.Apply({(p.x - 0.5f) * size.x, (0.5f - p.y) * size.y, 0.0f});
    };
    const auto first = static_cast<std::uint32_t>(staged_.size());
    float key = -Mathf::Infinity;
    Box box;
    const auto fan = [&](const std::vector<Vector2>& corners, Color32 c) {
        std::vector<Vector2> screen;
        for (const Vector2 p : corners) {
            const Vector3 w = place(p);
            box.Grow(w);
            const OrthoProjector::Point projected = view_->Project(w);
            screen.push_back(projected.screen);
            key = std::max(key, projected.depth);
        }
        for (std::size_t i = 1; i + 1 < screen.size(); ++i)
            staged_.push_back({{screen[0], screen[i], screen[i + 1]}, {c, c, c}});
    };
    for (const SymbolShapes::Shape& shape : symbol) {
        const Color32 c(Color{shape.color.r * tint.r, shape.color.g * tint.g,
                              shape.color.b * tint.b, shape.color.a * tint.a});
        if (shape.kind == SymbolShapes::Shape::Kind::Polygon) {
            fan(shape.points, c);
            continue;
        }
        constexpr int kSteps = 32;
        const auto rim = [&](float radius, int i) {
            const float a = (shape.fromDegrees + shape.sweepDegrees * static_cast<float>(i) /
                                                     static_cast<float>(kSteps)) *
                            Mathf::Deg2Rad;
            return Vector2{shape.centre.x + std::cos(a) * radius,
                           shape.centre.y - std::sin(a) * radius};
        };
        for (int i = 0; i < kSteps; ++i) {
            if (shape.inner <= 0.0f) {
                fan({shape.centre, rim(shape.outer, i), rim(shape.outer, i + 1)}, c);
            } else {
                fan({rim(shape.inner, i), rim(shape.outer, i), rim(shape.outer, i + 1),
                     rim(shape.inner, i + 1)},
                    c);
            }
        }
    }
    Emit(first, key - keyNudge, box);
}

void WorldDrawList::AddSprite(const GameObject& object, const Affine& world) {
    for (const SpriteRenderer* sprite : object.GetComponents<SpriteRenderer>()) {
        if (!sprite->enabled()) continue;
        const float nudge = 0.001f * static_cast<float>(sprite->sortingOrder);
        const GroundMarkScope mark(groundMark_, IsGroundMark(sprite->sprite));
        if (const SymbolShapes::Symbol* symbol = SymbolShapes::Find(sprite->sprite)) {
            if (SymbolShapes::LiesFlat(sprite->sprite)) {
                AddFlatSymbol(*symbol, world, sprite->size, sprite->color, nudge);
            } else {
                AddSymbol(*symbol, world, sprite->size, sprite->color, nudge);
            }
            continue;
        }
        const float hx = sprite->size.x * 0.5f, hy = sprite->size.y * 0.5f;
        std::vector<Vector3> corners;
        if (RoundPicture(sprite->sprite)) {
            constexpr int kSides = 20;
            for (int i = 0; i < kSides; ++i) {
                const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSides;
                corners.push_back(world.Apply({std::cos(a) * hx, std::sin(a) * hy, 0.0f}));
            }
        } else {
            corners = {world.Apply({-hx, -hy, 0}), world.Apply({hx, -hy, 0}),
                       world.Apply({hx, hy, 0}), world.Apply({-hx, hy, 0})};
        }
        // Higher sorting orders draw later among sprites at the same depth.
        AddFlat(corners, sprite->color, nudge);
    }
}

void WorldDrawList::AddLine(const GameObject& object, const Affine& world) {
    const float ppu = view_->pixelsPerUnit();
    for (const LineRenderer* line : object.GetComponents<LineRenderer>()) {
        const int n = line->positionCount();
        if (!line->enabled() || n < 2) continue;
        std::vector<Vector3> at;
        std::vector<OrthoProjector::Point> points;
        for (const Vector3& p : line->positions) {
            at.push_back(line->useWorldSpace ? p : world.Apply(p));
            points.push_back(view_->Project(at.back()));
        }
        for (int i = 0; i + 1 < n; ++i) {
            const auto& p0 = points[static_cast<std::size_t>(i)];
            const auto& p1 = points[static_cast<std::size_t>(i + 1)];
            const Vector2 d = p1.screen - p0.screen;
            const float length = d.magnitude();
            if (length <= 0.0f) continue;
            const Vector2 side{-d.y / length, d.x / length};
            const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            const float w0 = std::max(0.5f, line->WidthAt(t0) * ppu * 0.5f);
            const float w1 = std::max(0.5f, line->WidthAt(t1) * ppu * 0.5f);
            const Color32 c0(Color::Lerp(line->startColor, line->endColor, t0));
            const Color32 c1(Color::Lerp(line->startColor, line->endColor, t1));
            const Vector2 a = p0.screen + side * w0, b = p0.screen - side * w0;
            const Vector2 c = p1.screen - side * w1, e = p1.screen + side * w1;
            const auto first = static_cast<std::uint32_t>(staged_.size());
            staged_.push_back({{a, b, c}, {c0, c0, c1}});
            staged_.push_back({{a, c, e}, {c0, c1, c1}});
            Box box;
            box.Grow(at[static_cast<std::size_t>(i)]);
            box.Grow(at[static_cast<std::size_t>(i + 1)]);
            Emit(first, std::max(p0.depth, p1.depth), box);
        }
    }
}

void WorldDrawList::AddParticles(const GameObject& object) {
    const float ppu = view_->pixelsPerUnit();
    for (const ParticleSystem* system : object.GetComponents<ParticleSystem>()) {
        if (!system->enabled()) continue;
        for (const ParticleSystem::Particle& particle : system->particles()) {
            const OrthoProjector::Point p = view_->Project(particle.position);
            const float r = std::max(1.0f, particle.size * ppu * 0.5f);
            const Color32 c(particle.color);
            // A hexagon reads as a round puff and costs four triangles.
            Vector2 corners[6];
            for (int i = 0; i < 6; ++i) {
                const float a = Mathf::PI / 3.0f * static_cast<float>(i);
                corners[i] = p.screen + Vector2{std::cos(a) * r, std::sin(a) * r};
            }
            const auto first = static_cast<std::uint32_t>(staged_.size());
            for (int i = 1; i < 5; ++i)
                staged_.push_back({{corners[0], corners[i], corners[i + 1]}, {c, c, c}});
            Box box;
            box.Grow(particle.position);
            Emit(first, p.depth, box);
        }
    }
}

void WorldDrawList::AddBar(const GameObject& bar, const Affine& world) {
    float fill = 1.0f;
    std::optional<Color> fillColor;
    float baseWidth = 1.5f;  // world units, when the bar's pictures do not say
    if (const Transform* health = bar.transform().Find("Health")) {
        fill = Mathf::Clamp01(health->localScale().x);
        const GameObject& h = health->gameObject();
        if (const auto* sprite = h.GetComponent<SpriteRenderer>()) {
            fillColor = sprite->color;
            baseWidth = sprite->size.x;
        } else if (const auto* shape = h.GetComponent<MeshShape>()) {
            fillColor = shape->color;
            baseWidth = shape->size.x;
        }
    }
    const float ppu = view_->pixelsPerUnit();
    const float width = std::clamp(baseWidth * world.x.magnitude() * ppu, 24.0f, 140.0f);
    const OrthoProjector::Point p = view_->Project(world.t);
    const Color shown =
        fillColor.value_or(Color::Lerp(Color{0.86f, 0.2f, 0.16f}, Color{0.3f, 0.82f, 0.25f}, fill));
    bars_.push_back(
        {p.screen, width, std::clamp(width * 0.14f, 4.0f, 12.0f), fill, Color32(shown), p.depth});
}

}  // namespace lk
