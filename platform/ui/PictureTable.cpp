/*
 * Keeps pictures in one map shared by the whole program and answers lookups by name.
 */
#include "platform/ui/PictureTable.h"

#include <map>

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"

namespace lk {

namespace {
std::map<std::string, PictureTable::Picture, std::less<>>& Pictures() {
    // Built on first use, so no caller can reach the map before it exists.
    static std::map<std::string, PictureTable::Picture, std::less<>> pictures;
    return pictures;
}
}  // namespace

void PictureTable::Register(std::string name, Vector2 size, AlphaAt alphaAt) {
    if (size.x < 0.0f || size.y < 0.0f) {
        Debug::LogError("PictureTable: picture '" + name + "' has a negative size; not added");
        return;
    }
    // A name registered twice keeps the later picture.
    Pictures()[std::move(name)] = Picture{size, std::move(alphaAt)};
}

const PictureTable::Picture* PictureTable::Find(std::string_view name) {
    // std::less<> lets the map compare a string_view directly, without building a string.
    const auto it = Pictures().find(name);
    return it == Pictures().end() ? nullptr : &it->second;
}

float PictureTable::AlphaOf(std::string_view name, Vector2 uv) {
    const Picture* picture = Find(name);
    // An unknown name counts as opaque too.
    if (!picture || !picture->alphaAt) return 1.0f;
    return Mathf::Clamp01(picture->alphaAt({Mathf::Clamp01(uv.x), Mathf::Clamp01(uv.y)}));
}

void PictureTable::Clear() {
    Pictures().clear();
}

}  // namespace lk
