/*
 * Paints the user interface with SDL from a prepared list of items. Draw goes through the list in
 * order, sets the clip, works out a Look (alpha, pressed, disabled) and passes the item to
 * DrawImage or DrawText; DrawControls then adds the state of sliders, bars and other controls. A
 * second pass covers controls that have no picture. Incoming rectangles have y upwards, and
 * ToScreen flips them with height_, which Draw must set first. The shape helpers at the end build
 * triangles in the shared vertices_ buffer, which each of them clears before filling.
 */
#include "app/desktop/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/desktop/SymbolShapes.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RadialSlider.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiScaled.h"

namespace lk {

namespace {
constexpr Color kTrack{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kAccent{0.98f, 0.74f, 0.2f, 1.0f};
constexpr Color kGood{0.36f, 0.8f, 0.3f, 1.0f};
constexpr Color kKnob{0.97f, 0.97f, 0.95f, 1.0f};
constexpr Color kCaption{1.0f, 1.0f, 1.0f, 1.0f};
// A round progress bar: a darker track, so the ring reads over a bright map, and the ring's
// width as a share of its radius.
constexpr Color kRingTrack{0.0f, 0.0f, 0.0f, 0.55f};
constexpr float kRingShare = 0.22f;

SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}
float Luminance(Color c) {
    // Weighted brightness, 0 for black and 1 for white. Tinted uses it as the grey of a disabled
    // colour and Shadowed as its threshold.
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
// Where a ray from the centre of r at angle (degrees, counter-clockwise from the right, y up
// on the screen) leaves the rectangle.
SDL_FPoint Rim(const SDL_FRect& r, SDL_FPoint from, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = -std::sin(a);
    // t is the distance along the ray to the nearest side it heads for. In a box 100 wide and 50
    // high, a ray from the centre at 45 degrees would reach the right side after 70.7 but the top
    // after 35.4, so it leaves through the top.
    float t = Mathf::Infinity;
    // The small threshold skips sides that the ray runs parallel to. The cosine of 90 degrees is
    // not exactly 0 in floats and would otherwise give a huge, meaningless distance.
    if (dx > 1e-6f) t = std::min(t, (r.x + r.w - from.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - from.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.h - from.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - from.y) / dy);
    if (!std::isfinite(t)) t = 0.0f;
    return {from.x + dx * t, from.y + dy * t};
}
// Where a full-circle fill starts, by the image's fill origin: bottom, right, top, left.
float Radial360Start(int fillOrigin) {
    constexpr float kStarts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // -1 becomes 3 and the index stays within 0 to 3.
    return kStarts[((fillOrigin % 4) + 4) % 4];
}
// Screen pixels per canvas unit of the object's text and lines: the canvas's scale, and that of
// a panel grown or shrunk to the player's control size (UiScaled) around it.
float CanvasScale(const GameObject& object) {
    // The walk starts at the object itself and multiplies in the scale of each UiScaled on the way
    // up. A canvas factor of 1.5 with one such panel at 0.8 gives 1.2. Without a canvas the factor
    // is 1.
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<UiScaled>()) scale *= t->localScale().y;
    }
    return scale;
}
int TextPixels(const Text& text, float canvasScale) {
    // A font size of 20 at a scale of 1.2 gives 24 pixels.
    return static_cast<int>(std::lround(static_cast<float>(text.fontSize) * canvasScale));
}
// Light text gets a soft shadow, so it stays readable over a bright map.
bool Shadowed(Color c) {
    return Luminance(c) > 0.6f;
}
float ShadowOffset(int pixelSize) {
    // The shadow grows with the text, 2 pixels at size 28, but never falls below 1, where it would
    // vanish behind the glyphs.
    return std::max(1.0f, static_cast<float>(pixelSize) / 14.0f);
}
}  // namespace

// Turns y upwards from the bottom into y downwards from the top. On a screen 1080 high, a
// rectangle at y 100 with height 50 gets its top at 930.
SDL_FRect UiPainter::ToScreen(const Rect& r) const {
    return {r.x, static_cast<float>(height_) - (r.y + r.height), r.width, r.height};
}

void UiPainter::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_FRect f = ToScreen(*clip);
    // The edges are rounded outwards so that partly covered pixels are not cut off: 10.4 to 20.2
    // becomes 10 to 21.
    const int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
    const int x1 = static_cast<int>(std::ceil(f.x + f.w)),
              y1 = static_cast<int>(std::ceil(f.y + f.h));
    // An empty mask hides everything under it; SDL reads an empty rectangle as "no clip".
    const SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
    if (x1 <= x0 || y1 <= y0) {
        const SDL_Rect offscreen{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &offscreen);
    }
}

