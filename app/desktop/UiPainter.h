#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "app/desktop/IconLibrary.h"
#include "app/desktop/TextCache.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiDrawList.h"

namespace lk {

class GameObject;
class ProgressBar;
class Text;

// Draws the screen controls of a frame from the draw list, bottom first: images (plain
// rectangles, kinds' icons, symbols by name, rounded panels for other named pictures, fills cut
// by their method), text labels, and what controls show of their own state: buttons pressed or
// disabled, slider tracks and knobs, progress bars (rings when their picture is round), dials,
// selector arrows and titles, dropdown captions.
class UiPainter {
  public:
    UiPainter(SDL_Renderer* renderer, TextCache& text, const IconLibrary& icons)
        : renderer_(renderer), text_(text), icons_(icons) {}

    void Draw(const std::vector<UiDrawList::Item>& items, int screenWidth, int screenHeight);

    // The picture of a plate that fits itself around the labels under it (their text as drawn,
    // with a margin) and is not drawn while none of them shows any text.
    static constexpr std::string_view kTextPlate = "TextPlate";

  private:
    using Rect = RectTransform::Rect;
    struct Look {
        float alpha = 1.0f;  // the groups' alpha
        bool pressed = false;
        bool disabled = false;
    };

    SDL_FRect ToScreen(const Rect& r) const;
    void SetClip(const std::optional<Rect>& clip);
    Color Tinted(Color c, const Look& look) const;
    void DrawImage(const Image& image, const Rect& rect, const Look& look);
    void DrawFill(const Image& image, const SDL_FRect& r, Color32 color);
    void DrawTextPlate(const Image& plate, Color color);
    void DrawIcon(const IconLibrary::Icon& icon, const SDL_FRect& r, float alpha);
    // The battle's small symbols (SymbolShapes) drawn from their names; false for any other
    // picture.
    bool DrawSymbol(std::string_view name, const SDL_FRect& r, Color tint,
                    const Transform& control);
    void DrawText(const Text& text, const Rect& rect, const Look& look);
    // A label in r by its anchor, wrapped to r's width when it is wider. Plain text is one
    // texture; text with markup one texture per colour of its runs. color is the label's own,
    // already tinted by the look; the look tints the runs' own colours.
    void DrawLabel(const std::string& label, int pixelSize, float canvasScale, const SDL_FRect& r,
                   TextAnchor anchor, Color color, const Look& look);
    void DrawMarkup(const TextCache::Block& block, int pixelSize, const SDL_FRect& r,
                    TextAnchor anchor, Color color, const Look& look);
    // The label as drawn into a width: null block for text without markup, null texture for
    // nothing to draw; the size of either.
    const TextCache::Block* MarkupBlock(const std::string& label, int pixelSize, float canvasScale,
                                        float width, TextAnchor anchor);
    TextCache::Texture PlainLabel(const std::string& label, int pixelSize, float width);
    std::optional<SDL_FPoint> LabelSize(const std::string& label, int pixelSize, float canvasScale,
                                        float width, TextAnchor anchor);
    void DrawControls(const GameObject& object, const Rect& rect, const Look& look);
    // A bar across its control, or a ring around it when its picture is a full-circle fill.
    void DrawProgress(const ProgressBar& bar, const Image* picture, const SDL_FRect& r,
                      const Look& look);

    void Polygon(const std::vector<SDL_FPoint>& points, Color32 color);
    void Box(const SDL_FRect& r, Color32 color);
    void RoundedBox(const SDL_FRect& r, float radius, Color32 color);
    void Ring(SDL_FPoint centre, float inner, float outer, float fromDegrees, float sweepDegrees,
              Color32 color);

    SDL_Renderer* renderer_;
    TextCache& text_;
    const IconLibrary& icons_;
    int height_ = 0;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace lk
