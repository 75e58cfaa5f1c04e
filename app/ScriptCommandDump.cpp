/*
 * Gathers the running game's state into one ordered JSON object. Make first refreshes the
 * remembered menu values through Watch, then fills the object section by section; Profile mixes
 * those values with statics and shared assets, while the free helpers read live objects and mostly
 * give null where there is none. The list of controls comes from a depth-first walk that carries
 * the masks' clip rectangle downwards and lets Describe decide which objects count. The remembered
 * values outlive the menu, so Watch has to run while the menu is still open for later dumps to
 * show its last figures.
 */
#include "app/ScriptCommandDump.h"
#include "app/ScriptCommandDumpPublisher.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "battle/GameUtlits.h"
#include "data/GameContent.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/math/DecimalText.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonWithCaption.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/RadialSlider.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "scenes/MenuScene.h"
#include "services/Accessibility.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

using Json = ScriptCommandEvents::Json;

// A float as its shortest decimal (0.1, not 0.10000000149011612).
double Decimal(float value) {
    // JSON numbers are held as doubles, so the shortest text is read back as a double; a plain
    // widening would keep the float's rounding error in the output.
    return std::strtod(DecimalText::Shortest(value).c_str(), nullptr);
}

// A control's "text" is a string whatever its kind, so slider figures stay text instead of going
// through Decimal.
std::string Shortest(float value) {
    return DecimalText::Shortest(value);
}

// The accessibility settings as stored.
Json Settings() {
    return {{"palette", Accessibility::Name(Accessibility::palette())},
            {"uiScale", Accessibility::uiScalePercent()}};
}

// The open turret panel's turret, by its readout's figures; null while no panel is open.
Json TurretPanel() {
    // The panel counts as open only while its readout is active in the hierarchy; a turret still
    // referenced by a hidden panel gives null.
    const TurretSpawn* spawn = FindObjectOfType<TurretSpawn>();
    if (!spawn || !spawn->turret || !spawn->turretStatsUI ||
        !spawn->turretStatsUI->activeInHierarchy())
        return nullptr;
    const TurretController& placed = *spawn->turret;
    // Found by address, so two turrets of the same name stay apart; -1 remains when the turret is
    // not in the list.
    int index = -1;
    for (std::size_t i = 0; i < spawn->turretControllers.size(); ++i) {
        if (spawn->turretControllers[i].get() == &placed) index = static_cast<int>(i);
    }
    // Each inner pair starts with a string, which makes the JSON library read the braces as an
    // object and not as an array.
    return {{"index", index},
            {"name", placed.turret.name},
            {"damage", Decimal(placed.damageDealt)},
            {"kills", placed.kills},
            {"dps", Decimal(placed.RecentDamagePerSecond())},
            {"sellValue", placed.cost / 2},  // what a sale refunds
            {"priority", TurretController::Name(placed.priority)}};
}

// An empty slot becomes null instead of being skipped, so positions in the array match positions
// in the vector.
template <class Asset>
Json Names(const std::vector<std::shared_ptr<Asset>>& assets) {
    Json names = Json::array();
    for (const auto& asset : assets)
        names.push_back(asset ? Json(asset->name) : Json());
    return names;
}

// The engine test comes first because the scene lookup below needs a current engine. The pointer
// is fetched afresh for each use and not stored, as the menu goes away with its scene.
MainMenu* LiveMenu() {
    if (!Engine::HasCurrent()) return nullptr;
    if (SceneManager::GetActiveScene().buildIndex() != MenuScene::kBuildIndex) return nullptr;
    return FindObjectOfType<MainMenu>();
}

// The JSON type keeps insertion order, so the order of these assignments is the order of the keys
// in the output.
Json TurretValues(const Turret& t) {
    Json turret;
    turret["name"] = t.name;
    turret["attackSpeed"] = Decimal(t.attackSpeed);
    turret["attackRange"] = Decimal(t.attackRange);
    turret["attackDamage"] = Decimal(t.attackDamage);
    turret["atkSpeedRate"] = Decimal(t.atkSpeedRate);
    turret["atkRangeRate"] = Decimal(t.atkRangeRate);
    turret["atkDamageRate"] = Decimal(t.atkDamageRate);
    turret["exp"] = Decimal(t.exp);
    turret["specialPower"] = t.specialPower;
    return turret;
}

Json CardValues(const Card& c) {
    Json card;
    card["difficultySelected"] = c.difficultySelected;
    card["mainLevel"] = c.mainLevel;
    card["subLevel"] = c.subLevel;
    card["progress"] = Decimal(c.progress);
    card["endlessBestWave"] = c.endlessBestWave;
    return card;
}

