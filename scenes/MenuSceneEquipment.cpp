// The equipment screen: the turret and gun tabs, and on the turret page the selector of owned
// turrets, its picture and target type, its mastery bar, the table of current values and growth
// rates with the six upgrade buttons, the three special-power slots, and the five battle slots
// with the equip and unequip buttons. The gun page waits for the workshop.
#include <array>
#include <string>

#include "data/TextIds.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/LocalisedLines.h"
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

// Builds the equipment screen's objects and hands them to the MainMenu that drives them.
// BuildEquipment makes the screen and its two pages, and the helpers above it fill these. The
// helpers store the widgets the menu must change later in its fields, and wire clicks to its
// methods through a Ref tested at each click. Layout is fixed here, while turret data is left for
// the menu to write. The lobby has to be built first, because the last step reads its group and
// its equipment button.
constexpr float kHeadingFromTop = 190.0f;
constexpr Vector2 kPageSize{1380.0f, 820.0f};
// Measured from the canvas centre, the 820-unit page runs from 300 down to -520. The tabs, centred
// 190 below the top edge of a 1080-unit canvas and 84 tall, end at 308, so the page starts 8 units
// beneath them.
constexpr float kPageY = -110.0f;
constexpr float kLeftX = -470.0f;  // the turret column
constexpr Vector2 kTopLeft{0.0f, 1.0f};
// The value table: one label per column, the values on every other line (the menu writes
// "a\n\n  b\n\n     c"), so the captions, values and buttons of a row share a line.
constexpr int kTableFont = 32;
constexpr float kTableTop = 300.0f;
// Canvas units from one line of the table's font to the next, as the window sets text.
constexpr float kTableLine = 38.25f;
// This and the next two are left edges, not centres, because TableLabel moves the pivot to the
// label's top-left corner.
constexpr float kCaptionsX = -220.0f;
constexpr float kValuesX = 50.0f;
constexpr float kRatesX = 400.0f;
// Button centres, one for each group of three stats. At 130 units wide the first spans 250 to 380,
// between the values (50 to 240) and the rates (from 400). The second spans 560 to 690, from the
// end of the rates to the edge of the 1380-unit page.
constexpr std::array<float, 2> kUpgradeX = {315.0f, 625.0f};
constexpr Vector2 kUpgradeSize{130.0f, 58.0f};
constexpr float kPowersX = 245.0f;
constexpr float kPowersY = -130.0f;
constexpr float kSlotsY = -330.0f;

// Makes one column of the table as a single multi-line label. Columns stay level because they
// share the top, the font and the upper-left alignment.
Text& TableLabel(const std::string& name, Transform& page, float x, float width,
                 const std::string& text) {
    // Three entries with a blank line between them take five lines; the extra half line is slack,
    // giving 38.25 * 5.5 = 210.375 units.
    Text& label = TextAt(name, page, {x, kTableTop}, {width, kTableLine * 5.5f}, text, kTableFont,
                         TextAnchor::UpperLeft);
    // With the pivot here, x and kTableTop place the label's corner. BuildTable's row arithmetic
    // counts down from that top edge and would miss the text with any other vertical pivot.
    label.gameObject().rectTransform()->pivot = kTopLeft;
    return label;
}

