/*
 * Checks the two halves of desktop sound: SoundSynth, which turns a sound's name into samples, and
 * AudioMixer, which adds the playing clips together. The mixer tests send events with constant
 * clips and then pull samples, so each expected value is a sum of clip value times volume, times
 * the mixer's overall 0.8. Every pull moves the voices on, which makes the order of events and
 * pulls part of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/desktop/AudioMixer.h"
#include "app/desktop/SoundSynth.h"

namespace lk {
namespace {

using Recipe = SoundSynth::Recipe;

TEST(DesktopSoundSynth, EverySoundTheGameNamesHasItsOwnRecipe) {
    const struct {
        const char* name;
        Recipe recipe;
    } cases[] = {{"WINDOW_BTN", Recipe::Window},
                 {"PURCHASE_BTN", Recipe::Purchase},
                 {"UPGRADE_BTN", Recipe::Upgrade},
                 {"ERROR_BTN", Recipe::Error},
                 {"TWEEN_OPEN_TURRET", Recipe::TurretOpen},
                 {"TWEEN_CLOSE_TURRET", Recipe::TurretClose},
                 {"REVERSE_WINDOW", Recipe::ReverseWindow},
                 {"MOVE_AROUND", Recipe::MoveAround},
                 {"Surprise", Recipe::Surprise},
                 {"placeTurret", Recipe::PlaceTurret},
                 {"incoming-wave", Recipe::IncomingWave},
                 {"sfx_9", Recipe::PlaceTurret},
                 {"sound10", Recipe::IncomingWave},
                 {"CannonShot", Recipe::Shot},
                 {"arrowHit", Recipe::Hit},
                 {"BattleMusic", Recipe::Music},
                 {"something else", Recipe::Blip}};
    for (const auto& c : cases)
        EXPECT_EQ(SoundSynth::RecipeFor(c.name), c.recipe) << c.name;
}

TEST(DesktopSoundSynth, SoundsAreAudibleBoundedAndTheMusicLoopsWithoutAClick) {
    for (const char* name :
         {"WINDOW_BTN", "PURCHASE_BTN", "UPGRADE_BTN", "ERROR_BTN", "TWEEN_OPEN_TURRET",
          "TWEEN_CLOSE_TURRET", "REVERSE_WINDOW", "MOVE_AROUND", "SURPRISE", "PLACE_TURRET",
          "INCOMING_WAVE", "shot", "hit", "unknown"}) {
        const std::vector<float> s = SoundSynth::Make(name, 22050);
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_LT(s.size(), 22050u * 2) << name << ": effects are short";
        float peak = 0.0f;
        for (float v : s) {
            // A NaN has to be caught here, since std::max(peak, NaN) keeps the old peak and the
            // range checks below would pass.
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    // Names without a recipe of their own must still sound different from one another.
    EXPECT_NE(SoundSynth::Make("unknown one"), SoundSynth::Make("unknown two"));

    const std::vector<float> music = SoundSynth::Make("music", 22050);
    EXPECT_EQ(music.size(), 22050u * 8);
    // In a loop the first sample follows the last, so a jump between them would be heard as a
    // click.
    EXPECT_LT(std::abs(music.back() - music.front()), 0.05f);
}

// A clip of one constant value makes the mixer's gains readable.
AudioMixer::Samples Constant(float value, std::size_t length) {
    return std::make_shared<const std::vector<float>>(length, value);
}

float MixOne(AudioMixer& mixer) {
    // A buffer of one sample moves every playing voice on by exactly one.
    float out[1];
    mixer.Mix(out);
    return out[0];
}

TEST(DesktopAudioMixer, MixesClipAndOneShotsAtTheSourceVolumes) {
    AudioMixer mixer;
    using Kind = AudioEvent::Kind;
    mixer.Handle({Kind::Play, 1, "music", 0.5f, true}, Constant(0.25f, 3));
    EXPECT_NEAR(MixOne(mixer), 0.25f * 0.5f * 0.8f, 1e-6f);
    // A one-shot at half the source's volume, then the source turned up: both follow.
    mixer.Handle({Kind::PlayOneShot, 1, "hit", 0.25f, false}, Constant(0.5f, 2));
    // The one-shot's event carries 0.25, its final volume while the source stands at 0.5: (0.125 +
    // 0.125) * 0.8 = 0.2.
    EXPECT_NEAR(MixOne(mixer), (0.25f * 0.5f + 0.5f * 0.25f) * 0.8f, 1e-6f);
    mixer.Handle({Kind::Volume, 1, "", 1.0f, false}, nullptr);
    // Doubling the source from 0.5 to 1 doubles the one-shot from 0.25 to 0.5, giving 0.4. This
    // pull also uses up the second and last sample of the one-shot.
    EXPECT_NEAR(MixOne(mixer), (0.25f + 0.5f * 0.5f) * 0.8f, 1e-6f);
    EXPECT_EQ(mixer.voiceCount(), 1) << "the one-shot is over, the loop goes on";

    mixer.Handle({Kind::Pause, 1, "", 0.0f, false}, nullptr);
    EXPECT_EQ(MixOne(mixer), 0.0f);
    mixer.Handle({Kind::UnPause, 1, "", 0.0f, false}, nullptr);
    EXPECT_NEAR(MixOne(mixer), 0.25f * 0.8f, 1e-6f);
    mixer.Handle({Kind::Stop, 1, "", 0.0f, false}, nullptr);
    EXPECT_EQ(MixOne(mixer), 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(DesktopAudioMixer, ClipsEndOrLoopAndLoudMixesStayInRange) {
    AudioMixer mixer;
    using Kind = AudioEvent::Kind;
    mixer.Handle({Kind::Play, 1, "once", 1.0f, false}, Constant(0.5f, 4));
    mixer.Handle({Kind::Play, 2, "loop", 1.0f, true}, Constant(0.1f, 3));
    std::vector<float> out(10);
    mixer.Mix(out);
    // Index 3 is the last sample of the four-sample clip; from index 4 on only the loop is left,
    // wrapping every three samples.
    EXPECT_NEAR(out[3], (0.5f + 0.1f) * 0.8f, 1e-6f);
    EXPECT_NEAR(out[4], 0.1f * 0.8f, 1e-6f);
    EXPECT_NEAR(out[9], 0.1f * 0.8f, 1e-6f);
    EXPECT_EQ(mixer.voiceCount(), 1);

    // Twenty full-volume loops would add up to about 16 after the 0.8, so the output has to be
    // held at 1 or below while staying loud.
    for (int source = 10; source < 30; ++source)
        mixer.Handle({Kind::Play, source, "loud", 1.0f, true}, Constant(1.0f, 8));
    mixer.Mix(out);
    for (float v : out) {
        EXPECT_LE(v, 1.0f);
        EXPECT_GT(v, 0.9f);
    }
}

}  // namespace
}  // namespace lk
