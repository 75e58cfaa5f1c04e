// The battle's screen controls (wave strip, timeline, gold counter, placement ring, turret panel,
// refusal mark, discovery banner, tip line) and the placement tool's world markers.
// Layout is in canvas units of the 1920 x 1080 reference screen.
#include <memory>
#include <string>
#include <string_view>

#include "battle/BattleHudReadout.h"
#include "battle/BattlePalette.h"
#include "battle/GameManager.h"
#include "data/TextIds.h"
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
#include "scenes/BattleHudLayout.h"
#include "scenes/BattleKeyboard.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/ModelBuilder.h"
#include "scenes/UiBuild.h"
#include "services/UtlitLang.h"

namespace lk {

namespace {

using uibuild::Control;
using uibuild::HiddenGroup;
using uibuild::Label;

constexpr int kWaveSlotChildren = 5;  // the picture is the last of them
constexpr float kSlot = 90.0f;
constexpr float kSlotPlate = 70.0f;  // fills the kill ring
constexpr float kSlotPicture = 70.0f;
constexpr int kFillFromTop = 2;
// Where the director's slide-in of the wave strip starts.
constexpr float kStripHiddenY = 200.0f;
// Across the placement mark on the ground, in world units.
constexpr float kPlacementMarkSize = 2.4f;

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

// The picture of a wave slot, drawn small in the slot's square.
Image& SlotImage(GameObject& slot, const char* name, Vector2 size) {
    GameObject& child = GameObject::CreateUI(name, &slot.transform());
    child.rectTransform()->sizeDelta = size;
    auto& image = child.AddComponent<Image>();
    image.raycastTarget = false;
    return image;
}

// A slot: its kill ring (the slot's own filled picture, shown by its progress bar), a dark
// plate inside the ring, and the wave's picture on top, a question mark until the director puts
// the wave's monster there when the wave comes up.
void BuildWaveSlot(GameObject& slot, const BattleSceneContent& content) {
    auto& ring = slot.AddComponent<Image>();
    ring.type = Image::Type::Filled;
    ring.sprite = "WaveRing";
    ring.fillOrigin = kFillFromTop;
    ring.raycastTarget = false;
    slot.AddComponent<ProgressBar>().maxValue = content.battle.timelineMaxValue;
    Image& plate = SlotImage(slot, "Back", {kSlotPlate, kSlotPlate});
    plate.sprite = "Disc";
    plate.color = Color{0.08f, 0.09f, 0.12f, 0.8f};
    // Kept clear: they only hold the picture's place among the children.
    for (const char* part : {"Frame", "Shade", "Glow"}) {
        SlotImage(slot, part, {kSlotPlate, kSlotPlate}).color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    }
    SlotImage(slot, "Picture", {kSlotPicture, kSlotPicture}).sprite =
        std::string(BattleHud::kUnknownWave);
}

void BuildWaveStrip(Transform& canvas, BattleHud& hud, const BattleSceneContent& content) {
    // Above the screen until the director slides it in.
    GameObject& stages =
        Control("Stages", canvas, {0.0f, kStripHiddenY}, {1200.0f, 200.0f}, {0.5f, 1.0f});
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
                    {-500.0f + 250.0f * static_cast<float>(s), -50.0f}, {kSlot, kSlot});
        BuildWaveSlot(slot, content);
        static_assert(kWaveSlotChildren == GameManager::kIconPictureChild + 1);
        hud.waveIcons.emplace_back(slot);
    }
}

void BuildCounters(Transform& canvas, BattleHud& hud) {
    GameObject& coins = Control("Coins", canvas, {160.0f, -60.0f}, {260.0f, 80.0f}, {0.0f, 1.0f});
    // A dark plate keeps the count readable over a bright map.
    auto& plate = coins.AddComponent<Image>();
    plate.color = Color{0.0f, 0.0f, 0.0f, 0.45f};
    plate.raycastTarget = false;
    hud.coinGroup = HiddenGroup(coins);
    GameObject& icon = Control("CoinIcon", coins.transform(), {-90.0f, 0.0f}, {60.0f, 60.0f});
    icon.AddComponent<Image>().sprite = "Coin";
    hud.goldText = Label("GoldText", coins.transform(), "0", 44);
    // The tip line sits on a dark plate that the front end fits to its text, so it reads over
    // light ground; without a tip the plate is not drawn.
    GameObject& tipPlate = GameObject::CreateUI("TipPlate", &canvas);
    tipPlate.rectTransform()->anchorMin = {0.0f, 0.0f};
    tipPlate.rectTransform()->anchorMax = {1.0f, 0.1f};
    auto& tipBack = tipPlate.AddComponent<Image>();
    tipBack.sprite = "TextPlate";
    tipBack.color = Color{0.0f, 0.0f, 0.0f, 0.55f};
    tipBack.raycastTarget = false;
    Text& tip = Label("TipLine", tipPlate.transform(), "", 32);
    tip.gameObject().SetActive(false);
    hud.tipLine = tip;
}

