#pragma once

#include <string>
#include <vector>

namespace lk {

// Frame times of a windowed run, split into simulation (the engine's frame without drawing) and
// drawing (building the picture, handing it to the GPU and presenting it). Of the drawing, the
// building is the game's own work on the main thread (the world's part of it shown apart); the
// rest is the renderer's.
class FrameStats {
  public:
    struct Summary {
        int frames = 0;
        double framesPerSecond = 0.0;
        double simMedianMs = 0.0, simP99Ms = 0.0;
        double drawMedianMs = 0.0, drawP99Ms = 0.0;
        double buildMedianMs = 0.0, buildP99Ms = 0.0;
        double worldMedianMs = 0.0, worldP99Ms = 0.0;
        double frameMedianMs = 0.0, frameP99Ms = 0.0;  // from one frame's start to the next
    };

    void Add(double simSeconds, double drawSeconds, double frameSeconds, double buildSeconds = 0.0,
             double worldSeconds = 0.0);
    Summary Summarise() const;
    std::string Report() const;

  private:
    std::vector<double> sim_, draw_, build_, world_, frame_;
};

}  // namespace lk
