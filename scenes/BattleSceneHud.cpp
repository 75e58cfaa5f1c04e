// The battle's screen controls (wave strip, timeline, gold counter, placement ring, turret panel,
// refusal mark, discovery banner, tip line) and the placement tool's world markers.
// Layout is in canvas units of the 1920 x 1080 reference screen.
#include <memory>
#include <string>

#include "defences/TurretSpawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/ModelBuilder.h"
#include "services/UtlitLang.h"

namespace lk {

namespace {

constexpr int kWaveSlotChildren = 5;  // the picture is the last of them

GameObject& Control(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                    Vector2 anchor = {0.5f, 0.5f}) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    RectTransform& rect = *object.rectTransform();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.rectTransform()->StretchToParent();
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

Button& ButtonControl(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                      Vector2 anchor = {0.5f, 0.5f}) {
    GameObject& object = Control(name, parent, position, size, anchor);
    object.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.1f, 0.75f};
    return object.AddComponent<Button>();
}

// A label that fills itself from the localisation table.
void Localise(Text& label, const std::string& key) {
    label.gameObject().AddComponent<UtlitLang>().LangKey = key;
}

void BuildWaveStrip(Transform& canvas, BattleHud& hud, const BattleSceneContent& content) {
    GameObject& stages = Control("Stages", canvas, {0.0f, 0.0f}, {1200.0f, 200.0f}, {0.5f, 1.0f});
    hud.stages = stages.rectTransform();
    GameObject& timelineObject =
        Control("Timeline", stages.transform(), {0.0f, -50.0f}, {1000.0f, 12.0f});
    auto& bar = timelineObject.AddComponent<Image>();
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    auto& timeline = timelineObject.AddComponent<ProgressBar>();
    timeline.maxValue = content.battle.timelineMaxValue;
    hud.timeline = timeline;
    for (int s = 0; s < BattleHud::kWaveSlots; ++s) {
        GameObject& slot =
            Control("WaveIcon" + std::to_string(s), stages.transform(),
                    {-500.0f + 250.0f * static_cast<float>(s), -50.0f}, {90.0f, 90.0f});
        auto& ring = slot.AddComponent<Image>();
        ring.type = Image::Type::Filled;
        ring.sprite = "WaveRing";
        ring.raycastTarget = false;
        slot.AddComponent<ProgressBar>().maxValue = content.battle.timelineMaxValue;
        const char* const parts[kWaveSlotChildren - 1] = {"Back", "Frame", "Shade", "Glow"};
        for (const char* part : parts) {
            GameObject& child = GameObject::CreateUI(part, &slot.transform());
            child.rectTransform()->StretchToParent();
            child.AddComponent<Image>().raycastTarget = false;
        }
        GameObject& picture = GameObject::CreateUI("Picture", &slot.transform());
        picture.rectTransform()->sizeDelta = {70.0f, 70.0f};
        picture.AddComponent<Image>().raycastTarget = false;
        hud.waveIcons.emplace_back(slot);
    }
}

void BuildCounters(Transform& canvas, BattleHud& hud) {
    GameObject& coins = Control("Coins", canvas, {160.0f, -60.0f}, {260.0f, 80.0f}, {0.0f, 1.0f});
    hud.coinGroup = coins.AddComponent<CanvasGroup>();
    GameObject& icon = Control("CoinIcon", coins.transform(), {-90.0f, 0.0f}, {60.0f, 60.0f});
    icon.AddComponent<Image>().sprite = "Coin";
    hud.goldText = Label("GoldText", coins.transform(), "0", 44);
    Text& tip = Label("TipLine", canvas, "", 32);
    tip.gameObject().rectTransform()->anchorMin = {0.0f, 0.0f};
    tip.gameObject().rectTransform()->anchorMax = {1.0f, 0.1f};
    tip.gameObject().SetActive(false);
    hud.tipLine = tip;
}

void BuildRing(Transform& canvas, BattleHud& hud) {
    GameObject& ring = Control("TurretRing", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    for (int i = 0; i < BattleHud::kRingButtons; ++i) {
        Button& button = ButtonControl("RingButton" + std::to_string(i), ring.transform(),
                                       {0.0f, 0.0f}, {130.0f, 130.0f});
        // The placement tool fills them in this order: picture, price, target type.
        GameObject& icon = GameObject::CreateUI("Icon", &button.transform());
        icon.rectTransform()->sizeDelta = {90.0f, 90.0f};
        icon.AddComponent<Image>().raycastTarget = false;
        Label("Cost", button.transform(), "", 26).gameObject().rectTransform()->anchoredPosition = {
            0.0f, -50.0f};
        Label("Kind", button.transform(), "", 22).gameObject().rectTransform()->anchoredPosition = {
            0.0f, 50.0f};
        hud.ringButtons.emplace_back(button);
    }
    ring.SetActive(false);
    hud.ring = ring;
}

void BuildPanel(Transform& canvas, BattleHud& hud) {
    GameObject& panel = Control("TurretPanel", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    const Vector2 places[BattleHud::kOptions] = {
        {-150.0f, 0.0f}, {0.0f, 150.0f}, {150.0f, 0.0f}, {0.0f, -150.0f}};
    const char* const captions[BattleHud::kOptions] = {"Attack Speed", "Attack Range",
                                                       "Attack Damage", "Sell"};
    for (int t = 0; t < BattleHud::kOptions; ++t) {
        Button& option = ButtonControl("Option" + std::to_string(t), panel.transform(), places[t],
                                       {120.0f, 120.0f});
        Localise(Label("Text", option.transform(), captions[t], 22), captions[t]);
        hud.options[static_cast<std::size_t>(t)] = option;
        Button& confirm = ButtonControl("Confirm" + std::to_string(t), panel.transform(), places[t],
                                        {120.0f, 120.0f});
        confirm.GetComponent<Image>()->color = Color{0.1f, 0.5f, 0.1f, 0.85f};
        confirm.gameObject().SetActive(false);
        hud.confirms[static_cast<std::size_t>(t)] = confirm;
    }
    GameObject& window =
        Control("StatsWindow", panel.transform(), {0.0f, 330.0f}, {520.0f, 220.0f});
    window.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.7f};
    Text& title = Label("Title", window.transform(), "", 34);
    title.gameObject().rectTransform()->anchorMin = {0.0f, 0.7f};
    hud.statsTitle = title;
    Text& detail = Label("Detail", window.transform(), "", 26);
    detail.gameObject().rectTransform()->anchorMax = {1.0f, 0.7f};
    hud.statsDetail = detail;
    Text& caption = Label("ConfirmCaption", window.transform(), "", 26);
    caption.gameObject().rectTransform()->anchorMax = {1.0f, 0.2f};
    hud.confirmCaption = caption;
    window.SetActive(false);
    hud.statsWindow = window;
    panel.SetActive(false);
    hud.panel = panel;
}

void BuildMarks(Transform& canvas, BattleHud& hud) {
    GameObject& cross = Control("Cross", canvas, {0.0f, 0.0f}, {80.0f, 80.0f}, {0.0f, 0.0f});
    auto& mark = cross.AddComponent<Image>();
    mark.sprite = "Cross";
    mark.raycastTarget = false;
    cross.SetActive(false);
    hud.cross = cross;

    GameObject& banner = Control("DiscoveryBanner", canvas, {0.0f, 180.0f}, {700.0f, 120.0f});
    banner.AddComponent<Image>().raycastTarget = false;
    Localise(Label("Text", banner.transform(), "New monster", 40), "New monster");
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Discovered", "MonsterDiscovered", false, 1.0f}};
    banner.AddComponent<Animator>().SetController(std::move(controller));
    banner.SetActive(false);
    hud.banner = banner;
}

void BuildWorldMarkers(BattleHud& hud, const LookContent::Effects& effects) {
    // A disc of radius 1 lying on the ground; its scale is the range over RADIUS_DIVISION_VALUE.
    GameObject& disc = GameObject::Create("TurretRange");
    disc.transform().SetPosition({0.0f, 0.05f, 0.0f});
    disc.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& discSprite = disc.AddComponent<SpriteRenderer>();
    discSprite.sprite = "RangeDisc";
    const float diameter = 2.0f * TurretSpawn::RADIUS_DIVISION_VALUE;
    discSprite.size = {diameter, diameter};
    discSprite.color = Color{1.0f, 1.0f, 1.0f, 0.3f};
    disc.SetActive(false);
    hud.rangeDisc = disc;

    GameObject& indicator = GameObject::Create("TurretIndicator");
    indicator.transform().SetPosition({0.0f, 0.1f, 0.0f});
    indicator.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    indicator.AddComponent<SpriteRenderer>().sprite = "Indicator";
    indicator.SetActive(false);
    hud.indicator = indicator;

    GameObject& levelUp = GameObject::Create("LevelUpParticle");
    auto& effect = levelUp.AddComponent<ParticleSystem>();
    effect.looping = false;
    effect.playOnAwake = false;
    effect.duration = effects.levelUpSeconds;
    effect.startLifetime = effects.levelUpSeconds;
    effect.burstCount = 20;
    effect.emissionRate = 0.0f;
    effect.startColor = Color{1.0f, 0.85f, 0.2f, 1.0f};
    levelUp.SetActive(false);
    hud.levelUp = effect;
}

}  // namespace

std::string BattleHud::RingButtonPath(int i) {
    return std::string(kRing) + "/RingButton" + std::to_string(i);
}
std::string BattleHud::OptionPath(int type) {
    return std::string(kPanel) + "/Option" + std::to_string(type);
}
std::string BattleHud::ConfirmPath(int type) {
    return std::string(kPanel) + "/Confirm" + std::to_string(type);
}

BattleHud BattleSceneParts::BuildHud(const BattleSceneContent& content) {
    BattleHud hud;
    GameObject& canvasObject = GameObject::CreateUI(std::string(BattleHud::kCanvas));
    canvasObject.AddComponent<Canvas>().referenceResolution = {1920.0f, 1080.0f};
    hud.canvas = canvasObject;
    Transform& canvas = canvasObject.transform();
    BuildWaveStrip(canvas, hud, content);
    BuildCounters(canvas, hud);
    BuildRing(canvas, hud);
    BuildPanel(canvas, hud);
    BuildMarks(canvas, hud);
    BuildWorldMarkers(hud, content.looks.effects);
    return hud;
}

}  // namespace lk
