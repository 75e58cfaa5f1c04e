#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelgen/TileLook.h"
#include "levelgen/WalkRect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace lk {

// The map's tiles as the designers describe them in content/tiles.json: per level card the
// three path tiles and the fillers by distance band, with their colours; plus the tower, the
// ground plane, the fog sprites and the generator's two filler chances.
struct TileCatalog {
    struct Tile {
        std::string name;
        std::vector<WalkRect> roads;  // the tile's own space, unrotated
        Vector3 colliderCentre;
        Vector3 colliderSize;
        std::vector<TileLook::Part> look;
    };
    struct Card {
        std::string name;
        Color background;
        Color fog;
        Tile cross, straight, corner;
        std::vector<Tile> fillers;  // by distance band; entry 0 is also the default filler
    };
    struct FogSprite {
        Vector3 centre;
        Vector3 size;
    };

    static constexpr std::size_t kMinFillers = 11;  // one per distance band 0 to 10

    float randomization = 0.0f;
    float populated = 0.0f;
    std::vector<TileLook::Part> planeLook;
    Tile tower;
    float fogHeight = 0.0f;
    std::vector<FogSprite> fogSprites;
    std::array<Card, 3> cards;

    // Reads and checks the file. On a fault: nothing, and error names the file, the entry and
    // the field.
    static std::optional<TileCatalog> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<TileCatalog> Parse(std::string_view text, std::string_view fileName,
                                            std::string& error);
};

}  // namespace lk
