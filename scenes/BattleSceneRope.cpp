// The rope tool and the options bar's mode buttons: rope, hero and placement, each with its
// highlight and a tip shown while it is held. The rope's templates (both ends and the barrier's
// hit effect) are made once per program run like every other template.
#include <array>
#include <string>
#include <string_view>

#include "battle/GameManager.h"
#include "data/TextIds.h"
#include "defences/RopeBridge.h"
#include "defences/RopeMaker.h"
#include "defences/TurretSpawn.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/visual/LineRenderer.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/UiBuild.h"
#include "services/LocalisedTip.h"
#include "services/RepeatPressEventTrigger.h"
#include "services/Tutorial.h"
#include "services/UtlitLang.h"

namespace lk {

namespace {

using uibuild::Label;

// Given to each mode button's press trigger as its interval.
constexpr float kHoldTipSeconds = 0.5f;
// The buttons stand 160 units apart in the table, so a height of 140 leaves 20 between neighbours.
constexpr Vector2 kModeButtonSize{160.0f, 140.0f};
// The symbol fills the upper part of a mode button, the caption the lower third.
constexpr float kModeIconSide = 84.0f;
// The icon runs from 18 - 42 = -24 up to 60, inside a button that reaches 70 each way from its
// centre.
constexpr float kModeIconY = 18.0f;
// The share of the button's height given to the caption: 0.34 * 140 = 47.6 units from the bottom
// edge, about where the icon begins.
constexpr float kModeCaptionShare = 0.34f;

// One row of the table the build loop walks. The row's place in the table matters as much as its
// contents, since highlights and listeners are found by that index.
struct ModeButton {
    const char* name;
    const char* picture;       // drawn by the front end above the caption
    std::string_view caption;  // a localisation key
    std::string_view tip;      // a localisation key
    float y;                   // from the bar's centre; the handle is at its top
};
// In the highlight order RopeMaker uses: rope, placement, hero.
constexpr std::array<ModeButton, 3> kModeButtons{{
    {"RopeButton", "RopeMode", TextIds::kRopeMode, TextIds::kRopeModeTip, 160.0f},
    {"PlacementButton", "TurretMode", TextIds::kPlacementMode, TextIds::kPlacementModeTip, -160.0f},
    {"HeroButton", "HeroMode", TextIds::kHeroMode, TextIds::kHeroModeTip, 0.0f},
}};

// The picture takes no raycasts, so the button under it gets the press.
Image& Picture(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
               const char* sprite) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.rectTransform()->anchoredPosition = position;
    object.rectTransform()->sizeDelta = size;
    auto& image = object.AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// The dark image is the button's own face and, unlike the pictures laid over it, keeps its default
// raycast setting, so it can receive the press.
Button& ButtonAt(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    RectTransform& rect = *object.rectTransform();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    object.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.1f, 0.75f};
    return object.AddComponent<Button>();
}

// The object returned may come from an earlier battle with its components already on it. Callers
// must test for a component before adding it, or each battle would add another.
GameObject& RopeTemplate(const char* name) {
    Engine& engine = Engine::Current();
    if (GameObject* existing = engine.FindTemplate(name)) return *existing;
    return engine.CreateTemplate(name);
}

// The near end draws the chain; the far end only anchors it (its scale sets the box).
void BuildRopeTemplates(RopeMaker& tool, const BattleSceneContent& content) {
    GameObject& nearEnd = RopeTemplate(BattleSceneParts::kRopeNearEnd);
    // Passes only the first time in a program run; later battles reuse the line and its colours as
    // they are.
    if (!nearEnd.GetComponent<RopeBridge>()) {
        auto& line = nearEnd.AddComponent<LineRenderer>();
        line.startColor = line.endColor = Color{0.55f, 0.4f, 0.25f, 1.0f};
        nearEnd.AddComponent<RopeBridge>();
    }
    GameObject& farEnd = RopeTemplate(BattleSceneParts::kRopeFarEnd);
    GameObject& lightning = RopeTemplate(BattleSceneParts::kRopeLightning);
    // The particle system stands for the whole setup: the sound is added in the same block, so
    // anything new for this template belongs inside it too.
    if (!lightning.GetComponent<ParticleSystem>()) {
        auto& effect = lightning.AddComponent<ParticleSystem>();
        effect.looping = false;
        effect.duration = content.looks.effects.impactSeconds;
        effect.startLifetime = content.looks.effects.impactSeconds;
        effect.burstCount = 12;
        // No steady emission: the effect is its burst of 12 particles, which live as long as the
        // effect lasts and fade to the same colour at zero alpha.
        effect.emissionRate = 0.0f;
        effect.startColor = Color{0.6f, 0.8f, 1.0f, 1.0f};
        effect.endColor = Color{0.6f, 0.8f, 1.0f, 0.0f};
        lightning.AddComponent<AudioSource>().clip = {"Lightning",
                                                      content.looks.effects.impactSeconds};
    }
    // Outside the checks above because the tool is a new component in each battle while the
    // templates persist, so the references must be set every time.
    tool.ropeEnd1 = nearEnd;
    tool.ropeEnd2 = farEnd;
    tool.lightningParticle = lightning;
    tool.ApplyContent(content.battle);
}

// The confirm box of the rope tool. The buttons are 130 wide at -75 and 75, so they span -140 to
// -10 and 10 to 140 and leave a gap of 20 in the middle of the 300 wide box.
void BuildTips(RopeMaker& tool, Transform& canvas) {
    GameObject& tips = GameObject::CreateUI("RopeTips", &canvas);
    RectTransform& rect = *tips.rectTransform();
    // Both anchors at the canvas's lower left corner make anchoredPosition count from that corner.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.sizeDelta = {300.0f, 110.0f};
    tips.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.7f};
    // Both listeners capture this Ref rather than the tool's address and test it, so a press after
    // the tool is gone does nothing.
    const Ref<RopeMaker> maker(&tool);
    // A tick and a cross say yes and no in every language.
    Button& yes = ButtonAt("Yes", tips.transform(), {-75.0f, 0.0f}, {130.0f, 90.0f});
    Picture("Icon", yes.transform(), {0.0f, 0.0f}, {70.0f, 70.0f}, "Confirm");
    yes.onClick.AddListener([maker] {
        if (maker) maker->YesRope();
    });
    Button& no = ButtonAt("No", tips.transform(), {75.0f, 0.0f}, {130.0f, 90.0f});
    Picture("Icon", no.transform(), {0.0f, 0.0f}, {70.0f, 70.0f}, "Cross");
    no.onClick.AddListener([maker] {
        if (maker) maker->NoRope();
    });
    // The box starts hidden; the tool reaches it through gaTips.
    tips.SetActive(false);
    tool.gaTips = tips;
}

