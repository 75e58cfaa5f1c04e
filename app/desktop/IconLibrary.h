#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameContent.h"
#include "data/ModelLook.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace lk {

// The pictures of monster and turret kinds (wave icons, the shop, the monster book): each is the
// kind's own model seen from above at an angle, flat-shaded like the world, so a new kind in
// the content gets its icon without anyone drawing one.
class IconLibrary {
  public:
    struct Triangle {
        Vector2 p[3];  // shares of the icon's square, origin top left
        Color32 color;
    };
    using Icon = std::vector<Triangle>;

    // Every monster and turret kind, by its icon name and by its template name.
    void Add(const GameContent& content);
    void Add(const std::string& name, const ModelLook& look);
    const Icon* Find(std::string_view name) const;
    std::size_t size() const { return icons_.size(); }

    static Icon Draw(const ModelLook& look);

  private:
    std::map<std::string, Icon, std::less<>> icons_;
};

}  // namespace lk
