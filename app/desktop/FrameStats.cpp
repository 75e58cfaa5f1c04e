/*
 * Collects frame timings and condenses them into medians, 99th percentiles and a frame rate. Add
 * turns seconds into milliseconds and appends one entry to each of five parallel lists; Summarise
 * works on copies of them, so more frames can be added afterwards, and Report prints that summary
 * as text.
 */
#include "app/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace lk {

namespace {
// The value below which the share q of the samples lie (nearest rank).
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Ranks count from 1: of 10 samples, q = 0.5 gives rank 5, the fifth smallest, and q = 0.99
    // gives rank 10, the largest. The clamp keeps a q of 0 from indexing before the start.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}
}  // namespace

void FrameStats::Add(double simSeconds, double drawSeconds, double frameSeconds,
                     double buildSeconds, double worldSeconds) {
    sim_.push_back(simSeconds * 1000.0);
    draw_.push_back(drawSeconds * 1000.0);
    build_.push_back(buildSeconds * 1000.0);
    world_.push_back(worldSeconds * 1000.0);
    frame_.push_back(frameSeconds * 1000.0);
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.frames = static_cast<int>(frame_.size());
    const double totalMs = std::accumulate(frame_.begin(), frame_.end(), 0.0);
    // Frames over total time, not a mean of rates: frames of 10 and 30 ms give 2000 / 40 = 50.
    s.framesPerSecond = totalMs > 0.0 ? 1000.0 * static_cast<double>(s.frames) / totalMs : 0.0;
    s.simMedianMs = Quantile(sim_, 0.5);
    s.simP99Ms = Quantile(sim_, 0.99);
    s.drawMedianMs = Quantile(draw_, 0.5);
    s.drawP99Ms = Quantile(draw_, 0.99);
    s.buildMedianMs = Quantile(build_, 0.5);
    s.buildP99Ms = Quantile(build_, 0.99);
    s.worldMedianMs = Quantile(world_, 0.5);
    s.worldP99Ms = Quantile(world_, 0.99);
    s.frameMedianMs = Quantile(frame_, 0.5);
    s.frameP99Ms = Quantile(frame_, 0.99);
    return s;
}

std::string FrameStats::Report() const {
    const Summary s = Summarise();
    char text[480];
    // Text beyond the buffer would be cut off, still terminated.
    std::snprintf(text, sizeof text,
                  "frames %d, %.1f fps\n"
                  "simulation  median %.3f ms, 99th percentile %.3f ms\n"
                  "drawing     median %.3f ms, 99th percentile %.3f ms\n"
                  "  building  median %.3f ms, 99th percentile %.3f ms\n"
                  "  the world median %.3f ms, 99th percentile %.3f ms\n"
                  "whole frame median %.3f ms, 99th percentile %.3f ms\n",
                  s.frames, s.framesPerSecond, s.simMedianMs, s.simP99Ms, s.drawMedianMs,
                  s.drawP99Ms, s.buildMedianMs, s.buildP99Ms, s.worldMedianMs, s.worldP99Ms,
                  s.frameMedianMs, s.frameP99Ms);
    return text;
}

}  // namespace lk
