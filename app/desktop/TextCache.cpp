/*
 * Turns labels into SDL textures and keeps them for reuse. Plain labels go through Get and Render;
 * tagged ones go through GetMarkup, which lays them out and has Bake paint one picture per colour.
 * Both paths share the fonts opened per pixel size and mark what they use with the current frame
 * number. EndFrame advances that number and drops what has gone stale. The textures belong to the
 * cache, so callers must neither destroy them nor hold them past EndFrame, and the cache must go
 * before the renderer and SDL2_ttf do.
 */
#include "app/desktop/TextCache.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/ui/TextMarkup.h"

namespace lk {

namespace {
constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 240;
constexpr std::uint64_t kKeepFrames = 240;
// Half of this, 1024 entries, is the point from which EndFrame looks for stale entries each frame.
constexpr std::size_t kMaxEntries = 2048;
}  // namespace

std::unique_ptr<TextCache> TextCache::Open(SDL_Renderer* renderer, const std::string& fontFile,
                                           std::string& error) {
    // SDL2_ttf may have been started elsewhere already; it counts its TTF_Init calls, so a
    // needless one is avoided.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL2_ttf did not start: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<TextCache> cache(new TextCache(renderer, fontFile));
    // Opening one size right away reports a bad font file at the start instead of at the first
    // label. The font stays in fonts_ for later use.
    if (!cache->Font(16)) {
        error = "the font '" + fontFile + "' cannot be opened: " + TTF_GetError();
        return nullptr;
    }
    return cache;
}

// Plain entries hold raw texture pointers and need destroying by hand, while clearing the blocks
// frees theirs through their owners.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    }
    blocks_.clear();
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
}

// Fonts stay open until the destructor, so a returned pointer can be used freely in between. A
// failed open gives null and is not stored.
TTF_Font* TextCache::Font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file_.c_str(), pixelSize);
    if (font) fonts_.emplace(pixelSize, font);
    return font;
}

TextCache::Texture TextCache::Get(const std::string& text, int pixelSize, int wrapWidth) {
    if (text.empty()) return {};
    // Clamping before the key is made lets equal results share one entry: sizes 3 and 6 both
    // become 6.
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    wrapWidth = std::max(0, wrapWidth);
    const Key key{text, pixelSize, wrapWidth};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // Remembered even when it failed, so a broken label is not retried every frame.
    const Texture made = Render(text, pixelSize, wrapWidth);
    entries_.emplace(key, Entry{made, frame_});
    return made;
}

TextCache::Texture TextCache::Render(const std::string& text, int pixelSize, int wrapWidth) {
    // Rendered in white because the painter's colour modulation multiplies: white takes on any
    // colour exactly.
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
        // The size comes from the surface and is set even if the texture could not be made, so
        // callers must test the texture, not the size.
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    } else {
        Debug::LogWarning(std::string("Text could not be drawn: ") + TTF_GetError());
    }
    return made;
}

// The callbacks hold `this` and must not outlive the cache. A font that cannot be opened measures
// as width 0 and default metrics instead of stopping the layout.
MarkupLayout::Measure TextCache::Measure() {
    MarkupLayout::Measure measure;
    measure.width = [this](std::string_view text, int pixelSize) {
        int w = 0;
        TTF_Font* font = Font(pixelSize);
        if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, nullptr) != 0) return 0;
        return w;
    };
    measure.metrics = [this](int pixelSize) {
        MarkupLayout::FontMetrics m;
        if (TTF_Font* font = Font(pixelSize)) {
            m.ascent = TTF_FontAscent(font);
            m.height = TTF_FontHeight(font);
            m.lineSkip = TTF_FontLineSkip(font);
        }
        return m;
    };
    return measure;
}

