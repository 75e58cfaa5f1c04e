#include "app/desktop/DesktopRenderer.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/ui/UiDrawList.h"

namespace lk {

namespace {
constexpr Color kNoCamera{0.08f, 0.09f, 0.12f, 1.0f};
// SDL_RenderGeometry takes an int count; batches stay well inside what drivers like.
constexpr std::size_t kBatchVertices = 3 * 20000;
}  // namespace

void DesktopRenderer::DrawFrame(Engine& /*engine*/) {
    const Uint64 start = SDL_GetPerformanceCounter();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_RenderSetClipRect(renderer_, nullptr);

    const Camera* camera = Camera::main();
    const Color32 background(camera ? camera->backgroundColor : kNoCamera);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (camera) {
        world_.Build(*camera, width, height);
        DrawGround(background, width, height);
        DrawTriangles(world_.triangles());
        DrawBars();
    } else {
        Clear(background);
    }
    const Uint64 worldDone = SDL_GetPerformanceCounter();
    ui_.Draw(UiDrawList::Build(), width, height);
    text_.EndFrame();
    const auto seconds = [](Uint64 ticks) {
        return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    lastDrawSeconds_ = seconds(SDL_GetPerformanceCounter() - start);
    lastWorldSeconds_ = seconds(worldDone - start);
}

void DesktopRenderer::DrawGround(Color32 background, int width, int height) {
    const bool same = ground_ && groundWidth_ == width && groundHeight_ == height &&
                      groundVersion_ == world_.groundVersion() && groundBackground_ == background;
    // A ground that changes frame after frame (the intro's tiles growing one by one, a drag)
    // is drawn as it is: making the picture would cost a wait for the driver every frame. The
    // picture is made once the ground stayed for a frame.
    const bool settled = world_.groundVersion() == lastGroundVersion_;
    lastGroundVersion_ = world_.groundVersion();
    if (!same && !settled) {
        Clear(background);
        DrawTriangles(world_.groundTriangles());
        return;
    }
    if (!same && !groundFailed_) {
        if (!ground_ || groundWidth_ != width || groundHeight_ != height) {
            // Shown pixel for pixel over what is there, as if drawn there (textures scale by
            // their nearest pixel unless told otherwise).
            ground_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height));
            if (ground_) SDL_SetTextureBlendMode(ground_.get(), SDL_BLENDMODE_NONE);
            groundWidth_ = width;
            groundHeight_ = height;
        }
        if (ground_ && SDL_SetRenderTarget(renderer_, ground_.get()) == 0) {
            Clear(background);
            DrawTriangles(world_.groundTriangles());
            SDL_SetRenderTarget(renderer_, nullptr);
            groundVersion_ = world_.groundVersion();
            groundBackground_ = background;
        } else {
            // Then the ground is drawn as it is every frame.
            ground_.reset();
            groundFailed_ = true;
        }
    }
    if (!ground_) {
        Clear(background);
        DrawTriangles(world_.groundTriangles());
        return;
    }
    // Every pixel is written (no blending), so nothing was cleared under it: under the
    // software renderer a clear of the whole window costs as much as the picture.
    SDL_RenderCopy(renderer_, ground_.get(), nullptr, nullptr);
}

void DesktopRenderer::Clear(Color32 background) {
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
}

void DesktopRenderer::DrawTriangles(const std::vector<WorldDrawList::Triangle>& triangles) {
    vertices_.clear();
    vertices_.reserve(std::min(triangles.size() * 3, kBatchVertices));
    const auto flush = [&] {
        if (vertices_.empty()) return;
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0);
        vertices_.clear();
    };
    for (const WorldDrawList::Triangle& t : triangles) {
        for (int i = 0; i < 3; ++i) {
            vertices_.push_back(
                {{t.p[i].x, t.p[i].y}, {t.c[i].r, t.c[i].g, t.c[i].b, t.c[i].a}, {0.0f, 0.0f}});
        }
        if (vertices_.size() >= kBatchVertices) flush();
    }
    flush();
}

void DesktopRenderer::DrawBars() {
    for (const WorldDrawList::Bar& bar : world_.bars()) {
        const float x = bar.centre.x - bar.width * 0.5f;
        const float y = bar.centre.y - bar.height * 0.5f;
        const SDL_FRect frame{x - 1.5f, y - 1.5f, bar.width + 3.0f, bar.height + 3.0f};
        const SDL_FRect back{x, y, bar.width, bar.height};
        const SDL_FRect fill{x, y, bar.width * bar.fill, bar.height};
        SDL_SetRenderDrawColor(renderer_, 15, 15, 20, 220);
        SDL_RenderFillRectF(renderer_, &frame);
        SDL_SetRenderDrawColor(renderer_, bar.backColor.r, bar.backColor.g, bar.backColor.b,
                               bar.backColor.a);
        SDL_RenderFillRectF(renderer_, &back);
        SDL_SetRenderDrawColor(renderer_, bar.fillColor.r, bar.fillColor.g, bar.fillColor.b, 255);
        SDL_RenderFillRectF(renderer_, &fill);
    }
}

}  // namespace lk