// A label of its own size at a place in its parent.
Text& PlacedLabel(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                  int fontSize) {
    Text& label = Label(name, parent, "", fontSize);
    RectTransform& rect = *label.gameObject().rectTransform();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    label.raycastTarget = false;
    return label;
}

// Under the gold counter: the wave number, the countdown with the early-call button beside
// it, and the tower's hit points; under each wave slot, what its wave brings.
void BuildReadout(GameObject& canvasObject, BattleHud& hud, const BattleSceneContent& content) {
    if (!hud.coinGroup) return;
    Transform& coins = hud.coinGroup->transform();
    GameObject& info = Control("WaveInfo", coins, {0.0f, -100.0f}, {260.0f, 110.0f});
    auto& plate = info.AddComponent<Image>();
    plate.color = Color{0.0f, 0.0f, 0.0f, 0.45f};
    plate.raycastTarget = false;
    auto& readout = canvasObject.AddComponent<BattleHudReadout>();
    readout.earlyCallGoldPerSecond = content.battle.earlyCallGoldPerSecond;
    readout.palette = BattleSceneParts::Palette();
    readout.waveNumber =
        PlacedLabel("WaveNumber", info.transform(), {-75.0f, 25.0f}, {100.0f, 50.0f}, 34);
    readout.countdown =
        PlacedLabel("Countdown", info.transform(), {-5.0f, 25.0f}, {60.0f, 50.0f}, 28);
    readout.towerHP = PlacedLabel("TowerHP", info.transform(), {0.0f, -28.0f}, {250.0f, 44.0f}, 28);
    Button& call = ButtonControl("CallWave", info.transform(), {78.0f, 25.0f}, {100.0f, 50.0f});
    call.GetComponent<Image>()->color = Color{0.55f, 0.35f, 0.05f, 0.9f};
    readout.callBonus = PlacedLabel("Bonus", call.transform(), {0.0f, 0.0f}, {100.0f, 50.0f}, 24);
    const Ref<BattleHudReadout> reader(readout);
    call.onClick.AddListener([reader] {
        if (reader) reader->CallNextWave();
    });
    call.gameObject().SetActive(false);
    readout.callButton = call.gameObject();
    for (const Ref<GameObject>& slot : hud.waveIcons) {
        if (!slot) continue;
        // On a plate fitted to the text, so it reads over the map; no text, no plate.
        GameObject& plateObject =
            Control("Preview", slot->transform(), {0.0f, -78.0f}, {160.0f, 60.0f});
        auto& back = plateObject.AddComponent<Image>();
        back.sprite = "TextPlate";
        back.color = Color{0.0f, 0.0f, 0.0f, 0.55f};
        back.raycastTarget = false;
        Text& text = Label("Text", plateObject.transform(), "", 22);
        text.gameObject().SetActive(false);
        readout.previews.emplace_back(text);
    }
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
        // Name and range, on a plate fitted to the text under the button.
        GameObject& infoPlate =
            Control("InfoPlate", button.transform(), {0.0f, -105.0f}, {170.0f, 56.0f});
        auto& infoBack = infoPlate.AddComponent<Image>();
        infoBack.sprite = "TextPlate";
        infoBack.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
        infoBack.raycastTarget = false;
        Label("Info", infoPlate.transform(), "", 20);
        hud.ringButtons.emplace_back(button);
    }
    ring.SetActive(false);
    hud.ring = ring;
}

