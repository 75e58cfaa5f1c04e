// Level selection: three level cards side by side (picture and name, progress line, the level
// and difficulty lists that unfold when the card is chosen, the equipped turrets, the lock), the
// back and start buttons. The screen shows by its animator's "ScreenIn" and "ScreenOut" states
// and a card's lists by its "SelectOpen" and "SelectClose"; the states play on real time.
#include <memory>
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
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/DropdownColumns.h"
#include "scenes/FoldingSection.h"
#include "scenes/LocalisedOptions.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"

namespace lk {

namespace {

using uibuild::Control;
using uibuild::HiddenGroup;
using uibuild::Label;
using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;
using uibuild::TextButton;

constexpr Vector2 kCardSize{440.0f, 760.0f};
constexpr float kCardGap = 465.0f;  // from one card's middle to the next
constexpr float kCardsY = 10.0f;
constexpr Vector2 kPictureSize{400.0f, 350.0f};
constexpr float kDropdownRow = 56.0f;
constexpr const char* kRestClip = "MenuRest";  // the state a screen or card rests in

// An animator with a resting state and an opening and a closing state, on real time: the menu
// moves the same while a tween or the game clock is held.
Animator& AddAnimator(GameObject& object, const char* rest, const char* open, const char* close) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{rest, kRestClip, false, 1.0f},
                          {open, std::string("Menu") + open, false, 1.0f},
                          {close, std::string("Menu") + close, false, 1.0f}};
    auto& animator = object.AddComponent<Animator>();
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.SetController(std::move(controller));
    return animator;
}

void Fold(GameObject& section, Animator& animator, const char* open, const char* close) {
    auto& fold = section.AddComponent<FoldingSection>();
    fold.animator = animator;
    fold.group = HiddenGroup(section);
    fold.openState = open;
    fold.closeState = close;
}

Dropdown& CardDropdown(const char* name, const char* captionName, std::string_view caption,
                       Transform& options, float y, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    Localise(TextAt(captionName, options, {-115.0f, y}, {160.0f, kDropdownRow}, "", 28,
                    TextAnchor::MiddleLeft),
             caption);
    Image& face = Picture(name, options, {85.0f, y}, {220.0f, kDropdownRow},
                          MenuSceneParts::Of(c.tabLight), "Button");
    auto& dropdown = face.gameObject().AddComponent<Dropdown>();
    // Fifty levels in four columns of thirteen: the list stays as wide as the card and within
    // the screen's height above the control.
    dropdown.itemHeight = 44.0f;
    auto& columns = face.gameObject().AddComponent<DropdownColumns>();
    columns.rowsPerColumn = 13;
    columns.columnWidth = 105.0f;
    columns.fontSize = 24;
    // The lists open over their own card, centred on it.
    columns.offsetX = -85.0f;
    columns.listColor = MenuSceneParts::Of(c.panel);
    columns.iconColor = MenuSceneParts::Of(c.accent);
    return dropdown;
}

void BuildOptions(Transform& card, Animator& animator, MenuBuild& build) {
    GameObject& options = Control("Options", card, {0.0f, -135.0f}, {420.0f, 170.0f});
    Fold(options, animator, "SelectOpen", "SelectClose");
    ModeDetails& mode = build.modeDetails;
    // The list plays its sound on a pick: level selection connects it when it fills the list.
    Dropdown& levels = CardDropdown("LevelDropdown", "LevelCaption", TextIds::kLevel,
                                    options.transform(), 42.0f, build);
    mode.levelSelector.emplace_back(levels);
    Dropdown& difficulty = CardDropdown("DifficultyDropdown", "DifficultyCaption",
                                        TextIds::kDifficulty, options.transform(), -42.0f, build);
    // The three difficulties, in the player's language once the table is there.
    difficulty.AddOptions(build.menuContent.difficulties);
    difficulty.gameObject().AddComponent<LocalisedOptions>().keys = build.menuContent.difficulties;
    mode.dropDowns.emplace_back(difficulty);
}

void BuildTurretRow(Transform& card, std::vector<Ref<Image>>& icons) {
    Image& row =
        Picture("Turrets", card, {0.0f, -300.0f}, {420.0f, 92.0f}, Color(0, 0, 0, 0.3f), "Panel");
    row.raycastTarget = false;
    for (int i = 0; i < MainMenu::kEquipSlots; ++i) {
        Image& icon = Picture("Icon" + std::to_string(i), row.transform(),
                              {-160.0f + 80.0f * static_cast<float>(i), 0.0f}, {72.0f, 72.0f},
                              Color::white());
        icon.raycastTarget = false;
        icon.gameObject().SetActive(false);  // level selection shows the equipped ones
        icons.emplace_back(icon);
    }
}

void BuildLock(Transform& card, const Card& data, MenuBuild& build) {
    GameObject& lock = uibuild::Stretch("Lock", card);
    lock.AddComponent<Image>().color = MenuSceneParts::Of(build.menuContent.colours.lock);
    Localise(TextAt("Caption", lock.transform(), {0.0f, 50.0f}, {400.0f, 60.0f}, "", 36),
             TextIds::kRequiresLevel);
    TextAt("Level", lock.transform(), {0.0f, -30.0f}, {200.0f, 100.0f},
           std::to_string(data.levelRequirement), 72)
        .color = MenuSceneParts::Of(build.menuContent.colours.accent);
    build.modeDetails.locks.emplace_back(lock);
}

