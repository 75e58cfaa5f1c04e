#pragma once

namespace lk {

class MapDrawSource;

// Every random draw of the map generator goes through here. It is the shared generator
// (lk::Random) unless a test put a scripted source in front of it.
class MapDraws {
  public:
    static int Range(int minInclusive, int maxExclusive);
    static float value();
    // Not owned; nullptr goes back to the shared generator.
    static void SetSource(MapDrawSource* source) { source_ = source; }

  private:
    static inline MapDrawSource* source_ = nullptr;
};

}  // namespace lk
