#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// The start scene's only component: it hands over to the menu as soon as it runs.
class LoadingGame : public Behaviour<LoadingGame> {
  public:
    static constexpr const char* kMenuSceneName = "Menu";

    void Start() override;
};

}  // namespace lk
