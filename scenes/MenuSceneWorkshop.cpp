// The workshop: a lobby button opens it; below player level 50 it shows only its note. Its gun
// page holds the 14 part counts, the scrolled list of the three guns with their unlock buttons
// and stat dials, and the sneak peek; its tower page a note. Also the equipment screen's guns
// page: child 0 the list of unlocked guns to choose from, child 1 the note while there is none.
#include <memory>
#include <string>

#include "data/TextIds.h"
#include "meta/MainMenu.h"
#include "meta/WeaponSkills.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonWithCaption.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RadialSlider.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"

namespace lk {

namespace {

using uibuild::Control;
using uibuild::Label;
using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;
using uibuild::TextButton;

// The tabs and the back button's heading share this distance from the top, so changing it moves
// both together.
constexpr float kHeadingFromTop = 190.0f;
constexpr float kPageY = -110.0f;
// One gun per row of the scrolled list: the dials' scroll heights 0, 300 and 600 put one gun
// in view each.
constexpr float kGunRow = 300.0f;
// The list is exactly one row high. With kGunRow at 300, the viewport shows a single gun whenever
// the content rests at a multiple of 300.
constexpr Vector2 kListSize{620.0f, kGunRow};
constexpr float kListX = 40.0f;
// The centre of part 0. The other parts are laid out right and down from here, so the block moves
// as a whole when this changes.
constexpr Vector2 kPartsOrigin{-560.0f, 150.0f};
constexpr float kPartStep = 110.0f;
constexpr int kPartColumns = 3;
constexpr const char* kSneakPeekClip = "SneakPeekClip";
// Under the shop button, in the lobby's column of big buttons.
constexpr Vector2 kWorkshopButton{370.0f, -290.0f};

// Builds only the look of a tab: an open one gets the dark face and a white caption, a closed one
// the light face and a black caption. It has no Button yet; BuildWorkshopPages adds that once both
// tabs are stored in the menu.
Image& Tab(const char* name, Transform& parent, float x, std::string_view caption, bool open,
           MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    const Color face = MenuSceneParts::Of(open ? c.tabDark : c.tabLight);
    Image& tab =
        Picture(name, parent, {x, -kHeadingFromTop}, {250.0f, 84.0f}, face, "Button", {0.5f, 1.0f});
    // The icon must not take taps, or a press on it would miss the tab underneath.
    Picture("Icon", tab.transform(), {-80.0f, 0.0f}, {60.0f, 60.0f}, face, "GunPartIcon")
        .raycastTarget = false;
    Localise(TextAt("Caption", tab.transform(), {30.0f, 0.0f}, {160.0f, 80.0f}, "", 34), caption)
        .color = open ? Color::white() : Color::black();
    return tab;
}

void BuildParts(Transform& page, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    for (int i = 0; i < MainMenu::kGunPartKinds; ++i) {
        // The remainder picks the column and the whole quotient the row. Part 4 gives column 1,
        // row 1, so it lands at (-560 + 110, 150 - 110) = (-450, 40); part 13 gives column 1, row
        // 4, at (-450, -290).
        const Vector2 at{kPartsOrigin.x + kPartStep * static_cast<float>(i % kPartColumns),
                         kPartsOrigin.y - kPartStep * static_cast<float>(i / kPartColumns)};
        Image& part = Picture("Part" + std::to_string(i), page, at, {96.0f, 96.0f},
                              MenuSceneParts::Of(c.entry), "Panel");
        part.raycastTarget = false;
        Picture("Icon", part.transform(), {0.0f, 8.0f}, {60.0f, 60.0f}, Color::white(),
                "GunPartIcon")
            .raycastTarget = false;
        TextAt("Count", part.transform(), {0.0f, -32.0f}, {90.0f, 34.0f}, "", 26);
        part.gameObject().SetActive(false);  // shown once the player owns one
        // Parts are appended in loop order, so a position in gunPartsGO is the part kind. Skipping
        // or reordering a part here would shift the kinds after it.
        build.menu.gunPartsGO.emplace_back(part.gameObject());
    }
}

// Row g of the list: the gun (hidden until unlocked) with its three dials, and its unlock
// button.
void BuildGunRow(Transform& content, int g, WeaponSkills& skills, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    MainMenu& menu = build.menu;
    // Positions are measured from the content's top edge to the row's centre, hence the added half
    // row: guns 0, 1 and 2 sit at -150, -450 and -750, and their top edges at 0, -300 and -600.
    GameObject& row = Control("Gun" + std::to_string(g), content,
                              {0.0f, -kGunRow * (static_cast<float>(g) + 0.5f)},
                              {kListSize.x, kGunRow}, {0.5f, 1.0f});
    Picture("Frame", row.transform(), {0.0f, 0.0f}, {kListSize.x - 20.0f, kGunRow - 20.0f},
            MenuSceneParts::Of(c.entry), "Panel")
        .raycastTarget = false;
    TextAt("Name", row.transform(), {-170.0f, 95.0f}, {240.0f, 50.0f},
           "GUN " + std::to_string(g + 1), 34);
    // The gun's picture and dials hang from this object, so hiding it hides them together. The
    // frame, the name and the unlock button are its siblings and stay visible for a locked gun.
    GameObject& gun = Control("Model", row.transform(), {0.0f, -10.0f}, {kListSize.x, 200.0f});
    Picture("Picture", gun.transform(), {-200.0f, 0.0f}, {150.0f, 150.0f},
            MenuSceneParts::Of(c.accent), "GunPartIcon")
        .raycastTarget = false;
    // The table holds the addresses of the component's own references, so the assignment in the
    // loop below writes straight into WeaponSkills. The row is the gun and the column the dial. It
    // has three rows, so a larger MainMenu::kGuns would read past its end unless rows are added.
    Ref<RadialSlider>* dials[3][3] = {{&skills.s1, &skills.r1, &skills.d1},
                                      {&skills.s2, &skills.r2, &skills.d2},
                                      {&skills.s3, &skills.r3, &skills.d3}};
    for (int k = 0; k < 3; ++k) {
        // Dials are 110 wide and stand 130 apart, at x = -40, 90 and 220, which leaves a gap of 20
        // between neighbours.
        GameObject& dialObject =
            Control("Dial" + std::to_string(k), gun.transform(),
                    {-40.0f + 130.0f * static_cast<float>(k), 0.0f}, {110.0f, 110.0f});
        // A picture of its own puts the dial in the draw list, clipped by the list's mask.
        Image& face = dialObject.AddComponent<Image>();
        face.sprite = "Disc";
        face.color = Color(0.0f, 0.0f, 0.0f, 0.25f);
        face.raycastTarget = false;
        auto& dial = dialObject.AddComponent<RadialSlider>();
        dial.interactable = false;  // display values only
        *dials[g][k] = dial;
    }
    gun.SetActive(false);
    // Appended even while hidden, so that guns, like gunUnlockButtons below, is indexed by g, the
    // same number the listener passes to UnlockGun.
    menu.guns.emplace_back(gun);

    GameObject& unlockObject =
        Control("UnlockButton", row.transform(), {170.0f, 95.0f}, {220.0f, 64.0f});
    unlockObject.AddComponent<Image>().color = MenuSceneParts::Of(c.primary);
    Label("Label", unlockObject.transform(), "", 30);
    auto& unlock = unlockObject.AddComponent<ButtonWithCaption>();
    unlock.buttonText = "UNLOCK";
    const Ref<MainMenu> owner(menu);
    // The row number is copied into the listener, so each button keeps its own gun after the loop
    // has moved on. The reference is tested at press time, and a press without a menu does
    // nothing.
    unlock.onClick.AddListener([owner, g] {
        if (owner) owner->UnlockGun(g);
    });
    menu.gunUnlockButtons.emplace_back(unlock);
}

// Nests the parts of a scrolled list: the face carries the ScrollRect, the viewport clips, and the
// content holds the rows and is taller than the viewport.
void BuildGunList(Transform& page, MenuBuild& build) {
    Image& face = Picture("GunList", page, {kListX, 0.0f}, kListSize,
                          MenuSceneParts::Of(build.menuContent.colours.panel), "Panel");
    auto& scroll = face.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    GameObject& viewport = uibuild::Stretch("Viewport", face.transform());
    viewport.AddComponent<RectMask2D>();
    // For three guns the content is 900 high behind a 300 high viewport, which leaves 600 units to
    // scroll: just enough to bring the last row into view.
    GameObject& content = Control("Content", viewport.transform(), {0.0f, 0.0f},
                                  {kListSize.x, kGunRow * MainMenu::kGuns}, {0.5f, 1.0f});
    // Pivot and anchor both sit at the top, so offset 0 lines up the content's top edge with the
    // viewport's and shows gun 0 first. A pivot at the centre would put half of the content above
    // the viewport.
    content.rectTransform()->pivot = {0.5f, 1.0f};
    // Has to exist before the rows are built, because BuildGunRow stores each dial it makes in
    // this component.
    auto& skills = face.gameObject().AddComponent<WeaponSkills>();
    skills.listRT = content.rectTransform();
    for (int g = 0; g < MainMenu::kGuns; ++g)
        BuildGunRow(content.transform(), g, skills, build);
}

// The button plays the panel's states; the panel's picture shows while it is open.
void BuildSneakPeek(Transform& page, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    MainMenu& menu = build.menu;
    AnimationClipTable::Set(kSneakPeekClip, 0.3f);
    // The controller gets three states but no transitions, so nothing in it moves from one state
    // to another; a state has to be asked for by its name.
    auto controller = std::make_shared<AnimatorController>();
    for (const char* state : {"Idle", "OpenAnim", "CloseAnim"})
        controller->states.push_back({state, kSneakPeekClip});
    GameObject& holder = Control("Unlockables", page, {520.0f, 20.0f}, {300.0f, 420.0f});
    // The animator sits on the holder and not on the panel, because the panel is switched off
    // while closed and the holder stays active.
    auto& animator = holder.AddComponent<Animator>();
    animator.SetController(controller);
    menu.unlockables = animator;
    Image& panel = Picture("Panel", holder.transform(), {0.0f, 0.0f}, {300.0f, 420.0f},
                           MenuSceneParts::Of(c.panel), "Panel");
    for (int g = 0; g < MainMenu::kGuns; ++g) {
        Picture("Gun" + std::to_string(g), panel.transform(),
                {0.0f, 120.0f - 120.0f * static_cast<float>(g)}, {100.0f, 100.0f},
                MenuSceneParts::Of(c.accent), "GunPartIcon")
            .raycastTarget = false;
    }
    // Starts hidden to agree with the button's first caption, which is not "CLOSE".
    panel.gameObject().SetActive(false);

    GameObject& buttonObject = Control("SneakPeekButton", page, {520.0f, -260.0f}, {260.0f, 70.0f});
    buttonObject.AddComponent<Image>().color = MenuSceneParts::Of(c.button);
    Label("Label", buttonObject.transform(), "", 30);
    auto& peek = buttonObject.AddComponent<ButtonWithCaption>();
    peek.buttonText = "SNEAK PEEK";
    // The listener below reads the caption back through this reference, so it has to be this same
    // button.
    menu.button = peek;
    const Ref<MainMenu> owner(menu);
    const Ref<GameObject> picture(panel.gameObject());
    // The menu handles the press first, and only then is the caption read: "CLOSE" shows the panel
    // and anything else hides it. Swapping the two steps would act on the caption from before the
    // press, and rewording "CLOSE" in only one place would keep the panel hidden.
    peek.onClick.AddListener([owner, picture] {
        if (!owner) return;
        owner->OnSneakPeekButtonClick(true);
        if (picture && owner->button) picture->SetActive(owner->button->buttonText == "CLOSE");
    });
}

void BuildWorkshopPages(Transform& content, MenuBuild& build) {
    MainMenu& menu = build.menu;
    // The guns tab is drawn open and the tower tab closed, which has to match the pages below,
    // where only the tower page starts hidden.
    menu.gunSwapWorkshopButton = Tab("GunsTab", content, -135.0f, TextIds::kGuns, true, build);
    menu.towerSwapWorkshopButton =
        Tab("TowersTab", content, 135.0f, TextIds::kTowers, false, build);
    const Ref<MainMenu> owner(menu);
    // Both tabs must already be stored in the menu, since the loop reaches them through it. Index
    // 0 stands for guns and 1 for towers, and that is the number SwapBetweenGunAndTower receives.
    for (int i = 0; i < 2; ++i) {
        Image& tab = *(i == 0 ? menu.gunSwapWorkshopButton : menu.towerSwapWorkshopButton);
        tab.gameObject().AddComponent<Button>().onClick.AddListener([owner, i] {
            if (owner) owner->SwapBetweenGunAndTower(i);
        });
    }
    GameObject& guns = Control("GunsWorkshop", content, {0.0f, kPageY}, {1380.0f, 700.0f});
    BuildParts(guns.transform(), build);
    BuildGunList(guns.transform(), build);
    BuildSneakPeek(guns.transform(), build);
    menu.gunsWorkshop = guns;
    GameObject& towers = uibuild::Stretch("TowerWorkshop", content);
    Localise(TextAt("Note", towers.transform(), {0.0f, kPageY}, {1000.0f, 200.0f}, "", 40),
             TextIds::kTowerWorkshopNote);
    towers.SetActive(false);
    menu.towerWorkshop = towers;
}

// The equipment screen's guns page.
void BuildGunsPage(MenuBuild& build) {
    MainMenu& menu = build.menu;
    const MenuContent::Colours& c = build.menuContent.colours;
    // Dereferenced without a check, so the equipment screen has to set gunsContent before
    // BuildWorkshop runs.
    Transform& page = menu.gunsContent->transform();
    GameObject& list = Control("GunList", page, {0.0f, kPageY}, {1200.0f, 400.0f});
    const Ref<MainMenu> owner(menu);
    for (int g = 0; g < MainMenu::kGuns; ++g) {
        // Tiles are 360 wide at x = -400, 0 and 400, so three of them span 1160 of the list's 1200
        // units with gaps of 40.
        Image& item = Picture("GunItem" + std::to_string(g), list.transform(),
                              {-400.0f + 400.0f * static_cast<float>(g), 0.0f}, {360.0f, 360.0f},
                              Color(1.0f, 1.0f, 1.0f, 15.0f / 255.0f), "Panel");
        Picture("Picture", item.transform(), {0.0f, 30.0f}, {200.0f, 200.0f},
                MenuSceneParts::Of(c.accent), "GunPartIcon")
            .raycastTarget = false;
        TextAt("Name", item.transform(), {0.0f, -130.0f}, {300.0f, 50.0f},
               "GUN " + std::to_string(g + 1), 36);
        item.gameObject().AddComponent<Button>().onClick.AddListener([owner, g] {
            if (owner) owner->EquipGun(g);
        });
        item.gameObject().SetActive(false);  // shown once the gun is unlocked
        // Both lists receive the same tile, one as the object to show and the other as the Image
        // to tint, so index g means the same gun in each.
        menu.gunItems.emplace_back(item.gameObject());
        menu.gunItemBackground.emplace_back(item);
    }
    Localise(TextAt("Note", page, {0.0f, kPageY}, {1000.0f, 200.0f}, "", 40),
             TextIds::kNoGunUnlocked);
}

}  // namespace

// Must follow the names given in BuildParts; part 4 ends in "/Part4".
std::string MenuScene::WorkshopPartPath(int part) {
    return std::string(kWorkshopGuns) + "/Part" + std::to_string(part);
}

// Mirrors the nesting made by BuildGunList and BuildGunRow, so renaming or moving an object there
// means changing this path too. Gun 1 is found under "Gun1", although its label reads "GUN 2".
std::string MenuScene::WorkshopUnlockPath(int gun) {
    return std::string(kWorkshopGuns) + "/GunList/Viewport/Content/Gun" + std::to_string(gun) +
           "/UnlockButton";
}

std::string MenuScene::GunItemPath(int gun) {
    return std::string(kGunsPage) + "/GunList/GunItem" + std::to_string(gun);
}

// Relies on the menu's gunsContent and lobby being set already, as both are used without a check.
void MenuSceneParts::BuildWorkshop(MenuBuild& build) {
    BuildGunsPage(build);
    GameObject& screen = uibuild::Stretch("Workshop", build.canvas);
    Button& back =
        ScreenHeading(screen.transform(), {}, kHeadingFromTop);  // the tabs are the title
    Text& locked = Localise(
        TextAt("LockedNote", screen.transform(), {0.0f, kPageY}, {1100.0f, 240.0f}, "", 44),
        TextIds::kWorkshopLocked);
    // The note and the content both stay active here; the menu holds a reference to each so it can
    // choose between them.
    build.menu.noWorkshopContent = locked.gameObject();
    GameObject& content = uibuild::Stretch("Content", screen.transform());
    BuildWorkshopPages(content.transform(), build);
    build.menu.workshopContent = content;

    Transform& lobby = build.menu.lobby->transform();
    // The button is a child of the lobby and not of the screen it opens, so it is there to press
    // while the workshop is closed.
    Button& open =
        TextButton("WorkshopButton", lobby, kWorkshopButton, {560.0f, 110.0f},
                   MenuSceneParts::Of(build.menuContent.colours.button), TextIds::kWorkshop, 44);
    ScreenOverLobby(screen.AddComponent<CanvasGroup>(), build, open, back);
}

}  // namespace lk
