// The results screen of the battle. Layout is in canvas units of the 1920 x 1080 reference
// screen; the gauge picture, the marks and the sound are the front end's.
#include "scenes/BattleSceneResults.h"

#include <string>
#include <string_view>

#include "battle/BattleContent.h"
#include "battle/GameManager.h"
#include "data/TextIds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScaled.h"
#include "scenes/UiBuild.h"
#include "services/UtlitLang.h"

namespace lk {

namespace {

using uibuild::Control;

// BuildMarks sizes its array of director fields with this count. A larger value would leave null
// pointers that its loop then writes through, and a smaller one would not compile against the
// three initialisers.
constexpr int kMarks = 3;
// Width of the window the gauge is seen through, not of the picture: the picture is 560 / 0.42,
// about 1333 units wide.
constexpr float kGaugeWidth = 560.0f;
constexpr float kGaugeHeight = 36.0f;
// Shared by the track and the window so that they cover each other exactly inside the gauge's box.
constexpr float kGaugeY = 25.0f;

// The label takes no raycasts, so a press on a button's caption reaches the button's own image
// underneath.
Text& TextControl(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                  const std::string& text, int fontSize) {
    auto& label = Control(name, parent, position, size).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

Image& Picture(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
               const std::string& sprite) {
    auto& image = Control(name, parent, position, size).AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// The gauge shows the first kGaugeFullFill of its picture at full health: the picture runs
// that much wider than the window it is seen through, so a full tower fills the window.
void BuildGauge(Transform& screen, GameManager& director) {
    // The holder moves the track, the window and the percentage together; their positions below
    // count from it, not from the screen.
    GameObject& gauge = Control("Gauge", screen, {0.0f, 180.0f}, {600.0f, 120.0f});
    const Vector2 window{kGaugeWidth, kGaugeHeight};
    Control("Track", gauge.transform(), {0.0f, kGaugeY}, window).AddComponent<Image>().color =
        Color{0.0f, 0.0f, 0.0f, 0.45f};
    // The mask clips the fill, which is more than twice as wide as this window; without it the
    // picture would run far out to the right.
    GameObject& view = Control("Window", gauge.transform(), {0.0f, kGaugeY}, window);
    view.AddComponent<RectMask2D>();
    const float pictureWidth = kGaugeWidth / BattleSceneResults::kGaugeFullFill;
    // The shift lines up the left edges: (1333.3 - 560) / 2 = 386.7 is the picture's centre, and
    // 386.7 - 666.7 = -280 is also where the window begins.
    Image& fill = Picture("Fill", view.transform(), {(pictureWidth - kGaugeWidth) * 0.5f, 0.0f},
                          {pictureWidth, kGaugeHeight}, "Gauge");
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // At 0.42 the filled part is 0.42 * 1333.3 = 560 units, just the window's width. A fill of
    // 0.21 would cover 280, half of it, so a health share has to be multiplied by kGaugeFullFill
    // before it is put here.
    fill.fillAmount = BattleSceneResults::kGaugeFullFill;
    fill.color = Color{0.36f, 0.8f, 0.3f, 1.0f};
    // Holds the fill image itself, not a health value.
    director.currentHealth = fill;
    director.healthText =
        TextControl("Percent", gauge.transform(), {0.0f, -30.0f}, {200.0f, 60.0f}, "100%", 44);
}

void BuildMarks(Transform& screen, GameManager& director) {
    // Addresses of the director's own fields, so the loop can assign them by index; the marks
    // stand left to right at -140, 0 and 140 in this order.
    Ref<GameObject>* marks[kMarks] = {&director.skull1, &director.skull2, &director.skull3};
    for (int i = 0; i < kMarks; ++i) {
        Image& mark = Picture("Mark" + std::to_string(i + 1), screen,
                              {-140.0f + 140.0f * static_cast<float>(i), 40.0f}, {110.0f, 110.0f},
                              "RatingMark");
        // Each mark starts switched off and is reachable through the director's reference.
        mark.gameObject().SetActive(false);
        *marks[i] = mark.gameObject();
    }
}

// Cash and experience share the row at -80; the gun parts have a row of their own at -160, so
// hiding them leaves no gap between the other two.
void BuildCounters(Transform& screen, GameManager& director) {
    Picture("CashIcon", screen, {-260.0f, -80.0f}, {70.0f, 70.0f}, "CashIcon");
    director.cashText = TextControl("Cash", screen, {-140.0f, -80.0f}, {160.0f, 70.0f}, "0", 40);
    Picture("ExpIcon", screen, {60.0f, -80.0f}, {70.0f, 70.0f}, "ExpIcon");
    director.expText = TextControl("Exp", screen, {180.0f, -80.0f}, {160.0f, 70.0f}, "0", 40);
    Image& parts = Picture("GunParts", screen, {0.0f, -160.0f}, {70.0f, 70.0f}, "GunPartIcon");
    director.gunPartsText =
        TextControl("Count", parts.transform(), {110.0f, 0.0f}, {140.0f, 70.0f}, "0", 40);
    // The count is a child of the icon, so this one switch hides both, and turning gunPartIcon on
    // again brings back both.
    parts.gameObject().SetActive(false);
    director.gunPartIcon = parts.gameObject();
}

// No position is set because the grid places its children. The label's 240 x 90 repeats the grid's
// cellSize; change the two together.
Button& ResultButton(const std::string& name, Transform& grid, std::string_view caption,
                     void (GameManager::*action)(), GameManager& director) {
    GameObject& object = GameObject::CreateUI(name, &grid);
    object.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.1f, 0.85f};
    // The caption is a localisation key: it is the label's first text and the key UtlitLang works
    // from.
    const std::string key(caption);
    Text& label = TextControl("Label", object.transform(), {0.0f, 0.0f}, {240.0f, 90.0f}, key, 34);
    label.gameObject().AddComponent<UtlitLang>().LangKey = key;
    auto& button = object.AddComponent<Button>();
    // The listener keeps a Ref and tests it at each press, so a press after the director is gone
    // does nothing.
    const Ref<GameManager> manager(director);
    button.onClick.AddListener([manager, action] {
        if (manager) (manager.get()->*action)();
    });
    return button;
}

// The group starts invisible and not interactable. The director and the returned Controls refer to
// the same group, so a change made through one is seen through the other.
void BuildButtons(Transform& screen, GameManager& director, BattleSceneResults::Controls& out) {
    GameObject& buttons = Control("Buttons", screen, {0.0f, -300.0f}, {800.0f, 110.0f});
    auto& group = buttons.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    director.canvButton = group;
    out.buttons = group;
    auto& grid = buttons.AddComponent<GridLayoutGroup>();
    grid.cellSize = {240.0f, 90.0f};
    grid.spacing = {20.0f, 20.0f};
    grid.constraintCount = 2;
    grid.childAlignment = TextAnchor::UpperCenter;
    director.VirGrid = grid;
    Transform& t = buttons.transform();
    // The grid lays out its children in the order they are created, so the order of these calls is
    // the order on screen.
    out.continueButton =
        ResultButton("Continue", t, TextIds::kNextLevel, &GameManager::LoadNextLevel, director);
    out.restartButton =
        ResultButton("Restart", t, TextIds::kRestart, &GameManager::RestartLevel, director);
    out.menuButton = ResultButton("Menu", t, TextIds::kMenu, &GameManager::LoadMenu, director);
    // The director keeps the button's object where Controls keeps the Button. The line
    // dereferences out.continueButton, so it has to follow the assignment above.
    director.continueButton = out.continueButton->gameObject();
}

}  // namespace

// Creates the whole screen once and fills both the director's fields and the returned Controls.
// The content supplies only the gauge's sound.
BattleSceneResults::Controls BattleSceneResults::Build(Transform& canvas, GameManager& director,
                                                       const BattleContent& content) {
    Controls out;
    GameObject& screen = GameObject::CreateUI("EndScreen", &canvas);
    screen.rectTransform()->StretchToParent();
    // Opaque: whatever of the HUD was open when the battle ended stays hidden under it.
    screen.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.15f, 1.0f};
    // Its contents reach 720 to each side (the video bonus) and 440 up and down (the title, the
    // buttons): on a canvas a large control size made smaller they shrink to fit.
    screen.AddComponent<UiScaled>().extent = {1440.0f, 880.0f};
    // The screen is hidden by its group while its object stays active. With blocksRaycasts off,
    // presses go through the invisible screen to the HUD below, so showing it means setting all
    // three values.
    auto& group = screen.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    // BattleSceneParts::BuildResultsVideo returns without a button while this is unset, so it has
    // to run after this Build.
    director.endScreen = group;
    out.endScreen = group;
    auto& sound = screen.AddComponent<AudioSource>();
    sound.clip = {content.gaugeSound, content.gaugeSoundSeconds};
    // The object is active from the start, so playing on awake would sound the gauge as soon as
    // the battle scene opens.
    sound.playOnAwake = false;

    Transform& t = screen.transform();
    director.titleText = TextControl("Title", t, {0.0f, 380.0f}, {900.0f, 120.0f}, "", 72);
    // The endless battle's best wave, under its waves survived.
    Text& best = TextControl("BestWave", t, {0.0f, 290.0f}, {900.0f, 60.0f}, "", 44);
    // Off by default, so a battle that never turns it on shows no empty line.
    best.gameObject().SetActive(false);
    director.bestWaveText = best;
    BuildGauge(t, director);
    BuildMarks(t, director);
    BuildCounters(t, director);
    BuildButtons(t, director, out);
    return out;
}

}  // namespace lk