// Reads class statics only, so it needs no ModeDetails object and works in whatever scene is open.
Json ModeDetailsStatics() {
    Json statics;
    statics["currentCardOpen"] = ModeDetails::currentCardOpen;
    statics["difficultySelected"] = ModeDetails::difficultySelected;
    statics["mainLevel"] = ModeDetails::mainLevel;
    statics["subLevel"] = ModeDetails::subLevel;
    statics["changeLevel"] = ModeDetails::changeLevel;
    statics["maxMainLevel"] = ModeDetails::maxMainLevel;
    statics["maxSubLevel"] = ModeDetails::maxSubLevel;
    statics["THEPLAYERLEVEL"] = ModeDetails::THEPLAYERLEVEL;
    statics["endless"] = ModeDetails::endless;
    statics["endlessBestWave"] = ModeDetails::endlessBestWave;
    return statics;
}

// What a control is and what it shows; nothing for an object that is no control.
bool Describe(const GameObject& object, Json& control) {
    // The first Text found wins even when it is empty; the button's own string is used only if
    // there is no Text at all.
    auto caption = [&] {
        if (const Text* label = object.GetComponentInChildren<Text>()) return label->text;
        if (const auto* button = object.GetComponent<ButtonWithCaption>())
            return button->buttonText;
        return std::string();
    };
    // The first matching component decides the kind, so the order matters: Text comes last, and an
    // object that has both a Button and a Text is listed as a button.
    if (const auto* dropdown = object.GetComponent<Dropdown>()) {
        control["kind"] = "dropdown";
        control["text"] = dropdown->captionText;
        control["interactable"] = dropdown->IsInteractable();
    } else if (const auto* slider = object.GetComponent<Slider>()) {
        control["kind"] = "slider";
        control["text"] = Shortest(slider->value());
        control["interactable"] = slider->IsInteractable();
    } else if (const auto* dial = object.GetComponent<RadialSlider>()) {
        control["kind"] = "radialSlider";
        control["text"] = Shortest(dial->currentValue);
        control["interactable"] = dial->IsInteractable();
    } else if (const auto* button = object.GetComponent<Button>()) {
        control["kind"] = "button";
        control["text"] = caption();
        control["interactable"] = button->IsInteractable();
    } else if (const auto* selector = object.GetComponent<HorizontalSelector>()) {
        const HorizontalSelector::Item* item = selector->current();
        control["kind"] = "selector";
        control["text"] = item ? item->itemTitle : std::string();
        // For the selector, the canvas groups alone decide this; no state of its own is asked.
        control["interactable"] = CanvasGroup::Effective(object).interactable;
    } else if (const auto* label = object.GetComponent<Text>()) {
        control["kind"] = "label";
        control["text"] = label->text;
        control["interactable"] = false;
    } else {
        // The caller then drops the half-filled entry but still walks the object's children.
        return false;
    }
    return true;
}

using Rect = UiGeometry::Rect;

// Rectangles that merely touch, or have no area, give no overlap. Example: {0, 0, 100, 50} and
// {80, 20, 60, 60} give left 80, right 100, bottom 20 and top 50, so {80, 20, 20, 30}.
std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y, b.y), top = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || top <= bottom) return std::nullopt;
    return Rect{left, bottom, right - left, top - bottom};
}

// clip: what the masks above let through, if any mask is above.
void CollectControls(const GameObject& object, const std::string& path,
                     const std::optional<Rect>& clip, Json& out) {
    // Testing the object's own flag is enough: the walk reaches a child only through active
    // parents, and stopping here leaves out the whole subtree.
    if (!object.activeSelf()) return;
    std::optional<Rect> inside = clip;
    if (object.rectTransform()) {
        // A faded-out group hides everything under it; a mask what lies outside it.
        if (CanvasGroup::Effective(object).alpha <= 0.0f) return;
        const Rect rect = UiGeometry::ScreenRect(object);
        // Fully clipped objects take their children with them; a partly visible one is still
        // listed.
        if (clip && !Overlap(rect, *clip)) return;
        // Nested masks narrow the clip: {0, 0, 100, 100} holding {50, 50, 100, 100} passes on {50,
        // 50, 50, 50}. The return above ensures that this overlap exists, which matters because an
        // empty optional means "no mask", not "nothing visible".
        if (object.GetComponent<RectMask2D>()) inside = clip ? Overlap(rect, *clip) : rect;
        Json control;
        control["path"] = path;
        if (Describe(object, control)) out.push_back(control);
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i).gameObject();
        // Children without a rectTransform skip the visibility tests but still hand the clip down.
        // Siblings of the same name get the same path.
        CollectControls(child, path + "/" + child.name, inside, out);
    }
}

// The page the monster book shows: null outside the menu.
Json Book(const MainMenu* menu) {
    // Null means there is no menu; an empty monsterName means the menu is there but has no such
    // label.
    if (!menu) return Json();
    Json book;
    book["currentBookIndex"] = menu->currentBookIndex;
    book["monsterName"] = menu->monsterName ? menu->monsterName->text : std::string();
    return book;
}

// The workshop as the player sees it: whether it is shown (not its note below level 50) and
// the sneak-peek button's caption; both null outside the menu.
Json Workshop(const MainMenu* menu) {
    // Both keys are written in any case, and each turns null on its own when its object is
    // missing.
    Json workshop;
    workshop["shown"] =
        menu && menu->workshopContent ? Json(menu->workshopContent->activeSelf()) : Json();
    workshop["sneakPeek"] = menu && menu->button ? Json(menu->button->buttonText) : Json();
    return workshop;
}

}  // namespace

