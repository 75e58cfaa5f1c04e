#pragma once

#include <string_view>

namespace lk {

// What the career bot does to follow the tutorial: for the step the open scene's tutorial waits
// at, the script lines a player's taps would be (the pointer's control), built from the reports
// the scenes bind to their controls.
class CareerTutorial {
  public:
    enum class Way {
        Press,      // run `script`
        ByItself,   // the step runs on its own (the profile load, a timer): let time pass
        BattleBot,  // the greedy battle bot's placement, panel and upgrade report it
        NoControl,  // no control sends this step's report yet: the career cannot go on
    };
    struct Move {
        Way way = Way::ByItself;
        std::string_view script;
    };

    // scene: "menu" or "battle", as the dump's tutorial names it.
    static Move For(std::string_view scene, int step);
};

}  // namespace lk