// Fills the left column from top to bottom. The selector, picture, target text and mastery fill
// are stored in the menu; the frame, captions and track stay fixed and are not kept.
void BuildSelector(Transform& page, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    Image& face = Picture("Selector", page, {kLeftX, 350.0f}, {440.0f, 90.0f},
                          MenuSceneParts::Of(c.panel), "Panel");
    face.raycastTarget = false;
    auto& selector = face.gameObject().AddComponent<HorizontalSelector>();
    // The arrow listeners capture this Ref by value, since the local reference ends with this
    // function. An empty Ref makes the click do nothing.
    const Ref<HorizontalSelector> shown(selector);
    MenuSceneParts::SelectorArrow(selector, false).onClick.AddListener([shown] {
        if (shown) shown->PreviousClick();
    });
    MenuSceneParts::SelectorArrow(selector, true).onClick.AddListener([shown] {
        if (shown) shown->ForwardClick();
    });
    build.menu.turretSelector = selector;

    Picture("PictureFrame", page, {kLeftX, 170.0f}, {280.0f, 280.0f}, MenuSceneParts::Of(c.entry),
            "Panel")
        .raycastTarget = false;
    // Made after the frame so that it is drawn over it; 240 units inside 280 leaves a 20-unit
    // border on each side.
    Image& picture = Picture("Picture", page, {kLeftX, 170.0f}, {240.0f, 240.0f}, Color::white());
    picture.raycastTarget = false;
    build.menu.displayImage = picture;
    Localise(TextAt("TargetCaption", page, {kLeftX, 15.0f}, {400.0f, 44.0f}, "", 30),
             TextIds::kTargetType);
    Text& target = TextAt("TargetType", page, {kLeftX, -30.0f}, {400.0f, 50.0f}, "", 38);
    target.color = MenuSceneParts::Of(c.accent);
    build.menu.DisplayText = target;
    Localise(TextAt("MasteryCaption", page, {kLeftX, -85.0f}, {400.0f, 44.0f}, "", 30),
             TextIds::kMastery);
    Image& track =
        Picture("Mastery", page, {kLeftX, -130.0f}, {380.0f, 28.0f}, Color(0, 0, 0, 0.45f));
    track.raycastTarget = false;
    Image& fill = Picture("Fill", track.transform(), {0.0f, 0.0f}, {380.0f, 28.0f},
                          MenuSceneParts::Of(c.accent));
    // Filled mode draws only the fillAmount share of the picture, so the bar's length changes
    // without resizing its rectangle. It starts empty, and 0.5 would draw 190 of the 380 units.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    build.menu.turretExp = fill;
}

// Lays three text columns side by side and puts the upgrade buttons over the same rows. Captions
// come from text keys, while the two value columns start empty for the menu to fill.
void BuildTable(Transform& page, MenuBuild& build) {
    MainMenu& menu = build.menu;
    Localise(
        TextAt("CurrentHead", page, {kValuesX + 60.0f, kTableTop + 40.0f}, {240.0f, 44.0f}, "", 30),
        TextIds::kCurrent);
    Localise(
        TextAt("GrowthHead", page, {kRatesX + 90.0f, kTableTop + 40.0f}, {300.0f, 44.0f}, "", 30),
        TextIds::kGrowthPerUpgrade);
    Text& captions = TableLabel("Captions", page, kCaptionsX, 260.0f, "");
    auto& lines = captions.gameObject().AddComponent<LocalisedLines>();
    // The key order fixes the rows: speed is row 0, range row 1 and damage row 2. It has to agree
    // with stat % 3 below, or a button would stand beside another stat's caption.
    lines.keys = {std::string(TextIds::kAttackSpeed), std::string(TextIds::kAttackRange),
                  std::string(TextIds::kAttackDamage)};
    // Two line breaks leave a blank line between captions, matching the spacing of the menu's
    // values.
    lines.separator = "\n\n";
    Text& values = TableLabel("Info1", page, kValuesX, 190.0f, "");
    Text& rates = TableLabel("Info2", page, kRatesX, 160.0f, "");
    values.gameObject().AddComponent<CanvasGroup>();
    rates.gameObject().AddComponent<CanvasGroup>();
    menu.info1 = values;
    menu.info2 = rates;
    const Ref<MainMenu> owner(menu);
    // Stats 0 to 2 go in the first button column and 3 to 5 in the second. A count above six would
    // index past the two entries of kUpgradeX.
    for (int stat = 0; stat < MainMenu::kUpgradeableStats; ++stat) {
        const int row = stat % 3;
        // The centre of the row's text line: two lines down for each row, plus half a line. Stat 4
        // is row 1 in the second column, so y = 300 - 38.25 * 2.5 = 204.375 and x = 625. Rows lie
        // 76.5 apart, which leaves 18.5 units between the 58-unit buttons.
        const float y = kTableTop - kTableLine * (2.0f * static_cast<float>(row) + 0.5f);
        Button& button =
            TextButton("Upgrade" + std::to_string(stat), page, {kUpgradeX[stat / 3], y},
                       kUpgradeSize, MenuSceneParts::Of(build.menuContent.colours.button), "", 0);
        Text& price = Label("Price", button.transform(), "", 30);
        // Appended in stat order, so with a list that starts empty, a price's index is the number
        // its button passes to UpgradeTurretStats.
        menu.upgradeAmounts.emplace_back(price);
        // The stat is captured by value; a reference to the loop variable would be dead by the
        // time of a click.
        button.onClick.AddListener([owner, stat] {
            if (owner) owner->UpgradeTurretStats(stat);
        });
    }
}