const TextCache::Block* TextCache::GetMarkup(const std::string& text, int pixelSize,
                                             float canvasScale, int wrapWidth, TextAnchor anchor) {
    if (!TextMarkup::MayCarryTags(text)) return nullptr;
    wrapWidth = std::max(0, wrapWidth);
    // Only the column affects the layout, so anchors that differ just in their row share one
    // block.
    const int column = static_cast<int>(anchor) % 3;
    // The scale is rounded to thousandths, so 1.2504 and 1.2501 both give 1250 and tiny float
    // differences do not lay the label out again.
    const BlockKey key{text, pixelSize, static_cast<int>(std::lround(canvasScale * 1000.0f)),
                       wrapWidth, column};
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return it->second.block ? &*it->second.block : nullptr;
    }
    // An entry is stored even if the text turns out to have no styling. Its empty block answers
    // null next time without parsing the text again.
    BlockEntry entry;
    entry.lastUsed = frame_;
    const TextMarkup markup(text);
    if (markup.styled()) {
        Block block;
        block.layout = MarkupLayout::Lay(markup, pixelSize, canvasScale, wrapWidth,
                                         HorizontalShare(anchor), Measure());
        block.layers = Bake(block.layout);
        // The layers carry plain pointers for drawing; `owned` holds the same textures so that
        // erasing the entry destroys them.
        for (const Layer& layer : block.layers)
            entry.owned.emplace_back(layer.glyphs.texture);
        entry.block = std::move(block);
    }
    // Map nodes do not move when others are inserted, so the returned pointer survives further
    // GetMarkup calls.
    const auto it = blocks_.emplace(key, std::move(entry)).first;
    return it->second.block ? &*it->second.block : nullptr;
}

std::vector<TextCache::Layer> TextCache::Bake(const MarkupLayout& layout) {
    std::vector<Layer> layers;
    if (layout.width <= 0 || layout.height <= 0) return layers;
    struct Picture {
        std::optional<Color> color;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, SDL_FreeSurface};
    };
    std::vector<Picture> pictures;
    const SDL_Color white{255, 255, 255, 255};
    for (const MarkupLayout::Piece& piece : layout.pieces) {
        // Runs without a colour compare equal to each other, so they all land in one picture that
        // later takes the label's colour.
        auto picture = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const Picture& p) { return p.color == piece.color; });
        if (picture == pictures.end()) {
            Picture made{piece.color,
                         {SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888),
                          SDL_FreeSurface}};
            if (!made.surface) continue;
            // Clear white, so glyphs blended in keep white edges rather than darken to black.
            SDL_FillRect(made.surface.get(), nullptr,
                         SDL_MapRGBA(made.surface->format, 255, 255, 255, 0));
            pictures.push_back(std::move(made));
            picture = pictures.end() - 1;
        }
        SDL_Surface* target = picture->surface.get();
        TTF_Font* font = Font(piece.pixelSize);
        // Spaces alone have no glyphs to draw (an underline may still run under them).
        const bool ink = piece.text.find_first_not_of(' ') != std::string::npos;
        if (SDL_Surface* glyphs =
                font && ink ? TTF_RenderUTF8_Blended(font, piece.text.c_str(), white) : nullptr) {
            // Blending keeps what is already in the picture; a plain copy would let the
            // transparent margin of one piece wipe out its neighbour.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_Rect at{piece.x, piece.top, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, target, &at);
            SDL_FreeSurface(glyphs);
        } else if (ink) {
            Debug::LogWarning(std::string("Text could not be drawn: ") + TTF_GetError());
        }
        if (piece.underline) {
            const SDL_Rect line{piece.x, piece.underlineTop, piece.width, piece.underlineHeight};
            SDL_FillRect(target, &line, SDL_MapRGBA(target->format, 255, 255, 255, 255));
        }
    }
    for (const Picture& picture : pictures) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture.surface.get());
        if (!texture) continue;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Each texture has the size of the whole block, so the layers are drawn at the same place
        // without offsets of their own.
        layers.push_back({{texture, layout.width, layout.height}, picture.color});
    }
    return layers;
}

void TextCache::EndFrame() {
    ++frame_;
    // Small caches are swept on every 60th frame only. From 1024 entries on, the sweep runs each
    // frame.
    if (size() < kMaxEntries / 2 && frame_ % 60 != 0) return;
    // Something last used in frame 100 counts as stale from frame 341 on, since 341 - 100 exceeds
    // 240.
    const auto stale = [this](std::uint64_t lastUsed) { return frame_ - lastUsed > kKeepFrames; };
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (stale(it->second.lastUsed)) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(blocks_, [&](const auto& block) { return stale(block.second.lastUsed); });
}

}  // namespace lk