// Unlike the tips this is a world object, with no canvas above it. The quarter turn about X lays
// the upright sprite flat on the ground plane.
void BuildPointer(RopeMaker& tool) {
    GameObject& pointer = GameObject::Create("RopePointer");
    pointer.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& sprite = pointer.AddComponent<SpriteRenderer>();
    sprite.sprite = "RopePointer";
    sprite.size = {1.0f, 1.0f};
    tool.mousePointer = pointer;
}

// The highlight behind a mode button, shown while its mode is on.
CanvasGroup& Highlight(Button& button) {
    // A child of the button, so it has to be created before the icon and the caption: later
    // siblings are drawn over earlier ones, and only this order keeps the glow behind them.
    GameObject& glow = GameObject::CreateUI("Highlight", &button.transform());
    glow.rectTransform()->StretchToParent();
    auto& image = glow.AddComponent<Image>();
    image.color = Color{1.0f, 0.85f, 0.3f, 0.6f};
    image.raycastTarget = false;
    // With a group of its own the glow can be faded without touching the icon or the caption.
    auto& group = glow.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    return group;
}

// Needs all three buttons filled in, as they are dereferenced at once. The spawn may be null: each
// listener tests both references separately, so the rope and hero modes still work without
// placement.
void ConnectModeButtons(const std::array<Ref<Button>, 3>& buttons, RopeMaker& tool,
                        TurretSpawn* spawn) {
    const Ref<RopeMaker> maker(&tool);
    const Ref<TurretSpawn> placement(spawn);
    // The index comes from RopeMaker, so the order of kModeButtons has to agree with its highlight
    // constants, or the presses would be wired to the wrong buttons.
    buttons[RopeMaker::kRopeHighlight]->onClick.AddListener([maker, placement] {
        if (placement) placement->TurnOffTurretUI();
        if (maker) maker->StartRope();
    });
    // Entry 1 of kModeButtons is placement, and the same number is passed to xuanzhong.
    buttons[1]->onClick.AddListener([maker, placement] {
        if (placement) placement->TurretSpawnClicked();
        if (maker) maker->xuanzhong(1);
    });
    // Back to steering the hero: neither placement nor rope mode, and no open turret menu.
    buttons[RopeMaker::kHeroHighlight]->onClick.AddListener([maker, placement] {
        if (maker) maker->PlayJuese();
        if (placement) placement->TurnOffTurretUI();
    });
}

}  // namespace

