#pragma once

#include <string>
#include <string_view>

#include "services/SceneIndexes.h"

namespace lk {

class Scene;
struct BattleSceneContent;

// The menu scene (SceneIndexes.MAIN_MENU, also loaded by the name "Menu"): the lobby with its
// top bar and carousel, level selection, the turret shop, the equipment screen, the settings,
// currency and gift panels over a dimming layer, the menu's controllers (MainMenu, CashAndExp,
// ModeDetails) with every field set, the sound service with the menu music, the popups and the
// scene loader. Layout is in canvas units of the 1920 x 1080 reference screen, landscape; the
// canvas keeps the height, so the middle of the layout stays within 1440 units (4:3) and the
// bars are anchored to the edges.
//
// The object names are the paths that tests, the script tool and docs/menu-controls.md press;
// keep them stable. Split by screen: MenuScene.cpp (registration, order, controllers, services),
// MenuSceneLobby.cpp (top bar, lobby), MenuSceneShop.cpp, MenuSceneEquipment.cpp,
// MenuSceneSelection.cpp, MenuScenePanels.cpp (dimming layer, settings, currency, gift).
class MenuScene {
  public:
    static constexpr int kBuildIndex = static_cast<int>(SceneIndexes::MAIN_MENU);
    static constexpr const char* kName = "Menu";