// Disabled wins over pressed. A disabled colour moves 70 percent towards its own grey and keeps 60
// percent of its alpha; a pressed one is darkened to three quarters. The group's alpha comes last,
// so an opaque disabled picture in a group at 0.5 ends at 0.3.
Color UiPainter::Tinted(Color c, const Look& look) const {
    if (look.disabled) {
        const float grey = Luminance(c);
        c = Color::Lerp(c, Color{grey, grey, grey, c.a}, 0.7f);
        c.a *= 0.6f;
    } else if (look.pressed) {
        c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
    }
    c.a *= look.alpha;
    return c;
}

void UiPainter::Draw(const std::vector<UiDrawList::Item>& items, int /*screenWidth*/,
                     int screenHeight) {
    // Must come before anything that calls ToScreen, including the clip of the first item.
    height_ = screenHeight;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Remembers the objects whose controls are done, so that the second pass does not paint them
    // again.
    std::set<const GameObject*> drawn;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiDrawList::Item& item = items[i];
        const GameObject& object = item.graphic->gameObject();
        Look look;
        look.alpha = item.group.alpha;
        // The state is read from the graphic's own object; a Selectable on a parent does not
        // change the look here.
        if (const Selectable* s = object.GetComponent<Selectable>()) {
            const Selectable::State state = s->currentState();
            look.pressed = state == Selectable::State::Pressed;
            look.disabled = state == Selectable::State::Disabled;
        }
        // The clip stays set for the controls drawn after the picture, so they are cut by the same
        // mask.
        SetClip(item.clip);
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(*image, item.rect, look);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            DrawText(*text, item.rect, look);
        }
        // A control's own state goes over its last picture and under its children.
        const bool lastOfObject =
            i + 1 == items.size() || &items[i + 1].graphic->gameObject() != &object;
        if (lastOfObject) {
            DrawControls(object, item.rect, look);
            drawn.insert(&object);
        }
    }
    // Without this the last item's clip would still cut the controls drawn below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Controls that have no picture of their own still show their state, on top.
    const auto bare = [&](const Component* c) {
        const GameObject& o = c->gameObject();
        // Passes over objects already handled, those without a rectangle and those outside a
        // canvas.
        if (drawn.count(&o) || !o.rectTransform() || !o.GetComponentInParent<Canvas>()) return;
        // An object may carry two kinds of control and turn up in two of the loops below.
        // DrawControls handles all kinds at once, so a second visit would paint them twice.
        drawn.insert(&o);
        Look look;
        // There is no list item to take the alpha from, so it is asked of the canvas groups
        // directly.
        look.alpha = CanvasGroup::Effective(o).alpha;
        if (const Selectable* s = o.GetComponent<Selectable>()) {
            look.disabled = s->currentState() == Selectable::State::Disabled;
            look.pressed = s->currentState() == Selectable::State::Pressed;
        }
        DrawControls(o, UiGeometry::ScreenRect(o), look);
    };
    for (const Slider* c : FindObjectsOfType<Slider>())
        bare(c);
    for (const ProgressBar* c : FindObjectsOfType<ProgressBar>())
        bare(c);
    for (const RadialSlider* c : FindObjectsOfType<RadialSlider>())
        bare(c);
    for (const HorizontalSelector* c : FindObjectsOfType<HorizontalSelector>())
        bare(c);
    for (const Dropdown* c : FindObjectsOfType<Dropdown>())
        bare(c);
}

// The first match decides the look: an icon from the library, a partial fill, a plain box for an
// image without a sprite, a text plate, a symbol, and finally a rounded panel. The order matters,
// because an icon is shown whole even if its image is of the filled type.
void UiPainter::DrawImage(const Image& image, const Rect& rect, const Look& look) {
    const SDL_FRect r = ToScreen(image.PictureRect(rect));
    const Color color = Tinted(image.color, look);
    if (color.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    // A progress bar fills its own picture (DrawControls), from the bar's share: the picture's
    // fill amount is never moved, so drawing it here would show a full gauge.
    if (image.type == Image::Type::Filled && image.gameObject().GetComponent<ProgressBar>()) {
        return;
    }
    if (const IconLibrary::Icon* icon = icons_.Find(image.sprite)) {
        const float side = std::min(r.w, r.h);
        // The icon keeps its square shape in the middle: in a box of 100 by 60 it is 60 wide and
        // starts 20 in. Only the alpha of the tint is passed on, so it keeps its own colours.
        DrawIcon(*icon, {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side},
                 color.a);
        return;
    }
    if (image.type == Image::Type::Filled) {
        DrawFill(image, r, Color32(color));
        return;
    }
    if (image.sprite.empty()) {
        Box(r, Color32(color));
        return;
    }
    if (image.sprite == kTextPlate) {
        DrawTextPlate(image, color);
        return;
    }
    if (DrawSymbol(image.sprite, r, color, image.transform())) return;
    // A named picture reads as a panel or a button: rounded, with a darker rim.
    const float radius = std::min(14.0f, std::min(r.w, r.h) * 0.22f);
    const float rim = std::min(2.5f, std::min(r.w, r.h) * 0.08f);
    // The darker box goes first and shows only around the smaller one on top. The inner radius is
    // less by the rim's width, which keeps the rim even around the corners.
    RoundedBox(r, radius, Color32(Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a}));
    RoundedBox({r.x + rim, r.y + rim, r.w - 2 * rim, r.h - 2 * rim}, std::max(0.0f, radius - rim),
               Color32(color));
}

