// The menu's top bar (level, experience, cash, settings) and the lobby (the carousel of tips, the
// play, equipment and shop buttons, the privacy and terms buttons). Layout in canvas units of the
// 1920 x 1080 reference screen; the middle stays within 1440 units so a 4:3 screen shows it all.
#include <string>

#include "data/TextIds.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"

namespace lk {

namespace {

using uibuild::Control;
using uibuild::Label;
using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;
using uibuild::TextButton;

// Builds the top bar and the lobby, and supplies helpers that the equipment screen uses as well.
// Starting figures come from the menu content; the widgets that change later are stored in
// MainMenu and CashAndExp. Buttons call the menu or ModeDetails through Refs tested at each click.
// BuildLobby has to run before ScreenOverLobby, which copies the lobby's group into its listeners
// and from then on swaps the two screens by their opacity groups.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr float kBarY = -75.0f;  // the top bar's row, from the top edge
constexpr float kPageHeight = 380.0f;
constexpr Vector2 kCarouselCentre{-330.0f, 30.0f};
// A column 560 units wide centred here spans 90 to 650, inside the 720 units that a 4:3 screen
// shows on each side of the centre.
constexpr float kButtonsX = 370.0f;  // the column of the lobby's big buttons
constexpr Vector2 kBigButton{560.0f, 170.0f};
constexpr Vector2 kButton{560.0f, 130.0f};

// Does nothing when there is no sound service, so callers need no check of their own.
void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

// Shows the level in a ring with the experience bar beside it. Both start from the content's
// starting values, and the two widgets are then handed to CashAndExp.
void BuildLevelBadge(Transform& bar, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    // Anchored to the top-left corner, so x counts from the left edge: 260 with a width of 440
    // spans 40 to 480.
    Image& badge = Picture("LevelBadge", bar, {260.0f, kBarY}, {440.0f, 110.0f},
                           MenuSceneParts::Of(c.panel), "Panel", kTopLeft);
    badge.raycastTarget = false;
    Transform& t = badge.transform();
    Picture("Ring", t, {-160.0f, 0.0f}, {92.0f, 92.0f}, MenuSceneParts::Of(c.accent), "Disc")
        .raycastTarget = false;
    Text& level = TextAt("Level", t, {-160.0f, 0.0f}, {92.0f, 92.0f},
                         std::to_string(build.menuContent.start.playerLVL), 46);
    level.color = MenuSceneParts::Of(c.background);
    build.cashAndExp.lvlText = level;
    Localise(TextAt("Caption", t, {40.0f, 24.0f}, {300.0f, 44.0f}, "", 30, TextAnchor::MiddleLeft),
             TextIds::kLevel);
    Image& track = Picture("ExpBar", t, {40.0f, -22.0f}, {300.0f, 26.0f}, Color(0, 0, 0, 0.45f));
    track.raycastTarget = false;
    Image& fill = Picture("Fill", track.transform(), {0.0f, 0.0f}, {300.0f, 26.0f},
                          MenuSceneParts::Of(c.accent));
    // The fill covers the whole track and shows only a share of itself, so expBarFill is a
    // fraction from 0 to 1: 0.25 draws 75 of the 300 units.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = build.menuContent.start.expBarFill;
    fill.raycastTarget = false;
    build.cashAndExp.EXPBar = fill;
}

// The whole face is one button that opens the currency panel; the icon, the amount and the plus
// sign are only decoration on it.
void BuildCashButton(Transform& bar, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    // Anchored to the top-right corner, so x is negative: the face spans -630 to -250 and ends 50
    // units before the settings button, which starts at -200.
    Image& face = Picture("CashButton", bar, {-440.0f, kBarY}, {380.0f, 100.0f},
                          MenuSceneParts::Of(c.panel), "Button", kTopRight);
    Transform& t = face.transform();
    Picture("Icon", t, {-140.0f, 0.0f}, {70.0f, 70.0f}, Color::white(), "CashIcon").raycastTarget =
        false;
    Text& cash = TextAt("Cash", t, {10.0f, 0.0f}, {220.0f, 80.0f},
                        std::to_string(build.menuContent.start.playerCash), 44);
    cash.color = MenuSceneParts::Of(c.accent);
    build.cashAndExp.cashAmount = cash;
    TextAt("Plus", t, {150.0f, 0.0f}, {60.0f, 80.0f}, "+", 52);
    // The daily gift's mark: shown by the menu when a gift is waiting.
    Image& indicator = Picture("RewardIndicator", t, {180.0f, 40.0f}, {30.0f, 30.0f},
                               MenuSceneParts::Of(c.danger), "Disc");
    indicator.raycastTarget = false;
    indicator.gameObject().SetActive(false);
    build.menu.rewardIndicator = indicator.gameObject();
    const Ref<MainMenu> menu(build.menu);
    face.gameObject().AddComponent<Button>().onClick.AddListener([menu] {
        if (menu) menu->CurrencyShopToggle();
    });
}

// Makes one tip page, placed by its index along the strip. It sets no visibility: the viewport's
// mask decides which page is seen.
GameObject& BuildPage(Transform& strip, const MenuContent::Page& page, int index) {
    // The anchor is the strip's left edge, so the half page added to the index gives the page's
    // centre. Page 0 sits at 0.5 widths and page 2 at 2.5. Taking 20 units off the width leaves 10
    // free on each side.
    Image& face = Picture("Page" + std::to_string(index), strip,
                          {MainMenu::kCarouselPageWidth * (static_cast<float>(index) + 0.5f), 0.0f},
                          {MainMenu::kCarouselPageWidth - 20.0f, kPageHeight},
                          MenuSceneParts::Of(page.color), "Panel", {0.0f, 0.5f});
    face.raycastTarget = false;
    Transform& t = face.transform();
    Localise(TextAt("Title", t, {0.0f, 130.0f}, {620.0f, 80.0f}, "", 46), page.title);
    Localise(TextAt("Text", t, {0.0f, -40.0f}, {620.0f, 240.0f}, "", 34, TextAnchor::UpperLeft),
             page.text);
    return face.gameObject();
}

// The strip of pages behind a window one page wide, and under it the page bar with its arrows.
void BuildCarousel(Transform& lobby, MenuBuild& build) {
    // The extra 90 units hold the page bar. Around the carousel's centre the 470-unit height runs
    // from 235 to -235: the viewport takes 235 to -145, and the bar, centred at -190, takes -152
    // to -228.
    GameObject& carousel = Control("Carousel", lobby, kCarouselCentre,
                                   {MainMenu::kCarouselPageWidth, kPageHeight + 90.0f});
    GameObject& viewport = Control("Viewport", carousel.transform(), {0.0f, 45.0f},
                                   {MainMenu::kCarouselPageWidth, kPageHeight});
    // Clips the strip to one page; without it the neighbouring pages would be drawn across the
    // lobby.
    viewport.AddComponent<RectMask2D>();
    const auto& pages = build.menuContent.pages;
    GameObject& strip =
        Control("Strip", viewport.transform(), {0.0f, 0.0f},
                {MainMenu::kCarouselPageWidth * static_cast<float>(pages.size()), kPageHeight},
                {0.0f, 0.5f});
    // Anchor and pivot both lie on the left edge, so at x = 0 the first page fills the window, and
    // moving the strip by minus one page width brings in the next.
    strip.rectTransform()->pivot = {0.0f, 0.5f};
    build.menu.selectorSlider = strip.rectTransform();

    Image& barFace = Picture("InfoBar", carousel.transform(), {0.0f, -(kPageHeight / 2.0f)},
                             {MainMenu::kCarouselPageWidth, 76.0f},
                             MenuSceneParts::Of(build.menuContent.colours.panel), "Panel");
    barFace.raycastTarget = false;
    auto& bar = barFace.gameObject().AddComponent<HorizontalSelector>();
    // Each page gets a matching bar item in the same order, so the item's index is also the page's
    // position. With three pages the items read "1 / 3", "2 / 3" and "3 / 3".
    for (std::size_t i = 0; i < pages.size(); ++i) {
        BuildPage(strip.transform(), pages[i], static_cast<int>(i));
        bar.CreateNewItem(std::to_string(i + 1) + " / " + std::to_string(pages.size()));
    }
    build.menu.infoBar = bar;
    const Ref<MainMenu> menu(build.menu);
    // These arrows call the menu and not the bar itself, unlike those of the turret selector,
    // because the menu holds both the strip and the bar.
    MenuSceneParts::SelectorArrow(bar, false).onClick.AddListener([menu] {
        if (menu) menu->SelectorMoveLeft();
    });
    Button& next = MenuSceneParts::SelectorArrow(bar, true);
    next.onClick.AddListener([menu] {
        if (menu) menu->SelectorMoveRight();
    });
    build.menu.nextButton = next;
}

// Stacks the three main buttons and puts the two legal ones at the bottom left. The equipment and
// shop buttons are also kept in the build data, for the screens they open.
void BuildButtons(Transform& lobby, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    // Play is 170 tall and the others 130, so the column runs 260 to 90, 60 to -70 and -90 to
    // -220, with gaps of 30 and 20.
    Button& play = TextButton("PlayButton", lobby, {kButtonsX, 175.0f}, kBigButton,
                              MenuSceneParts::Of(c.primary), TextIds::kPlay, 64);
    const Ref<ModeDetails> mode(build.modeDetails);
    play.onClick.AddListener([mode] {
        if (mode) mode->LoadSelectionScreen();
    });
    Button& equipment = TextButton("EquipmentButton", lobby, {kButtonsX, -5.0f}, kButton,
                                   MenuSceneParts::Of(c.button), TextIds::kEquipment, 48);
    Button& shop = TextButton("ShopButton", lobby, {kButtonsX, -155.0f}, kButton,
                              MenuSceneParts::Of(c.button), TextIds::kShop, 48);
    // BuildEquipment dereferences this later to attach the opening of its screen.
    build.equipmentButton = equipment;
    // The screen opens on the turret shown, with what the shop may have changed since.
    const Ref<MainMenu> owner(build.menu);
    // Registered before ScreenOverLobby adds its own listener to the same button, so the refresh
    // stands ahead of the switch of screens.
    equipment.onClick.AddListener([owner] {
        if (owner) owner->UpdateEquipmentDisplay();
    });
    build.shopButton = shop;
    // The two buttons take taps only where their rounded picture is drawn.
    build.menu.upperButton = play.GetComponent<Image>();
    build.menu.lowerButton = shop.GetComponent<Image>();
    // Replaces the sprite TextButton gave them; the equipment button keeps its own.
    for (Image* face : {play.GetComponent<Image>(), shop.GetComponent<Image>()})
        face->sprite = "LobbyButton";

    const Ref<MainMenu> menu(build.menu);
    const Color quiet(0.0f, 0.0f, 0.0f, 0.35f);
    // The number passed to the menu tells the two documents apart: 2 for privacy here, 1 for terms
    // below.
    TextButton("PrivacyButton", lobby, {160.0f, 60.0f}, {260.0f, 64.0f}, quiet, TextIds::kPrivacy,
               28, kBottomLeft)
        .onClick.AddListener([menu] {
            if (menu) menu->YinshiBtn(2);
        });
    TextButton("TermsButton", lobby, {440.0f, 60.0f}, {260.0f, 64.0f}, quiet, TextIds::kTerms, 28,
               kBottomLeft)
        .onClick.AddListener([menu] {
            if (menu) menu->YinshiBtn(1);
        });
}

// Switches a group by opacity and input together and leaves its objects active.
void ShowPage(CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    // Opacity alone is not enough: a group at zero alpha that still blocked raycasts would swallow
    // taps meant for the screen shown.
    group.interactable = group.blocksRaycasts = shown;
}

}  // namespace

// Makes the bar its own layer on the canvas, apart from the lobby, so it is not hidden when
// ScreenOverLobby hides the lobby's group.
void MenuSceneParts::BuildTopBar(MenuBuild& build) {
    GameObject& bar = uibuild::Stretch("TopBar", build.canvas);
    // The bar itself lets taps through between its controls.
    BuildLevelBadge(bar.transform(), build);
    BuildCashButton(bar.transform(), build);
    const Ref<MainMenu> menu(build.menu);
    TextButton("SettingsButton", bar.transform(), {-120.0f, kBarY}, {160.0f, 100.0f},
               Of(build.menuContent.colours.panel), TextIds::kOptions, 30, kTopRight)
        .onClick.AddListener([menu] {
            if (menu) menu->SettingsMenuToggle();
        });
}

void MenuSceneParts::BuildLobby(MenuBuild& build) {
    GameObject& lobby = uibuild::Stretch("Lobby", build.canvas);
    // Stored before any screen is linked, since ScreenOverLobby copies this Ref when it is called
    // and would not see a later assignment.
    build.menu.lobby = lobby.AddComponent<CanvasGroup>();
    BuildCarousel(lobby.transform(), build);
    BuildButtons(lobby.transform(), build);
}

// Makes a page the lobby's alternative: one button shows the page and hides the lobby, the other
// reverses it. The page starts hidden, and the lobby's own state is left as it is.
void MenuSceneParts::ScreenOverLobby(CanvasGroup& page, MenuBuild& build, Button& open,
                                     Button& back) {
    ShowPage(page, false);
    const Ref<CanvasGroup> lobby = build.menu.lobby;
    const Ref<CanvasGroup> screen(page);
    open.onClick.AddListener([lobby, screen] {
        // Requires both groups, so a click cannot hide one screen without having the other to
        // show.
        if (!lobby || !screen) return;
        ShowPage(*screen, true);
        ShowPage(*lobby, false);
        PlaySound(WINDOW_BTN);
    });
    back.onClick.AddListener([lobby, screen] {
        if (!lobby || !screen) return;
        ShowPage(*screen, false);
        ShowPage(*lobby, true);
        PlaySound(REVERSE_WINDOW);
    });
}

// Adds a tap area at one end of a selector and returns its button without a listener, leaving the
// action to the caller.
Button& MenuSceneParts::SelectorArrow(HorizontalSelector& selector, bool next) {
    const RectTransform& rect = *selector.gameObject().rectTransform();
    // Taken from the selector's height, so its size must be set before this call. On the 440 x 90
    // turret selector each arrow is 90 square, leaving 260 units between them.
    const float side = rect.sizeDelta.y;
    // Anchored to the near end and moved inward by half its side, so the square lies wholly inside
    // the selector: x is -45 from the right edge or 45 from the left for a height of 90.
    GameObject& arrow = Control(next ? "NextButton" : "PreviousButton", selector.transform(),
                                {next ? -side / 2.0f : side / 2.0f, 0.0f}, {side, side},
                                {next ? 1.0f : 0.0f, 0.5f});
    // Clear: the selector paints its own arrows underneath.
    arrow.AddComponent<Image>().color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    return arrow.AddComponent<Button>();
}

// Adds the heading row and returns the back button for the caller to wire. An empty title key
// skips the title; the button is made either way.
Button& MenuSceneParts::ScreenHeading(Transform& page, std::string_view titleKey, float fromTop) {
    if (!titleKey.empty()) {
        Localise(TextAt("Title", page, {0.0f, -fromTop}, {700.0f, 90.0f}, "", 52,
                        TextAnchor::MiddleCenter, {0.5f, 1.0f}),
                 titleKey);
    }
    // fromTop is a distance downward and is negated because y grows upward. The button spans 40 to
    // 260 units from the left edge, starting level with the level badge.
    return TextButton("BackButton", page, {150.0f, -fromTop}, {220.0f, 84.0f},
                      Color(0.0f, 0.0f, 0.0f, 0.45f), TextIds::kBack, 36, kTopLeft);
}

}  // namespace lk
