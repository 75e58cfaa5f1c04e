#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class CanvasGroup;
class Text;

// The menu's offer to go on with a battle the program was stopped in (killed in the
// background, or closed): the front end finds the unfinished journal before the menu starts
// and leaves the battle's card, level and difficulty in `pending`; the menu's first frame shows
// the question naming them. "Yes" and "No" go back to the front end through `answer`, which
// replays the battle or puts its journal away; either way the offer is made once.
class BattleResumeOffer : public Behaviour<BattleResumeOffer> {
  public:
    struct Battle {
        int card = 0;
        int difficulty = 0;
        int mainLevel = 1;
        int subLevel = 1;
    };
    static inline std::optional<Battle> pending;
    static inline std::function<void(bool resume)> answer;

    Ref<CanvasGroup> group;
    Ref<Text> question;
    // The localisation keys of the difficulties, in order (the selection screen's).
    std::vector<std::string> difficultyKeys;

    void Start() override;
    void Answer(bool resume);

    // The question for a battle, in the player's language.
    std::string Question(const Battle& battle) const;

    static void ResetStatics();

  private:
    void Show(bool shown);
};

}  // namespace lk