// The plate is fitted to the texts below it in the hierarchy, not to its own rectangle. It
// measures them with the same steps that DrawLabel uses, so the plate matches what is drawn and
// the cached label is reused.
void UiPainter::DrawTextPlate(const Image& plate, Color color) {
    std::optional<SDL_FRect> around;
    for (const Text* text : plate.gameObject().GetComponentsInChildren<Text>()) {
        if (text->text.empty() || !text->gameObject().activeInHierarchy()) continue;
        const float scale = CanvasScale(text->gameObject());
        const int pixels = TextPixels(*text, scale);
        const SDL_FRect r = ToScreen(UiGeometry::ScreenRect(text->gameObject()));
        // No size comes back for a label that leaves nothing to draw, and such a label must not
        // stretch the plate.
        const std::optional<SDL_FPoint> size =
            LabelSize(text->text, pixels, scale, r.w, text->alignment);
        if (!size) continue;
        const float w = size->x, h = size->y;
        // Half the font size is added at the left and right and a quarter above and below. At 20
        // pixels that is 10 and 5.
        const float margin = static_cast<float>(pixels) * 0.5f;
        const SDL_FRect at{r.x + (r.w - w) * HorizontalShare(text->alignment) - margin,
                           r.y + (r.h - h) * VerticalShareFromTop(text->alignment) - margin * 0.5f,
                           w + 2.0f * margin, h + margin};
        if (!around) {
            around = at;
            continue;
        }
        // Grows the plate to the smallest rectangle that holds both the earlier texts and this
        // one.
        const float x0 = std::min(around->x, at.x), y0 = std::min(around->y, at.y);
        const float x1 = std::max(around->x + around->w, at.x + at.w);
        const float y1 = std::max(around->y + around->h, at.y + at.h);
        around = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    }
    // With no visible text there is nothing to back, so no plate is drawn at all.
    if (!around) return;
    RoundedBox(*around, std::min(12.0f, around->h * 0.3f), Color32(color));
}

void UiPainter::DrawFill(const Image& image, const SDL_FRect& r, Color32 color) {
    // Clamped so that an amount outside 0 to 1 cannot paint past the picture.
    const float share = Mathf::Clamp01(image.fillAmount);
    if (share <= 0.0f) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            // Origin 1 keeps the fill at the right edge. A picture 200 wide with a share of 0.25
            // then shows its last 50 pixels.
            const float w = r.w * share;
            Box({image.fillOrigin == 1 ? r.x + r.w - w : r.x, r.y, w, r.h}, color);
            return;
        }
        case Image::FillMethod::Vertical: {
            const float h = r.h * share;
            // Origin 1 hangs from the top. Otherwise the fill stands on the bottom edge, whose y
            // is r.y + r.h because screen rows grow downwards.
            Box({r.x, image.fillOrigin == 1 ? r.y : r.y + r.h - h, r.w, h}, color);
            return;
        }
        default:
            break;
    }
    // Radial fills: a fan from the pivot (centre, edge middle or corner) cut at the rectangle.
    float start = 90.0f, sweep = 360.0f;
    SDL_FPoint pivot{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const int origin = ((image.fillOrigin % 4) + 4) % 4;
    if (image.fillMethod == Image::FillMethod::Radial360) {
        start = Radial360Start(origin);
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        sweep = 180.0f;
        const SDL_FPoint pivots[4] = {
            {pivot.x, r.y + r.h}, {r.x, pivot.y}, {pivot.x, r.y}, {r.x + r.w, pivot.y}};
        const float starts[4] = {180.0f, 90.0f, 0.0f, 270.0f};
        pivot = pivots[origin];
        start = starts[origin];
    } else {
        sweep = 90.0f;
        const SDL_FPoint pivots[4] = {
            {r.x, r.y + r.h}, {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}};
        const float starts[4] = {90.0f, 0.0f, 270.0f, 180.0f};
        pivot = pivots[origin];
        start = starts[origin];
    }
    // Angles grow counter-clockwise, so a clockwise fill counts them down.
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    if (image.fillMethod != Image::FillMethod::Radial360 && image.fillClockwise) {
        start += sweep;  // the quarter or half is swept from its other side
    }
    std::vector<SDL_FPoint> fan{pivot};
    // About one step per 4 degrees: a full circle takes 90 steps and a quarter of it 22. The
    // minimum of 2 still gives a very small share an outline that Polygon accepts.
    const int steps = std::max(2, static_cast<int>(sweep * share / 4.0f));
    for (int i = 0; i <= steps; ++i) {
        const float a =
            start + direction * sweep * share * static_cast<float>(i) / static_cast<float>(steps);
        fan.push_back(Rim(r, pivot, a));
    }
    Polygon(fan, color);
}

