#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GameUtlits.h"
#include "data/PlayerData.h"
#include "data/PlayerDataCodec.h"
#include "data/PlayerSettings.h"
#include "data/SaveSystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SafeFile.h"
#include "services/LanguageManager.h"
#include "services/Tutorial.h"
#include "tests/meta/TestMenu.h"
#include "tests/platform/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace lk::menutest {

// The test menu in a fresh engine with its own save folder, every static at its program-start
// value, and the sound service's effects recorded.
class MenuTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Debug::SetEchoToStderr(false);
        Debug::ClearRecent();
        ResetGameStatics();
        SaveSystem::UseFolder(dir_.path());
        AudioBackend::SetCurrent(recorder_);
        PlayerPrefs::UseMemoryStore();
        LanguageManager::_instance();
        scene_.BuildServices(engine());
        scene_.RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetGameStatics();
        AudioBackend::Reset();
        Debug::SetEchoToStderr(true);
    }

    static void ResetGameStatics() {
        ModeDetails::ResetStatics();
        MainMenu::ResetStatics();
        Tutorial::ResetStatics();
        GameUtlits::ResetStatics();
        PlayerSettings::ResetStatics();
        SFX::ResetStatics();
        TextPopup::ResetStatics();
        LoadingScript::ResetStatics();
        Application::Reset();
        SaveSystem::ResetStatics();
    }

    // Loads the menu and runs its first frame (the start sequence).
    MainMenu& StartMenu() {
        SceneManager::LoadScene(static_cast<int>(SceneIndexes::MAIN_MENU));
        Frames(1);
        return Menu();
    }
    // A battle in between: the menu is left (and saves), then built again.
    MainMenu& ReturnFromBattle() {
        LeaveForBattle();
        return StartMenu();
    }
    void LeaveForBattle() {
        SceneManager::LoadScene(static_cast<int>(SceneIndexes::GEN_TEST));
        Frames(1);
    }
    // Lets every tween of the start (bars, counters, fades) and of the last action end.
    void Settle() { Seconds(3.0f); }

    static MainMenu& Menu() { return *FindObjectOfType<MainMenu>(); }
    static CashAndExp& Wallet() { return *FindObjectOfType<CashAndExp>(); }
    static ModeDetails& Selection() { return *FindObjectOfType<ModeDetails>(); }

    // A profile on the disk before the menu starts.
    static void StoreProfile(const PlayerData& p) { ASSERT_TRUE(SaveSystem::SaveInfo(p)); }
    // The profile on the disk now, read without the menu.
    static PlayerData StoredProfile() {
        const SaveSystem::LoadReport report = SaveSystem::Inspect(SaveSystem::path.parent_path());
        EXPECT_TRUE(report.data.has_value()) << "no profile on the disk";
        return report.data.value_or(PlayerData{});
    }
    // Cash, experience and level only; every other member missing.
    static PlayerData CashProfile(int cash, int exp, int level) {
        PlayerData p;
        p.playerCash = cash;
        p.playerEXP = exp;
        p.playerLVL = level;
        return p;
    }

    // Every popup text shown so far, oldest first.
    std::vector<std::string> Popups() const {
        std::vector<std::string> shown;
        if (!scene_.popupCanvas) return shown;
        for (const Text* label : scene_.popupCanvas->GetComponentsInChildren<Text>(true))
            shown.push_back(label->text);
        return shown;
    }
    static std::string TextOf(std::string_view id) { return LanguageManager::TextOr(id, id); }

    // The SoundIndexes played as one-shots since the last ClearSounds.
    std::vector<int> Sounds() const {
        std::vector<int> played;
        for (const AudioEvent& e : recorder_->events()) {
            if (e.kind == AudioEvent::Kind::PlayOneShot && e.clip.rfind("single-", 0) == 0)
                played.push_back(std::stoi(e.clip.substr(7)));
        }
        return played;
    }
    // The open/close sounds of the panel toggles.
    std::vector<std::string> PanelSounds() const {
        std::vector<std::string> played;
        for (const AudioEvent& e : recorder_->events()) {
            if (e.kind == AudioEvent::Kind::PlayOneShot && e.clip.rfind("panel-", 0) == 0)
                played.push_back(e.clip);
        }
        return played;
    }
    void ClearSounds() { recorder_->Clear(); }

    // How many log lines contain fragment.
    static int LogCount(std::string_view fragment) {
        int n = 0;
        for (const auto& line : Debug::Recent()) {
            if (line.text.find(fragment) != std::string::npos) ++n;
        }
        return n;
    }

    // Buys the shop entry, as the player would: open it, buy, fold it again.
    static void Buy(MainMenu& menu, int shopIndex) {
        menu.ExpandTurretShop(shopIndex);
        menu.PurchaseTurret();
        menu.ExpandTurretShop(shopIndex);
    }
    // Shows owned turret i on the equipment screen.
    static void Show(MainMenu& menu, int ownedIndex) { menu.turretSelector->Select(ownedIndex); }

    TestMenu scene_;
    std::shared_ptr<RecordingAudioBackend> recorder_ = std::make_shared<RecordingAudioBackend>();
    test::TempDir dir_;
};

}  // namespace lk::menutest
