/*
 * Builds the small vector pictures and hands them out by name. Helper functions turn boxes,
 * strokes, arcs and radial outlines into polygon or ring shapes, and a function per picture lists
 * such shapes. The list order is the paint order, so rims come before the faces that cover them.
 * The first Find builds the whole table, and later calls look names up in it.
 */
#include "app/desktop/SymbolShapes.h"

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math/Mathf.h"

namespace lk {

namespace {

using Shape = SymbolShapes::Shape;
using Symbol = SymbolShapes::Symbol;

// The points are filled as a fan from the first one, so callers with a concave outline must put a
// point that sees all of it at the front. The ring fields keep their defaults and are not used for
// this kind.
Shape Polygon(std::vector<Vector2> points, Color color) {
    Shape s;
    s.points = std::move(points);
    s.color = color;
    return s;
}

Shape Box(float x0, float y0, float x1, float y1, Color color) {
    return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

// A thick stroke from a to b, `half` its half width.
Shape Stroke(Vector2 a, Vector2 b, float half, Color color) {
    // The stroke is a rectangle around the line, widened by a normal n of length `half`. From
    // (0.2, 0.2) to (0.8, 0.8) with half 0.08, n is about (-0.057, 0.057). The lower limit on the
    // length avoids a division by zero when a equals b. The ends are cut square at a and b, which
    // is why bent lines add a disc at the joint.
    const Vector2 d = b - a;
    const float length = std::max(1e-4f, d.magnitude());
    const Vector2 n{-d.y / length * half, d.x / length * half};
    return Polygon({a + n, b + n, b - n, a - n}, color);
}

// A positive sweep runs counter-clockwise on the screen and a negative one clockwise, from `from`
// degrees measured from the right.
Shape Arc(Vector2 centre, float inner, float outer, float from, float sweep, Color color) {
    Shape s;
    s.kind = Shape::Kind::Ring;
    s.centre = centre;
    s.inner = inner;
    s.outer = outer;
    s.fromDegrees = from;
    s.sweepDegrees = sweep;
    s.color = color;
    return s;
}

// A disc is a full ring whose inner radius is 0, which the painter fills right to the centre.
Shape Disc(Vector2 centre, float radius, Color color) {
    return Arc(centre, 0.0f, radius, 0.0f, 360.0f, color);
}

// An outline around a centre whose radius at step k of `steps` is radius(k): stars and gears.
template <typename Radius>
Shape Radial(Vector2 centre, int steps, float turnDegrees, Radius radius, Color color) {
    // The centre goes first so that the fan fill can reach the whole outline, notches included.
    std::vector<Vector2> points{centre};
    // The loop runs to `steps` inclusive: the last point repeats the first one and closes the fan.
    // Without it one wedge would be left open.
    for (int k = 0; k <= steps; ++k) {
        const float a = (turnDegrees + 360.0f * static_cast<float>(k) / static_cast<float>(steps)) *
                        Mathf::Deg2Rad;
        // The wrap gives the closing point the same radius as step 0, even where radius(k) knows
        // only 0 to steps - 1.
        const float r = radius(k % steps);
        points.push_back({centre.x + std::cos(a) * r, centre.y - std::sin(a) * r});
    }
    return Polygon(std::move(points), color);
}

// Ten steps of 36 degrees alternate between tip and notch, which makes five tips. The turn of 90
// degrees puts step 0, a tip, straight up.
Shape Star(Vector2 centre, float outer, float inner, Color color) {
    return Radial(
        centre, 10, 90.0f, [=](int k) { return k % 2 == 0 ? outer : inner; }, color);
}

Symbol Coin() {
    // Painted from back to front: the dark rim, the lighter face, then the upright bar on it.
    return {Disc({0.5f, 0.5f}, 0.48f, {0.72f, 0.5f, 0.08f, 1.0f}),
            Disc({0.5f, 0.5f}, 0.38f, {0.98f, 0.78f, 0.2f, 1.0f}),
            Box(0.44f, 0.3f, 0.56f, 0.7f, {0.8f, 0.56f, 0.1f, 1.0f})};
}

Symbol Pause() {
    const Color white{0.95f, 0.95f, 0.95f, 1.0f};
    return {Box(0.28f, 0.25f, 0.42f, 0.75f, white), Box(0.58f, 0.25f, 0.72f, 0.75f, white)};
}

Symbol Cross() {
    const Color red{0.9f, 0.2f, 0.15f, 1.0f};
    return {Stroke({0.2f, 0.2f}, {0.8f, 0.8f}, 0.08f, red),
            Stroke({0.8f, 0.2f}, {0.2f, 0.8f}, 0.08f, red)};
}

// Bright green with a dark rim, so it reads over grass too.
Symbol UpgradeArrow() {
    const Color rim{0.05f, 0.22f, 0.05f, 1.0f};
    const Color green{0.45f, 0.95f, 0.35f, 1.0f};
    // The dark head and shaft come first and slightly larger; the green pair on top leaves them
    // showing as an outline. In both pairs the shaft reaches up to or into the head, so no gap
    // shows between them.
    return {Polygon({{0.5f, 0.0f}, {0.96f, 0.54f}, {0.04f, 0.54f}}, rim),
            Box(0.31f, 0.46f, 0.69f, 0.93f, rim),
            Polygon({{0.5f, 0.1f}, {0.85f, 0.5f}, {0.15f, 0.5f}}, green),
            Box(0.38f, 0.5f, 0.62f, 0.85f, green)};
}

// A wave whose monster is not known yet: a quiet question mark.
Symbol UnknownWave() {
    const Color mark{0.78f, 0.8f, 0.88f, 0.7f};
    // The hook starts at the left (180 degrees) and sweeps 270 degrees clockwise over the top and
    // the right, ending at the bottom. There its band covers y 0.46 to 0.54, exactly where the
    // stem box begins, so the two join.
    return {Arc({0.5f, 0.36f}, 0.1f, 0.18f, 180.0f, -270.0f, mark),
            Box(0.46f, 0.46f, 0.54f, 0.64f, mark), Disc({0.5f, 0.76f}, 0.055f, mark)};
}

// Three short lines: the handle that slides the options bar.
Symbol Grip() {
    const Color white{0.92f, 0.92f, 0.92f, 1.0f};
    return {Box(0.28f, 0.34f, 0.72f, 0.41f, white), Box(0.28f, 0.465f, 0.72f, 0.535f, white),
            Box(0.28f, 0.59f, 0.72f, 0.66f, white)};
}

// Two posts and the rope sagging between them.
Symbol RopeMode() {
    const Color post{0.78f, 0.76f, 0.72f, 1.0f};
    const Color rope{0.9f, 0.64f, 0.3f, 1.0f};
    Symbol s{Box(0.14f, 0.3f, 0.23f, 0.82f, post), Box(0.77f, 0.3f, 0.86f, 0.82f, post)};
    constexpr int kSegments = 8;
    const auto at = [](float t) {
        // u runs from -1 to 1, so 1 - u * u is 0 at both posts and 1 halfway. The rope hangs at y
        // 0.34 at its ends and at 0.58 in the middle, with y growing downwards.
        const float u = 2.0f * t - 1.0f;
        return Vector2{0.19f + 0.62f * t, 0.34f + 0.24f * (1.0f - u * u)};
    };
    for (int i = 0; i < kSegments; ++i) {
        const float t0 = static_cast<float>(i) / kSegments;
        const float t1 = static_cast<float>(i + 1) / kSegments;
        s.push_back(Stroke(at(t0), at(t1), 0.035f, rope));
        // A disc as wide as the rope fills the wedge that two square-cut strokes leave open where
        // they meet at an angle.
        s.push_back(Disc(at(t1), 0.035f, rope));
    }
    return s;
}

Symbol TurretMode() {
    const Color base{0.58f, 0.64f, 0.72f, 1.0f};
    const Color steel{0.82f, 0.86f, 0.92f, 1.0f};
    // The barrel is listed before the dome, so the dome hides the barrel's square inner end.
    return {Polygon({{0.26f, 0.84f}, {0.74f, 0.84f}, {0.65f, 0.62f}, {0.35f, 0.62f}}, base),
            Stroke({0.5f, 0.55f}, {0.84f, 0.28f}, 0.055f, steel),
            Disc({0.5f, 0.56f}, 0.17f, steel)};
}

Symbol HeroMode() {
    // The disc at the top edge of the body rounds the shoulders in the same blue; the head comes
    // last and sits over it.
    return {Polygon({{0.34f, 0.48f}, {0.66f, 0.48f}, {0.73f, 0.86f}, {0.27f, 0.86f}},
                    {0.35f, 0.62f, 0.95f, 1.0f}),
            Disc({0.5f, 0.48f}, 0.16f, {0.35f, 0.62f, 0.95f, 1.0f}),
            Disc({0.5f, 0.26f}, 0.13f, {0.98f, 0.85f, 0.7f, 1.0f})};
}

// A tick: the confirm buttons of the turret panel and the rope's tip.
Symbol Confirm() {
    const Color white{0.95f, 0.97f, 0.95f, 1.0f};
    // The two strokes meet at (0.42, 0.74); the disc there has their half width and rounds the
    // corner.
    return {Stroke({0.2f, 0.52f}, {0.42f, 0.74f}, 0.075f, white),
            Stroke({0.42f, 0.74f}, {0.82f, 0.28f}, 0.075f, white),
            Disc({0.42f, 0.74f}, 0.075f, white)};
}

Symbol RatingMark() {
    return {Star({0.5f, 0.53f}, 0.5f, 0.22f, {0.7f, 0.48f, 0.08f, 1.0f}),
            Star({0.5f, 0.53f}, 0.43f, 0.18f, {0.98f, 0.8f, 0.22f, 1.0f})};
}

Symbol Experience() {
    return {Disc({0.5f, 0.5f}, 0.48f, {0.18f, 0.36f, 0.72f, 1.0f}),
            Disc({0.5f, 0.5f}, 0.4f, {0.35f, 0.6f, 0.95f, 1.0f}),
            Star({0.5f, 0.52f}, 0.28f, 0.12f, {0.97f, 0.97f, 1.0f, 1.0f})};
}

Symbol GunPart() {
    // The pattern repeats after four steps, two far out and two further in, so 32 steps give eight
    // teeth. The turn of 5.625 degrees is half a step of 11.25.
    const auto teeth = [](int k) { return k % 4 < 2 ? 0.47f : 0.34f; };
    return {Radial({0.5f, 0.5f}, 32, 5.625f, teeth, {0.7f, 0.72f, 0.77f, 1.0f}),
            Disc({0.5f, 0.5f}, 0.15f, {0.16f, 0.16f, 0.2f, 1.0f})};
}

// Where a turret will stand: a target in a friendly sky blue with dark rims, so it reads over
// grass and sand alike. It lies on the ground.
Symbol PlacementMark() {
    const Color rim{0.03f, 0.12f, 0.22f, 0.9f};
    const Color blue{0.35f, 0.85f, 1.0f, 1.0f};
    Symbol s{Arc({0.5f, 0.5f}, 0.33f, 0.5f, 0.0f, 360.0f, rim),
             Arc({0.5f, 0.5f}, 0.37f, 0.46f, 0.0f, 360.0f, blue), Disc({0.5f, 0.5f}, 0.13f, rim),
             Disc({0.5f, 0.5f}, 0.09f, blue)};
    // Four notches from the ring towards the centre.
    for (const Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
        // Each notch runs from 0.38 to 0.2 from the centre. The outer end overlaps the blue ring,
        // which starts at 0.37, and the inner end stays clear of the middle disc of radius 0.13.
        const Vector2 outer{0.5f + d.x * 0.38f, 0.5f + d.y * 0.38f};
        const Vector2 inner{0.5f + d.x * 0.2f, 0.5f + d.y * 0.2f};
        s.push_back(Stroke(outer, inner, 0.045f, rim));
        s.push_back(Stroke(outer, inner, 0.025f, blue));
    }
    return s;
}

// The tutorial's pointer: a fat arrow whose tip is at the left edge. The tutorial mirrors and
// turns it to point at the control it shows.
Symbol TutorialPointer() {
    const Color rim{0.35f, 0.2f, 0.02f, 1.0f};
    const Color gold{1.0f, 0.86f, 0.25f, 1.0f};
    // Both outlines are concave where the head meets the shaft. They start at the tip because it
    // sees every other corner, as the fan fill needs; starting at another corner could fill
    // outside the arrow.
    return {Polygon({{0.0f, 0.5f},
                     {0.5f, 0.06f},
                     {0.5f, 0.3f},
                     {1.0f, 0.3f},
                     {1.0f, 0.7f},
                     {0.5f, 0.7f},
                     {0.5f, 0.94f}},
                    rim),
            Polygon({{0.09f, 0.5f},
                     {0.44f, 0.19f},
                     {0.44f, 0.36f},
                     {0.93f, 0.36f},
                     {0.93f, 0.64f},
                     {0.44f, 0.64f},
                     {0.44f, 0.81f}},
                    gold)};
}

// A digit of seven strokes in the box (x, y) to (x + w, y + h), y downwards.
void Digit(Symbol& s, char digit, float x, float y, float w, float h, Color color) {
    // This is the half width of a stroke, taken from the digit's width: 0.17 wide gives about
    // 0.024.
    const float t = w * 0.14f;
    const Vector2 tl{x, y}, tr{x + w, y}, ml{x, y + h / 2}, mr{x + w, y + h / 2}, bl{x, y + h},
        br{x + w, y + h};
    // The order is that of the letters a to g: top, upper right, lower right, bottom, lower left,
    // upper left, middle. The strings below index into it, so the two must change together.
    const std::pair<Vector2, Vector2> segments[] = {{tl, tr}, {tr, mr}, {mr, br}, {bl, br},
                                                    {ml, bl}, {tl, ml}, {ml, mr}};
    // Segments a..g of each digit the age ratings use.
    const char* on = digit == '1'   ? "bc"
                     : digit == '2' ? "abged"
                     : digit == '6' ? "afgedc"
                                    : "abcdefg";
    for (const char* c = on; *c; ++c) {
        // The letter is the index: 'a' is 0 and 'g' is 6. A character other than 1, 2 or 6 lights
        // all seven and reads as an 8.
        const auto& [a, b] = segments[*c - 'a'];
        s.push_back(Stroke(a, b, t, color));
    }
}

// The age-rating badge: a coloured plate with the age and a plus.
Symbol AgeBadge(const char* age, Color plate) {
    const Color white{0.97f, 0.97f, 0.97f, 1.0f};
    Symbol s{Box(0.04f, 0.04f, 0.96f, 0.96f, {0.08f, 0.08f, 0.08f, 1.0f}),
             Box(0.09f, 0.09f, 0.91f, 0.91f, plate)};
    const int digits = static_cast<int>(std::char_traits<char>::length(age));
    const float w = 0.17f, gap = 0.08f;
    // Centres digits, gaps and plus as one group. For "12" the width is 0.34 + 0.08 + 0.08 + 0.16
    // = 0.66, so the first digit starts at 0.17.
    float x = 0.5f - (digits * w + (digits - 1) * gap + gap + 0.16f) / 2.0f;
    for (int i = 0; i < digits; ++i, x += w + gap)
        Digit(s, age[i], x, 0.28f, w, 0.4f, white);
    // After the loop x is already one gap past the last digit, and half the plus's reserved width
    // of 0.16 leads to its middle. For "12" that is 0.67 + 0.08 = 0.75.
    const float px = x + 0.08f;
    s.push_back(Stroke({px - 0.07f, 0.48f}, {px + 0.07f, 0.48f}, 0.025f, white));
    s.push_back(Stroke({px, 0.41f}, {px, 0.55f}, 0.025f, white));
    return s;
}

// The consent tick box, empty or ticked.
Symbol TickBox(bool ticked) {
    const Color rim{0.95f, 0.95f, 0.95f, 1.0f};
    Symbol s{Box(0.05f, 0.05f, 0.95f, 0.95f, rim),
             Box(0.13f, 0.13f, 0.87f, 0.87f, {0.12f, 0.18f, 0.24f, 1.0f})};
    if (ticked) {
        const Color green{0.3f, 0.85f, 0.4f, 1.0f};
        s.push_back(Stroke({0.22f, 0.52f}, {0.42f, 0.72f}, 0.07f, green));
        s.push_back(Stroke({0.42f, 0.72f}, {0.8f, 0.28f}, 0.07f, green));
        s.push_back(Disc({0.42f, 0.72f}, 0.07f, green));
    }
    return s;
}

// The table is built on the first call and does not change afterwards, so pointers into it stay
// valid. The transparent comparison std::less<> lets Find search with a string_view without making
// a string.
const std::map<std::string, Symbol, std::less<>>& Symbols() {
    static const std::map<std::string, Symbol, std::less<>> symbols{
        {"Coin", Coin()},
        {"CashIcon", Coin()},
        {"PauseIcon", Pause()},
        {"Cross", Cross()},
        {"UpgradeReady", UpgradeArrow()},
        {"UnknownWave", UnknownWave()},
        {"Disc", {Disc({0.5f, 0.5f}, 0.5f, Color::white())}},
        {"Grip", Grip()},
        {"RopeMode", RopeMode()},
        {"TurretMode", TurretMode()},
        {"HeroMode", HeroMode()},
        {"Confirm", Confirm()},
        {"RatingMark", RatingMark()},
        {"ExpIcon", Experience()},
        {"GunPartIcon", GunPart()},
        {"PlacementMark", PlacementMark()},
        {"TutorialPointer", TutorialPointer()},
        {"Age8", AgeBadge("8", {0.2f, 0.62f, 0.3f, 1.0f})},
        {"Age12", AgeBadge("12", {0.18f, 0.44f, 0.78f, 1.0f})},
        {"Age16", AgeBadge("16", {0.88f, 0.5f, 0.12f, 1.0f})},
        {"TickOn", TickBox(true)},
        {"TickOff", TickBox(false)},
    };
    return symbols;
}

}  // namespace

// The name must match the table's key exactly; a further ground mark has to be added here as well
// as in Symbols.
bool SymbolShapes::LiesFlat(std::string_view name) {
    return name == "PlacementMark";
}

// The pointer refers to the shared table, so the caller must not free it. Null is the normal
// answer for a name that is not a symbol, and DrawSymbol uses it to fall back to another look.
const SymbolShapes::Symbol* SymbolShapes::Find(std::string_view name) {
    const auto& symbols = Symbols();
    const auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : &it->second;
}

}  // namespace lk