void BuildCard(Transform& cards, int index, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    const Card& data = *build.content.units.cards[static_cast<std::size_t>(index)];
    const Vector2 at{kCardGap * static_cast<float>(index - 1), kCardsY};
    // The glow behind the card lights up while it is the chosen one.
    Image& glow = Picture("Glow" + std::to_string(index), cards, at, kCardSize + Vector2{24, 24},
                          MenuSceneParts::Of(c.accent), "Panel");
    glow.raycastTarget = false;
    Image& face = Picture("Card" + std::to_string(index), cards, at, kCardSize,
                          MenuSceneParts::Of(c.entry), "Panel");
    Transform& t = face.transform();
    Animator& animator = AddAnimator(face.gameObject(), "Closed", "SelectOpen", "SelectClose");
    Fold(glow.gameObject(), animator, "SelectOpen", "SelectClose");
    ModeDetails& mode = build.modeDetails;
    mode.cardAnimators.emplace_back(animator);

    const auto colour = index < static_cast<int>(build.menuContent.cardColours.size())
                            ? build.menuContent.cardColours[static_cast<std::size_t>(index)]
                            : c.panel;
    Image& picture =
        Picture("Picture", t, {0.0f, 190.0f}, kPictureSize, MenuSceneParts::Of(colour), data.icon);
    picture.raycastTarget = false;
    // Lit by level selection once the card is open to the player.
    auto& outline = picture.gameObject().AddComponent<Outline>();
    outline.effectColor = MenuSceneParts::Of(c.accent);
    outline.effectDistance = {4.0f, -4.0f};
    outline.SetEnabled(false);
    mode.types.emplace_back(picture);
    Picture("NameStrip", t, {0.0f, 47.0f}, {400.0f, 64.0f}, Color(0, 0, 0, 0.45f)).raycastTarget =
        false;
    Localise(TextAt("Name", t, {0.0f, 47.0f}, {400.0f, 64.0f}, "", 38), TextIds::kCardName[index]);
    mode.progress.emplace_back(TextAt("Progress", t, {0.0f, -25.0f}, {400.0f, 50.0f}, "", 32));
    // Over the picture's foot, above the name: shown once the card offers the endless battle.
    Picture("EndlessStrip", picture.transform(), {0.0f, -80.0f}, {400.0f, 50.0f},
            Color(0, 0, 0, 0.45f))
        .raycastTarget = false;
    Text& best =
        TextAt("EndlessBest", picture.transform(), {0.0f, -80.0f}, {400.0f, 50.0f}, "", 30);
    best.color = MenuSceneParts::Of(c.accent);
    best.gameObject().SetActive(false);
    mode.endlessBest.emplace_back(best);
    BuildOptions(t, animator, build);
    BuildTurretRow(t, index == 0 ? mode.card1 : (index == 1 ? mode.card2 : mode.card3));
    BuildLock(t, data, build);

    const Ref<ModeDetails> owner(mode);
    face.gameObject().AddComponent<Button>().onClick.AddListener([owner, index] {
        if (owner) owner->CardOpen(index);
    });
}

void RegisterClips(const MenuContent& content) {
    AnimationClipTable::Set(kRestClip, 1.0f);
    for (const auto& [state, seconds] : content.clips)
        AnimationClipTable::Set("Menu" + state, seconds);
}

}  // namespace

std::string MenuScene::CardPath(int card) {
    return std::string(kSelection) + "/Cards/Card" + std::to_string(card);
}

void MenuSceneParts::BuildSelection(MenuBuild& build) {
    RegisterClips(build.menuContent);
    GameObject& screen = uibuild::Stretch("Selection", build.canvas);
    // Opaque: the lobby stays open underneath.
    screen.AddComponent<Image>().color = Of(build.menuContent.colours.background);
    Animator& animator = AddAnimator(screen, "Hidden", "ScreenIn", "ScreenOut");
    Fold(screen, animator, "ScreenIn", "ScreenOut");
    ModeDetails& mode = build.modeDetails;
    mode.selectionScreen = animator;
    Transform& t = screen.transform();

    const Ref<ModeDetails> owner(mode);
    ScreenHeading(t, TextIds::kChooseLevel, 70.0f).onClick.AddListener([owner] {
        if (owner) owner->UnloadSelectionScreen();
    });
    // Under the cards: a level list opened upwards stays above it.
    TextButton("StartButton", t, {0.0f, 85.0f}, {420.0f, 110.0f},
               Of(build.menuContent.colours.primary), TextIds::kStart, 56, {0.5f, 0.0f})
        .onClick.AddListener([owner] {
            if (owner) owner->LoadLevel();
        });
    GameObject& cards = Control("Cards", t, {0.0f, 0.0f}, {0.0f, 0.0f});
    for (std::size_t i = 0; i < build.content.units.cards.size(); ++i) {
        BuildCard(cards.transform(), static_cast<int>(i), build);
        mode.cards.push_back(build.content.units.cards[i]);
    }
    mode.cashAndExp = build.cashAndExp;
    mode.selectionIcon = build.menuContent.selectionIcon;
}

}  // namespace lk
