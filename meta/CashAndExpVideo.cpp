/*
 * Starts the shop video with two callbacks: one adds the cash, which also saves it, and shows a
 * popup; the other refreshes the label of videos left.
 */
#include <string>

#include "meta/CashAndExp.h"
#include "platform/ui/Text.h"
#include "publisher/UtlisManager.h"
#include "services/TextPopup.h"

namespace lk {

namespace {
constexpr int kShopVideoCash = 1500;
}  // namespace

void CashAndExp::ShowShopVideosLeft(int left) {
    if (ShopVideoNun)
        ShopVideoNun->text = "今日剩余:<color=#FF0000>" + std::to_string(left) + "</color>";
}

void CashAndExp::VideoShop() {
    // Both callbacks check this reference before they touch the object.
    const Ref<CashAndExp> self(this);
    UtlisManager::_instance().Play_Video(
        [self] {
            if (!self) return;
            self->ChangeInCashAmount(kShopVideoCash);
            if (TextPopup::instance) TextPopup::instance->GeneratePopup("64", false);
        },
        VideoEumType::shopVideo,
        [self](int left) {
            if (self) self->ShowShopVideosLeft(left);
        });
}

}  // namespace lk
