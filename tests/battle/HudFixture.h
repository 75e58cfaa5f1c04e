/*
 * Gives the HUD tests a started director whose screen is made of bare UI objects, and the means to
 * run a battle to its results or a load to its scene. SetUp puts the sound recorder and the scene
 * builders in place first; a test then sets ModeDetails or PlayerSettings as it needs and calls
 * Director. Settle and RunLoad move time forward, while OneShots and the string RunLoad returns
 * tell what was played and built. The list of builds is shared between the fixture and the scene
 * builders that write to it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "data/PlayerSettings.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/AnimatedIcon.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "services/LoadingScript.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "tests/battle/BattleFixture.h"

namespace lk::battletest {

// A director with the HUD's pause controls and the results screen made in code, a sound
// service whose effects are recorded, and a scene loader whose loads only note what they built.
class HudTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Comes before MakeSound, so that the sound service plays into the recorder from the
        // start.
        AudioBackend::SetCurrent(recorder_);
        PlayerPrefs::UseMemoryStore();
        PlayerSettings::ResetStatics();
        SFX::ResetStatics();
        LoadingScript::ResetStatics();
        GameUtlits::ResetStatics();
        builds_ = std::make_shared<std::vector<std::string>>();
        // The builders hold their own share of the list instead of the fixture's pointer, because
        // SceneManager keeps them and may do so longer than the fixture lives.
        auto builds = builds_;
        SceneManager::Register(static_cast<int>(SceneIndexes::MAIN_MENU), "Menu",
                               [builds](Scene&) { builds->push_back("menu"); });
        // Level() is read when the scene is built, not when the load is asked for, so the note
        // shows the level choice the new battle really gets.
        SceneManager::Register(static_cast<int>(SceneIndexes::GEN_TEST), "GenTest",
                               [builds](Scene&) { builds->push_back("battle " + Level()); });
        GameObject::Create("Loader").AddComponent<LoadingScript>();
        LanguageManager::_instance();
        MakeSound();
    }
    // The statics are reset after the scene is torn down, so that nothing a director writes to
    // PlayerSettings as it goes away is left for the next test.
    void TearDown() override {
        BattleTest::TearDown();
        AudioBackend::Reset();
        PlayerSettings::ResetStatics();
        GameUtlits::ResetStatics();
    }

    static std::string Level() {
        return std::to_string(ModeDetails::mainLevel) + "-" + std::to_string(ModeDetails::subLevel);
    }

    void MakeSound() {
        auto& effects = GameObject::Create("Effects").AddComponent<AudioSource>();
        auto& sfx = GameObject::Create("SFX").AddComponent<SFX>();
        sfx.audioSource = effects;
        // One clip for each sound index, named after it, so that a recorded name can be compared
        // with Single(index).
        for (int i = 0; i < kSoundIndexCount; ++i)
            sfx.singleClips.push_back({"single-" + std::to_string(i), 0.1f});
    }

    static CanvasGroup& Group(const std::string& name, float alpha = 0.0f) {
        auto& group = GameObject::CreateUI(name).AddComponent<CanvasGroup>();
        group.alpha = alpha;
        return group;
    }
    static Slider& VolumeSlider(const std::string& name) {
        auto& slider = GameObject::CreateUI(name).AddComponent<Slider>();
        // The volume settings are on a scale up to 100; a smaller range would cut values such as
        // 65.
        slider.maxValue = 100.0f;
        return slider;
    }

    // The director for the level in ModeDetails, started; no wave comes during a test.
    // A load since the last battle has taken the scene's objects (the sound service too).
    GameManager& Director(float towerHitPoints = 100.0f) {
        // A test may call Director several times, as the restart cases do. The old director and
        // tower go at once, so that the new ones never share the scene with them.
        if (GameManager::instance) DestroyImmediate(GameManager::instance->gameObject());
        if (tower_) DestroyImmediate(tower_->gameObject());
        if (!SFX::instance) MakeSound();
        GameObject& object = GameObject::Create("BattleManager");
        // Inactive until the fields below are set, because start-up reads them.
        object.SetActive(false);
        auto& d = object.AddComponent<GameManager>();
        d.timeUntilNextWave = 1.0e6f;
        d.timeScaleMultiplier = GameObject::CreateUI("Speed").AddComponent<Text>();
        d.timeScaleMultiplier->text = "x1";
        d.pauseMenu = Group("PauseMenu");
        // The three menu states share this clip, so each change of state takes 0.3 s.
        AnimationClipTable::Set("MenuClip", 0.3f);
        auto controller = std::make_shared<AnimatorController>();
        controller->states = {{"Collapsed", "MenuClip"}, {"On", "MenuClip"}, {"Off", "MenuClip"}};
        // The test does not set the director's pauseMenuAnimator; the director picks up this one
        // during its start-up.
        auto& animator = d.pauseMenu->gameObject().AddComponent<Animator>();
        // The menu is used while timeScale is 0, when an animator on scaled time would stand
        // still.
        animator.updateMode = Animator::UpdateMode::UnscaledTime;
        animator.SetController(std::move(controller));
        d.blur = Group("Blur");
        d.iconHandler = GameObject::CreateUI("PauseIcon").AddComponent<AnimatedIcon>();
        d.musicManager = VolumeSlider("Music");
        d.sfxManager = VolumeSlider("Sfx");
        d.optionsBar = GameObject::CreateUI("OptionsBar").rectTransform();
        d.optionsBar->anchoredPosition = {-160.0f, 125.0f};
        d.OptoinsText = GameObject::CreateUI("Tip").AddComponent<Text>();
        BuildResultsScreen(d);
        GameObject& towerObject = GameObject::Create("Tower");
        auto& tower = towerObject.AddComponent<Tower>();
        tower.hitPoints = towerHitPoints;
        tower_ = tower;
        object.SetActive(true);
        // Start-up has run when the director is returned, so tests can read sliders and labels at
        // once.
        Frames(1);
        return d;
    }

    void BuildResultsScreen(GameManager& d) {
        d.endScreen = Group("EndScreen");
        d.endScreen->gameObject().AddComponent<AudioSource>().clip = {"gauge", 10.0f};
        d.endScreen->GetComponent<AudioSource>()->playOnAwake = false;
        d.titleText = GameObject::CreateUI("Title").AddComponent<Text>();
        d.currentHealth = GameObject::CreateUI("Gauge").AddComponent<Image>();
        d.healthText = GameObject::CreateUI("Percent").AddComponent<Text>();
        // Pointers to the director's own fields let one loop fill all three; the marks start
        // hidden, so any that shows was turned on by the results.
        Ref<GameObject>* skulls[] = {&d.skull1, &d.skull2, &d.skull3};
        for (int i = 0; i < 3; ++i) {
            GameObject& skull = GameObject::CreateUI("Mark" + std::to_string(i));
            skull.SetActive(false);
            *skulls[i] = skull;
        }
        d.cashText = GameObject::CreateUI("Cash").AddComponent<Text>();
        d.expText = GameObject::CreateUI("Exp").AddComponent<Text>();
        d.gunPartIcon = GameObject::CreateUI("GunParts");
        d.gunPartsText = GameObject::CreateUI("GunPartCount").AddComponent<Text>();
        d.canvButton = Group("Buttons", 1.0f);
        d.VirGrid = d.canvButton->gameObject().AddComponent<GridLayoutGroup>();
        d.continueButton = GameObject::CreateUI("Continue");
    }

    // Ends the battle with the tower at hp, fallen at 0 (a win otherwise, as after the last
    // kill), and lets the results run to their end.
    void Settle(GameManager& d, float hp) {
        // Expects a tower at full health: for hp 40 of 100 it is hit for 60. At hp 0 the hit
        // itself fells the tower and starts the loss, so only a win has to be started by hand.
        const float total = tower_->hitPoints;
        if (hp < total) tower_->DamageCheck(total - hp);
        if (hp > 0.0f) {
            d.jiesuan = true;
            d.StartRoutine(d.LevelCompleted());
        }
        // The gauge's share of the wait depends on the fraction of health left; the other parts
        // are fixed.
        Seconds(3.0f + 0.3f + GameManager::GaugeSeconds(hp / total) + 2.0f);
    }

    // Asks for a load and runs until it is built; the built scene's name is returned.
    std::string RunLoad() {
        // Counting from here keeps an earlier build from passing for the new one. If nothing is
        // built within the limit, the returned text fails the caller's comparison instead of
        // leaving the test waiting.
        const std::size_t before = builds_->size();
        engine().RunUntil([&] { return builds_->size() > before; }, 30);
        return builds_->size() > before ? builds_->back() : "nothing loaded";
    }

    // Clip names in the order they were played; other kinds of audio event are left out.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> clips;
        for (const AudioEvent& e : recorder_->events()) {
            if (e.kind == AudioEvent::Kind::PlayOneShot) clips.push_back(e.clip);
        }
        return clips;
    }
    static std::string Single(int index) { return "single-" + std::to_string(index); }

    std::shared_ptr<RecordingAudioBackend> recorder_ = std::make_shared<RecordingAudioBackend>();
    std::shared_ptr<std::vector<std::string>> builds_;
    // Turns empty when the tower falls or a load clears the scene, which is why Director checks it
    // before destroying the old one.
    Ref<Tower> tower_;
};

}  // namespace lk::battletest
