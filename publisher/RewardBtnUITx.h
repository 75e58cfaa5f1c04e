#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "publisher/CallBack.h"

namespace lk {

class Text;

// The timed gift's countdown label: the day clock's events show it with the waiting time while
// the gift cools down and hide it once the gift is ready.
class RewardBtnUITx : public Behaviour<RewardBtnUITx> {
  public:
    Ref<Text> tx;

    // Listening follows being enabled, so a label switched off and on again still counts down.
    void OnEnable() override;
    void OnDisable() override;

    void TextUpdate(const std::string& str);
    void setGame(bool ison);

  private:
    CallBack<bool> onSet_;
    CallBack<std::string> onText_;
};

}  // namespace lk
