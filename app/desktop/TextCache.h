#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace lk {

// Text drawn with SDL2_ttf from one font file (a CJK font, for the Chinese texts). Each label
// is rendered once, white, into a texture that is then tinted per draw; textures not used for
// a while are let go, so a changing counter does not fill the memory.
class TextCache {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // Null with error set when the font cannot be opened.
    static std::unique_ptr<TextCache> Open(SDL_Renderer* renderer, const std::string& fontFile,
                                           std::string& error);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label at pixelSize, wrapped at wrapWidth pixels (0: no wrapping); null texture for
    // an empty or unrenderable text.
    Texture Get(const std::string& text, int pixelSize, int wrapWidth);
    // Once per frame: drops what has not been drawn for a while.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

  private:
    TextCache(SDL_Renderer* renderer, std::string fontFile)
        : renderer_(renderer), file_(std::move(fontFile)) {}
    TTF_Font* Font(int pixelSize);

    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;

    SDL_Renderer* renderer_;
    std::string file_;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace lk
