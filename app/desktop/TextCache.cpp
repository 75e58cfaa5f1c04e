#include "app/desktop/TextCache.h"

#include <algorithm>

#include "platform/log/Debug.h"

namespace lk {

namespace {
constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 240;
constexpr std::uint64_t kKeepFrames = 240;
constexpr std::size_t kMaxEntries = 2048;
}  // namespace

std::unique_ptr<TextCache> TextCache::Open(SDL_Renderer* renderer, const std::string& fontFile,
                                           std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL2_ttf did not start: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<TextCache> cache(new TextCache(renderer, fontFile));
    if (!cache->Font(16)) {
        error = "the font '" + fontFile + "' cannot be opened: " + TTF_GetError();
        return nullptr;
    }
    return cache;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    }
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file_.c_str(), pixelSize);
    if (font) fonts_.emplace(pixelSize, font);
    return font;
}

TextCache::Texture TextCache::Get(const std::string& text, int pixelSize, int wrapWidth) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    wrapWidth = std::max(0, wrapWidth);
    const Key key{text, pixelSize, wrapWidth};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};
    const SDL_Color white{255, 255, 255, 255};
    // Wrapped rendering also breaks at line feeds (a width of 0 wraps at them only).
    const bool wrapped = wrapWidth > 0 || text.find('\n') != std::string::npos;
    SDL_Surface* surface = wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                    static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    Texture made;
    if (surface) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    } else {
        Debug::LogWarning(std::string("Text could not be drawn: ") + TTF_GetError());
    }
    // Remembered even when it failed, so a broken label is not retried every frame.
    entries_.emplace(key, Entry{made, frame_});
    return made;
}

void TextCache::EndFrame() {
    ++frame_;
    if (entries_.size() < kMaxEntries / 2 && frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lk