// A symbol follows its control's own mirror (a negative x scale) and turn about the screen's
// normal (counter-clockwise), as the tutorial's pointer uses them; other controls have neither.
bool UiPainter::DrawSymbol(std::string_view name, const SDL_FRect& r, Color tint,
                           const Transform& control) {
    // The return value tells DrawImage whether the name was a symbol; on false it draws its
    // rounded panel instead.
    const SymbolShapes::Symbol* symbol = SymbolShapes::Find(name);
    if (symbol == nullptr) return false;
    // The unit square maps to the largest centred square, so symbols are not stretched in a wide
    // or tall control.
    const float side = std::min(r.w, r.h);
    const SDL_FPoint corner{r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f};
    const bool mirrored = control.localScale().x < 0.0f;
    const float turn = control.localEulerAngles().z * Mathf::Deg2Rad;
    const float cosTurn = std::cos(turn), sinTurn = std::sin(turn);
    const auto at = [&](Vector2 p) {
        // Mirroring and turning both work around the middle of the unit square, the mirror first.
        // With a turn of 90 degrees, the point at the middle of the right edge has dx 0.5 and dy 0
        // and lands at (0.5, 0), the middle of the top edge.
        const float dx = (mirrored ? 1.0f - p.x : p.x) - 0.5f;
        const float dy = p.y - 0.5f;
        // Screen rows grow downwards, so a counter-clockwise turn takes x towards -y.
        const Vector2 q{0.5f + dx * cosTurn + dy * sinTurn, 0.5f - dx * sinTurn + dy * cosTurn};
        return SDL_FPoint{corner.x + q.x * side, corner.y + q.y * side};
    };
    for (const SymbolShapes::Shape& shape : *symbol) {
        const Color c = shape.color;
        // The tint multiplies each channel, so a white image shows the symbol in its own colours
        // and a lower alpha fades all its shapes.
        const Color32 shade(Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        if (shape.kind == SymbolShapes::Shape::Kind::Ring) {
            Ring(at(shape.centre), shape.inner * side, shape.outer * side, shape.fromDegrees,
                 shape.sweepDegrees, shade);
            continue;
        }
        std::vector<SDL_FPoint> points;
        points.reserve(shape.points.size());
        for (const Vector2 p : shape.points)
            points.push_back(at(p));
        Polygon(points, shade);
    }
    return true;
}

void UiPainter::DrawIcon(const IconLibrary::Icon& icon, const SDL_FRect& r, float alpha) {
    // All triangles go into one buffer and one draw call, in the icon's order, so later ones cover
    // earlier ones.
    vertices_.clear();
    for (const IconLibrary::Triangle& t : icon) {
        Color32 c = t.color;
        // The clamp keeps the product within 0 to 255; a larger value would wrap around in the
        // narrow type. An alpha of 200 at 0.5 becomes 100.
        c.a =
            static_cast<std::uint8_t>(std::lround(static_cast<float>(c.a) * Mathf::Clamp01(alpha)));
        for (const Vector2& p : t.p) {
            vertices_.push_back({{r.x + p.x * r.w, r.y + p.y * r.h}, ToSdl(c), {0.0f, 0.0f}});
        }
    }
    if (!vertices_.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0);
    }
}

void UiPainter::DrawText(const Text& text, const Rect& rect, const Look& look) {
    // A control scaled down to nothing (a button tweened away) takes its caption with it.
    if (rect.width < 1.0f || rect.height < 1.0f) return;
    // A label dims with its disabled control but does not darken while it is pressed.
    const Look own{look.alpha, false, look.disabled};
    Color color = text.color;
    // The alpha passed here is 1 because look.alpha is multiplied in on the next line; using it
    // here too would fade the label twice.
    if (look.disabled) color = Tinted(color, Look{1.0f, false, true});
    color.a *= look.alpha;
    const float scale = CanvasScale(text.gameObject());
    DrawLabel(text.text, TextPixels(text, scale), scale, ToScreen(rect), text.alignment, color,
              own);
}