// Adds the tool to the manager object. TurretSpawn, GameManager and the director's tutorialManager
// are looked up at the end, so they must be in place before this call; whichever is absent is
// simply left unconnected.
void BattleSceneParts::BuildRopeTool(GameObject& manager, Transform& canvas,
                                     RectTransform& optionsBar, const BattleSceneContent& content) {
    auto& tool = manager.AddComponent<RopeMaker>();
    BuildRopeTemplates(tool, content);
    BuildTips(tool, canvas);
    BuildPointer(tool);
    std::array<Ref<Button>, 3> buttons;
    for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
        const ModeButton& mode = kModeButtons[i];
        // The 50 lowers the whole column to make room for the handle at the top: the table's 160,
        // 0 and -160 become 110, -50 and -210.
        Button& button =
            ButtonAt(mode.name, optionsBar.transform(), {0.0f, mode.y - 50.0f}, kModeButtonSize);
        // Appended in table order, so a highlight's index in the tool equals its button's index in
        // kModeButtons.
        tool.MakeRokeCanv.emplace_back(&Highlight(button));
        Picture("Icon", button.transform(), {0.0f, kModeIconY}, {kModeIconSide, kModeIconSide},
                mode.picture);
        const std::string key(mode.caption);
        Text& caption = Label("Text", button.transform(), key, 28);
        RectTransform& captionRect = *caption.gameObject().rectTransform();
        // The anchors alone now decide the caption's size: with a zero sizeDelta the rectangle is
        // exactly the span between them, and its top lies at 34 percent of the button's height.
        captionRect.anchorMax = {1.0f, kModeCaptionShare};
        captionRect.sizeDelta = Vector2::zero();
        caption.gameObject().AddComponent<UtlitLang>().LangKey = key;
        auto& hold = button.gameObject().AddComponent<RepeatPressEventTrigger>();
        hold.interval = kHoldTipSeconds;
        // The tip has its own key, separate from the caption's.
        button.gameObject().AddComponent<LocalisedTip>().LangKey = std::string(mode.tip);
        buttons[i] = button;
    }
    // After the loop, since it dereferences every entry of the array.
    ConnectModeButtons(buttons, tool, manager.GetComponent<TurretSpawn>());
    if (auto* director = manager.GetComponent<GameManager>()) {
        // The director shares the lightning template with the tool, so a change to that template
        // shows in both.
        director->ropeParticle = tool.lightningParticle;
        if (director->tutorialManager) director->tutorialManager->ropemake = tool;
    }
}

}  // namespace lk
