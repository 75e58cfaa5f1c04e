#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/tweens/Tween.h"

namespace lk {

class Image;
class MainMenu;
class Text;

// The menu's keeper of cash, experience and the player level: it shows them, applies what the
// battles won when the menu starts, runs the level-up rule and saves whenever cash changes.
// Battles never touch the menu's copy: they add their winnings to the pending totals (kept by
// GameUtlits, which outlives the scene), and the menu applies them on its next start.
class CashAndExp : public Behaviour<CashAndExp> {
  public:
    int playerCash = 500;
    int playerEXP = 0;  // gathered towards the next level
    int playerLVL = 1;
    int EXPMultiplier = 100;  // level L needs L x EXPMultiplier to reach L + 1
    Ref<Image> EXPBar;        // fill 0..1
    Ref<Text> cashAmount;
    Ref<Text> lvlText;
    Ref<MainMenu> mainMenu;
    Ref<Text> ShopVideoNun;  // shop videos left today

    int PlayerCash() const { return playerCash; }
    void PlayerCash(int value) { playerCash = value; }
    int PlayerEXP() const { return playerEXP; }
    void PlayerEXP(int value) { playerEXP = value; }
    int PlayerLVL() const { return playerLVL; }
    void PlayerLVL(int value) { playerLVL = value; }

    void Start() override;

    // reset empties the pending totals; otherwise cash and exp are added to them.
    static void AddCashAndEXP(bool reset, int cash, int exp);
    // Changes cash by amount (negative to spend) and saves. Callers check affordability.
    void ChangeInCashAmount(int amount);
    // Applies the pending winnings, levels up and animates the level display.
    void SetupExpAndLvl();
    // The currency panel's video for cash, five a day (CashAndExpVideo.cpp).
    void VideoShop();
    void ShowShopVideosLeft(int left);

  private:
    void ShowLevel(int level);
    // The bar's part of the level-up animation: up to the top once per level gained, then to
    // percent.
    void AnimateBar(int ups, float percent);
    void FillBarAtOneBarPerSecond(float from, float to, std::function<void()> then);
    void RepeatFullBars(int left, float percent);

    TweenHandle cashTween_;
    TweenHandle barTween_;
    int shownLevel_ = 0;
};

}  // namespace lk
