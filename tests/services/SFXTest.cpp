/*
 * Checks the sound service by what reaches the audio sources and a recording backend, so no sound
 * device is needed. MakeService builds a scene's service by hand, with its sources, clips and
 * sliders, and the frames run afterwards let it take over the settings and start the music's fade
 * in. Settings and sliders run from 0 to 100 while source volumes run from 0 to 1, so the expected
 * volumes are hundredths of the settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerSettings.h"
#include "platform/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "services/SFX.h"

namespace lk {
namespace {

class SFXTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Installed before any source is created, and a new recorder for each test.
        AudioBackend::SetCurrent(recorder_);
        PlayerSettings::ResetStatics();
        SFX::ResetStatics();
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioBackend::Reset();
        PlayerSettings::ResetStatics();
    }

    // A scene's sound service with its two sources and the two settings sliders.
    SFX& MakeService() {
        // Settings must be changed before this is called, because the sliders copy them here.
        music_ = &GameObject::Create("Music").AddComponent<AudioSource>();
        effects_ = &GameObject::Create("Effects").AddComponent<AudioSource>();
        musicSlider_ = &MakeSlider("MusicSlider", PlayerSettings::music);
        sfxSlider_ = &MakeSlider("SfxSlider", PlayerSettings::sfx);
        SFX& sfx = GameObject::Create("SFX").AddComponent<SFX>();
        sfx.musicSource = music_;
        sfx.audioSource = effects_;
        sfx.openClips = {{"panel-open", 0.2f}};
        sfx.closeClips = {{"panel-close", 0.2f}};
        sfx.musicManager = musicSlider_;
        sfx.sfxManager = sfxSlider_;
        for (int i = 0; i < kSoundIndexCount; ++i) {
            // The index is part of the name, so a recorded clip shows which entry was played.
            sfx.singleClips.push_back({"single-" + std::to_string(i), 0.1f});
        }
        return sfx;
    }
    static Slider& MakeSlider(std::string name, float value) {
        Slider& slider = GameObject::CreateUI(std::move(name)).AddComponent<Slider>();
        slider.maxValue = 100.0f;
        // Sets the value without calling the slider's listeners.
        slider.SetValueWithoutNotify(value);
        return slider;
    }
    // Keeps the order of playing and leaves out events of other kinds.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> clips;
        for (const AudioEvent& e : recorder_->events()) {
            if (e.kind == AudioEvent::Kind::PlayOneShot) clips.push_back(e.clip);
        }
        return clips;
    }

    std::shared_ptr<RecordingAudioBackend> recorder_ = std::make_shared<RecordingAudioBackend>();
    AudioSource* music_ = nullptr;
    AudioSource* effects_ = nullptr;
    Slider* musicSlider_ = nullptr;
    Slider* sfxSlider_ = nullptr;
};

TEST_F(SFXTest, FirstRunTakesTheSettingsAndFadesTheMusicIn) {
    PlayerSettings::music = 40.0f;
    // 130 would give a volume of 1.3, which must be limited to 1.
    PlayerSettings::sfx = 130.0f;
    SFX& sfx = MakeService();
    EXPECT_EQ(SFX::instance.get(), &sfx);
    Frames(1);
    EXPECT_FLOAT_EQ(effects_->volume(), 1.0f);  // clamped
    EXPECT_LT(music_->volume(), 0.1f);          // the fade in starts from silence
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(music_->volume(), 0.4f);

    sfxSlider_->SetValueWithoutNotify(25.0f);
    // Moving the slider without notifying changes no volume by itself; this call reads it, and 25
    // becomes 0.25.
    sfx.ChangeSFXVolume();
    EXPECT_FLOAT_EQ(effects_->volume(), 0.25f);
}

TEST_F(SFXTest, ToggleSoundsAlternateOpenAndCloseAndSingleClipsPlayByIndex) {
    SFX& sfx = MakeService();
    Frames(1);
    // Drops whatever starting the service recorded.
    recorder_->Clear();
    // The calls alternate, starting with the open sound, so the third one opens again.
    sfx.PlaySoundClip(0);
    sfx.PlaySoundClip(0);
    sfx.PlaySoundClip(0);
    sfx.PlaySingleSoundClip(SoundIndexes::ERROR_BTN);
    sfx.PlaySingleSoundClip(INCOMING_WAVE);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"panel-open", "panel-close", "panel-open",
                                                    "single-3", "single-10"}));
}

TEST_F(SFXTest, MusicFadesDownOnlyWhenTheSliderStandsAboveTheTarget) {
    SFX& sfx = MakeService();
    Seconds(1.2f);  // past the fade in, at 0.5
    ASSERT_FLOAT_EQ(music_->volume(), 0.5f);

    // 5 on the slider stands for 0.05, below the target of 0.1, so the call must leave the music
    // alone.
    musicSlider_->SetValueWithoutNotify(5.0f);
    sfx.ReduceMusicOverTime(2.0f, 0.1f);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(music_->volume(), 0.5f);

    // 80 stands for 0.8, above the target, so this time the fade runs.
    musicSlider_->SetValueWithoutNotify(80.0f);
    sfx.ReduceMusicOverTime(2.0f, 0.1f);
    // Halfway through the 2 s the volume must lie between start and target, which rules out a
    // sudden jump.
    Seconds(1.0f);
    EXPECT_GT(music_->volume(), 0.1f);
    EXPECT_LT(music_->volume(), 0.5f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(music_->volume(), 0.1f);
}

}  // namespace
}  // namespace lk
