/*
 * Turns the objects of the loaded scenes into screen triangles in painter's order, plus
 * screen-space health bars. Build walks the object tree, and Visit sends what it meets either
 * straight into the moving pass or onto a waiting list for the ground, which is made again only if
 * its recorded look or the view differs from last time. A pass runs from Begin, through the Add
 * methods that stage triangles and hand them to Emit, to Finish, which sorts whole primitives. The
 * Add methods work through pass_, view_ and footprint_, so these must be set up first. Mesh shapes
 * outlive a build in their pass's kept list, so unchanged ones skip meshing, culling and shading.
 */
#include "app/desktop/WorldDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "app/desktop/FlatShading.h"
#include "app/desktop/SymbolShapes.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/LayerMask.h"
#include "platform/visual/LineRenderer.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"

namespace lk {

namespace {
// Pictures whose names say they are round are drawn round; the rest as their rectangle.
bool RoundPicture(std::string_view name) {
    // The word may sit anywhere in the name, and case counts beyond the two spellings listed:
    // "blast_ring" matches, "RING" does not.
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

// The order of the steps matters: the walk fills ground_ and groundLook_, the ground is settled
// from them, then its covers join the moving pass, which is sorted last.
void WorldDrawList::Build(const Camera& camera, int width, int height) {
    // Set before anything else, as Begin compares the passes with it and the Add methods project
    // through it.
    view_.emplace(camera, width, height);
    triangles_.clear();
    bars_.clear();
    footprint_.reset();
    // Holds raw object pointers, which are followed only within the build that gathered them.
    ground_.clear();
    groundLook_.clear();
    pass_ = &moving_;
    Begin(moving_);
    if (Engine::HasCurrent()) {
        // Starting from the roots alone means a child is reached once, through its parent, with
        // the parent's place already worked out.
        for (GameObject* object : Engine::Current().LoadedObjects()) {
            if (!object->transform().parent()) Visit(*object, Affine{});
        }
    }
    // The ground is made anew only when something of it or the camera changed; between those
    // times its triangles, and the picture the window keeps of them, stay as they are.
    const bool groundChanged =
        groundLook_ != groundLookBefore_ || !groundMadeFor_ || !(*groundMadeFor_ == *view_);
    // The first build always comes through here, since groundMadeFor_ is still empty. A pan or
    // zoom does too, because the ground's triangles are in pixels.
    if (groundChanged) {
        // The walk has already grown footprint_ by the moving shapes. It is set aside so that the
        // ground's extent can be measured alone and remembered for builds that skip this block.
        const std::optional<Footprint> moving = footprint_;
        footprint_.reset();
        Begin(groundPass_);
        for (const auto& [object, world] : ground_)
            AddObject(*object, world);
        Finish(groundPass_, groundTriangles_);
        // Must follow Finish: it takes pointers to triangles in the shape list that Finish has
        // just swapped into place.
        IndexGround();
        groundFootprint_ = footprint_;
        footprint_ = moving;
        groundMadeFor_ = view_;
        // Swapping rather than copying hands the old buffer back for the next build to clear and
        // refill.
        groundLookBefore_.swap(groundLook_);
        ++groundVersion_;
        pass_ = &moving_;
    }
    // Joins the remembered ground extent to the moving one through two opposite corners. Grow
    // ignores y, so 0 will do.
    if (groundFootprint_) {
        Grow({groundFootprint_->minX, 0.0f, groundFootprint_->minZ});
        Grow({groundFootprint_->maxX, 0.0f, groundFootprint_->maxZ});
    }
    // Has to come before the moving pass is finished, as it both reads that pass's items and adds
    // to them.
    AddCovers();
    Finish(moving_, triangles_);
    // Deepest first, so a nearer bar is painted over a farther one; bars of equal depth keep the
    // order of the walk.
    std::stable_sort(bars_.begin(), bars_.end(),
                     [](const Bar& a, const Bar& b) { return a.depth > b.depth; });
}

// Readies a pass for one build while leaving the last build's shapes in kept for TakeKept to draw
// on.
void WorldDrawList::Begin(Pass& pass) {
    pass_ = &pass;
    // A camera turned another way sees every shape anew; one that only moved or zoomed sees
    // the kept ones placed anew.
    pass.replace = pass.keptFor != view_;
    // Which faces were culled, and which side of a flat shape was lit, hangs on the camera's
    // direction, so kept triangles are worthless after a turn.
    if (pass.keptFor && !pass.keptFor->SameTurn(*view_)) pass.kept.clear();
    // Set only after the two comparisons above, which need the view of the pass's previous run.
    pass.keptFor = view_;
    // After the swap in Finish this holds the entries of the run before, mostly emptied by
    // TakeKept. For the ground pass, groundItems_ still points at old triangles from here until
    // IndexGround refills it in the same build.
    pass.keeping.clear();
    pass.keptAt.clear();
    pass.cursor = 0;
    pass.staged.clear();
    pass.primitives.clear();
    pass.order.clear();
}

void WorldDrawList::Finish(Pass& pass, std::vector<Triangle>& out) {
    // Whole shapes are ordered; a shape's own faces keep the order they were made in, which
    // is fine as its back faces are gone.
    out.clear();
    // A starting size only: kept shapes bring triangles that were not staged this time, so the
    // list may grow past it.
    out.reserve(pass.staged.size());
    for (std::uint32_t i : PainterOrder::Sort(pass.order, view_->forward())) {
        const Primitive& p = pass.primitives[i];
        // Staged runs are stored as an index, not a pointer, because staged may move in memory
        // while it grows. By now it is complete, so the address can be taken.
        const Triangle* from = p.kept ? p.kept : pass.staged.data() + p.first;
        out.insert(out.end(), from, from + p.count);
    }
    // Shapes not met this time (destroyed, hidden) are let go.
    pass.kept.swap(pass.keeping);
}

namespace {
constexpr float kGroundCell = 64.0f;   // pixels
// With something standing at height 0, a strip topping out at 0.1 is passed over, as 0.1 <= 0 +
// 0.25, while a tree reaching 2 is looked at further.
constexpr float kStandsAbove = 0.25f;  // world units
// Rectangles that merely share an edge count as overlapping.
bool Overlap(const PainterOrder::Item& a, const PainterOrder::Item& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}
}  // namespace

// Prepares what AddCovers looks up: a flat list of the ground's primitives and, for each screen
// cell, the indices of those whose rectangle touches it.
void WorldDrawList::IndexGround() {
    // Finish has swapped this build's shapes into kept, where their triangles stay until the
    // ground is made again; staged ones (none for the ground's shapes, all kept) stay too.
    groundItems_.clear();
    for (std::size_t i = 0; i < groundPass_.order.size(); ++i) {
        const Primitive& p = groundPass_.primitives[i];
        const Triangle* from = p.kept ? p.kept : groundPass_.staged.data() + p.first;
        // The pointers outlast this build, since the ground pass's kept and staged lists are not
        // touched until its next Begin.
        groundItems_.push_back({groundPass_.order[i], from, p.count});
    }
    // The extra column takes the right edge and any part cell: a width of 1280 gives 20 + 1 = 21
    // columns, and x = 1280 falls in column 20.
    groundColumns_ = static_cast<int>(view_->width() / kGroundCell) + 1;
    groundRows_ = static_cast<int>(view_->height() / kGroundCell) + 1;
    groundCells_.assign(static_cast<std::size_t>(groundColumns_ * groundRows_), {});
    for (std::uint32_t g = 0; g < groundItems_.size(); ++g) {
        const PainterOrder::Item& it = groundItems_[g].item;
        // An item spanning x 100 to 200 goes into columns 1 to 3. Parts beyond the screen are
        // clamped into the border cells; AddCovers clamps the same way, so both sides meet in the
        // same cells.
        const int x0 = std::clamp(static_cast<int>(it.x0 / kGroundCell), 0, groundColumns_ - 1);
        const int x1 = std::clamp(static_cast<int>(it.x1 / kGroundCell), 0, groundColumns_ - 1);
        const int y0 = std::clamp(static_cast<int>(it.y0 / kGroundCell), 0, groundRows_ - 1);
        const int y1 = std::clamp(static_cast<int>(it.y1 / kGroundCell), 0, groundRows_ - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                groundCells_[static_cast<std::size_t>(y * groundColumns_ + x)].push_back(g);
    }
    // Rounds start at 1 because AddCovers counts up before it compares, so a stamp of 0 means not
    // yet taken.
    coverStamp_.assign(groundItems_.size(), 0);
    coverRound_ = 0;
}

// Starts from the moving items and follows the ground things painted after them, then those
// painted after these in turn, until no new one turns up. The copies are sorted with the moving
// pass; the ground's own picture is left as it is.
void WorldDrawList::AddCovers() {
    if (groundItems_.empty() || moving_.order.empty()) return;
    // Counting the round up unmarks the stamps without touching them. When the counter wraps to 0,
    // old stamps could match again, so they are wiped and counting restarts at 1.
    if (++coverRound_ == 0) {
        std::fill(coverStamp_.begin(), coverStamp_.end(), 0);
        coverRound_ = 1;
    }
    const Vector3 forward = view_->forward();
    std::vector<std::uint32_t> covers;
    // The ground's things to paint after `item`, each once.
    const auto after = [&](const PainterOrder::Item& item) {
        const int x0 = std::clamp(static_cast<int>(item.x0 / kGroundCell), 0, groundColumns_ - 1);
        const int x1 = std::clamp(static_cast<int>(item.x1 / kGroundCell), 0, groundColumns_ - 1);
        const int y0 = std::clamp(static_cast<int>(item.y0 / kGroundCell), 0, groundRows_ - 1);
        const int y1 = std::clamp(static_cast<int>(item.y1 / kGroundCell), 0, groundRows_ - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (std::uint32_t g :
                     groundCells_[static_cast<std::size_t>(y * groundColumns_ + x)]) {
                    // An item lies in several cells and may follow several others; the stamp lets
                    // it in once, which also makes the search below come to an end.
                    if (coverStamp_[g] == coverRound_) continue;
                    const PainterOrder::Item& other = groundItems_[g].item;
                    // The flat ground (slabs, road strips a tenth high) lies under whatever
                    // stands on it; only what stands up from it (trees, rocks) can hide that.
                    if (other.max.y <= item.min.y + kStandsAbove || !Overlap(item, other) ||
                        !PainterOrder::Before(item, other, forward))
                        continue;
                    // Stamped only when accepted: a thing turned down for one item must still be
                    // tried against the next.
                    coverStamp_[g] = coverRound_;
                    covers.push_back(g);
                }
    };
    const std::size_t moving = moving_.order.size();
    for (std::size_t i = 0; i < moving; ++i)
        after(moving_.order[i]);
    // The list grows while it is walked, so it is indexed and its size read again at each step. If
    // a tree covers a turret and a rock covers the tree, the rock is found here.
    for (std::size_t next = 0; next < covers.size(); ++next)
        after(groundItems_[covers[next]].item);
    for (std::uint32_t g : covers) {
        // The pointer is set, so Finish reads the ground's own triangles and the 0 offset goes
        // unused.
        moving_.primitives.push_back({groundItems_[g].triangles, 0, groundItems_[g].count});
        moving_.order.push_back(groundItems_[g].item);
    }
}

// Judged for each object by itself: a child on another layer goes to the moving pass even under a
// ground parent. A sprite, line or particle component rules the object out even while switched
// off.
bool WorldDrawList::OnGround(const GameObject& object) {
    // Only solid shapes are kept in the ground's picture; anything else on the layer (a
    // sprite, a line, particles) may change without its object changing.
    return object.layer == LayerMask::kGround && !object.GetComponent<SpriteRenderer>() &&
           !object.GetComponent<LineRenderer>() && !object.GetComponent<ParticleSystem>();
}

// Must record whatever AddObject draws a ground object from. A property of MeshShape that affects
// its triangles but is not noted here would leave the ground's old triangles in place when it
// changes.
void WorldDrawList::NoteGroundLook(const GameObject& object, const Affine& world) {
    const auto word = [this](auto value) {
        // Zeroed first, so a value narrower than four bytes leaves no stray bits. Comparing raw
        // bits means a NaN equals itself and does not force a new ground in each build, while 0
        // and -0 differ at the mere cost of one remake.
        std::uint32_t w = 0;
        static_assert(sizeof value <= sizeof w);
        std::memcpy(&w, &value, sizeof value);
        groundLook_.push_back(w);
    };
    const auto vector = [&](Vector3 v) {
        word(v.x);
        word(v.y);
        word(v.z);
    };
    word(object.GetInstanceID());
    // The place in the world rather than the local one, so moving a parent shows up as well.
    vector(world.x);
    vector(world.y);
    vector(world.z);
    vector(world.t);
    for (const auto& component : object.components()) {
        if (!component->IsA(ComponentTypeKey<MeshShape>())) continue;
        const auto& shape = static_cast<const MeshShape&>(*component);
        word(shape.GetInstanceID());
        // Shapes that are switched off are noted too, so switching one on or off is seen as a
        // change.
        word(static_cast<int>(shape.enabled()));
        word(static_cast<int>(shape.kind));
        word(shape.segments);
        vector(shape.size);
        vector(shape.offset);
        word(shape.rotation.x);
        word(shape.rotation.y);
        word(shape.rotation.z);
        word(shape.rotation.w);
        word(shape.color.r);
        word(shape.color.g);
        word(shape.color.b);
        word(shape.color.a);
    }
}

// Returning early leaves out the whole subtree, not just this object.
void WorldDrawList::Visit(const GameObject& object, const Affine& parent) {
    // Screen controls are drawn from the canvases, not here.
    if (!object.activeSelf() || object.rectTransform()) return;
    const Affine world = parent.Then(LocalOf(object.transform()));
    // The bar's children are not visited, or their pictures would be drawn in the world as well;
    // AddBar reads the "Health" child itself.
    if (object.name == "HealthBar") {
        AddBar(object, world);
        return;
    }
    if (OnGround(object)) {
        NoteGroundLook(object, world);
        // Only noted for now: whether the ground needs making is known once the walk has seen the
        // whole of its look.
        ground_.emplace_back(&object, world);
    } else {
        AddObject(object, world);
    }
    for (const Transform* child : object.transform().children())
        Visit(child->gameObject(), world);
}

// Writes into whichever pass pass_ points at, so the walk and the ground step of Build share it.
void WorldDrawList::AddObject(const GameObject& object, const Affine& world) {
    for (const auto& component : object.components()) {
        if (!component->IsA(ComponentTypeKey<MeshShape>())) continue;
        const auto& shape = static_cast<const MeshShape&>(*component);
        if (!shape.enabled()) continue;
        // The shape's own size is left out of this transform (scale one), as it goes to the mesher
        // and to the mesh key instead.
        AddShape(shape, world.Then(Affine::Trs(shape.offset, shape.rotation, Vector3::one())));
    }
    if (object.GetComponent<SpriteRenderer>()) AddSprite(object, world);
    if (object.GetComponent<LineRenderer>()) AddLine(object, world);
    if (object.GetComponent<ParticleSystem>()) AddParticles(object);
}

// Widens the extent of the build, or of a single shape while AddShape has put the build's aside.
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

// The infinities a Box starts with make the first point set both ends.
void WorldDrawList::Box::Grow(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

bool WorldDrawList::OnScreen(const PainterOrder::Item& item) const {
    return item.x1 >= 0.0f && item.x0 <= view_->width() && item.y1 >= 0.0f &&
           item.y0 <= view_->height();
}

// The caller notes the length of staged as `first`, appends its triangles, then calls this. It
// measures their rectangle in pixels, while the box stays in world units.
std::optional<PainterOrder::Item> WorldDrawList::Emit(std::uint32_t first, float farthest,
                                                      const Box& box) {
    const auto count = static_cast<std::uint32_t>(pass_->staged.size()) - first;
    if (count == 0) return std::nullopt;
    PainterOrder::Item item{box.min,          box.max,          Mathf::Infinity, Mathf::Infinity,
                            -Mathf::Infinity, -Mathf::Infinity, farthest};
    for (std::uint32_t i = first; i < first + count; ++i) {
        for (const Vector2& p : pass_->staged[i].p) {
            item.x0 = std::min(item.x0, p.x);
            item.y0 = std::min(item.y0, p.y);
            item.x1 = std::max(item.x1, p.x);
            item.y1 = std::max(item.y1, p.y);
        }
    }
    // Most of the map lies off the screen at any time; it is neither sorted nor handed over.
    if (OnScreen(item)) {
        pass_->primitives.push_back({nullptr, first, count});
        pass_->order.push_back(item);
    }
    // Returned for an item off the screen too: AddShape keeps it, and a later pan may bring it
    // into view without the shape being made again.
    return item;
}

// Moves the entry out instead of copying it, so its triangle buffers change owner without being
// allocated anew.
WorldDrawList::KeptShape WorldDrawList::TakeKept(int id) {
    KeptShape* found = nullptr;
    // The cursor moves on only when it matches. With 5, 7 kept and 5, 6, 7 met, 6 is looked up by
    // id and comes out fresh, and 7 matches the cursor again. With 5 gone, the cursor stays on it
    // and the rest of this build goes through the map.
    if (pass_->cursor < pass_->kept.size() && pass_->kept[pass_->cursor].id == id) {
        found = &pass_->kept[pass_->cursor++];
    } else {
        // Built at the first mismatch of a build and used until the next Begin clears it.
        if (pass_->keptAt.empty()) {
            for (std::size_t i = 0; i < pass_->kept.size(); ++i)
                pass_->keptAt.emplace(pass_->kept[i].id, i);
        }
        // The map may still name an entry that the cursor or an earlier lookup has taken since;
        // its id is then 0, and the second test turns it down.
        if (const auto at = pass_->keptAt.find(id);
            at != pass_->keptAt.end() && pass_->kept[at->second].id == id)
            found = &pass_->kept[at->second];
    }
    if (!found) return {};
    KeptShape taken = std::move(*found);
    // Moving empties the vectors but leaves the plain id as it was, so it has to be cleared by
    // hand.
    found->id = 0;
    return taken;
}

// Reuses the last build's triangles if nothing they were made from has changed, and otherwise
// makes them through AddSolid. Either way the entry goes into keeping, so the next build can find
// it.
void WorldDrawList::AddShape(const MeshShape& shape, const Affine& placed) {
    const int id = shape.GetInstanceID();
    KeptShape kept = TakeKept(id);
    // The camera's direction need not be compared, as Begin has emptied the list after a turn. A
    // new property that affects the triangles must be added here and to the copies below.
    const bool same = kept.id == id && kept.kind == shape.kind && kept.size == shape.size &&
                      kept.segments == shape.segments && kept.placed == placed &&
                      kept.color == shape.color;
    if (same) {
        if (kept.emitted) {
            if (pass_->replace) Replace(kept);
            if (OnScreen(kept.item)) {
                // The pointer stays good although kept is moved into keeping further down: moving
                // a vector hands over its buffer, and the triangles keep their address.
                pass_->primitives.push_back(
                    {kept.triangles.data(), 0, static_cast<std::uint32_t>(kept.triangles.size())});
                pass_->order.push_back(kept.item);
            }
        }
    } else {
        // Made as for a first sight, then kept.
        const auto first = static_cast<std::uint32_t>(pass_->staged.size());
        // With footprint_ emptied, AddSolid measures this shape alone. The result is kept with the
        // shape and merged below, so a reused shape still counts without its corners being gone
        // through.
        const std::optional<Footprint> before = footprint_;
        footprint_.reset();
        kept.corners.clear();
        // Emit, called in there, has already added the primitive if it is on the screen, so this
        // branch adds none.
        const std::optional<PainterOrder::Item> item =
            AddSolid(shape.kind, shape.size, shape.segments, placed, shape.color, &kept.corners);
        kept.id = id;
        kept.kind = shape.kind;
        kept.size = shape.size;
        kept.segments = shape.segments;
        kept.placed = placed;
        kept.color = shape.color;
        // Copied from staged, which is cleared at the pass's next Begin. They line up one to one
        // with kept.corners, as Replace requires.
        kept.triangles.assign(pass_->staged.begin() + first, pass_->staged.end());
        kept.emitted = item.has_value();
        if (item) kept.item = *item;
        kept.footprint = footprint_;
        footprint_ = before;
    }
    if (kept.footprint) {
        Grow({kept.footprint->minX, 0.0f, kept.footprint->minZ});
        Grow({kept.footprint->maxX, 0.0f, kept.footprint->maxZ});
    }
    pass_->keeping.push_back(std::move(kept));
}

// Rewrites pixel positions, rectangle and depth only. Colours, culling and the world box do not
// depend on where a camera of unchanged direction stands, so they remain.
void WorldDrawList::Replace(KeptShape& kept) const {
    // As AddSolid and Emit work it out, from the corners in the camera's axes.
    PainterOrder::Item& item = kept.item;
    item.x0 = item.y0 = Mathf::Infinity;
    item.x1 = item.y1 = -Mathf::Infinity;
    item.farthest = -Mathf::Infinity;
    for (std::size_t t = 0; t < kept.triangles.size(); ++t) {
        for (int i = 0; i < 3; ++i) {
            const OrthoProjector::Point p = view_->FromView(kept.corners[t][i]);
            kept.triangles[t].p[i] = p.screen;
            item.farthest = std::max(item.farthest, p.depth);
            item.x0 = std::min(item.x0, p.screen.x);
            item.y0 = std::min(item.y0, p.screen.y);
            item.x1 = std::max(item.x1, p.screen.x);
            item.y1 = std::max(item.y1, p.screen.y);
        }
    }
}

// The factor 31 between the sides makes their order count, so that sizes such as 1, 2, 3 and 3, 2,
// 1 tend to get different hashes.
std::size_t WorldDrawList::MeshKeyHash::operator()(const MeshKey& k) const {
    const auto h = [](float v) { return std::hash<float>{}(v); };
    return ((h(k.size.x) * 31 + h(k.size.y)) * 31 + h(k.size.z)) * 31 +
           std::size_t(k.segments) * 7 + std::size_t(k.kind);
}

// The returned reference survives later insertions into the map but not a clear, so it must not be
// held across another call.
const std::vector<ShapeMesher::Triangle>& WorldDrawList::Meshed(MeshShape::Kind kind, Vector3 size,
                                                                int segments) {
    // A size that keeps changing (a shape tweened in size) must not grow the store for ever.
    constexpr std::size_t kMostMeshes = 1024;
    const MeshKey key{kind, size, segments};
    if (const auto found = meshes_.find(key); found != meshes_.end()) return found->second;
    // Drops the whole store when a 1025th mesh is wanted; those still in use are meshed again on
    // demand.
    if (meshes_.size() >= kMostMeshes) meshes_.clear();
    std::vector<ShapeMesher::Triangle>& mesh = meshes_[key];
    ShapeMesher::Append(kind, size, segments, mesh);
    return mesh;
}

// Places the mesh in the world, drops the faces turned away, shades the rest and stages them as
// one primitive. Gives none when no triangle is left.
std::optional<PainterOrder::Item> WorldDrawList::AddSolid(
    MeshShape::Kind kind, Vector3 size, int segments, const Affine& shape, Color color,
    std::vector<std::array<Vector3, 3>>* corners) {
    // A shape scaled to nothing (a tile before the intro shows it) has no faces to draw.
    const Vector3 sx = shape.x * size.x, sy = shape.y * size.y, sz = shape.z * size.z;
    // This product is the volume spanned by the scaled axes, so one zero side is enough to make it
    // 0. Flat kinds are let through, since having no volume is normal for them.
    if (Vector3::Dot(Vector3::Cross(sx, sy), sz) == 0.0f && ShapeMesher::IsSolid(kind))
        return std::nullopt;
    const std::vector<ShapeMesher::Triangle>& mesh = Meshed(kind, size, segments);
    const bool solid = ShapeMesher::IsSolid(kind);
    const Vector3 centre = shape.t;
    const Vector3 forward = view_->forward();
    const auto first = static_cast<std::uint32_t>(pass_->staged.size());
    float key = -Mathf::Infinity;
    Box box;
    for (const ShapeMesher::Triangle& local : mesh) {
        const Vector3 a = shape.Apply(local.a), b = shape.Apply(local.b), c = shape.Apply(local.c);
        // Grown before the culling below, so the painter gets the full extent of the shape and not
        // just that of its visible faces.
        box.Grow(a);
        box.Grow(b);
        box.Grow(c);
        Vector3 n = Vector3::Cross(b - a, c - a);
        // The length of the cross product is twice the triangle's area, which serves both to spot
        // a triangle without area and to bring n to length one.
        const float area = n.magnitude();
        if (area <= 0.0f) continue;
        n = n / area;
        if (solid) {
            // Convex shapes: the outward side is the one away from the centre.
            if (Vector3::Dot(n, (a + b + c) / 3.0f - centre) < 0.0f) n = -n;
            // Looking straight down, forward is (0, -1, 0): a box's top gives -1 and stays, its
            // sides give 0 and its underside 1, and both go. One direction serves for the whole
            // shape because the projection is orthographic.
            if (Vector3::Dot(n, forward) >= 0.0f) continue;  // faces away from the camera
            // Only visible faces of solid kinds widen the footprint; flat shapes leave it alone.
            Grow(a);
            Grow(b);
            Grow(c);
        } else if (Vector3::Dot(n, forward) > 0.0f) {
            n = -n;  // flat shapes show the side the camera sees
        }
        const Color32 shaded(FlatShading::Shade(color, n));
        Triangle t;
        const std::array<Vector3, 3> view{view_->ToView(a), view_->ToView(b), view_->ToView(c)};
        for (int i = 0; i < 3; ++i) {
            const OrthoProjector::Point p = view_->FromView(view[i]);
            t.p[i] = p.screen;
            t.c[i] = shaded;
            key = std::max(key, p.depth);
        }
        pass_->staged.push_back(t);
        // Pushed together with the triangle, so the two lists keep the same length and order.
        if (corners) corners->push_back(view);
    }
    return Emit(first, key, box);
}

// Takes the corners in order around a convex outline. Fewer than three enclose nothing and are
// ignored.
void WorldDrawList::AddFlat(const std::vector<Vector3>& corners, Color color, float keyNudge) {
    if (corners.size() < 3) return;
    const Color32 c(color);
    const auto first = static_cast<std::uint32_t>(pass_->staged.size());
    std::vector<OrthoProjector::Point> points;
    points.reserve(corners.size());
    float key = -Mathf::Infinity;
    Box box;
    for (Vector3 corner : corners) {
        box.Grow(corner);
        points.push_back(view_->Project(corner));
        key = std::max(key, points.back().depth);
    }
    // A fan from the first corner: n corners give n - 2 triangles, so a rectangle gives 2.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        pass_->staged.push_back(
            {{points[0].screen, points[i].screen, points[i + 1].screen}, {c, c, c}});
    }
    // The nudge makes the primitive count as slightly nearer: a depth of 10 with a sorting order
    // of 5 gives 10 - 0.005 = 9.995.
    Emit(first, key - keyNudge, box);
}

void WorldDrawList::AddSymbol(const SymbolShapes::Symbol& symbol, const Affine& world, Vector2 size,
                              Color tint, float keyNudge) {
    // A marker: it faces the camera whatever way its object turns, its square (y down, as the
    // screen's) centred where the sprite stands, all in one primitive so its shapes keep their
    // order.
    const OrthoProjector::Point centre = view_->Project(world.t);
    const float ppu = view_->pixelsPerUnit();
    // Only the lengths of the object's axes are used, so its scale counts and its turn does not. A
    // size of 2 on an axis of length 1.5 at 40 pixels a unit is 120 pixels wide.
    const Vector2 extent{size.x * world.x.magnitude() * ppu, size.y * world.y.magnitude() * ppu};
    const auto at = [&](Vector2 p) {
        // Symbol coordinates run from 0 to 1 across the square, so (0.5, 0.5) lands on the
        // sprite's own spot.
        return Vector2{centre.screen.x + (p.x - 0.5f) * extent.x,
                       centre.screen.y + (p.y - 0.5f) * extent.y};
    };
    const auto first = static_cast<std::uint32_t>(pass_->staged.size());
    const auto fan = [&](const std::vector<Vector2>& corners, Color32 c) {
        for (std::size_t i = 1; i + 1 < corners.size(); ++i)
            pass_->staged.push_back({{corners[0], corners[i], corners[i + 1]}, {c, c, c}});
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
        // Subtracting the sine turns angles counterclockwise on a screen whose y runs down: 90
        // degrees lies above the centre. A full sweep of 360 is cut into 20 steps of 18 degrees.
        const auto rim = [&](float radius, int i) {
            const float a = (shape.fromDegrees + shape.sweepDegrees * static_cast<float>(i) /
                                                     static_cast<float>(kSteps)) *
                            Mathf::Deg2Rad;
            return at(
                {shape.centre.x + std::cos(a) * radius, shape.centre.y - std::sin(a) * radius});
        };
        for (int i = 0; i < kSteps; ++i) {
            // Without an inner radius each step is a wedge from the centre; with one it is a
            // four-cornered piece of a ring.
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
    // The marker has no depth of its own in the world, so the painter gets a single point as its
    // box.
    box.Grow(world.t);
    Emit(first, centre.depth - keyNudge, box);
}

void WorldDrawList::AddFlatSymbol(const SymbolShapes::Symbol& symbol, const Affine& world,
                                  Vector2 size, Color tint, float keyNudge) {
    // The symbol's square (y down) laid in the sprite's x-y plane, y up: one primitive, so its
    // shapes keep their order.
    const auto place = [&](Vector2 p) {
        // Here y is flipped because the sprite's plane has y up: the symbol's top left (0, 0)
        // becomes (-size.x / 2, size.y / 2). The object's turn and scale apply in full, unlike in
        // AddSymbol.
        return world.Apply({(p.x - 0.5f) * size.x, (0.5f - p.y) * size.y, 0.0f});
    };
    const auto first = static_cast<std::uint32_t>(pass_->staged.size());
    float key = -Mathf::Infinity;
    Box box;
    const auto fan = [&](const std::vector<Vector2>& corners, Color32 c) {
        std::vector<Vector2> screen;
        for (const Vector2 p : corners) {
            const Vector3 w = place(p);
            box.Grow(w);
            const OrthoProjector::Point projected = view_->Project(w);
            screen.push_back(projected.screen);
            // Box and depth gather over the whole symbol, since its shapes are emitted together
            // under one key after the last has been added.
            key = std::max(key, projected.depth);
        }
        for (std::size_t i = 1; i + 1 < screen.size(); ++i)
            pass_->staged.push_back({{screen[0], screen[i], screen[i + 1]}, {c, c, c}});
    };
    for (const SymbolShapes::Shape& shape : symbol) {
        const Color32 c(Color{shape.color.r * tint.r, shape.color.g * tint.g,
                              shape.color.b * tint.b, shape.color.a * tint.a});
        if (shape.kind == SymbolShapes::Shape::Kind::Polygon) {
            fan(shape.points, c);
            continue;
        }
        constexpr int kSteps = 32;
        // Stays in the symbol's own square; fan places and projects the points, so the rim follows
        // the tilt of the sprite.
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
        // A known symbol comes before the guess from the name; only names without one fall through
        // to the round or rectangular outline.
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
                // Width and height are scaled separately, so a round picture that is not square
                // comes out as an ellipse.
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

// Draws each stretch between two neighbouring points as a quad facing the camera, with width and
// colour running from one end to the other.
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
            // Two points that fall on the same pixel position give no direction to widen across,
            // and dividing by the length would fail.
            if (length <= 0.0f) continue;
            const Vector2 side{-d.y / length, d.x / length};
            // Shares go by point number, not by distance: with three points the middle one is at
            // 0.5 wherever it lies.
            const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            // Half the width in pixels, at least 0.5, so a thin or distant-looking line never
            // drops below one pixel across.
            const float w0 = std::max(0.5f, line->WidthAt(t0) * ppu * 0.5f);
            const float w1 = std::max(0.5f, line->WidthAt(t1) * ppu * 0.5f);
            const Color32 c0(Color::Lerp(line->startColor, line->endColor, t0));
            const Color32 c1(Color::Lerp(line->startColor, line->endColor, t1));
            const Vector2 a = p0.screen + side * w0, b = p0.screen - side * w0;
            const Vector2 c = p1.screen - side * w1, e = p1.screen + side * w1;
            const auto first = static_cast<std::uint32_t>(pass_->staged.size());
            pass_->staged.push_back({{a, b, c}, {c0, c0, c1}});
            pass_->staged.push_back({{a, c, e}, {c0, c1, c1}});
            Box box;
            box.Grow(at[static_cast<std::size_t>(i)]);
            box.Grow(at[static_cast<std::size_t>(i + 1)]);
            // One primitive per stretch lets a long line pass behind one thing and in front of
            // another.
            Emit(first, std::max(p0.depth, p1.depth), box);
        }
    }
}

// Positions are used as world positions, which is why no transform is passed in. Each particle is
// a primitive of its own, so a cloud can mix with what stands inside it.
void WorldDrawList::AddParticles(const GameObject& object) {
    const float ppu = view_->pixelsPerUnit();
    for (const ParticleSystem* system : object.GetComponents<ParticleSystem>()) {
        if (!system->enabled()) continue;
        for (const ParticleSystem::Particle& particle : system->particles()) {
            const OrthoProjector::Point p = view_->Project(particle.position);
            // At least one pixel in radius, so a shrinking particle stays visible for as long as
            // the system lists it.
            const float r = std::max(1.0f, particle.size * ppu * 0.5f);
            const Color32 c(particle.color);
            // A hexagon reads as a round puff and costs four triangles.
            Vector2 corners[6];
            for (int i = 0; i < 6; ++i) {
                const float a = Mathf::PI / 3.0f * static_cast<float>(i);
                corners[i] = p.screen + Vector2{std::cos(a) * r, std::sin(a) * r};
            }
            const auto first = static_cast<std::uint32_t>(pass_->staged.size());
            for (int i = 1; i < 5; ++i)
                pass_->staged.push_back({{corners[0], corners[i], corners[i + 1]}, {c, c, c}});
            Box box;
            box.Grow(particle.position);
            Emit(first, p.depth, box);
        }
    }
}

// Reads the share of health and the look from the bar's objects. Bars skip Emit, so they are not
// tested against the screen and are sorted apart by Build.
void WorldDrawList::AddBar(const GameObject& bar, const Affine& world) {
    float fill = 1.0f;
    std::optional<Color> fillColor;
    float baseWidth = 1.5f;  // world units, when the bar's pictures do not say
    if (const Transform* health = bar.transform().Find("Health")) {
        // Clamped, so a scale of 1.2 shows a full bar and a negative one an empty bar.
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
    // Uses the bar object's own scale, not that of the "Health" child, so the full width stays put
    // while health falls. The limits keep it readable when zoomed far out or in.
    const float width = std::clamp(baseWidth * world.x.magnitude() * ppu, 24.0f, 140.0f);
    const OrthoProjector::Point p = view_->Project(world.t);
    // If the child gives no colour, it runs from red to green: a share of 0.5 gives about (0.58,
    // 0.51, 0.21).
    const Color shown =
        fillColor.value_or(Color::Lerp(Color{0.86f, 0.2f, 0.16f}, Color{0.3f, 0.82f, 0.25f}, fill));
    // The height is 14% of the width within limits: 60 gives 8.4, while 24 would give 3.36 and is
    // raised to 4, and 140 would give 19.6 and is cut to 12.
    Bar made{p.screen, width, std::clamp(width * 0.14f, 4.0f, 12.0f), fill, Color32(shown)};
    if (const auto* back = bar.GetComponent<SpriteRenderer>())
        made.backColor = Color32(back->color);
    made.depth = p.depth;
    bars_.push_back(made);
}

}  // namespace lk