const TextCache::Block* UiPainter::MarkupBlock(const std::string& label, int pixelSize,
                                               float canvasScale, float width, TextAnchor anchor) {
    // Lays the label out on its own lines first and wraps it only if it is over a pixel too wide:
    // in a space of 100, a width of 101 stays and 102 wraps. Spaces narrower than 8 pixels do not
    // cause wrapping. Null means that the text has no markup and the caller should use PlainLabel.
    const TextCache::Block* block = text_.GetMarkup(label, pixelSize, canvasScale, 0, anchor);
    if (block && static_cast<float>(block->layout.width) > width + 1.0f && width >= 8.0f) {
        block = text_.GetMarkup(label, pixelSize, canvasScale, static_cast<int>(width), anchor);
    }
    return block;
}

TextCache::Texture UiPainter::PlainLabel(const std::string& label, int pixelSize, float width) {
    // Follows the same rule as MarkupBlock, so plain and tagged labels break under the same
    // conditions. A wrapped label occupies two cache entries, since the unwrapped one is needed
    // for the width test.
    TextCache::Texture t = text_.Get(label, pixelSize, 0);
    if (t.texture && static_cast<float>(t.width) > width + 1.0f && width >= 8.0f) {
        t = text_.Get(label, pixelSize, static_cast<int>(width));
    }
    return t;
}

std::optional<SDL_FPoint> UiPainter::LabelSize(const std::string& label, int pixelSize,
                                               float canvasScale, float width, TextAnchor anchor) {
    // An empty result stands for a label with nothing to show: no text, no laid-out pieces or no
    // texture.
    if (label.empty()) return std::nullopt;
    if (const TextCache::Block* block = MarkupBlock(label, pixelSize, canvasScale, width, anchor)) {
        const MarkupLayout& layout = block->layout;
        if (layout.pieces.empty()) return std::nullopt;
        return SDL_FPoint{static_cast<float>(layout.width), static_cast<float>(layout.height)};
    }
    const TextCache::Texture t = PlainLabel(label, pixelSize, width);
    if (!t.texture) return std::nullopt;
    return SDL_FPoint{static_cast<float>(t.width), static_cast<float>(t.height)};
}

void UiPainter::DrawLabel(const std::string& label, int pixelSize, float canvasScale,
                          const SDL_FRect& r, TextAnchor anchor, Color color, const Look& look) {
    if (label.empty() || color.a <= 0.0f) return;
    // Markup is tried first; a null block means the plain path below applies.
    if (const TextCache::Block* block = MarkupBlock(label, pixelSize, canvasScale, r.w, anchor)) {
        DrawMarkup(*block, pixelSize, r, anchor, color, look);
        return;
    }
    const TextCache::Texture t = PlainLabel(label, pixelSize, r.w);
    if (!t.texture) return;
    // The free space is shared out by the anchor: a label 80 wide centred in 200 starts 60 in. If
    // the label is larger than its box the free space is negative, and a centred label sticks out
    // equally on both sides.
    const SDL_FRect at{r.x + (r.w - static_cast<float>(t.width)) * HorizontalShare(anchor),
                       r.y + (r.h - static_cast<float>(t.height)) * VerticalShareFromTop(anchor),
                       static_cast<float>(t.width), static_cast<float>(t.height)};
    const Color32 c(color);
    if (Shadowed(color)) {
        const float offset = ShadowOffset(pixelSize);
        const SDL_FRect shadow{at.x + offset, at.y + offset, at.w, at.h};
        // The same white texture serves for shadow and text. Its colour and alpha settings stay on
        // the texture between draws, so both have to be set again before each copy.
        SDL_SetTextureColorMod(t.texture, 20, 20, 30);
        SDL_SetTextureAlphaMod(t.texture, static_cast<Uint8>(c.a * 0.55f));
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &shadow);
    }
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &at);
}

