#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "publisher/UtlisManager.h"
#include "services/TextPopup.h"

namespace lk {

namespace {
constexpr int kVideoGold = 100;
}  // namespace

void GoldManager::VideoAddGold() {
    if (VideoNum < 0) {
        if (TextPopup::instance) TextPopup::instance->GeneratePopup("154", false);
        return;
    }
    // Spent on asking, whether or not the video is watched to the end.
    --VideoNum;
    const Ref<GoldManager> self(this);
    UtlisManager::_instance().Play_Video([self] {
        if (!self) return;
        self->UpdateGoldCount(kVideoGold);
        if (GameManager::instance) GameManager::instance->ExitUIVideo();
    });
}

}  // namespace lk
