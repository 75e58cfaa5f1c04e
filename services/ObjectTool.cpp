/*
 * Hands out pooled objects by string id and takes them back. Both AddObjectPo overloads go through
 * InstanGame, which makes a missing pool, so an id that objects were taken under is known to
 * DesGame later. A timed take also starts DesGaObj, which waits, runs the callback and then
 * returns the object through DesGame.
 */
#include "services/ObjectTool.h"

#include <utility>

#include "platform/core/Transform.h"

namespace lk {

ObjectPools& ObjectTool::InstanGame(std::string_view numID) {
    auto it = ObjecPo.find(numID);
    if (it == ObjecPo.end()) it = ObjecPo.emplace(std::string(numID), ObjectPools{}).first;
    return it->second;
}

GameObject& ObjectTool::AddObjectPo(std::string_view numID, const GameObject& ga,
                                    std::optional<float> time, std::function<void(Transform&)> vea,
                                    std::function<void()> des) {
    GameObject& taken = InstanGame(numID).ObjInstantiate(ga);
    // Without a time, or with one of 0 or less, des is dropped uncalled and the object stays out
    // until DesGame is called for it.
    if (time && *time > 0.0f) {
        StartRoutine(DesGaObj(std::string(numID), Ref<GameObject>(taken), time, std::move(des)));
    }
    if (vea) vea(taken.transform());
    return taken;
}

GameObject& ObjectTool::AddObjectPo(std::string_view numID, const GameObject& ga,
                                    std::function<void(GameObject&)> vea) {
    GameObject& taken = InstanGame(numID).ObjInstantiate(ga);
    if (vea) vea(taken);
    return taken;
}

void ObjectTool::DesGame(std::string_view numID, GameObject& ga) {
    const auto it = ObjecPo.find(numID);
    if (it != ObjecPo.end()) it->second.DesObj(ga);
}

Routine ObjectTool::DesGaObj(std::string id, Ref<GameObject> ganu, std::optional<float> num,
                             std::function<void()> actio) {
    co_await WaitForSeconds(num.value_or(0.0f));
    if (actio) actio();
    // The object may have gone with its scene meanwhile; a dead one is not pooled.
    if (ganu) DesGame(id, *ganu);
}

}  // namespace lk
