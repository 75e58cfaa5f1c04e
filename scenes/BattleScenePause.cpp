// The pause controls of the battle HUD. Layout is in canvas units of the 1920 x 1080 reference
// screen; the looks (pictures, the menu's "On" and "Off" clips) are the front end's.
#include "scenes/BattleScenePause.h"

#include <memory>
#include <string>
#include <string_view>

#include "battle/BattleContent.h"
#include "battle/GameManager.h"
#include "data/TextIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/AnimatedIcon.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "scenes/FoldingSection.h"
#include "scenes/UiBuild.h"
#include "services/SFX.h"
#include "services/UtlitLang.h"

namespace lk {

namespace {

using uibuild::Control;
using uibuild::HiddenGroup;
using uibuild::Label;

// Both tables run in the order of the director's menu commands, which count from 1: "Restart"
// stands at index 2 and sends 3. A button added or moved needs the same change in names, captions
// and kMenuButtons.
constexpr const char* kMenuButtonNames[] = {"Resume", "Options", "Restart", "Menu"};
constexpr std::string_view kMenuCaptions[] = {TextIds::kResume, TextIds::kOptions,
                                              TextIds::kRestart, TextIds::kMenu};
// The bar rests with only its handle above the lower edge; out, it stands over the HUD.
constexpr float kBarInY = 125.0f;
// The bar hangs from its top edge, so at rest 125 of its 700 units show and 575 lie below the
// screen.
constexpr Vector2 kBarSize{220.0f, 700.0f};
constexpr float kVolumeRange = 100.0f;  // the sound service reads percent

// A label that fills itself from the localisation table; the key stands until then.
void Localise(Text& label, std::string_view key) {
    label.text = std::string(key);
    label.gameObject().AddComponent<UtlitLang>().LangKey = std::string(key);
}

// An empty caption makes no label object at all, which leaves the face free for an icon or for a
// label that the caller localises itself.
Button& ButtonControl(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                      const std::string& caption) {
    GameObject& object = Control(name, parent, position, size);
    object.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.1f, 0.75f};
    if (!caption.empty()) Label("Label", object.transform(), caption, 32);
    return object.AddComponent<Button>();
}

// A symbol drawn by the front end over a button's face.
void Symbol(Button& button, const char* picture, Vector2 size) {
    GameObject& icon = GameObject::CreateUI("Icon", &button.transform());
    icon.rectTransform()->sizeDelta = size;
    auto& image = icon.AddComponent<Image>();
    image.sprite = picture;
    // The picture must not take the press meant for the button beneath it.
    image.raycastTarget = false;
}

// Anchored to the canvas's upper right corner, so negative offsets lead into the screen. Both
// listeners hold a reference to the director and test it when pressed.
void BuildPauseGroup(Transform& canvas, GameManager& director, BattleScenePause::Controls& out) {
    GameObject& group =
        Control("PauseGroup", canvas, {-200.0f, -70.0f}, {360.0f, 110.0f}, {1.0f, 1.0f});
    director.pauseButtonObj = HiddenGroup(group);
    const Ref<GameManager> manager(director);

    Button& pause =
        ButtonControl("PauseButton", group.transform(), {100.0f, 0.0f}, {100.0f, 100.0f}, "");
    GameObject& icon = GameObject::CreateUI("Icon", &pause.transform());
    icon.rectTransform()->StretchToParent();
    icon.AddComponent<Image>().sprite = "PauseIcon";
    director.iconHandler = icon.AddComponent<AnimatedIcon>();
    // This is the same command that the menu's first button, Resume, sends. The director therefore
    // has to tell pausing from resuming by its own state.
    pause.onClick.AddListener([manager] {
        if (manager) manager->PauseMenuOptions(1);
    });
    out.pauseButton = pause;

    Button& speed =
        ButtonControl("SpeedButton", group.transform(), {-60.0f, 0.0f}, {140.0f, 100.0f}, "x1");
    // Finds the label that ButtonControl made for "x1". With an empty caption there would be no
    // text for the director to write the speed into.
    director.timeScaleMultiplier = speed.GetComponentInChildren<Text>();
    speed.onClick.AddListener([manager] {
        if (manager) manager->PlayOrSpeedUpGame();
    });
    out.speedButton = speed;
}

void BuildOptionsBar(Transform& canvas, GameManager& director, BattleScenePause::Controls& out) {
    GameObject& bar = Control("OptionsBar", canvas, {-160.0f, kBarInY}, kBarSize, {1.0f, 0.0f});
    // With the pivot on the top edge, the y position is the height of the bar's top above the
    // screen's lower edge, which is what kBarInY measures.
    bar.rectTransform()->pivot = {0.5f, 1.0f};
    bar.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.5f};
    director.optionsBar = bar.rectTransform();
    director.optionObj = HiddenGroup(bar);
    out.optionsBar = bar.rectTransform();
    // The handle sits flush with the bar's top: its centre is at 700 / 2 - 50 = 300 from the bar's
    // middle and it is 100 high, so it reaches 350, the upper edge.
    Button& handle = ButtonControl("Handle", bar.transform(), {0.0f, kBarSize.y / 2.0f - 50.0f},
                                   {kBarSize.x, 100.0f}, "");
    Symbol(handle, "Grip", {90.0f, 90.0f});
    const Ref<GameManager> manager(director);
    handle.onClick.AddListener([manager] {
        if (manager) manager->MoveInOut();
    });
    out.barHandle = handle;
}