// Without a live menu this returns before touching menu_, which is what keeps the last values for
// later scenes. The new values are built aside and replace the old ones as a whole.
void ScriptCommandDump::Watch() {
    const MainMenu* menu = LiveMenu();
    if (!menu) return;
    MenuValues values;
    // With a menu but no keeper, the three figures stay 0 and are dumped as 0, not null.
    if (const CashAndExp* keeper = menu->cashAndExp.get()) {
        values.cash = keeper->playerCash;
        values.exp = keeper->playerEXP;
        values.level = keeper->playerLVL;
    }
    // An empty slot becomes an empty string here, so the positions are kept.
    for (const auto& turret : menu->ownedTurrets)
        values.ownedTurrets.push_back(turret ? turret->name : std::string());
    values.gunsUnlocked.assign(menu->gunsUnlocked.begin(), menu->gunsUnlocked.end());
    menu_ = std::move(values);
}

// Relies on Make having called Watch just before, so that menu_ and the live menu agree while the
// menu is open.
Json ScriptCommandDump::Profile(bool menuOpen) const {
    const MainMenu* menu = menuOpen ? LiveMenu() : nullptr;
    Json profile;
    profile["cash"] = menu_ ? Json(menu_->cash) : Json();
    profile["exp"] = menu_ ? Json(menu_->exp) : Json();
    profile["level"] = menu_ ? Json(menu_->level) : Json();
    profile["seenMonsters"] = Names(MainMenu::seenMonsters);
    profile["ownedTurrets"] = menu_ ? Json(menu_->ownedTurrets) : Json();
    profile["equippedTurrets"] = Names(MainMenu::equippedTurrets);
    // An empty list is reported as null, not as an empty array.
    profile["gunPartsOwned"] =
        MainMenu::gunPartsOwned.empty() ? Json() : Json(MainMenu::gunPartsOwned);
    profile["gunsUnlocked"] = menu_ ? Json(menu_->gunsUnlocked) : Json();
    profile["selectedGun"] = MainMenu::SELECTED_GUN_INDEX;

    Json turrets = Json::array();
    // The open menu's own list is preferred and may have empty slots; the content's kinds must
    // each hold a turret, as that branch dereferences it untested.
    if (menu) {
        for (const auto& turret : menu->purchasableTurrets)
            turrets.push_back(turret ? TurretValues(*turret) : Json());
    } else {
        for (const TurretKind& kind : content_.turrets)
            turrets.push_back(TurretValues(*kind.turret));
    }
    profile["turrets"] = turrets;

    Json cards = Json::array();
    // Stays null outside the menu or when the menu has no ModeDetails; the content's cards then
    // stand in.
    const ModeDetails* selection = menu ? menu->modeDetails.get() : nullptr;
    for (const auto& card : selection ? selection->cards : content_.cards)
        cards.push_back(card ? CardValues(*card) : Json());
    profile["cards"] = cards;
    return profile;
}

Json ScriptCommandDump::Make() {
    // Must come before Profile, so that a dump made in the menu shows current figures and not
    // those of the last watched frame.
    Watch();
    const bool menuOpen = LiveMenu() != nullptr;
    Json dump;
    const Scene& scene = SceneManager::GetActiveScene();
    dump["scene"] = {{"index", scene.buildIndex()}, {"name", scene.name()}};
    dump["timeScale"] = Decimal(Time::timeScale);
    dump["profile"] = Profile(menuOpen);
    dump["modeDetails"] = ModeDetailsStatics();
    dump["pending"] = {{"cash", GameUtlits::CashGained}, {"exp", GameUtlits::EXPGained}};
    dump["book"] = Book(LiveMenu());
    dump["tutorial"] = TutorialState();
    dump["workshop"] = Workshop(menuOpen ? LiveMenu() : nullptr);
    dump["publisher"] = PublisherDump();
    dump["settings"] = Settings();
    dump["turretPanel"] = TurretPanel();
    dump["controls"] = Controls();
    return dump;
}

// "step" is the step the open scene's tutorial waits at (null when the scene has none).
Json ScriptCommandDump::TutorialState() {
    const Tutorial* tutorial = FindObjectOfType<Tutorial>();
    return {{"tutorialOn", Tutorial::tutorialOn},
            {"dontPlayTutorial", Tutorial::dontPlayTutorial},
            {"step", tutorial ? Json(tutorial->tutorialCount) : Json()}};
}

// Needs a current engine. The active scene's controls come first, then those of the persistent
// scene; paths start with the root's bare name, without a leading slash.
Json ScriptCommandDump::Controls() {
    Json controls = Json::array();
    Engine& engine = Engine::Current();
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (const GameObject* root : scene->GetRootGameObjects())
            CollectControls(*root, root->name, std::nullopt, controls);
    }
    return controls;
}

}  // namespace lk
