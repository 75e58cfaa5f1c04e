#include "app/CareerTutorial.h"

#include <array>

namespace lk {

namespace {

using Way = CareerTutorial::Way;
using Move = CareerTutorial::Move;

// Menu steps 1 to 9. Step 1 runs when the profile load finds no save file; steps 2 and 9 wait
// for the play button, which the tutorial lifts above its panel. The last press also opens
// level selection (a turret is equipped by then); the bot closes it again to do its shopping.
constexpr std::array<Move, 9> kMenu{{
    {Way::ByItself, ""},
    {Way::Press, "press MenuCanvas/TutorialPanel/PlayButton\nwait 0.5\n"},
    {Way::Press, "press MenuCanvas/Lobby/ShopButton\nwait 0.5\n"},
    {Way::Press,
     "press MenuCanvas/Shop/List/Viewport/Content/Entry0\nwait 0.7\n"
     "press MenuCanvas/Shop/List/Viewport/Content/Entry0/DetailPanel/BuyButton\nwait 0.5\n"},
    {Way::Press, "press MenuCanvas/Shop/BackButton\nwait 0.5\n"},
    {Way::Press, "press MenuCanvas/Lobby/EquipmentButton\nwait 0.5\n"},
    {Way::Press, "press MenuCanvas/Equipment/TurretsPage/Equipment/EquipButton\nwait 0.6\n"},
    {Way::Press, "press MenuCanvas/Equipment/BackButton\nwait 0.5\n"},
    {Way::Press,
     "press MenuCanvas/TutorialPanel/PlayButton\nwait 0.5\n"
     "press MenuCanvas/Selection/BackButton\nwait 0.5\n"},
}};

// Battle steps 1 to 10. Step 1 comes with the battle's start and steps 2 and 3 with its timer.
// From step 4 on the greedy bot follows the pointer itself: it opens the tool bar (4 and 5),
// presses the build button (6), and its placement, a turret's panel, an option and an upgrade
// report 7 to 10.
constexpr std::array<Move, 10> kBattle{{
    {Way::ByItself, ""},
    {Way::ByItself, ""},
    {Way::ByItself, ""},
    {Way::BattleBot, ""},
    {Way::BattleBot, ""},
    {Way::BattleBot, ""},
    {Way::BattleBot, ""},
    {Way::BattleBot, ""},
    {Way::BattleBot, ""},
    {Way::BattleBot, ""},
}};

template <std::size_t N>
Move Row(const std::array<Move, N>& rows, int step) {
    if (step < 1 || step > static_cast<int>(N)) return {Way::NoControl, ""};
    return rows[static_cast<std::size_t>(step - 1)];
}

}  // namespace

CareerTutorial::Move CareerTutorial::For(std::string_view scene, int step) {
    return scene == "menu" ? Row(kMenu, step) : Row(kBattle, step);
}

}  // namespace lk