void UiPainter::DrawMarkup(const TextCache::Block& block, int pixelSize, const SDL_FRect& r,
                           TextAnchor anchor, Color color, const Look& look) {
    // The layers are pictures of the whole block, so one target rectangle fits all of them.
    const MarkupLayout& layout = block.layout;
    const SDL_FRect at{
        r.x + (r.w - static_cast<float>(layout.width)) * HorizontalShare(anchor),
        r.y + (r.h - static_cast<float>(layout.height)) * VerticalShareFromTop(anchor),
        static_cast<float>(layout.width), static_cast<float>(layout.height)};
    // A run's own colour replaces the label's, but fades and dims with it.
    const auto inkOf = [&](const TextCache::Layer& layer) {
        if (!layer.color) return color;
        // The alpha result of Tinted is replaced on the next line. The label's alpha already holds
        // the group's fade and the disabled dimming, so a run at 0.5 in a label at 0.6 ends at 0.3
        // and is not dimmed twice.
        Color ink = Tinted(*layer.color, Look{1.0f, look.pressed, look.disabled});
        ink.a = layer.color->a * color.a;
        return ink;
    };
    const float offset = ShadowOffset(pixelSize);
    const SDL_FRect shadow{at.x + offset, at.y + offset, at.w, at.h};
    // Every shadow first, so none falls over the glyphs of another colour.
    for (const TextCache::Layer& layer : block.layers) {
        const Color ink = inkOf(layer);
        const Color32 c(ink);
        // Decided per colour: in one label, light runs can have a shadow while dark ones have
        // none.
        if (!Shadowed(ink) || c.a == 0) continue;
        SDL_SetTextureColorMod(layer.glyphs.texture, 20, 20, 30);
        SDL_SetTextureAlphaMod(layer.glyphs.texture, static_cast<Uint8>(c.a * 0.55f));
        SDL_RenderCopyF(renderer_, layer.glyphs.texture, nullptr, &shadow);
    }
    for (const TextCache::Layer& layer : block.layers) {
        const Color32 c(inkOf(layer));
        if (c.a == 0) continue;
        SDL_SetTextureColorMod(layer.glyphs.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(layer.glyphs.texture, c.a);
        SDL_RenderCopyF(renderer_, layer.glyphs.texture, nullptr, &at);
    }
}

// The kinds of control are tested one after another, not as alternatives, so an object that
// carries several gets all of them. Colours pass through Tinted, which makes the controls fade and
// dim like pictures.
void UiPainter::DrawControls(const GameObject& object, const Rect& rect, const Look& look) {
    const SDL_FRect r = ToScreen(rect);
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    const auto tint = [&](Color c) { return Color32(Tinted(c, look)); };
    // Only the captions want it, and most controls have none.
    const auto scale = [&object] { return CanvasScale(object); };
    if (const Slider* slider = object.GetComponent<Slider>()) {
        const bool vertical = slider->direction == Slider::Direction::BottomToTop ||
                              slider->direction == Slider::Direction::TopToBottom;
        const bool reversed = slider->direction == Slider::Direction::RightToLeft ||
                              slider->direction == Slider::Direction::TopToBottom;
        const float v = slider->normalizedValue();
        // The track takes 30 percent of the space across the slider: 12 pixels for one 40 high.
        const float thick = (vertical ? r.w : r.h) * 0.3f;
        if (!vertical) {
            const SDL_FRect track{r.x, r.y + (r.h - thick) * 0.5f, r.w, thick};
            const float w = r.w * v;
            RoundedBox(track, thick * 0.5f, tint(kTrack));
            // The filled part starts at the end that stands for the lowest value. From right to
            // left, a track 200 wide at 0.25 is filled from 150 to 200.
            RoundedBox({reversed ? track.x + r.w - w : track.x, track.y, w, thick}, thick * 0.5f,
                       tint(kAccent));
            // The knob sits on the moving end of the fill, so it takes the opposite edge from the
            // one the fill is fixed to. It is drawn last to cover the fill's rounded end.
            const float x = reversed ? r.x + r.w - w : r.x + w;
            Ring({x, r.y + r.h * 0.5f}, 0.0f, r.h * 0.42f, 0.0f, 360.0f, tint(kKnob));
        } else {
            const SDL_FRect track{r.x + (r.w - thick) * 0.5f, r.y, thick, r.h};
            const float h = r.h * v;
            RoundedBox(track, thick * 0.5f, tint(kTrack));
            // Reversed means top to bottom here, so the fill hangs from the top; otherwise its top
            // edge rises from the bottom as the value grows.
            RoundedBox({track.x, reversed ? r.y : r.y + r.h - h, thick, h}, thick * 0.5f,
                       tint(kAccent));
            const float y = reversed ? r.y + h : r.y + r.h - h;
            Ring({r.x + r.w * 0.5f, y}, 0.0f, r.w * 0.42f, 0.0f, 360.0f, tint(kKnob));
        }
    }
    if (const ProgressBar* bar = object.GetComponent<ProgressBar>()) {
        DrawProgress(*bar, object.GetComponent<Image>(), r, look);
    }
    if (const RadialSlider* dial = object.GetComponent<RadialSlider>()) {
        const SDL_FPoint centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        const float outer = std::min(r.w, r.h) * 0.5f;
        Ring(centre, outer * 0.78f, outer, 0.0f, 360.0f, tint(kTrack));
        // The fill covers a share of the dial's own arc, not of the full circle: an arc of 270
        // degrees at 0.5 gives 135. The sign then carries the direction, since Ring sweeps
        // clockwise for negative angles.
        const float sweep = dial->arcDegrees * Mathf::Clamp01(dial->fillAmount);
        Ring(centre, outer * 0.78f, outer, dial->startAngle, dial->clockwise ? -sweep : sweep,
             tint(kAccent));
        char value[32];
        // Rounded first, so %g prints whole numbers without a decimal part, such as 13 for 12.6.
        // The buffer size limits the output.
        std::snprintf(value, sizeof value, "%g", Mathf::Round(dial->currentValue));
        DrawLabel(value, static_cast<int>(outer * 0.6f), scale(), r, TextAnchor::MiddleCenter,
                  Tinted(kCaption, look), look);
    }
    if (const HorizontalSelector* selector = object.GetComponent<HorizontalSelector>()) {
        // The arrows are sized from the height. At 50 high s is 11, each arrow covers 4.4 to 17.6
        // from its edge, and the middle part begins at 22, clear of both.
        const float s = r.h * 0.22f;
        const float cy = r.y + r.h * 0.5f;
        Polygon({{r.x + s * 0.4f, cy}, {r.x + s * 1.6f, cy - s}, {r.x + s * 1.6f, cy + s}},
                tint(kCaption));
        Polygon({{r.x + r.w - s * 0.4f, cy},
                 {r.x + r.w - s * 1.6f, cy + s},
                 {r.x + r.w - s * 1.6f, cy - s}},
                tint(kCaption));
        // Without a current item only the two arrows are shown.
        if (const HorizontalSelector::Item* item = selector->current()) {
            SDL_FRect middle{r.x + s * 2.0f, r.y, r.w - s * 4.0f, r.h};
            if (const IconLibrary::Icon* icon = icons_.Find(item->picture)) {
                const float side = r.h * 0.8f;
                DrawIcon(*icon, {middle.x, r.y + r.h * 0.1f, side, side}, Tinted(kCaption, look).a);
                // The icon takes its width from the left, so the title is centred in what remains
                // and does not run over it.
                middle.x += side;
                middle.w -= side;
            }
            DrawLabel(item->itemTitle, static_cast<int>(r.h * 0.42f), scale(), middle,
                      TextAnchor::MiddleCenter, Tinted(kCaption, look), look);
        }
    }
    if (const Dropdown* dropdown = object.GetComponent<Dropdown>()) {
        const float s = r.h * 0.16f;
        // At 50 high s is 8: the arrow's middle lies 20 from the right edge. The caption starts 15
        // in and ends 40 before that edge, so it wraps before it reaches the arrow.
        const float cx = r.x + r.w - s * 2.5f, cy = r.y + r.h * 0.5f;
        const Color32 ink = tint(Color{0.2f, 0.2f, 0.22f, 1.0f});
        Polygon({{cx - s, cy - s * 0.6f}, {cx + s, cy - s * 0.6f}, {cx, cy + s * 0.7f}}, ink);
        DrawLabel(dropdown->captionText, static_cast<int>(r.h * 0.4f), scale(),
                  {r.x + r.h * 0.3f, r.y, r.w - r.h * 0.3f - s * 5.0f, r.h}, TextAnchor::MiddleLeft,
                  Tinted(Color{0.2f, 0.2f, 0.22f, 1.0f}, look), look);
    }
}

// The control's picture decides the shape: a full-circle fill gives a ring, and anything else,
// including no picture, gives a straight bar. The share comes from the bar and not from the
// picture's fill amount, which is why DrawImage leaves such pictures out.
void UiPainter::DrawProgress(const ProgressBar& bar, const Image* picture, const SDL_FRect& r,
                             const Look& look) {
    const auto tint = [&](Color c) { return Color32(Tinted(c, look)); };
    if (picture && picture->type == Image::Type::Filled &&
        picture->fillMethod == Image::FillMethod::Radial360) {
        // A round bar is a ring around its control, filled from the picture's origin.
        const SDL_FPoint centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        const float outer = std::min(r.w, r.h) * 0.5f;
        // The width is 22 percent of the radius but at least 3 pixels: 11 for a radius of 50, 3
        // for a radius of 10. For a tiny ring the inner radius can reach 0 or less, which Ring
        // draws as a disc.
        const float inner = outer - std::max(3.0f, outer * kRingShare);
        Ring(centre, inner, outer, 0.0f, 360.0f, tint(kRingTrack));
        const float sweep = 360.0f * bar.fillAmount();
        Ring(centre, inner, outer, Radial360Start(picture->fillOrigin),
             picture->fillClockwise ? -sweep : sweep, tint(kGood));
        return;
    }
    // The inset is 3 pixels for tall bars and 15 percent of the height for low ones, 1.5 at 10
    // high, so a thin bar still has something left to fill.
    const float inset = std::min(3.0f, r.h * 0.15f);
    const SDL_FRect inner{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
    Box(inner, tint(kTrack));
    Box({inner.x, inner.y, inner.w * bar.fillAmount(), inner.h}, tint(kGood));
}

void UiPainter::Polygon(const std::vector<SDL_FPoint>& points, Color32 color) {
    // Fewer than three points enclose no area and a clear colour shows nothing, so SDL is not
    // called.
    if (points.size() < 3 || color.a == 0) return;
    vertices_.clear();
    const SDL_Color c = ToSdl(color);
    // Cuts the outline into triangles that share the first point: four points give (0, 1, 2) and
    // (0, 2, 3). This is right for convex outlines and for others whose first point sees the whole
    // shape.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        vertices_.push_back({points[0], c, {0.0f, 0.0f}});
        vertices_.push_back({points[i], c, {0.0f, 0.0f}});
        vertices_.push_back({points[i + 1], c, {0.0f, 0.0f}});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

void UiPainter::Box(const SDL_FRect& r, Color32 color) {
    if (r.w <= 0.0f || r.h <= 0.0f || color.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void UiPainter::RoundedBox(const SDL_FRect& r, float radius, Color32 color) {
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    // The radius is limited to half the shorter side, or the corner arcs would overlap. A radius
    // of 14 on a box 20 high becomes 10 and gives round ends.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 1.0f) {
        Box(r, color);
        return;
    }
    std::vector<SDL_FPoint> outline;
    constexpr int kCornerSteps = 5;
    // The arc centres go counter-clockwise from the top right, to match the angles 0, 90, 180 and
    // 270 at which their arcs start. In another order the outline would cross itself.
    const SDL_FPoint corners[4] = {{r.x + r.w - radius, r.y + radius},
                                   {r.x + radius, r.y + radius},
                                   {r.x + radius, r.y + r.h - radius},
                                   {r.x + r.w - radius, r.y + r.h - radius}};
    for (int k = 0; k < 4; ++k) {
        // Each corner adds six points, 24 in all. The straight sides need none of their own,
        // because the last point of one arc connects to the first of the next.
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float a =
                (90.0f * static_cast<float>(k) + 90.0f * static_cast<float>(i) / kCornerSteps) *
                Mathf::Deg2Rad;
            outline.push_back(
                {corners[k].x + std::cos(a) * radius, corners[k].y - std::sin(a) * radius});
        }
    }
    Polygon(outline, color);
}

void UiPainter::Ring(SDL_FPoint centre, float inner, float outer, float fromDegrees,
                     float sweepDegrees, Color32 color) {
    if (color.a == 0 || sweepDegrees == 0.0f || outer <= 0.0f) return;
    // One step per 6 degrees, so a full circle has 60. The absolute value is needed because
    // clockwise sweeps are negative, and the minimum of 3 keeps short arcs drawable.
    const int steps = std::max(3, static_cast<int>(std::abs(sweepDegrees) / 6.0f));
    vertices_.clear();
    const SDL_Color c = ToSdl(color);
    const auto at = [&](float degrees, float radius) {
        const float a = degrees * Mathf::Deg2Rad;
        return SDL_FPoint{centre.x + std::cos(a) * radius, centre.y - std::sin(a) * radius};
    };
    for (int i = 0; i < steps; ++i) {
        // The end angle of a step is computed like the start angle of the next, so neighbouring
        // pieces meet without a gap.
        const float a0 = fromDegrees + sweepDegrees * static_cast<float>(i) / steps;
        const float a1 = fromDegrees + sweepDegrees * static_cast<float>(i + 1) / steps;
        const SDL_FPoint o0 = at(a0, outer), o1 = at(a1, outer);
        // Without a hole, one triangle to the centre per step is enough; this is the path of discs
        // and slices.
        if (inner <= 0.0f) {
            vertices_.push_back({centre, c, {0, 0}});
            vertices_.push_back({o0, c, {0, 0}});
            vertices_.push_back({o1, c, {0, 0}});
            continue;
        }
        const SDL_FPoint i0 = at(a0, inner), i1 = at(a1, inner);
        // Two triangles, (i0, o0, o1) and (i0, o1, i1), make up the four-sided piece between the
        // inner and the outer edge.
        for (SDL_FPoint p : {i0, o0, o1, i0, o1, i1})
            vertices_.push_back({p, c, {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

}  // namespace lk
