/*
 * Turns models into small pictures made of flat-shaded 2D triangles, kept by name. Draw meshes
 * each part of a look, turns it into a fixed view, drops the faces that point away, orders the
 * parts from far to near and fits the result into a unit square. Find returns a pointer into the
 * map, which stays valid while other names are added.
 */
#include "app/desktop/IconLibrary.h"

#include <algorithm>

#include "app/desktop/FlatShading.h"
#include "app/desktop/ShapeMesher.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "scenes/ModelBuilder.h"

namespace lk {

namespace {

struct Part {
    // The greatest view depth among the part's visible corners; it stays at minus infinity if none
    // is visible.
    float key;
    std::vector<IconLibrary::Triangle> triangles;
};
}  // namespace

void IconLibrary::Add(const GameContent& content) {
    for (const MonsterKind& kind : content.monsters) {
        Add(kind.monster->icon, kind.look);
        Add(kind.monster->templateObject, kind.look);
    }
    for (const TurretKind& kind : content.turrets) {
        Add(kind.turret->icon, kind.look);
        Add(kind.turret->templateObject, kind.look);
    }
}

void IconLibrary::Add(const std::string& name, const ModelLook& look) {
    // An empty name is skipped, and a name added again gets the new picture.
    if (!name.empty()) icons_.insert_or_assign(name, Draw(look));
}

const IconLibrary::Icon* IconLibrary::Find(std::string_view name) const {
    const auto it = icons_.find(name);
    return it == icons_.end() ? nullptr : &it->second;
}

IconLibrary::Icon IconLibrary::Draw(const ModelLook& look) {
    // The same angle as the battle camera, a little closer to the side so faces show.
    const Quaternion view = Quaternion::Inverse(Quaternion::Euler(35.0f, 135.0f, 0.0f));
    const Vector3 forward{0.0f, 0.0f, 1.0f};
    std::vector<Part> parts;
    std::vector<ShapeMesher::Triangle> mesh;
    float minX = Mathf::Infinity, maxX = -Mathf::Infinity;
    float minY = Mathf::Infinity, maxY = -Mathf::Infinity;
    for (const ModelLook::Part& part : look.parts) {
        mesh.clear();
        const MeshShape::Kind kind = ModelBuilder::KindOf(part.shape);
        ShapeMesher::Append(kind, part.size, 12, mesh);
        Part drawn{-Mathf::Infinity, {}};
        for (const ShapeMesher::Triangle& t : mesh) {
            const Vector3 a = part.offset + t.a, b = part.offset + t.b, c = part.offset + t.c;
            Vector3 n = Vector3::Cross(b - a, c - a);
            // A triangle without area has no direction to normalise.
            if (n.magnitude() <= 0.0f) continue;
            n = n.normalized();
            // Makes the normal point away from the part's offset whatever the winding, which
            // relies on convex shapes around that point.
            if (Vector3::Dot(n, (a + b + c) / 3.0f - part.offset) < 0.0f) n = -n;
            const Vector3 viewed[3] = {view * a, view * b, view * c};
            if (Vector3::Dot(view * n, forward) >= 0.0f) continue;
            IconLibrary::Triangle out;
            // Shaded by the normal before the view turn, so the light stays fixed to the model's
            // axes.
            out.color = Color32(FlatShading::Shade(part.color, n));
            for (int i = 0; i < 3; ++i) {
                // View y points up, the icon's y down.
                out.p[i] = {viewed[i].x, -viewed[i].y};
                drawn.key = std::max(drawn.key, viewed[i].z);
                minX = std::min(minX, out.p[i].x);
                maxX = std::max(maxX, out.p[i].x);
                minY = std::min(minY, out.p[i].y);
                maxY = std::max(maxY, out.p[i].y);
            }
            drawn.triangles.push_back(out);
        }
        parts.push_back(std::move(drawn));
    }
    // Later triangles cover earlier ones, so the farthest part goes first; equal depths keep the
    // look's order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.key > b.key; });
    Icon icon;
    const float extent = std::max(maxX - minX, maxY - minY);
    // Also catches a look with nothing visible, whose extent is minus infinity. An extent of 2
    // gives a scale of 0.44 and a border of 0.06 on either side.
    if (!(extent > 0.0f)) return icon;
    // Centred in the square with a small border.
    const float scale = 0.88f / extent;
    const Vector2 offset{0.5f - (minX + maxX) * 0.5f * scale, 0.5f - (minY + maxY) * 0.5f * scale};
    for (Part& part : parts) {
        for (IconLibrary::Triangle& t : part.triangles) {
            for (Vector2& p : t.p)
                p = Vector2{p.x * scale, p.y * scale} + offset;
            icon.push_back(t);
        }
    }
    return icon;
}

}  // namespace lk