// A black sheet at 60% opacity over the whole canvas. It is added after the pause group and the
// options bar and before the menu, so it darkens those two and leaves the menu clear.
void BuildBlur(Transform& canvas, GameManager& director, BattleScenePause::Controls& out) {
    GameObject& blur = GameObject::CreateUI("Blur", &canvas);
    blur.rectTransform()->StretchToParent();
    blur.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    director.blur = HiddenGroup(blur);
    out.blur = director.blur;
}

// Positions are relative to the slider's middle: the track runs from -210 to 210 and the caption
// from -430 to -230, leaving a gap of 20. The range is set here but no starting value.
Slider& VolumeSlider(const std::string& name, Transform& parent, float y,
                     std::string_view caption) {
    GameObject& object = Control(name, parent, {60.0f, y}, {420.0f, 40.0f});
    object.AddComponent<Image>().color = Color{0.3f, 0.3f, 0.3f, 1.0f};
    GameObject& captionObject =
        Control("Caption", object.transform(), {-330.0f, 0.0f}, {200.0f, 40.0f});
    auto& text = captionObject.AddComponent<Text>();
    text.fontSize = 28;
    text.raycastTarget = false;
    Localise(text, caption);
    auto& slider = object.AddComponent<Slider>();
    slider.minValue = 0.0f;
    slider.maxValue = kVolumeRange;
    return slider;
}

// The options section shows the menu's "On" and "Off" clips: it unfolds and folds with them.
void FoldWithMenu(GameObject& options, GameObject& menu) {
    auto& section = options.AddComponent<FoldingSection>();
    // The menu must already have its animator, which is why BuildPauseMenu calls AddMenuAnimator
    // before it builds the sliders.
    section.animator = menu.GetComponent<Animator>();
    section.group = HiddenGroup(options);
}

// The director and the sound service are both given the same two sliders, so each can reach them
// without a search.
void BuildVolumeSliders(GameObject& menu, GameManager& director, BattleScenePause::Controls& out) {
    GameObject& options = Control("Options", menu.transform(), {0.0f, -260.0f}, {700.0f, 180.0f});
    FoldWithMenu(options, menu);
    Slider& music = VolumeSlider("MusicSlider", options.transform(), 40.0f, TextIds::kMusicVolume);
    Slider& sfx = VolumeSlider("SfxSlider", options.transform(), -40.0f, TextIds::kSoundVolume);
    director.musicManager = music;
    director.sfxManager = sfx;
    out.musicSlider = music;
    out.sfxSlider = sfx;
    // The sound service of this scene follows the sliders. The scene is still being built, so
    // SFX::instance does not name it yet (it is set when the service wakes), and nothing of an
    // unstarted scene counts as active.
    const Ref<SFX> sound(FindObjectOfType<SFX>(true));
    // Without a sound service the sliders are still built and shown; their listeners then find the
    // reference empty and do nothing.
    if (sound) {
        sound->musicManager = music;
        sound->sfxManager = sfx;
    }
    // The new value is ignored because the service takes no argument: it works from the slider
    // handed to it above. Both sliders must therefore be assigned before a change is reported.
    music.onValueChanged.AddListener([sound](float) {
        if (sound) sound->ChangeMusicVolume();
    });
    sfx.onValueChanged.AddListener([sound](float) {
        if (sound) sound->ChangeSFXVolume();
    });
}

