#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace lk {

class Button;
class CanvasGroup;
class CashAndExp;
class HorizontalSelector;
class MainMenu;
class ModeDetails;
class SFX;
class Transform;
struct BattleSceneContent;
struct MenuContent;

// What every screen builder of the menu scene works on: the content, the three controllers
// whose fields it sets, and the canvas the screens go on.
struct MenuBuild {
    const BattleSceneContent& content;
    const MenuContent& menuContent;
    MainMenu& menu;
    CashAndExp& cashAndExp;
    ModeDetails& modeDetails;
    // This scene's sound service; until the scene wakes, SFX::instance is still the last one's.
    SFX& sound;
    Transform& canvas;
    // The lobby's buttons that open the shop and the equipment screen (built with the lobby).
    Ref<Button> shopButton;
    Ref<Button> equipmentButton;
};

// The screen builders of the menu scene (see MenuScene), called in drawing order: the lobby
// under the shop and the equipment screen, the top bar over both, level selection over all
// three, then the dimming layer with the panels over everything.
class MenuSceneParts {
  public:
    static void BuildLobby(MenuBuild& build);   // MenuSceneLobby.cpp
    static void BuildTopBar(MenuBuild& build);  // MenuSceneLobby.cpp
    static void BuildShop(MenuBuild& build);
    static void BuildEquipment(MenuBuild& build);
    static void BuildBook(MenuBuild& build);  // MenuSceneBook.cpp: the book and its lobby button
    static void BuildWorkshop(MenuBuild& build);  // also the equipment screen's guns page
    static void BuildSelection(MenuBuild& build);
    static void BuildPanels(MenuBuild& build);
    // MenuSceneResume.cpp: the offer to go on with a battle cut short, over the tutorial (a
    // new player has no battle to offer) and under the publisher's screens.
    static void BuildResume(MenuBuild& build);
    static constexpr std::string_view kResumeOffer = "ResumeOffer";
    static void BuildTutorial(MenuBuild& build);  // MenuSceneTutorial.cpp: over everything
    // MenuScenePublisher.cpp: the video offers on the panels, and the compliance screens over
    // everything, the tutorial included.
    static void BuildPublisher(MenuBuild& build);

    // A full-screen page over the lobby (the shop, the equipment screen), hidden at first: the
    // lobby's button opens it and hides the lobby (so the carousel rests), its back button goes
    // back.
    static void ScreenOverLobby(CanvasGroup& page, MenuBuild& build, Button& open, Button& back);
    // Taps on the painted arrows of a selector: invisible buttons over its two ends, named
    // "PreviousButton" and "NextButton".
    static Button& SelectorArrow(HorizontalSelector& selector, bool next);
    // A screen's heading row under the top bar: the back button on the left, the title in the
    // middle.
    static Button& ScreenHeading(Transform& page, std::string_view titleKey, float fromTop);

    static constexpr Color Of(Color32 colour) { return Color(colour); }
};

}  // namespace lk
