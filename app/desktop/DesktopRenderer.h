#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/desktop/IconLibrary.h"
#include "app/desktop/TextCache.h"
#include "app/desktop/UiPainter.h"
#include "app/desktop/WorldDrawList.h"
#include "platform/visual/RenderBackend.h"

namespace lk {

// Draws a finished frame into the window's renderer: the camera's background, the world
// through the main camera, the floating health bars, then the screen controls. Presenting is
// left to the window loop, so a screenshot can read the frame first.
class DesktopRenderer final : public RenderBackend {
  public:
    DesktopRenderer(SDL_Renderer* renderer, TextCache& text, const IconLibrary& icons)
        : renderer_(renderer), text_(text), ui_(renderer, text, icons) {}

    void DrawFrame(Engine& engine) override;

    const WorldDrawList& world() const { return world_; }
    // Seconds the latest DrawFrame took, and of them the world's part (its list built and
    // handed over, health bars included); the rest is the screen controls.
    double lastDrawSeconds() const { return lastDrawSeconds_; }
    double lastWorldSeconds() const { return lastWorldSeconds_; }

  private:
    // Clears the frame to the background and draws the ground on it, or shows the ground's
    // picture, which covers every pixel, in place of both.
    void DrawGround(Color32 background, int width, int height);
    void Clear(Color32 background);
    void DrawTriangles(const std::vector<WorldDrawList::Triangle>& triangles);
    void DrawBars();

    SDL_Renderer* renderer_;
    TextCache& text_;
    UiPainter ui_;
    WorldDrawList world_;
    std::vector<SDL_Vertex> vertices_;
    // The ground as last drawn (with the background under it), shown again while the world's
    // list says the ground is the same; none where the renderer cannot draw into a texture.
    struct TextureFree {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    std::unique_ptr<SDL_Texture, TextureFree> ground_;
    int groundWidth_ = 0, groundHeight_ = 0;
    std::uint64_t groundVersion_ = 0;      // the picture's
    std::uint64_t lastGroundVersion_ = 0;  // the last frame's list's
    Color32 groundBackground_;
    bool groundFailed_ = false;
    double lastDrawSeconds_ = 0.0;
    double lastWorldSeconds_ = 0.0;
};

}  // namespace lk
