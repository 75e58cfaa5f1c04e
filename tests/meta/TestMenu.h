/*
 * Builds the whole main menu scene in code, so that the real MainMenu, CashAndExp and ModeDetails
 * can run in tests with known content. The turret, monster and card kinds live in the TestMenu
 * object and are handed to the scene as shared pointers; a change the menu makes to a kind is
 * therefore still there when the scene is built again. Registering ties the menu builder to the
 * menu's scene index, and loading that scene makes the sound effects, the wallet and the selection
 * screen before the MainMenu that refers to them. The per-screen builders then fill that menu's
 * fields, and their order matters where one uses an object another has made. Popups and the loader
 * are built apart from the scene, through the engine.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/Monster.h"
#include "data/Turret.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonWithCaption.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "services/LoadingScript.h"
#include "services/SFX.h"
#include "services/SceneIndexes.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk::menutest {

// A turret kind with round numbers; the current values start at the base values.
inline std::shared_ptr<Turret> TurretKind(std::string name, int unlockLevel, int price,
                                          Turret::TargetType target = Turret::TargetType::Ground) {
    // The name feeds several fields: "Cannon" gives the description key "CannonDesc" and the icon
    // "IconCannon", the sprite name the equipment tests compare against.
    auto t = std::make_shared<Turret>();
    t->name = name;
    t->LangKey = name + "Desc";
    t->templateObject = name;
    t->icon = "Icon" + name;
    t->targetType = target;
    t->unlockableLevel = unlockLevel;
    t->purchasePrice = price;
    t->cost = 150;
    // Current equals base means that no upgrade has been bought, so prices start at their lowest:
    // 250g for attack speed and 100g for its rate. A test that raises a current value and wants a
    // fresh kind has to copy the base value back.
    t->baseAttackSpeed = t->attackSpeed = 1.0f;
    t->baseAttackRange = t->attackRange = 30.0f;
    t->baseAttackDamage = t->attackDamage = 10.0f;
    t->baseAtkSpeedRate = t->atkSpeedRate = 0.1f;
    t->baseAtkRangeRate = t->atkRangeRate = 0.5f;
    t->baseAtkDamageRate = t->atkDamageRate = 1.5f;
    return t;
}

// Sets the name alone; the other fields keep the defaults of Monster. The book test counts on
// them: a plain Goblin reads as a melee ground kind that targets towers, and its description shows
// the text for a key that does not exist.
inline std::shared_ptr<Monster> MonsterKind(std::string name) {
    auto m = std::make_shared<Monster>();
    m->name = std::move(name);
    return m;
}

// The level requirement is the one number that differs between cards; the icon follows from the
// name, so "Forest" gives "IconForest".
inline std::shared_ptr<Card> CardKind(std::string name, int levelRequirement) {
    auto c = std::make_shared<Card>();
    c->name = name;
    c->icon = "Icon" + name;
    c->levelRequirement = levelRequirement;
    return c;
}

// The menu scene made in code over content held by its owner (as the program loads content
// once for the run), with every field the start sequence and the screens read; the services
// that outlive a scene (popups, the scene loader); and the two scenes registered: the menu,
// and an empty battle that only counts its loads. Tests and benchmarks build the menu with it.
class TestMenu {
  public:
    // Tests address kinds by position, so 0 is the Cannon, 1 the Archer and 2 the Mortar, and new
    // kinds belong at the end. The three differ in target type, and the Mortar alone has an unlock
    // level above 1.
    std::vector<std::shared_ptr<Turret>> turrets = {
        TurretKind("Cannon", 1, 300), TurretKind("Archer", 1, 500, Turret::TargetType::Air),
        TurretKind("Mortar", 5, 800, Turret::TargetType::Both)};
    // The position is the identity here too: the book tests expect Goblin, Bat, Ogre as pages 0, 1
    // and 2.
    std::vector<std::shared_ptr<Monster>> monsters = {MonsterKind("Goblin"), MonsterKind("Bat"),
                                                      MonsterKind("Ogre")};
    // The selection screen is built with exactly three cards' worth of objects, so this list and
    // the loop in BuildSelection have to keep the same length.
    std::vector<std::shared_ptr<Card>> cards = {CardKind("Forest", 1), CardKind("Desert", 5),
                                                CardKind("Snow", 10)};
    // The bar's fill as the scene sets it before the start.
    float initialBarFill = 0.0f;
    // Goes up by one on each load of the battle scene and is not set back here, so a test that
    // loads it more than once should compare differences.
    int battlesLoaded = 0;
    // Where popups show.
    Ref<GameObject> popupCanvas;

    // The popup service and the scene loader, both surviving scene loads.
    void BuildServices(Engine& engine) {
        // The template carries what a popup is made of: an opacity group on the object itself and
        // a text on its child.
        GameObject& popup = engine.CreateTemplate("Popup", true);
        popup.AddComponent<CanvasGroup>();
        GameObject::CreateUI("Label", &popup.transform()).AddComponent<Text>();
        GameObject& canvas = GameObject::CreateUI("PopupCanvas");
        // Popups hang under this canvas. Without the mark it would go with the scene that was
        // active when it was made, and the service would be left pointing at a destroyed object.
        DontDestroyOnLoad(canvas);
        popupCanvas = canvas;
        auto& service = GameObject::Create("TextPopup").AddComponent<TextPopup>();
        service.popupTextObject = popup;
        service.canvasObj = canvas.rectTransform();
        GameObject::Create("Loader").AddComponent<LoadingScript>();
    }

    // The menu and the battle scenes; this object must outlive the engine's use of them.
    void RegisterScenes() {
        // The builder runs at each load of the menu, so a return from battle gives new objects
        // over the same kinds. The lambda keeps a bare pointer to this object.
        SceneManager::Register(static_cast<int>(SceneIndexes::MAIN_MENU), "Menu",
                               [this](Scene&) { BuildMenu(); });
        SceneManager::Register(static_cast<int>(SceneIndexes::GEN_TEST), "GenTest",
                               [this](Scene&) { ++battlesLoaded; });
    }

    // The menu's objects in the active scene (what the menu scene's builder makes).
    void BuildMenu() {
        // The canvas has no parent; the screens' objects go under its transform, directly or
        // through a panel.
        GameObject& canvas = UI("Canvas", nullptr);
        Transform* root = &canvas.transform();

        auto& sfxObject = GameObject::Create("SFX");
        auto& effects = sfxObject.AddComponent<AudioSource>();
        // Keeps the source from sounding by itself on load, which would mix with the sounds a test
        // provokes.
        effects.playOnAwake = false;
        auto& sfx = sfxObject.AddComponent<SFX>();
        sfx.audioSource = effects;
        // One clip for each sound index, pushed in order, so clip i sits at position i and its
        // name carries the number: index 3 is "single-3".
        for (int i = 0; i < kSoundIndexCount; ++i)
            sfx.singleClips.push_back({"single-" + std::to_string(i), 0.1f});
        // With a single clip in each of these lists, the name heard when a panel opens or closes
        // does not depend on which entry is picked.
        sfx.openClips = {{"panel-open", 0.1f}};
        sfx.closeClips = {{"panel-close", 0.1f}};

        GameObject& walletObject = UI("Wallet", root);
        auto& wallet = walletObject.AddComponent<CashAndExp>();
        auto& bar = UI("ExpBar", root).AddComponent<Image>();
        bar.type = Image::Type::Filled;
        // Read when the scene is built, so a test has to set initialBarFill before the menu loads;
        // a later change shows at the next load.
        bar.fillAmount = initialBarFill;
        wallet.EXPBar = bar;
        wallet.cashAmount = Label("Cash", root);
        wallet.lvlText = Label("Level", root);
        wallet.ShopVideoNun = Label("ShopVideos", root);

        // Made before the MainMenu, which takes a reference to it below. The wallet is already
        // there to be given to the selection screen.
        auto& selection = UI("Selection", root).AddComponent<ModeDetails>();
        BuildSelection(selection, root);
        selection.cashAndExp = wallet;

        auto& menu = UI("MainMenu", root).AddComponent<MainMenu>();
        // The wallet and the menu need each other: the wallet was made first without its menu, and
        // the link back is added as soon as the menu exists.
        wallet.mainMenu = menu;
        menu.modeDetails = selection;
        // Both lists are copied, but their entries are shared pointers, so an upgrade bought in
        // the menu shows in this object's turrets as well. The equipment tests read their results
        // that way.
        menu.monsters = monsters;
        menu.purchasableTurrets = turrets;
        BuildLobby(menu, root);
        BuildShop(menu, root);
        BuildEquipment(menu, root);
        // Must stay after BuildEquipment, which creates the guns page; BuildWorkshop puts children
        // under menu.gunsContent and would otherwise go through an empty reference.
        BuildWorkshop(menu, root);
        BuildPanels(menu, root);
        BuildBook(menu, root);
    }

  private:
    static GameObject& UI(const std::string& name, Transform* parent) {
        return GameObject::CreateUI(name, parent);
    }
    static Text& Label(const std::string& name, Transform* parent) {
        return UI(name, parent).AddComponent<Text>();
    }
    // The opacity is how a panel begins: 1 for one that is showing, such as the lobby, and 0 for
    // one that is closed, such as the settings. The book, for one, decides by its opacity whether
    // a press plays anything.
    static CanvasGroup& Group(const std::string& name, Transform* parent, float alpha) {
        auto& group = UI(name, parent).AddComponent<CanvasGroup>();
        group.alpha = alpha;
        return group;
    }
    // The states share one clip of 0.3 seconds, since it is the state's name that tells them
    // apart. The names have to match the strings passed to Play. Setting the clip again on a later
    // call writes the same length.
    static std::shared_ptr<AnimatorController> States(std::initializer_list<const char*> names) {
        AnimationClipTable::Set("MenuClip", 0.3f);
        auto controller = std::make_shared<AnimatorController>();
        for (const char* n : names)
            controller->states.push_back({n, "MenuClip"});
        return controller;
    }

    // Fills lists that run in parallel: entry c of the animators, dropdowns, locks, pictures and
    // labels belongs to card c. An entry left out for one card would shift those after it.
    void BuildSelection(ModeDetails& selection, Transform* root) {
        auto& screen = UI("SelectionScreen", root).AddComponent<Animator>();
        screen.SetController(States({"Idle", "ScreenIn", "ScreenOut"}));
        selection.selectionScreen = screen;
        selection.cards = cards;
        selection.selectionIcon = "LevelIcon";
        for (int c = 0; c < 3; ++c) {
            const std::string n = "Card" + std::to_string(c);
            auto& animator = UI(n, root).AddComponent<Animator>();
            animator.SetController(States({"Idle", "SelectOpen", "SelectClose"}));
            selection.cardAnimators.emplace_back(animator);
            auto& difficulty = UI(n + "Difficulty", root).AddComponent<Dropdown>();
            difficulty.AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
            selection.dropDowns.emplace_back(difficulty);
            // The icon lists are three separate fields instead of one list, so the index picks the
            // field. It has to be a reference; a copy would take the icons and leave the field
            // empty.
            std::vector<Ref<Image>>& icons =
                c == 0 ? selection.card1 : (c == 1 ? selection.card2 : selection.card3);
            // Five icons, as many as there are battle slots, hidden until the screen has a turret
            // to show in them.
            for (int i = 0; i < 5; ++i) {
                GameObject& icon = UI(n + "Turret" + std::to_string(i), root);
                icons.emplace_back(icon.AddComponent<Image>());
                icon.SetActive(false);
            }
            selection.locks.emplace_back(UI(n + "Lock", root));
            auto& picture = UI(n + "Picture", root).AddComponent<Image>();
            // The outline is present but switched off, so no card looks chosen at the start.
            picture.gameObject().AddComponent<Outline>().SetEnabled(false);
            selection.types.emplace_back(picture);
            selection.progress.emplace_back(Label(n + "Progress", root));
            selection.endlessBest.emplace_back(Label(n + "EndlessBest", root));
            // Unlike the difficulty dropdown, this one gets no options here and begins empty.
            selection.levelSelector.emplace_back(UI(n + "Levels", root).AddComponent<Dropdown>());
        }
    }

    void BuildLobby(MainMenu& menu, Transform* root) {
        menu.lobby = Group("Lobby", root, 1.0f);
        auto& tips = UI("Tips", root).AddComponent<HorizontalSelector>();
        // Three entries, "Tip0" to "Tip2", are enough to tell a step forward from a step back.
        for (int i = 0; i < 3; ++i)
            tips.CreateNewItem("Tip" + std::to_string(i));
        menu.infoBar = tips;
        GameObject& strip = UI("TipStrip", root);
        menu.selectorSlider = strip.rectTransform();
        auto& next = UI("TipNext", root).AddComponent<Button>();
        const Ref<MainMenu> self(menu);
        // The listener holds a Ref by value and tests it before the call, so a click after the
        // menu is destroyed does nothing. Capturing the function's reference parameter would leave
        // it dangling.
        next.onClick.AddListener([self] {
            if (self) self->SelectorMoveRight();
        });
        menu.nextButton = next;
        menu.upperButton = UI("Upper", root).AddComponent<Image>();
        menu.lowerButton = UI("Lower", root).AddComponent<Image>();
    }

    void BuildShop(MainMenu& menu, Transform* root) {
        GameObject& list = UI("ShopList", root);
        menu.listObject = list.transform();
        // One entry for each turret in the same order, so entry i in the list stands for
        // turrets[i]. The icon and the lock are its children 0 and 1, and the level label lies
        // inside the lock, to be hidden with it.
        for (std::size_t i = 0; i < turrets.size(); ++i) {
            GameObject& entry = UI("Entry" + std::to_string(i), &list.transform());
            entry.rectTransform()->sizeDelta = {900.0f, 150.0f};
            UI("Icon", &entry.transform()).AddComponent<Image>();
            GameObject& lock = UI("Lock", &entry.transform());
            Label("LockLevel", &lock.transform());
        }
        GameObject& details = UI("Details", root);
        // The details begin invisible, as no turret has been picked yet.
        details.AddComponent<CanvasGroup>().alpha = 0.0f;
        // No field points at these labels; the menu is given only their parent. Their order as
        // children 0 to 3 is therefore part of the setup, and the buy button comes after them.
        for (const char* n : {"Name", "Base", "Rate", "Desc"})
            Label(n, &details.transform());
        menu.displayInfo = details.rectTransform();
        menu.purchaseButton = UI("Buy", &details.transform());
    }

    void BuildEquipment(MainMenu& menu, Transform* root) {
        menu.turretSelector = UI("OwnedTurrets", root).AddComponent<HorizontalSelector>();
        menu.displayImage = UI("Shown", root).AddComponent<Image>();
        menu.DisplayText = Label("ShownTarget", root);
        GameObject& page = UI("TurretsPage", root);
        menu.turretsContent = page.transform();
        // Content first, note for the empty case second, the same pair the guns page gets in
        // BuildWorkshop.
        UI("Equipment", &page.transform());
        UI("NoTurretNote", &page.transform());
        menu.gunsContent = UI("GunsPage", root);
        menu.turretExp = UI("TurretExp", root).AddComponent<Image>();
        menu.turretExp->fillAmount = 0.0f;
        // Pointers to the menu's own fields let one loop fill the numbered members; assigning
        // through them writes into the menu.
        Ref<RectTransform>* slots[] = {&menu.power1, &menu.power2, &menu.power3};
        Ref<CanvasGroup>* slotGroups[] = {&menu.power1CG, &menu.power2CG, &menu.power3CG};
        Ref<CanvasGroup>* marks[] = {&menu.powerIcon1CG, &menu.powerIcon2CG, &menu.powerIcon3CG};
        for (int k = 0; k < 3; ++k) {
            // Slot and mark both begin fully opaque, so the 0.1 that tests find on a locked slot
            // was set by the menu. The mark is a child of its slot.
            CanvasGroup& slot = Group("Power" + std::to_string(k), root, 1.0f);
            *slots[k] = slot.gameObject().rectTransform();
            *slotGroups[k] = slot;
            *marks[k] = Group("PowerMark" + std::to_string(k), &slot.transform(), 1.0f);
        }
        menu.info1 = Label("Values", root);
        // The value and rate texts carry their own opacity groups, which the screen brings back to
        // 1 once a newly shown turret has settled.
        menu.info1->gameObject().AddComponent<CanvasGroup>();
        menu.info2 = Label("Rates", root);
        menu.info2->gameObject().AddComponent<CanvasGroup>();
        // The icon must be child 0 and the caption child 1, because the tab test fetches them by
        // these positions to check their colours.
        for (Ref<Image>* tab : {&menu.turretSwapButton, &menu.gunSwapButton}) {
            auto& image = UI(tab == &menu.turretSwapButton ? "TurretTab" : "GunTab", root)
                              .AddComponent<Image>();
            UI("Icon", &image.transform()).AddComponent<Image>();
            Label("Caption", &image.transform());
            *tab = image;
        }
        // Slots begin hidden and without a sprite, so one that is active after the start was
        // filled from the equipped turrets.
        for (int i = 0; i < MainMenu::kEquipSlots; ++i) {
            GameObject& slot = UI("Slot" + std::to_string(i), root);
            menu.selectedTurrets.emplace_back(slot.AddComponent<Image>());
            slot.SetActive(false);
        }
        // The index is the stat number given to UpgradeTurretStats: 0 is attack speed, 1 attack
        // range, and 3 the attack speed rate.
        for (int i = 0; i < MainMenu::kUpgradeableStats; ++i)
            menu.upgradeAmounts.emplace_back(Label("Price" + std::to_string(i), root));
    }

    // The monster book: child 0 a heading, child 1 the page, child 2 the note; the animator and
    // the opacity group are found by the start sequence.
    static void BuildBook(MainMenu& menu, Transform* root) {
        GameObject& book = UI("MonsterBook", root);
        // Opacity 0 is the closed book: opening then plays, while closing does nothing.
        book.AddComponent<CanvasGroup>().alpha = 0.0f;
        book.AddComponent<Animator>().SetController(States({"Closed", "Book Open", "Book Close"}));
        UI("Heading", &book.transform());
        // The texts and pictures hang under the page and not under the book, so switching child 1
        // off hides them together and leaves the note visible.
        Transform* page = &UI("Page", &book.transform()).transform();
        UI("NoMonsterNote", &book.transform());
        menu.monsterContent = book.transform();
        menu.monsterName = Label("MonsterName", page);
        menu.stat1 = Label("Stat1", page);
        menu.stat2 = Label("Stat2", page);
        menu.stat3 = Label("Stat3", page);
        menu.desc = Label("Desc", page);
        menu.monsterIcon = UI("MonsterIcon", page).AddComponent<Image>();
        menu.monsterPower1 = UI("MonsterPower1", page).AddComponent<Image>();
        menu.monsterPower2 = UI("MonsterPower2", page).AddComponent<Image>();
    }
    // The workshop and the equipment screen's guns page; what is hidden waits for the menu.
    static void BuildWorkshop(MainMenu& menu, Transform* root) {
        UI("GunList", &menu.gunsContent->transform());
        UI("NoGunNote", &menu.gunsContent->transform());
        // Entry g of the items, backgrounds, guns and unlock buttons belongs to the same gun.
        // Items and guns begin inactive, whereas the unlock buttons are left active.
        for (int g = 0; g < MainMenu::kGuns; ++g) {
            const std::string n = std::to_string(g);
            GameObject& item = UI("GunItem" + n, root);
            item.SetActive(false);
            menu.gunItems.emplace_back(item);
            menu.gunItemBackground.emplace_back(
                UI("Background", &item.transform()).AddComponent<Image>());
            GameObject& gun = UI("WorkshopGun" + n, root);
            gun.SetActive(false);
            menu.guns.emplace_back(gun);
            auto& unlock = UI("Unlock" + n, root).AddComponent<ButtonWithCaption>();
            Label("Caption", &unlock.transform());
            unlock.buttonText = "UNLOCK";
            menu.gunUnlockButtons.emplace_back(unlock);
        }
        // Each part kind has a count label as its only child and stays hidden until the menu
        // switches it on.
        for (int i = 0; i < MainMenu::kGunPartKinds; ++i) {
            GameObject& part = UI("Part" + std::to_string(i), root);
            Label("Count", &part.transform());
            part.SetActive(false);
            menu.gunPartsGO.emplace_back(part);
        }
        menu.noWorkshopContent = UI("NoWorkshop", root);
        menu.workshopContent = UI("Workshop", root);
        menu.gunsWorkshop = UI("GunsWorkshop", root);
        menu.towerWorkshop = UI("TowerWorkshop", root);
        // Same shape as the equipment tabs: icon as child 0, caption as child 1.
        for (Ref<Image>* tab : {&menu.gunSwapWorkshopButton, &menu.towerSwapWorkshopButton}) {
            auto& image =
                UI(tab == &menu.gunSwapWorkshopButton ? "GunWorkshopTab" : "TowerWorkshopTab", root)
                    .AddComponent<Image>();
            UI("Icon", &image.transform()).AddComponent<Image>();
            Label("Caption", &image.transform());
            *tab = image;
        }
        auto& peek = UI("SneakPeek", root).AddComponent<ButtonWithCaption>();
        Label("Caption", &peek.transform());
        peek.buttonText = "SNEAK PEEK";
        menu.button = peek;
        // Has states to open and close besides "Idle", so a test can read from the state's name
        // which one was played.
        auto& panel = UI("Unlockables", root).AddComponent<Animator>();
        panel.SetController(States({"Idle", "OpenAnim", "CloseAnim"}));
        menu.unlockables = panel;
    }

    static void BuildPanels(MainMenu& menu, Transform* root) {
        menu.settingsMenu = Group("Settings", root, 0.0f);
        menu.VideoSetting = Group("Gift", root, 1.0f);
        menu.currencyShopMenu = Group("CurrencyShop", root, 0.0f);
        menu.InApptx = Label("CurrencyText", root);
        menu.blur = Group("Blur", root, 0.0f);
        // As with the tabs, the address of the field chooses the object's name and is then the
        // place the new slider is stored.
        for (Ref<Slider>* slider : {&menu.musicManager, &menu.sfxManager}) {
            auto& s =
                UI(slider == &menu.musicManager ? "Music" : "Effects", root).AddComponent<Slider>();
            // The volume sliders run up to 100, so a test setting one should think in percent and
            // not in fractions.
            s.maxValue = 100.0f;
            *slider = s;
        }
    }
};

}  // namespace lk::menutest
