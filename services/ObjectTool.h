#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "services/ObjectPools.h"
#include "services/SingletonMono.h"

namespace lk {

class Transform;

// The registry of named object pools, with timed release on the game clock. Reach it through
// ObjectTool::_instance(). Pools are never emptied or removed.
class ObjectTool : public SingletonMono<ObjectTool> {
  public:
    std::map<std::string, ObjectPools, std::less<>> ObjecPo;

    // The pool for numID, made and stored when the id has none.
    ObjectPools& InstanGame(std::string_view numID);

    // Takes an object from pool numID. With a time above 0 the object goes back to the pool
    // after that many seconds of game time (des runs just before). vea sets the object up.
    GameObject& AddObjectPo(std::string_view numID, const GameObject& ga, std::optional<float> time,
                            std::function<void(Transform&)> vea = {},
                            std::function<void()> des = {});
    // Takes an object from pool numID, with no timed release.
    GameObject& AddObjectPo(std::string_view numID, const GameObject& ga,
                            std::function<void(GameObject&)> vea = {});

    // Returns ga to pool numID; does nothing when no pool has that id.
    void DesGame(std::string_view numID, GameObject& ga);

    // The timed release: waits num seconds of game time, calls actio, returns ganu to pool id.
    Routine DesGaObj(std::string id, Ref<GameObject> ganu, std::optional<float> num,
                     std::function<void()> actio = {});
};

}  // namespace lk
