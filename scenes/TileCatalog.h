#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/visual/MeshShape.h"
#include "platform/visual/ParticleSystem.h"

namespace lk {

// The map's tiles as the designers describe them in content/tiles.json: per level card the
// three path tiles and the fillers by distance band, with their colours; plus the tower, the
// ground plane, the fog sprites and the generator's two filler chances.
struct TileCatalog {
    // A rectangle on the ground (x and z) in the tile's own space, unrotated.
    struct Rect {
        float minX = 0.0f;
        float minZ = 0.0f;
        float maxX = 0.0f;
        float maxZ = 0.0f;
        constexpr bool operator==(const Rect&) const = default;
    };
    // One flat-shaded primitive of a model, in the model's own space.
    struct Shape {
        MeshShape::Kind kind = MeshShape::Kind::Box;
        Color colour;
        Vector3 centre;
        Vector3 size{1.0f, 1.0f, 1.0f};
    };
    struct Tile {
        std::string name;
        std::vector<Rect> roads;  // where monsters walk; touches the cell's edge where it leaves
        Vector3 colliderCentre;
        Vector3 colliderSize;
        std::vector<Shape> look;
    };
    // The burst of dust when the tower lands.
    struct Dust {
        Color colour;
        int count = 0;
        ParticleSystem::MinMax speed, lifetime, size;
        float gravity = 0.0f;
        float coneAngle = 0.0f;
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
    std::vector<Shape> planeLook;
    Tile tower;
    Dust dust;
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
