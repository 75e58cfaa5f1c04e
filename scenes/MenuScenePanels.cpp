// The menu's panels over every screen, behind the shared dimming layer: settings (music and
// effects volume, language, the colour-blind colours and the size of the controls, the profile
// reset behind a yes/no question), the currency panel and the gift panel. Each is an opacity group
// that the menu fades in and out.
#include <string>

#include "data/TextIds.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScaled.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/DropdownColumns.h"
#include "scenes/LanguagePicker.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"
#include "services/Accessibility.h"
#include "services/LanguageChoice.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"

namespace lk {

namespace {

using uibuild::HiddenGroup;
using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;
using uibuild::TextButton;

constexpr float kVolumeRange = 100.0f;  // the sound service reads percent
// Low enough to fit the canvas at the largest control size on a 4:3 tablet (960 x 720 then).
constexpr Vector2 kSettingsSize{920.0f, 700.0f};
// The settings' rows, top to bottom, 85 canvas units apart.
constexpr float kMusicRowY = 170.0f;
constexpr float kSfxRowY = 85.0f;
constexpr float kLanguageRowY = 0.0f;
constexpr float kPaletteRowY = -85.0f;
constexpr float kScaleRowY = -170.0f;
constexpr float kResetRowY = -265.0f;
constexpr Vector2 kSmallPanel{820.0f, 500.0f};
constexpr float kRowCaptionX = -270.0f;
constexpr float kRowControlX = 110.0f;

void ShowGroup(CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = group.blocksRaycasts = shown;
}

// Each grows with the player's control size as far as the screen holds it.
Image& Panel(const char* name, Transform& canvas, Vector2 size, MenuBuild& build) {
    Image& panel = Picture(name, canvas, {0.0f, 0.0f}, size,
                           MenuSceneParts::Of(build.menuContent.colours.panel), "Panel");
    panel.gameObject().AddComponent<UiScaled>();
    return panel;
}

void Title(Transform& panel, Vector2 size, std::string_view key) {
    Localise(
        TextAt("Title", panel, {0.0f, size.y / 2.0f - 70.0f}, {size.x - 240.0f, 90.0f}, "", 50),
        key);
}

Button& CloseButton(Transform& panel, Vector2 size) {
    Image& face = Picture("CloseButton", panel, {size.x / 2.0f - 65.0f, size.y / 2.0f - 65.0f},
                          {90.0f, 90.0f}, Color(0.0f, 0.0f, 0.0f, 0.35f), "Button");
    Picture("Icon", face.transform(), {0.0f, 0.0f}, {56.0f, 56.0f}, Color::white(), "Cross")
        .raycastTarget = false;
    return face.gameObject().AddComponent<Button>();
}

// Left-aligned at the same edge whatever its width.
void RowCaption(const char* name, Transform& panel, float y, std::string_view key,
                float width = 280.0f) {
    Localise(TextAt(name, panel, {kRowCaptionX + (width - 280.0f) / 2.0f, y}, {width, 60.0f}, "",
                    34, TextAnchor::MiddleLeft),
             key);
}

Slider& VolumeSlider(const char* name, Transform& panel, float y) {
    Image& face = Picture(name, panel, {kRowControlX, y}, {480.0f, 48.0f}, Color(1, 1, 1, 0.0f));
    auto& slider = face.gameObject().AddComponent<Slider>();
    slider.minValue = 0.0f;
    slider.maxValue = kVolumeRange;
    return slider;
}

void BuildSliders(Transform& panel, MenuBuild& build) {
    RowCaption("MusicCaption", panel, kMusicRowY, TextIds::kMusicVolume);
    RowCaption("SfxCaption", panel, kSfxRowY, TextIds::kSoundVolume);
    Slider& music = VolumeSlider("MusicSlider", panel, kMusicRowY);
    Slider& sfx = VolumeSlider("SfxSlider", panel, kSfxRowY);
    build.menu.musicManager = music;
    build.menu.sfxManager = sfx;
    // The scene's sound service follows the sliders (and fades the music only below them).
    const Ref<SFX> sound(build.sound);
    build.sound.musicManager = music;
    build.sound.sfxManager = sfx;
    music.onValueChanged.AddListener([sound](float) {
        if (sound) sound->ChangeMusicVolume();
    });
    sfx.onValueChanged.AddListener([sound](float) {
        if (sound) sound->ChangeSFXVolume();
    });
}

// The language list: 0 中文, 1 English, each written in its own language.
void BuildLanguage(Transform& panel, MenuBuild& build) {
    RowCaption("LanguageCaption", panel, kLanguageRowY, TextIds::kLanguage);
    Image& face =
        Picture("LanguageDropdown", panel, {kRowControlX - 110.0f, kLanguageRowY}, {260.0f, 64.0f},
                MenuSceneParts::Of(build.menuContent.colours.tabLight), "Button");
    auto& dropdown = face.gameObject().AddComponent<Dropdown>();
    dropdown.itemHeight = 60.0f;
    for (const std::string_view name : LanguageChoice::kDropdownOptions)
        dropdown.options.push_back({std::string(name), {}});
    dropdown.RefreshShownValue();
    face.gameObject().AddComponent<LanguagePicker>();
    dropdown.onValueChanged.AddListener([](int index) { LanguagePicker::Choose(index); });
    auto& columns = face.gameObject().AddComponent<DropdownColumns>();
    columns.columnWidth = 260.0f;
    columns.fontSize = 30;
    columns.listColor = MenuSceneParts::Of(build.menuContent.colours.entry);
}

// The tick box's picture for the stored palette.
std::string PaletteTick() {
    return Accessibility::palette() == Accessibility::Palette::ColourBlind ? "TickOn" : "TickOff";
}

std::string ScaleText() {
    return std::to_string(Accessibility::uiScalePercent()) + "%";
}

// A square button with a sign on it ("-", "+").
Button& SignButton(const char* name, Transform& panel, float x, float y, const char* sign,
                   Color colour) {
    Image& face = Picture(name, panel, {x, y}, {80.0f, 64.0f}, colour, "Button");
    TextAt("Label", face.transform(), {0.0f, 0.0f}, {80.0f, 64.0f}, sign, 40);
    return face.gameObject().AddComponent<Button>();
}

// Both stored at once, as the language is: the palette for the next battle, the control size
// for this screen too (every canvas that follows it grows or shrinks from the next frame).
void BuildAccessibility(Transform& panel, MenuBuild& build) {
    RowCaption("PaletteCaption", panel, kPaletteRowY, TextIds::kColourBlind, 330.0f);
    Image& tick = Picture("PaletteToggle", panel, {kRowControlX - 150.0f, kPaletteRowY},
                          {72.0f, 72.0f}, Color::white(), PaletteTick());
    const Ref<Image> tickPicture(tick);
    tick.gameObject().AddComponent<Button>().onClick.AddListener([tickPicture] {
        const bool on = Accessibility::palette() != Accessibility::Palette::ColourBlind;
        Accessibility::SetPalette(on ? Accessibility::Palette::ColourBlind
                                     : Accessibility::Palette::Standard);
        if (tickPicture) tickPicture->sprite = PaletteTick();
        if (SFX::instance) SFX::instance->PlaySingleSoundClip(WINDOW_BTN);
    });

    RowCaption("ScaleCaption", panel, kScaleRowY, TextIds::kUiScale);
    const Color face = MenuSceneParts::Of(build.menuContent.colours.tabLight);
    Button& smaller = SignButton("ScaleDown", panel, kRowControlX - 190.0f, kScaleRowY, "-", face);
    Text& value = TextAt("ScaleValue", panel, {kRowControlX - 60.0f, kScaleRowY}, {160.0f, 64.0f},
                         ScaleText(), 34);
    Button& larger = SignButton("ScaleUp", panel, kRowControlX + 70.0f, kScaleRowY, "+", face);
    const Ref<Text> shown(value);
    const auto step = [shown](int by) {
        Accessibility::SetUiScalePercent(Accessibility::uiScalePercent() + by);
        if (shown) shown->text = ScaleText();
        if (SFX::instance) SFX::instance->PlaySingleSoundClip(WINDOW_BTN);
    };
    smaller.onClick.AddListener([step] { step(-Accessibility::kUiScaleStep); });
    larger.onClick.AddListener([step] { step(Accessibility::kUiScaleStep); });
}

// One stray tap must not erase the profile: the reset button only asks, "yes" erases.
void BuildReset(Transform& panel, Button& close, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    Button& reset = TextButton("ResetButton", panel, {0.0f, kResetRowY}, {440.0f, 90.0f},
                               MenuSceneParts::Of(c.danger), TextIds::kResetProgress, 38);
    GameObject& confirm = uibuild::Stretch("ResetConfirm", panel);
    confirm.AddComponent<Image>().color = MenuSceneParts::Of(c.panel);
    CanvasGroup& group = HiddenGroup(confirm);
    Transform& t = confirm.transform();
    Localise(TextAt("Question", t, {0.0f, 90.0f}, {760.0f, 260.0f}, "", 38),
             TextIds::kResetConfirm);
    Button& yes = TextButton("YesButton", t, {-180.0f, -170.0f}, {280.0f, 100.0f},
                             MenuSceneParts::Of(c.danger), TextIds::kYes, 40);
    Button& no = TextButton("NoButton", t, {180.0f, -170.0f}, {280.0f, 100.0f},
                            MenuSceneParts::Of(c.button), TextIds::kNo, 40);
    const Ref<CanvasGroup> question(group);
    const Ref<MainMenu> menu(build.menu);
    const auto ask = [question](bool shown) {
        if (!question) return;
        ShowGroup(*question, shown);
        if (SFX::instance) SFX::instance->PlaySingleSoundClip(shown ? WINDOW_BTN : REVERSE_WINDOW);
    };
    reset.onClick.AddListener([ask] { ask(true); });
    no.onClick.AddListener([ask] { ask(false); });
    // A closed panel does not keep the question waiting for the next time it opens.
    close.onClick.AddListener([question] {
        if (question) ShowGroup(*question, false);
    });
    yes.onClick.AddListener([menu] {
        if (menu) menu->ResetEntireProgress();
    });
}

void BuildSettings(MenuBuild& build) {
    Image& panel = Panel("Settings", build.canvas, kSettingsSize, build);
    build.menu.settingsMenu = HiddenGroup(panel.gameObject());
    Transform& t = panel.transform();
    Title(t, kSettingsSize, TextIds::kOptions);
    Button& close = CloseButton(t, kSettingsSize);
    const Ref<MainMenu> menu(build.menu);
    close.onClick.AddListener([menu] {
        if (menu) menu->SettingsMenuToggle();
    });
    BuildSliders(t, build);
    BuildLanguage(t, build);
    BuildAccessibility(t, build);
    BuildReset(t, close, build);
}

void BuildCurrency(MenuBuild& build) {
    Image& panel = Panel("CurrencyShop", build.canvas, kSmallPanel, build);
    build.menu.currencyShopMenu = HiddenGroup(panel.gameObject());
    Transform& t = panel.transform();
    Title(t, kSmallPanel, TextIds::kCash);
    Picture("Icon", t, {-330.0f, kSmallPanel.y / 2.0f - 70.0f}, {70.0f, 70.0f}, Color::white(),
            "CashIcon")
        .raycastTarget = false;
    // The menu writes the panel's question when it opens it.
    build.menu.InApptx = TextAt("InApptx", t, {0.0f, 20.0f}, {720.0f, 170.0f}, "", 40);
    build.cashAndExp.ShopVideoNun =
        TextAt("ShopVideoNun", t, {0.0f, -130.0f}, {720.0f, 60.0f}, "", 30);
    const Ref<MainMenu> menu(build.menu);
    CloseButton(t, kSmallPanel).onClick.AddListener([menu] {
        if (menu) menu->CurrencyShopToggleExit();
    });
}

// The panel of the timed gift; its offer comes with the rewarded videos.
void BuildGift(MenuBuild& build) {
    Image& panel = Panel("GiftPanel", build.canvas, kSmallPanel, build);
    build.menu.VideoSetting = HiddenGroup(panel.gameObject());
    Title(panel.transform(), kSmallPanel, TextIds::kDailyGift);
}

}  // namespace

void MenuSceneParts::BuildPanels(MenuBuild& build) {
    GameObject& blur = uibuild::Stretch("Blur", build.canvas);
    blur.AddComponent<Image>().color = Of(build.menuContent.colours.dim);
    build.menu.blur = HiddenGroup(blur);
    BuildSettings(build);
    BuildCurrency(build);
    BuildGift(build);
}

}  // namespace lk