// The clips are joined to the states by name alone, so a clip renamed in the table must be renamed
// in the controller too. One length from the content serves for all three.
void AddMenuAnimator(GameObject& menu, const BattleContent& content) {
    // The clips play on real time: the menu moves while the game is frozen.
    AnimationClipTable::Set("PauseMenuCollapsed", content.pauseMenuAnimationSeconds);
    AnimationClipTable::Set("PauseMenuOn", content.pauseMenuAnimationSeconds);
    AnimationClipTable::Set("PauseMenuOff", content.pauseMenuAnimationSeconds);
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Collapsed", "PauseMenuCollapsed", false, 1.0f},
                          {"On", "PauseMenuOn", false, 1.0f},
                          {"Off", "PauseMenuOff", false, 1.0f}};
    auto& animator = menu.AddComponent<Animator>();
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.SetController(std::move(controller));
}

void BuildPauseMenu(Transform& canvas, GameManager& director, const BattleContent& content,
                    BattleScenePause::Controls& out) {
    GameObject& menu = Control("PauseMenu", canvas, {0.0f, 0.0f}, {800.0f, 760.0f});
    menu.AddComponent<Image>().color = Color{0.15f, 0.15f, 0.2f, 0.95f};
    director.pauseMenu = HiddenGroup(menu);
    out.pauseMenu = director.pauseMenu;
    AddMenuAnimator(menu, content);
    const Ref<GameManager> manager(director);
    // Counts from 1 to match the director's commands, so the tables are read at i - 1. The buttons
    // stand 110 apart and are 90 high, which leaves gaps of 20: their centres fall at 290, 180, 70
    // and -40, above the options section, whose top is at -170.
    for (int i = 1; i <= BattleScenePause::kMenuButtons; ++i) {
        Button& button =
            ButtonControl(kMenuButtonNames[i - 1], menu.transform(),
                          {0.0f, 290.0f - 110.0f * static_cast<float>(i - 1)}, {420.0f, 90.0f}, "");
        // The button was made with an empty caption so that its one label is this localised one.
        Localise(Label("Label", button.transform(), "", 32), kMenuCaptions[i - 1]);
        // The number is captured by value, so each button keeps its own command after the loop has
        // moved on.
        button.onClick.AddListener([manager, i] {
            if (manager) manager->PauseMenuOptions(i);
        });
        out.menuButtons[static_cast<std::size_t>(i - 1)] = button;
    }
    BuildVolumeSliders(menu, director, out);
}

}  // namespace

// Takes the same numbers from 1 as the menu commands: 3 gives the menu's path followed by
// "/Restart". A number outside the range gives an empty string instead of reading past the table.
std::string BattleScenePause::MenuButtonPath(int index) {
    if (index < 1 || index > kMenuButtons) return {};
    return std::string(kPauseMenu) + "/" + kMenuButtonNames[index - 1];
}

// The call order is the drawing order, later parts lying over earlier ones. Each helper fills its
// share of the returned controls and also stores its parts in the director, so the director must
// exist before this runs.
BattleScenePause::Controls BattleScenePause::Build(Transform& canvas, GameManager& director,
                                                   const BattleContent& content) {
    Controls out;
    BuildPauseGroup(canvas, director, out);
    BuildOptionsBar(canvas, director, out);
    BuildBlur(canvas, director, out);
    BuildPauseMenu(canvas, director, content, out);
    return out;
}

}  // namespace lk