// Slot k: its group dims it while locked; its mark (the power's picture) is bright only for the
// chosen power.
void BuildPowers(Transform& page, MenuBuild& build) {
    const LookContent::Effects& looks = build.content.looks.effects;
    // The order is shared with kPowerName and with the k passed to SelectTurretSpecialPower, so
    // reordering one means reordering all of them.
    const std::array<Color32, 3> tints = {looks.poisonColor, looks.freezeColor, looks.deathColor};
    Localise(TextAt("PowerCaption", page, {kPowersX, kPowersY + 125.0f}, {500.0f, 44.0f}, "", 30),
             TextIds::kSpecialPower);
    MainMenu& menu = build.menu;
    // The menu keeps each slot in separately named fields. These arrays of pointers to those
    // fields let one loop assign them by index.
    std::array<Ref<RectTransform>*, 3> slots = {&menu.power1, &menu.power2, &menu.power3};
    std::array<Ref<CanvasGroup>*, 3> groups = {&menu.power1CG, &menu.power2CG, &menu.power3CG};
    std::array<Ref<CanvasGroup>*, 3> marks = {&menu.powerIcon1CG, &menu.powerIcon2CG,
                                              &menu.powerIcon3CG};
    const Ref<MainMenu> owner(menu);
    for (int k = 0; k < 3; ++k) {
        // Object names count from 1 while k counts from 0, as PowerPath expects. Centres fall at x
        // = 75, 245 and 415, so the 150-unit faces have 20 units between them.
        Image& face =
            Picture("Power" + std::to_string(k + 1), page,
                    {kPowersX + 170.0f * static_cast<float>(k - 1), kPowersY}, {150.0f, 170.0f},
                    MenuSceneParts::Of(build.menuContent.colours.entry), "Panel");
        *slots[static_cast<std::size_t>(k)] = face.gameObject().rectTransform();
        *groups[static_cast<std::size_t>(k)] = face.gameObject().AddComponent<CanvasGroup>();
        // The mark carries its own opacity group inside the slot's group, so the menu can dim the
        // mark without dimming the power's name.
        Image& mark = Picture("Mark", face.transform(), {0.0f, 22.0f}, {90.0f, 90.0f},
                              MenuSceneParts::Of(tints[static_cast<std::size_t>(k)]), "Disc");
        mark.raycastTarget = false;
        *marks[static_cast<std::size_t>(k)] = mark.gameObject().AddComponent<CanvasGroup>();
        Localise(TextAt("Name", face.transform(), {0.0f, -55.0f}, {146.0f, 50.0f}, "", 26),
                 TextIds::kPowerName[k]);
        face.gameObject().AddComponent<Button>().onClick.AddListener([owner, k] {
            if (owner) owner->SelectTurretSpecialPower(k);
        });
    }
}

// Builds the row of battle slots and its two buttons. The slots are display only and ignore taps;
// equipping and unequipping go through the buttons.
void BuildSlots(Transform& page, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    Localise(TextAt("SlotsCaption", page, {-575.0f, kSlotsY}, {230.0f, 60.0f}, "", 30,
                    TextAnchor::MiddleLeft),
             TextIds::kBattleSlots);
    GameObject& slots = Control("Slots", page, {-100.0f, kSlotsY}, {650.0f, 120.0f});
    for (int i = 0; i < MainMenu::kEquipSlots; ++i) {
        // Centres run from -260 in steps of 130, so slot 4 stands at 260. Frames of 116 units
        // leave gaps of 14 and fit the 650-unit holder.
        Image& frame = Picture("Slot" + std::to_string(i), slots.transform(),
                               {-260.0f + 130.0f * static_cast<float>(i), 0.0f}, {116.0f, 116.0f},
                               MenuSceneParts::Of(c.entry), "Panel");
        frame.raycastTarget = false;
        Image& icon =
            Picture("Icon", frame.transform(), {0.0f, 0.0f}, {100.0f, 100.0f}, Color::white());
        icon.raycastTarget = false;
        icon.gameObject().SetActive(false);  // shown once a turret is equipped into it
        // The icon is stored, not its frame, so hiding a turret leaves the empty frame in view.
        // Order of creation gives the slot number.
        build.menu.selectedTurrets.emplace_back(icon);
    }
    const Ref<MainMenu> menu(build.menu);
    TextButton("EquipButton", page, {385.0f, kSlotsY}, {200.0f, 90.0f},
               MenuSceneParts::Of(c.primary), TextIds::kEquip, 36)
        .onClick.AddListener([menu] {
            if (menu) menu->EquipTurret();
        });
    TextButton("UnequipButton", page, {595.0f, kSlotsY}, {190.0f, 90.0f},
               MenuSceneParts::Of(c.danger), TextIds::kUnequip, 36)
        .onClick.AddListener([menu] {
            if (menu) menu->UnequipTurret();
        });
}

