#pragma once

#include <string>

namespace lk {

// The video kinds with a daily count.
enum class VideoEumType { None = 0, shopVideo = 1 };
// The video kinds with a cool-down.
enum class VideoTimeType { DayGift = 0 };

// A kind's name is its key in the quota tables.
inline std::string VideoKey(VideoEumType type) {
    return type == VideoEumType::shopVideo ? "shopVideo" : "None";
}
inline std::string VideoKey(VideoTimeType /*type*/) {
    return "DayGift";
}

}  // namespace lk
