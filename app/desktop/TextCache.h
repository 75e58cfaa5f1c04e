#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/MarkupLayout.h"
#include "platform/math/Color.h"
#include "platform/ui/TextAnchor.h"

namespace lk {

// Text drawn with SDL2_ttf from one font file (a CJK font, for the Chinese texts). Each label
// is rendered once, white, into a texture that is then tinted per draw; textures not used for
// a while are let go, so a changing counter does not fill the memory. A label with markup is
// laid out once as well, into one white texture per colour its runs use (underlines drawn in),
// so it costs a draw or two more than a plain label, not one per run.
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
    // A marked-up label laid out at pixelSize, wrapped at wrapWidth pixels (0: at line feeds
    // only), its lines aligned as the anchor's column says; canvasScale turns absolute tag sizes
    // into pixels. Null for a text that carries no tag: it is drawn as the plain label it is.
    // Valid until the next EndFrame.
    struct Layer {
        Texture glyphs;              // the size of the block
        std::optional<Color> color;  // none: the label's own
    };
    struct Block {
        MarkupLayout layout;
        std::vector<Layer> layers;
    };
    const Block* GetMarkup(const std::string& text, int pixelSize, float canvasScale, int wrapWidth,
                           TextAnchor anchor);
    // Once per frame: drops what has not been drawn for a while.
    void EndFrame();
    std::size_t size() const { return entries_.size() + blocks_.size(); }

  private:
    TextCache(SDL_Renderer* renderer, std::string fontFile)
        : renderer_(renderer), file_(std::move(fontFile)) {}
    TTF_Font* Font(int pixelSize);
    Texture Render(const std::string& text, int pixelSize, int wrapWidth);
    MarkupLayout::Measure Measure();
    // The pieces of each colour blended into one white picture of the block.
    std::vector<Layer> Bake(const MarkupLayout& layout);

    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct BlockEntry {
        std::optional<Block> block;  // none: the text carries no tag
        std::vector<std::unique_ptr<SDL_Texture, TextureDeleter>> owned;
        std::uint64_t lastUsed = 0;
    };
    // Text, pixel size, canvas scale in thousandths, wrap width, anchor column.
    using BlockKey = std::tuple<std::string, int, int, int, int>;

    SDL_Renderer* renderer_;
    std::string file_;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::map<BlockKey, BlockEntry> blocks_;
    std::uint64_t frame_ = 0;
};

}  // namespace lk