// A tab: its picture, child 0 an icon and child 1 the caption, coloured by the menu.
Image& Tab(const char* name, Transform& page, float x, std::string_view caption, const char* icon,
           bool active, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    const Color face = MenuSceneParts::Of(active ? c.tabDark : c.tabLight);
    Image& tab =
        Picture(name, page, {x, -kHeadingFromTop}, {250.0f, 84.0f}, face, "Button", {0.5f, 1.0f});
    // Has to be created before the caption, as creation order is what makes it child 0.
    Picture("Icon", tab.transform(), {-80.0f, 0.0f}, {60.0f, 60.0f}, face, icon).raycastTarget =
        false;
    Text& text = Localise(
        TextAt("Caption", tab.transform(), {30.0f, 0.0f}, {160.0f, 80.0f}, "", 34), caption);
    text.color = active ? Color::white() : Color::black();
    return tab;
}

// Creates both tabs and then wires them in one loop. The turret tab starts active, matching
// BuildEquipment, which hides the gun page.
void BuildTabs(Transform& page, MenuBuild& build) {
    MainMenu& menu = build.menu;
    menu.turretSwapButton =
        Tab("TurretTab", page, -135.0f, TextIds::kPlacementMode, "TurretMode", true, build);
    menu.gunSwapButton = Tab("GunTab", page, 135.0f, TextIds::kGuns, "GunPartIcon", false, build);
    const Ref<MainMenu> owner(menu);
    for (int i = 0; i < 2; ++i) {
        // Reads back the fields assigned just above, so those assignments must stay before the
        // loop. Index 0 is the turret tab and 1 the gun tab, the same numbers the menu receives.
        Image& tab = *(i == 0 ? menu.turretSwapButton : menu.gunSwapButton);
        tab.gameObject().AddComponent<Button>().onClick.AddListener([owner, i] {
            if (owner) owner->ButtonColorChangeOnClick(i);
        });
    }
}

}  // namespace

// Gives the scene path of an upgrade button and must follow the names given in BuildTable. For
// stat 4 the path ends in "/Upgrade4".
std::string MenuScene::UpgradePath(int stat) {
    return std::string(kTurretPage) + "/Upgrade" + std::to_string(stat);
}

// Adds 1 because the slot objects are named from 1: power 0 gives a path ending in "/Power1".
std::string MenuScene::PowerPath(int power) {
    return std::string(kTurretPage) + "/Power" + std::to_string(power + 1);
}

// Assembles the screen: heading and tabs first, then the turret page, then the gun page, and last
// the link to the lobby.
void MenuSceneParts::BuildEquipment(MenuBuild& build) {
    GameObject& screen = uibuild::Stretch("Equipment", build.canvas);
    // The empty title key makes ScreenHeading build the back button alone, as the tabs stand where
    // a title would be.
    Button& back = ScreenHeading(screen.transform(), {}, kHeadingFromTop);
    BuildTabs(screen.transform(), build);

    GameObject& turretsPage = uibuild::Stretch("TurretsPage", screen.transform());
    GameObject& page = Control("Equipment", turretsPage.transform(), {0.0f, kPageY}, kPageSize);
    BuildSelector(page.transform(), build);
    BuildTable(page.transform(), build);
    BuildPowers(page.transform(), build);
    BuildSlots(page.transform(), build);
    // A sibling of the page rather than its child, so it can be shown while the page is hidden.
    Text& note = Localise(
        TextAt("NoTurretNote", turretsPage.transform(), {0.0f, kPageY}, {1000.0f, 200.0f}, "", 44),
        TextIds::kNoTurretOwned);
    note.gameObject().SetActive(false);
    build.menu.turretsContent = turretsPage.transform();

    GameObject& guns = uibuild::Stretch("GunsPage", screen.transform());
    Localise(TextAt("Note", guns.transform(), {0.0f, kPageY}, {1000.0f, 200.0f}, "", 40),
             TextIds::kGunsComingSoon);
    guns.SetActive(false);
    build.menu.gunsContent = guns;

    // Hides the finished screen and wires its opening and closing. Both the equipment button and
    // the menu's lobby group must already be set, which BuildLobby does.
    ScreenOverLobby(screen.AddComponent<CanvasGroup>(), build, *build.equipmentButton, back);
}

}  // namespace lk
