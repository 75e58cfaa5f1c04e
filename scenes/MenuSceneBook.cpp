// The monster book: a full-screen page over the lobby that opens by its animator's "Book Open"
// state and closes by "Book Close" (its opacity follows the state's progress, on real time).
// Child 0 is the heading with the close button, child 1 the page of one monster kind (picture,
// name, three value blocks, description, the page arrows), child 2 the note shown while no
// monster has been met. The lobby's book button opens it.
#include <memory>
#include <string>

#include "data/TextIds.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureTable.h"
#include "platform/ui/Text.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/FoldingSection.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"

namespace lk {

namespace {

using uibuild::Control;
using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;
using uibuild::TextButton;

constexpr const char* kOpenState = "Book Open";
constexpr const char* kCloseState = "Book Close";
constexpr const char* kRestClip = "MenuBookRest";
constexpr float kHeadingFromTop = 190.0f;  // under the top bar
// Monster pictures are shown at their native size.
constexpr Vector2 kMonsterPicture{260.0f, 260.0f};
constexpr Vector2 kPowerPicture{96.0f, 96.0f};
constexpr float kPictureX = -500.0f;  // the picture column
constexpr float kStatsTop = 170.0f;
constexpr Vector2 kStatBlock{340.0f, 150.0f};
constexpr float kStatsX[] = {-170.0f, 190.0f, 550.0f};
constexpr int kStatFont = 28;
constexpr Vector2 kArrow{120.0f, 100.0f};
constexpr float kArrowsY = -400.0f;
constexpr Vector2 kBottomRight{1.0f, 0.0f};

// Resting closed, then the two states the menu plays; each plays its clip once and holds.
Animator& AddBookAnimator(GameObject& book, const MenuContent& content) {
    AnimationClipTable::Set(kRestClip, 1.0f);
    for (const char* state : {kOpenState, kCloseState}) {
        const auto clip = content.clips.find(state);
        if (clip != content.clips.end())
            AnimationClipTable::Set(std::string("Menu") + state, clip->second);
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Closed", kRestClip, false, 1.0f},
                          {kOpenState, std::string("Menu") + kOpenState, false, 1.0f},
                          {kCloseState, std::string("Menu") + kCloseState, false, 1.0f}};
    auto& animator = book.AddComponent<Animator>();
    // The lobby moves the same while a tween or the game clock is held.
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.SetController(std::move(controller));
    return animator;
}

Text& StatBlock(const std::string& name, Transform& page, float x) {
    Text& label =
        TextAt(name, page, {x, kStatsTop}, kStatBlock, "", kStatFont, TextAnchor::UpperLeft);
    label.gameObject().rectTransform()->pivot = {0.5f, 1.0f};
    return label;
}

Button& PageArrow(const std::string& name, Transform& page, float x, const char* symbol,
                  MenuBuild& build) {
    Button& arrow = TextButton(name, page, {x, kArrowsY}, kArrow,
                               MenuSceneParts::Of(build.menuContent.colours.button), {}, 0);
    TextAt("Arrow", arrow.transform(), {0.0f, 0.0f}, kArrow, symbol, 56);
    return arrow;
}

void BuildPage(Transform& book, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    MainMenu& menu = build.menu;
    GameObject& page = uibuild::Stretch("Page", book);
    Transform& t = page.transform();
    Picture("PictureFrame", t, {kPictureX, 110.0f}, {320.0f, 320.0f}, MenuSceneParts::Of(c.entry),
            "Panel")
        .raycastTarget = false;
    Image& icon = Picture("Icon", t, {kPictureX, 110.0f}, kMonsterPicture, Color::white());
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    menu.monsterIcon = icon;
    Ref<Image>* powers[] = {&menu.monsterPower1, &menu.monsterPower2};
    for (int k = 0; k < 2; ++k) {
        Image& power = Picture("Power" + std::to_string(k + 1), t,
                               {kPictureX - 60.0f + 120.0f * static_cast<float>(k), -140.0f},
                               kPowerPicture, Color::white());
        power.raycastTarget = false;
        power.preserveAspect = true;
        *powers[k] = power;
    }
    Text& name =
        TextAt("Name", t, {190.0f, 260.0f}, {1060.0f, 90.0f}, "", 56, TextAnchor::MiddleLeft);
    name.color = MenuSceneParts::Of(c.accent);
    menu.monsterName = name;
    menu.stat1 = StatBlock("Stat1", t, kStatsX[0]);
    menu.stat2 = StatBlock("Stat2", t, kStatsX[1]);
    menu.stat3 = StatBlock("Stat3", t, kStatsX[2]);
    Text& description = TextAt("Description", t, {190.0f, -110.0f}, {1060.0f, 180.0f}, "", 32,
                               TextAnchor::UpperLeft);
    menu.desc = description;

    const Ref<MainMenu> owner(menu);
    PageArrow("PreviousButton", t, -150.0f, "<", build).onClick.AddListener([owner] {
        if (owner) owner->LeftBtnMonsterBook();
    });
    PageArrow("NextButton", t, 150.0f, ">", build).onClick.AddListener([owner] {
        if (owner) owner->RightBtnMonsterBook();
    });
}

void RegisterPictures(const BattleSceneContent& content) {
    for (const MonsterKind& kind : content.units.monsters)
        PictureTable::Register(kind.monster->icon, kMonsterPicture);
}

}  // namespace

void MenuSceneParts::BuildBook(MenuBuild& build) {
    RegisterPictures(build.content);
    GameObject& book = uibuild::Stretch("MonsterBook", build.canvas);
    // Opaque: it covers the lobby, which stays open underneath.
    book.AddComponent<Image>().color = Of(build.menuContent.colours.background);
    Animator& animator = AddBookAnimator(book, build.menuContent);
    auto& fold = book.AddComponent<FoldingSection>();
    fold.animator = animator;
    fold.group = uibuild::HiddenGroup(book);
    fold.openState = kOpenState;
    fold.closeState = kCloseState;
    MainMenu& menu = build.menu;
    menu.monsterContent = book.transform();
    const Ref<MainMenu> owner(menu);

    GameObject& heading = uibuild::Stretch("Heading", book.transform());
    ScreenHeading(heading.transform(), TextIds::kMonsterBook, kHeadingFromTop)
        .onClick.AddListener([owner] {
            if (owner) owner->CloseMonsterBook();
        });
    BuildPage(book.transform(), build);
    Localise(TextAt("NoMonsterNote", book.transform(), {0.0f, -60.0f}, {1100.0f, 300.0f}, "", 44),
             TextIds::kNoMonsterSeen);

    if (!menu.lobby) return;
    TextButton("MonsterBookButton", menu.lobby->transform(), {-230.0f, 80.0f}, {360.0f, 100.0f},
               Of(build.menuContent.colours.button), TextIds::kMonsterBook, 40, kBottomRight)
        .onClick.AddListener([owner] {
            if (owner) owner->OpenMonsterBook();
        });
}

}  // namespace lk
