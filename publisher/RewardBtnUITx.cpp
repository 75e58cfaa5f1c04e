/*
 * Connects the countdown label to the event bus: enabling registers two callbacks, disabling
 * removes them, and in between events set the label's text or visibility.
 */
#include "publisher/RewardBtnUITx.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "publisher/EventCenter.h"

namespace lk {

void RewardBtnUITx::OnEnable() {
    const Ref<RewardBtnUITx> self(this);
    onSet_ = CallBack<bool>([self](bool ison) {
        if (self) self->setGame(ison);
    });
    // The parameter type is part of the match: a sender must use send<std::string>, as the bus
    // refuses other argument types.
    onText_ = CallBack<std::string>([self](std::string str) {
        if (self) self->TextUpdate(str);
    });
    EventCenter::AddListener(EventTypes::rewardGaSet, onSet_);
    EventCenter::AddListener(EventTypes::rewardTx, onText_);
}

void RewardBtnUITx::OnDisable() {
    // RemoveListener searches by equality, which is why the registered callbacks are kept as
    // members.
    EventCenter::RemoveListener(EventTypes::rewardGaSet, onSet_);
    EventCenter::RemoveListener(EventTypes::rewardTx, onText_);
}

void RewardBtnUITx::TextUpdate(const std::string& str) {
    if (tx) tx->text = str;
}

void RewardBtnUITx::setGame(bool ison) {
    // The label is a child: hiding it must not switch off the listening component.
    if (tx) tx->gameObject().SetActive(ison);
}

}  // namespace lk
