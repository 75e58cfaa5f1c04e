// The turret shop: a scrolling list with one entry per turret kind, in content order (the save
// file's index base), and the detail panel that moves into the entry the player opens. An entry
// is 150 units high and grows to 1050 when opened, so the list scrolls; everything under an
// entry is clipped to it, so the folded-away parts of the detail panel are neither seen nor
// tapped.
#include <string>

#include "data/TextIds.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/FitHeightToChildren.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"

namespace lk {

namespace {

using uibuild::Control;
using uibuild::Localise;
using uibuild::Picture;
using uibuild::TextAt;
using uibuild::TextButton;

constexpr float kHeadingFromTop = 190.0f;  // under the top bar
constexpr Vector2 kListSize{1200.0f, 790.0f};
constexpr float kListY = -105.0f;
constexpr Vector2 kEntrySize{1180.0f, 150.0f};
constexpr float kEntrySpacing = 16.0f;
constexpr float kIconX = -490.0f;
constexpr float kIconSide = 120.0f;
// The detail panel leaves the entry's icon column free.
constexpr float kIconColumn = 200.0f;
constexpr float kDetailWidth = kEntrySize.x - kIconColumn;
constexpr Vector2 kTopLeft{0.0f, 1.0f};

Text& DetailLabel(const std::string& name, Transform& panel, Vector2 topLeft, Vector2 size,
                  int fontSize, TextAnchor alignment) {
    Text& label = TextAt(name, panel, topLeft, size, "", fontSize, alignment, kTopLeft);
    label.gameObject().rectTransform()->pivot = kTopLeft;
    return label;
}

void BuildEntry(Transform& list, const Turret& turret, int index, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    Image& face = Picture("Entry" + std::to_string(index), list, {0.0f, 0.0f}, kEntrySize,
                          MenuSceneParts::Of(c.entry), "Panel");
    face.gameObject().AddComponent<RectMask2D>();
    Transform& t = face.transform();
    // Child 0: the icon, at the entry's middle height; child 1: the lock with its level.
    Picture("Icon", t, {kIconX, 0.0f}, {kIconSide, kIconSide}, Color::white(), turret.icon)
        .raycastTarget = false;
    GameObject& lock = uibuild::Stretch("Lock", t);
    Image& shade = lock.AddComponent<Image>();
    shade.color = MenuSceneParts::Of(c.lock);
    shade.sprite = "Panel";
    TextAt("Level", lock.transform(), {420.0f, 0.0f}, {140.0f, 100.0f},
           std::to_string(turret.unlockableLevel), 52)
        .color = MenuSceneParts::Of(c.accent);
    Localise(TextAt("Caption", lock.transform(), {40.0f, 0.0f}, {600.0f, 100.0f}, "", 36,
                    TextAnchor::MiddleRight),
             TextIds::kRequiresLevel);
    // The name stays in the entry's top row; the detail panel covers it while open.
    Text& name = DetailLabel("Name", t, {kIconColumn + 10.0f, 0.0f},
                             {kDetailWidth - 20.0f, kEntrySize.y}, 46, TextAnchor::MiddleLeft);
    Localise(name, turret.name);
    const Ref<MainMenu> menu(build.menu);
    face.gameObject().AddComponent<Button>().onClick.AddListener([menu, index] {
        if (menu) menu->ExpandTurretShop(index);
    });
    build.menu.turrets.emplace_back(face.gameObject().rectTransform());
}

// Children 0..3 are the four labels the menu writes; the buy button comes after them. Every
// part hangs from the panel's top, so a folded entry clips all but the name row away.
void BuildDetailPanel(Transform& holder, MenuBuild& build) {
    const MenuContent::Colours& c = build.menuContent.colours;
    GameObject& panel = GameObject::CreateUI("DetailPanel", &holder);
    RectTransform& rect = *panel.rectTransform();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {-kIconColumn, 0.0f};
    rect.anchoredPosition = {kIconColumn / 2.0f, 0.0f};
    // Opaque in the entry's colour: it hides the entry's own name row under its title.
    Image& face = panel.AddComponent<Image>();
    face.color = MenuSceneParts::Of(c.entry);
    face.sprite = "Panel";
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    Transform& t = panel.transform();
    MainMenu& menu = build.menu;
    menu.nameText = DetailLabel("NameText", t, {10.0f, 0.0f}, {kDetailWidth - 20.0f, kEntrySize.y},
                                46, TextAnchor::MiddleLeft);
    // The growth lines sit beside the first three stat lines, in the same font from the same top.
    menu.baseText =
        DetailLabel("BaseText", t, {10.0f, -170.0f}, {560.0f, 440.0f}, 34, TextAnchor::UpperLeft);
    menu.rateText =
        DetailLabel("RateText", t, {600.0f, -170.0f}, {360.0f, 200.0f}, 34, TextAnchor::UpperLeft);
    // The buy button under the growth lines and the description under the stats: both within
    // the part of an opened entry the list shows without scrolling.
    menu.descText = DetailLabel("DescText", t, {10.0f, -580.0f}, {kDetailWidth - 20.0f, 170.0f}, 30,
                                TextAnchor::UpperLeft);
    Button& buy = TextButton("BuyButton", t, {760.0f, -430.0f}, {320.0f, 100.0f},
                             MenuSceneParts::Of(c.primary), TextIds::kBuy, 40, kTopLeft);
    const Ref<MainMenu> owner(menu);
    buy.onClick.AddListener([owner] {
        if (owner) owner->PurchaseTurret();
    });
    menu.purchaseButton = buy.gameObject();
    menu.displayInfo = panel.rectTransform();
}

}  // namespace

std::string MenuScene::ShopEntryPath(int entry) {
    return std::string(kShopEntries) + "/Entry" + std::to_string(entry);
}

void MenuSceneParts::BuildShop(MenuBuild& build) {
    GameObject& page = uibuild::Stretch("Shop", build.canvas);
    Button& back = ScreenHeading(page.transform(), TextIds::kTurretShop, kHeadingFromTop);

    Image& listFace = Picture("List", page.transform(), {0.0f, kListY}, kListSize,
                              Of(build.menuContent.colours.panel), "Panel");
    auto& scroll = listFace.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    GameObject& viewport = uibuild::Stretch("Viewport", listFace.transform());
    viewport.AddComponent<RectMask2D>();
    GameObject& content = Control("Content", viewport.transform(), {0.0f, 0.0f},
                                  {kListSize.x, kListSize.y}, {0.5f, 1.0f});
    content.rectTransform()->pivot = {0.5f, 1.0f};
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.spacing = kEntrySpacing;
    layout.padding = {10.0f, 10.0f, 10.0f, 10.0f};
    content.AddComponent<FitHeightToChildren>();
    build.menu.listObject = content.transform();
    const auto& kinds = build.content.units.turrets;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        BuildEntry(content.transform(), *kinds[i].turret, static_cast<int>(i), build);
        build.menu.purchasableTurrets.push_back(kinds[i].turret);
    }
    // Until an entry opens, the panel waits in a holder of no size, which shows and takes
    // nothing of it.
    GameObject& holder = Control("DetailHolder", page.transform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    holder.AddComponent<RectMask2D>();
    BuildDetailPanel(holder.transform(), build);

    ScreenOverLobby(page.AddComponent<CanvasGroup>(), build, *build.shopButton, back);
}

}  // namespace lk
