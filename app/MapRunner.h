#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/TileCatalog.h"

namespace lk {

// Runs the battle scene's real map generator headless, frame after frame, and reports what it
// built. Used by the map tool and the benchmarks.
class MapRunner {
  public:
    struct Request {
        int card = 0;
        int difficulty = 0;
        int mainLevel = 1;
        int subLevel = 1;
        std::uint32_t seed = 1;
        bool runIntro = true;    // go on until the battle manager wakes
        bool skipIntro = false;  // press skip in the frame after completion
        // Bake both navigation meshes on completion, as the game does. They take no random
        // draws, so a map is the same without them; the statistics skip them for speed.
        bool bakeNavigation = true;
    };
    struct Cell {
        int x = 0;
        int z = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Unit {
        int tileType, tileAngle;
        Cell at;
        int dir;
        std::string name;
        int banStraight, banLeft, banRight;
    };
    struct Filler {
        Cell at;
        int band;
        int templateIndex;  // into the card's filler list
    };
    struct Report {
        Request request;
        bool completed = false;  // false only when the frame limit ran out
        int width = 0, height = 0, xScale = 0, yScale = 0, total = 0;
        bool secondLane = false;
        int resets = 0;
        std::vector<Unit> units;
        std::vector<Cell> endPoints;
        std::vector<Filler> fillers;
        Cell bandCentre, capturePoint, playerPosFill;
        std::vector<Cell> spawnPoints;
        std::vector<Cell> revealOrder;
        int frames = 0;
        double introSeconds = 0.0;
        bool managerActive = false;
    };

    static constexpr int kFrameLimit = 1'000'000;

    explicit MapRunner(TileCatalog tiles) : tiles_(std::move(tiles)) {}

    // A fresh engine per map, frames of 1/60 s.
    Report Run(const Request& request) const;

  private:
    TileCatalog tiles_;
};

}  // namespace lk