    static constexpr std::string_view kCanvas = "MenuCanvas";
    // Top bar (over the lobby, the shop and the equipment screen).
    static constexpr std::string_view kCashButton = "MenuCanvas/TopBar/CashButton";
    static constexpr std::string_view kCashLabel = "MenuCanvas/TopBar/CashButton/Cash";
    static constexpr std::string_view kLevelLabel = "MenuCanvas/TopBar/LevelBadge/Level";
    static constexpr std::string_view kExpBar = "MenuCanvas/TopBar/LevelBadge/ExpBar/Fill";
    static constexpr std::string_view kSettingsButton = "MenuCanvas/TopBar/SettingsButton";
    // Lobby.
    static constexpr std::string_view kLobby = "MenuCanvas/Lobby";
    static constexpr std::string_view kPlayButton = "MenuCanvas/Lobby/PlayButton";
    static constexpr std::string_view kEquipmentButton = "MenuCanvas/Lobby/EquipmentButton";
    static constexpr std::string_view kShopButton = "MenuCanvas/Lobby/ShopButton";
    static constexpr std::string_view kPrivacyButton = "MenuCanvas/Lobby/PrivacyButton";
    static constexpr std::string_view kTermsButton = "MenuCanvas/Lobby/TermsButton";
    static constexpr std::string_view kCarouselStrip = "MenuCanvas/Lobby/Carousel/Viewport/Strip";
    static constexpr std::string_view kCarouselBar = "MenuCanvas/Lobby/Carousel/InfoBar";
    static constexpr std::string_view kCarouselLeft =
        "MenuCanvas/Lobby/Carousel/InfoBar/PreviousButton";
    static constexpr std::string_view kCarouselRight =
        "MenuCanvas/Lobby/Carousel/InfoBar/NextButton";
    // Level selection.
    static constexpr std::string_view kSelection = "MenuCanvas/Selection";
    static constexpr std::string_view kSelectionBack = "MenuCanvas/Selection/BackButton";
    static constexpr std::string_view kSelectionStart = "MenuCanvas/Selection/StartButton";
    // Card i (0..2) and its parts: "/LevelDropdown", "/DifficultyDropdown" under "/Options".
    static std::string CardPath(int card);
    // Turret shop.
    static constexpr std::string_view kShop = "MenuCanvas/Shop";
    static constexpr std::string_view kShopBack = "MenuCanvas/Shop/BackButton";
    static constexpr std::string_view kShopList = "MenuCanvas/Shop/List";
    static constexpr std::string_view kShopEntries = "MenuCanvas/Shop/List/Viewport/Content";
    // Shop entry i (one per turret kind, in content order).
    static std::string ShopEntryPath(int entry);
    // The detail panel before any entry was opened; it moves into the expanded entry.
    static constexpr std::string_view kDetailPanel = "MenuCanvas/Shop/DetailHolder/DetailPanel";
    // Equipment.
    static constexpr std::string_view kEquipment = "MenuCanvas/Equipment";
    static constexpr std::string_view kEquipmentBack = "MenuCanvas/Equipment/BackButton";
    static constexpr std::string_view kTurretTab = "MenuCanvas/Equipment/TurretTab";
    static constexpr std::string_view kGunTab = "MenuCanvas/Equipment/GunTab";
    static constexpr std::string_view kTurretPage = "MenuCanvas/Equipment/TurretsPage/Equipment";
    static constexpr std::string_view kGunsPage = "MenuCanvas/Equipment/GunsPage";
    static constexpr std::string_view kEquipButton =
        "MenuCanvas/Equipment/TurretsPage/Equipment/EquipButton";
    static constexpr std::string_view kUnequipButton =
        "MenuCanvas/Equipment/TurretsPage/Equipment/UnequipButton";
    static constexpr std::string_view kTurretLeft =
        "MenuCanvas/Equipment/TurretsPage/Equipment/Selector/PreviousButton";
    static constexpr std::string_view kTurretRight =
        "MenuCanvas/Equipment/TurretsPage/Equipment/Selector/NextButton";
    // The upgrade button of value `stat` (0..5) and the special-power slot `power` (0..2).
    static std::string UpgradePath(int stat);
    static std::string PowerPath(int power);
    // Monster book (over the lobby, under the top bar).
    static constexpr std::string_view kBookButton = "MenuCanvas/Lobby/MonsterBookButton";
    static constexpr std::string_view kBook = "MenuCanvas/MonsterBook";
    static constexpr std::string_view kBookClose = "MenuCanvas/MonsterBook/Heading/BackButton";
    static constexpr std::string_view kBookPage = "MenuCanvas/MonsterBook/Page";
    static constexpr std::string_view kBookLeft = "MenuCanvas/MonsterBook/Page/PreviousButton";
    static constexpr std::string_view kBookRight = "MenuCanvas/MonsterBook/Page/NextButton";
    static constexpr std::string_view kBookNote = "MenuCanvas/MonsterBook/NoMonsterNote";
    // Panels.
    static constexpr std::string_view kBlur = "MenuCanvas/Blur";
    static constexpr std::string_view kSettings = "MenuCanvas/Settings";
    static constexpr std::string_view kSettingsClose = "MenuCanvas/Settings/CloseButton";
    static constexpr std::string_view kMusicSlider = "MenuCanvas/Settings/MusicSlider";
    static constexpr std::string_view kSfxSlider = "MenuCanvas/Settings/SfxSlider";
    static constexpr std::string_view kLanguageDropdown = "MenuCanvas/Settings/LanguageDropdown";
    static constexpr std::string_view kResetButton = "MenuCanvas/Settings/ResetButton";
    static constexpr std::string_view kResetConfirm = "MenuCanvas/Settings/ResetConfirm";
    static constexpr std::string_view kResetYes = "MenuCanvas/Settings/ResetConfirm/YesButton";
    static constexpr std::string_view kResetNo = "MenuCanvas/Settings/ResetConfirm/NoButton";
    static constexpr std::string_view kCurrencyPanel = "MenuCanvas/CurrencyShop";
    static constexpr std::string_view kCurrencyClose = "MenuCanvas/CurrencyShop/CloseButton";
    static constexpr std::string_view kGiftPanel = "MenuCanvas/GiftPanel";

    // Registers the scene with the scene manager; the builder keeps its own copy of the content.
    static void Register(const BattleSceneContent& content);
    static void Build(Scene& scene, const BattleSceneContent& content);
};

}  // namespace lk