void BuildPanel(Transform& canvas, BattleHud& hud) {
    GameObject& panel = Control("TurretPanel", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    const Vector2 places[BattleHud::kOptions] = {
        {-150.0f, 0.0f}, {0.0f, 150.0f}, {150.0f, 0.0f}, {0.0f, -150.0f}};
    const std::string_view captions[BattleHud::kOptions] = {
        TextIds::kAttackSpeed, TextIds::kAttackRange, TextIds::kAttackDamage, TextIds::kSell};
    for (int t = 0; t < BattleHud::kOptions; ++t) {
        Button& option = ButtonControl("Option" + std::to_string(t), panel.transform(), places[t],
                                       {120.0f, 120.0f});
        const std::string caption(captions[t]);
        Localise(Label("Text", option.transform(), caption, 22), caption);
        hud.options[static_cast<std::size_t>(t)] = option;
        Button& confirm = ButtonControl("Confirm" + std::to_string(t), panel.transform(), places[t],
                                        {120.0f, 120.0f});
        confirm.GetComponent<Image>()->color = Color{0.1f, 0.5f, 0.1f, 0.85f};
        GameObject& tick = GameObject::CreateUI("Tick", &confirm.transform());
        tick.rectTransform()->sizeDelta = {80.0f, 80.0f};
        auto& mark = tick.AddComponent<Image>();
        mark.sprite = "Confirm";
        mark.raycastTarget = false;
        confirm.gameObject().SetActive(false);
        hud.confirms[static_cast<std::size_t>(t)] = confirm;
    }
    // Under the sell option: which monster in range this turret attacks.
    Button& priority =
        ButtonControl("Priority", panel.transform(), {0.0f, -250.0f}, {230.0f, 60.0f});
    priority.GetComponent<Image>()->color = Color{0.1f, 0.25f, 0.45f, 0.9f};
    Label("Label", priority.transform(), "", 24);
    priority.onClick.AddListener([] {
        if (auto* spawn = FindObjectOfType<TurretSpawn>()) spawn->CycleTargetPriority();
    });
    // Under it, what the turret has done so far, on a plate fitted to the text.
    GameObject& readout =
        Control("ReadoutPlate", panel.transform(), {0.0f, -325.0f}, {420.0f, 80.0f});
    auto& readoutBack = readout.AddComponent<Image>();
    readoutBack.sprite = "TextPlate";
    readoutBack.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    readoutBack.raycastTarget = false;
    PlacedLabel("Readout", readout.transform(), {0.0f, 0.0f}, {420.0f, 80.0f}, 24);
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
    auto& plate = banner.AddComponent<Image>();
    plate.color = Color{0.08f, 0.08f, 0.12f, 0.8f};
    plate.raycastTarget = false;
    const std::string caption(TextIds::kNewMonster);
    Localise(Label("Text", banner.transform(), caption, 40), caption);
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
    discSprite.color = BattleSceneParts::Palette().groundDisc;
    disc.SetActive(false);
    hud.rangeDisc = disc;

    GameObject& indicator = GameObject::Create("TurretIndicator");
    indicator.transform().SetPosition({0.0f, 0.1f, 0.0f});
    indicator.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // A target on the ground, about a turret's footprint across.
    auto& mark = indicator.AddComponent<SpriteRenderer>();
    mark.sprite = "PlacementMark";
    mark.size = {kPlacementMarkSize, kPlacementMarkSize};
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
    auto& hudCanvas = canvasObject.AddComponent<Canvas>();
    hudCanvas.referenceResolution = {1920.0f, 1080.0f};
    hudCanvas.followsUiScale = true;
    hud.canvas = canvasObject;
    Transform& canvas = canvasObject.transform();
    BuildWaveStrip(canvas, hud, content);
    BuildCounters(canvas, hud);
    BuildRing(canvas, hud);
    BuildPanel(canvas, hud);
    BuildMarks(canvas, hud);
    BuildWorldMarkers(hud, content.looks.effects);
    BuildReadout(canvasObject, hud, content);
    canvasObject.AddComponent<BattleKeyboard>();
    // Last, so that it finds the pause group the pause builder adds to this canvas.
    auto& layout = canvasObject.AddComponent<BattleHudLayout>();
    layout.stages = hud.stages;
    if (hud.coinGroup) {
        layout.coins = hud.coinGroup->gameObject().rectTransform();
        if (Transform* info = hud.coinGroup->transform().Find("WaveInfo"))
            layout.coinsInfo = info->gameObject().rectTransform();
    }
    return hud;
}

}  // namespace lk
