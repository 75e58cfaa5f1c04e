// The publisher's screens in the menu: the rewarded-video offers on the currency and gift
// panels (with the gift's countdown and the top bar's gift button), the direct advertising
// offer, and the compliance screens over everything: the health advisory, the consent dialog
// and the document viewer. The exit panel is the host bridge's own (it outlives the menu).
#include <string>

#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScaled.h"
#include "publisher/AdManager.h"
#include "publisher/HeaiUI.h"
#include "publisher/OrvelCallAndroid.h"
#include "publisher/RewardBtnUITx.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"

namespace lk {

namespace {

using uibuild::Control;
using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;
using uibuild::TextButton;

// Offsets used with this count from the screen's top right corner, so negative values move left
// and down into the screen.
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kConsentSize{1240.0f, 780.0f};
constexpr Vector2 kViewerSize{1440.0f, 920.0f};
// Only places the gift panel's close button and does not size the panel itself, so it has to agree
// with the size the panel was built with.
constexpr Vector2 kGiftPanel{820.0f, 500.0f};
constexpr float kDocumentHeight = 1100.0f;  // room for the longest document at its font size

// Lets the free functions below use the members' colour conversion without naming the class each
// time.
Color Of(Color32 colour) {
    return MenuSceneParts::Of(colour);
}

// Ties a button to an operation on a controller through a Ref that is tested at each click, so a
// click after the target is gone does nothing. The listener outlives the builder call: the
// operation is copied into it and must not capture build or other locals by reference.
template <class T, class F>
void OnClick(Button& button, T& target, F operation) {
    const Ref<T> self(target);
    button.onClick.AddListener([self, operation] {
        if (self) operation(*self);
    });
}

// Adds to a panel that already exists: with currencyShopMenu unset it leaves without a button, so
// the panel has to be set before this runs.
void BuildShopVideo(MenuBuild& build) {
    if (!build.menu.currencyShopMenu) return;
    Transform& panel = build.menu.currencyShopMenu->transform();
    Button& watch = TextButton("VideoButton", panel, {0.0f, -200.0f}, {340.0f, 76.0f},
                               Of(build.menuContent.colours.primary), "PubWatchVideo", 32);
    OnClick(watch, build.cashAndExp, [](CashAndExp& cash) { cash.VideoShop(); });
}

// With no gift panel the early return also leaves out the button on the canvas, so there is never
// a way in to a panel that isn't there.
void BuildGift(MenuBuild& build) {
    if (!build.menu.VideoSetting) return;
    Transform& panel = build.menu.VideoSetting->transform();
    Localise(TextAt("GiftText", panel, {0.0f, 70.0f}, {720.0f, 90.0f}, "", 36), "PubGiftText");
    GameObject& countdown = Control("Countdown", panel, {0.0f, -30.0f}, {600.0f, 70.0f});
    // The component sits on the parent and the text on a child, so hiding the label does not
    // deactivate the object that carries the countdown.
    auto& label = countdown.AddComponent<RewardBtnUITx>();
    Text& text = TextAt("Label", countdown.transform(), {0.0f, 0.0f}, {600.0f, 70.0f}, "", 36);
    text.color = Of(build.menuContent.colours.accent);
    text.gameObject().SetActive(false);
    label.tx = text;
    Button& collect = TextButton("CollectButton", panel, {0.0f, -150.0f}, {320.0f, 96.0f},
                                 Of(build.menuContent.colours.primary), "PubGiftCollect", 40);
    OnClick(collect, build.menu, [](MainMenu& menu) { menu.CollectDailyReward(); });
    // Measured from the panel's middle: 820 / 2 - 65 = 345 across and 500 / 2 - 65 = 185 up. Half
    // of the 90 wide button reaches 390 of 410, which leaves 20 to the panel's edge.
    Image& close =
        Picture("CloseButton", panel, {kGiftPanel.x / 2.0f - 65.0f, kGiftPanel.y / 2.0f - 65.0f},
                {90.0f, 90.0f}, Color(0.0f, 0.0f, 0.0f, 0.35f), "Button");
    // The cross takes no taps itself; they go to the dark square under it, which carries the
    // Button.
    Picture("Icon", close.transform(), {0.0f, 0.0f}, {56.0f, 56.0f}, Color::white(), "Cross")
        .raycastTarget = false;
    OnClick(close.gameObject().AddComponent<Button>(), build.menu,
            [](MainMenu& menu) { menu.ExitVideoUI(); });

    // The gift panel's way in: under the settings button.
    Button& open = TextButton("GiftButton", build.canvas, {-120.0f, -195.0f}, {160.0f, 90.0f},
                              Of(build.menuContent.colours.accent), "PubGiftButton", 30, kTopRight);
    // Dark lettering for the accent-coloured face. The result is used untested, so this relies on
    // TextButton putting a Text on the button or below it.
    open.gameObject().GetComponentInChildren<Text>()->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    OnClick(open, build.menu, [](MainMenu& menu) { menu.OpenVIdeoUI(); });
}

void BuildAdvertising(MenuBuild& build) {
    GameObject& object = GameObject::Create("AdManager");
    auto& ads = object.AddComponent<AdManager>();
    ads.gameId = build.content.publisher.gameId;
    ads.cashAndExp = build.cashAndExp;
}

// --- Compliance screens

GameObject& Dimmed(const char* name, Transform& canvas) {
    // The layer fills the canvas and its image stays a raycast target, so it also keeps taps from
    // the screens underneath.
    GameObject& layer = uibuild::Stretch(name, canvas);
    layer.AddComponent<Image>().color = Color(0.0f, 0.0f, 0.0f, 0.8f);
    return layer;
}

// Unlike the consent dialog and the viewer, this screen is left active when built.
void BuildAdvisory(HeaiUI& screens, MenuBuild& build) {
    GameObject& screen = uibuild::Stretch("Advisory", build.canvas);
    screen.AddComponent<Image>().color = Of(build.menuContent.colours.background);
    Transform& t = screen.transform();
    screens.JianKangGa = screen;
    screens.JianKangTx = TextAt("Text", t, {0.0f, -20.0f}, {1400.0f, 760.0f}, "", 42);
    screens.AgeIm = Picture("AgeIcon", t, {-170.0f, -170.0f}, {180.0f, 220.0f}, Color::white(),
                            "Age8", kTopRight);
    // The icon above starts with the first of these.
    screens.AgeSpr = {"Age8", "Age12", "Age16"};
}

// Builds the dialog hidden and attaches no click listeners: the buttons are handed to HeaiUI in
// PrivacyBtn, where only their position tells them apart. The order is 0 tick box, 1 terms, 2
// privacy, 3 decline, 4 agree, so a new button must not be put in between.
void BuildConsent(HeaiUI& screens, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    GameObject& dialog = Dimmed("Consent", build.canvas);
    Image& box =
        Picture("Box", dialog.transform(), {0.0f, 0.0f}, kConsentSize, Of(c.panel), "Panel");
    box.gameObject().AddComponent<UiScaled>();  // grows with the control size, as it fits
    Transform& t = box.transform();
    Localise(TextAt("Title", t, {0.0f, 300.0f}, {1000.0f, 90.0f}, "", 52), "PubConsentTitle");
    Localise(TextAt("Text", t, {0.0f, 120.0f}, {1080.0f, 230.0f}, "", 34), "PubConsentText");
    Image& tick =
        Picture("TickBox", t, {-250.0f, -40.0f}, {72.0f, 72.0f}, Color::white(), "TickOff");
    Localise(
        TextAt("TickLabel", t, {40.0f, -40.0f}, {460.0f, 72.0f}, "", 34, TextAnchor::MiddleLeft),
        "PubConsentTick");
    Text& note = TextAt("NotTicked", t, {0.0f, -120.0f}, {800.0f, 60.0f}, "", 30);
    Localise(note, "PubConsentNo");
    note.color = Of(c.accent);
    screens.Privacy = dialog;
    screens.ConsentTriImage = tick;
    // Ticked first, unticked second; the box itself starts with the second.
    screens.ConsemTriSprite = {"TickOn", "TickOff"};
    screens.ConsentGaNO = note.gameObject();
    screens.PrivacyBtn.push_back(tick.gameObject().AddComponent<Button>());
    const struct {
        const char* name;
        const char* caption;
        Color32 colour;
        float x;
    } buttons[] = {{"TermsButton", "PubTerms", c.entry, -435.0f},
                   {"PrivacyButton", "PubPrivacy", c.entry, -145.0f},
                   {"DeclineButton", "PubDecline", c.danger, 145.0f},
                   {"AgreeButton", "PubAgree", c.primary, 435.0f}};
    // The middles are 290 apart and the buttons 260 wide, leaving gaps of 30. The outer ones reach
    // 435 + 130 = 565 of the box's half width of 620.
    for (const auto& b : buttons) {
        screens.PrivacyBtn.push_back(
            TextButton(b.name, t, {b.x, -270.0f}, {260.0f, 96.0f}, Of(b.colour), b.caption, 36));
    }
    dialog.SetActive(false);
}

// Both documents take the same place at the top of the content, so they would overprint each other
// if shown together. The text goes out through label, the block through the return value.
GameObject& DocumentBlock(const char* name, Transform& content, Ref<Text>& label) {
    GameObject& block = Control(name, content, {0.0f, 0.0f}, {0.0f, kDocumentHeight}, {0.5f, 1.0f});
    RectTransform& rect = *block.rectTransform();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    // With the anchors spread across the parent, the width is a difference from the parent's: -60
    // leaves 30 free on each side. The height is absolute, as both anchors lie on the top edge.
    rect.sizeDelta = {-60.0f, kDocumentHeight};
    Text& text = TextAt("Text", block.transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, "", 34,
                        TextAnchor::UpperLeft);
    // Replaces the zero size given above, so the text fills its block.
    text.gameObject().rectTransform()->StretchToParent();
    label = text;
    return block;
}

void BuildViewer(HeaiUI& screens, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    GameObject& viewer = Dimmed("Documents", build.canvas);
    Image& box =
        Picture("Box", viewer.transform(), {0.0f, 0.0f}, kViewerSize, Of(c.panel), "Panel");
    Transform& t = box.transform();
    screens.TiaoKuangGa = viewer;
    screens.txtiaokuan = TextAt("Title", t, {0.0f, 390.0f}, {1000.0f, 90.0f}, "", 50);
    Image& page = Picture("Page", t, {0.0f, -50.0f}, {1320.0f, 740.0f}, Of(c.entry));
    auto& scroll = page.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    GameObject& viewport = uibuild::Stretch("Viewport", page.transform());
    // The content is taller than the 740 high page; the mask cuts off what reaches past it.
    viewport.AddComponent<RectMask2D>();
    GameObject& content = Control("Content", viewport.transform(), {0.0f, 0.0f},
                                  {0.0f, kDocumentHeight + HeaiUI::kContentMargin}, {0.5f, 1.0f});
    RectTransform& rect = *content.rectTransform();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // Hung from its top edge, so a change of height moves only the bottom.
    rect.pivot = {0.5f, 1.0f};
    screens.TiaoKuanContent = rect;
    // Index 0 is the terms and 1 the privacy document; each call also sets the matching text
    // field.
    screens.TiaoKuangTxGa[0] = DocumentBlock("Terms", content.transform(), screens.ShiYongTx);
    screens.TiaoKuangTxGa[1] = DocumentBlock("Privacy", content.transform(), screens.YinShiTx);
    screens.ExitTiaoBtn = TextButton("CloseButton", t, {kViewerSize.x / 2.0f - 130.0f, 390.0f},
                                     {200.0f, 80.0f}, Of(c.button), "PubViewerClose", 32);
    viewer.SetActive(false);
}

}  // namespace

void MenuSceneParts::BuildPublisher(MenuBuild& build) {
    BuildShopVideo(build);
    BuildGift(build);
    BuildAdvertising(build);
    // HeaiUI gets an object of its own, so hiding the dialogs does not deactivate it.
    GameObject& object = GameObject::Create("HeaiUI");
    auto& screens = object.AddComponent<HeaiUI>();
    screens.serviceNumber = build.content.publisher.serviceNumber;
    // Without a host bridge ExitGameGa is left as it was.
    if (OrvelCallAndroid::Instance) screens.ExitGameGa = OrvelCallAndroid::Instance->ExitGame;
    // The viewer opens from the consent dialog: it lies over it.
    BuildConsent(screens, build);
    BuildViewer(screens, build);
    // Built last, so it is drawn over the dialog and the viewer.
    BuildAdvisory(screens, build);
}

}  // namespace lk
