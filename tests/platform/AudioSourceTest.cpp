/*
 * Checks audio sources by what they send to the speaker: a recording backend takes the place of
 * the real one and keeps each event in order. The tests drive a source, let engine time pass and
 * compare both the recorded events and the source's own playing state and position. The backend is
 * shared by the whole process, so the fixture installs its recorder for each test and resets it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace lk {
namespace {

using Kind = AudioEvent::Kind;

class AudioSources : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioBackend::SetCurrent(recorder);
    }
    void TearDown() override {
        // The engine is taken down while the recorder is still the current backend; only then is
        // the backend reset.
        EngineTest::TearDown();
        AudioBackend::Reset();
    }
    AudioSource& MakeSource(const char* name) {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>();
        // Clears whatever creating the source may have sent, so event counts in a test start at
        // zero.
        recorder->Clear();
        return source;
    }
    std::shared_ptr<RecordingAudioBackend> recorder = std::make_shared<RecordingAudioBackend>();
};

TEST_F(AudioSources, OneShotsCarryTheirVolumesAndPlayOnThroughAPause) {
    AudioSource& sfx = MakeSource("SFX");
    sfx.SetVolume(0.5f);
    // The clip is a name and a length in seconds; the last argument scales the source's volume,
    // 0.5 times 0.5 giving 0.25. Left out, as for the coin, it counts as 1.
    sfx.PlayOneShot({"click", 1.0f}, 0.5f);
    sfx.PlayOneShot({"coin", 0.2f});
    ASSERT_EQ(recorder->events().size(), 2u);
    EXPECT_EQ(recorder->events()[0],
              (AudioEvent{Kind::PlayOneShot, sfx.GetInstanceID(), "click", 0.25f}));
    EXPECT_EQ(recorder->events()[1].clip, "coin");
    EXPECT_FLOAT_EQ(recorder->events()[1].volume, 0.5f);

    Time::timeScale = 0.0f;  // the pause menu
    Seconds(0.5f);
    EXPECT_TRUE(sfx.isPlaying());  // sound runs on real time
    // After 1.1 seconds in total even the one-second click is over, although the game clock never
    // moved.
    Seconds(0.6f);
    EXPECT_FALSE(sfx.isPlaying());
}

TEST_F(AudioSources, VolumeIsClampedAndReachesPlayingVoices) {
    AudioSource& music = MakeSource("Music");
    music.SetVolume(0.3f);  // nothing plays: nothing to tell the speaker
    EXPECT_EQ(recorder->totalCount(), 0u);

    music.clip = {"theme", 30.0f};
    music.loop = true;
    music.Play();
    music.SetVolume(1.7f);
    music.SetMute(true);
    // One event each for Play, the volume and the mute. The 1.7 is clamped to 1, and muting sends
    // 0 without changing the source's state to stopped.
    ASSERT_EQ(recorder->events().size(), 3u);
    EXPECT_EQ(recorder->events()[0],
              (AudioEvent{Kind::Play, music.GetInstanceID(), "theme", 0.3f, true}));
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    EXPECT_FLOAT_EQ(recorder->events()[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(recorder->events()[2].volume, 0.0f);  // muted, still playing
    EXPECT_TRUE(music.isPlaying());

    Seconds(31.0f, 0.5f);
    EXPECT_TRUE(music.isPlaying());  // looped
    // 31 seconds into a 30-second loop is 1 second into the second round.
    EXPECT_NEAR(music.time(), 1.0f, 1e-3f);
}

TEST_F(AudioSources, PauseHoldsTimeAndDisablingStops) {
    AudioSource& gauge = MakeSource("Gauge");
    gauge.clip = {"gauge", 2.0f};
    gauge.Play();
    Seconds(0.5f);
    gauge.Pause();
    EXPECT_FALSE(gauge.isPlaying());
    // Longer than the whole 2-second clip: if time ran on during the pause, the gauge would be
    // finished and not still at 0.5.
    Seconds(3.0f);
    gauge.UnPause();
    EXPECT_TRUE(gauge.isPlaying());
    EXPECT_NEAR(gauge.time(), 0.5f, 1e-3f);

    gauge.gameObject().SetActive(false);
    EXPECT_FALSE(gauge.isPlaying());
    EXPECT_EQ(recorder->events().back().kind, Kind::Stop);
}

TEST_F(AudioSources, PlayOnAwakeStartsEachEnableAndCopiesStartSilent) {
    GameObject& rope = GameObject::Create("rope");
    // Switched off first, so that the clip is in place by the time enabling the object starts the
    // source.
    rope.SetActive(false);
    auto& hum = rope.AddComponent<AudioSource>();
    hum.clip = {"hum", 1.0f};
    rope.SetActive(true);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_EQ(recorder->Count(Kind::Play), 1u);

    // The flag is copied with the object, so the copy must not start by itself. The original is
    // still playing, which shows that the clip is copied but the playing state is not.
    hum.playOnAwake = false;
    AudioSource& copy = *Instantiate(rope).GetComponent<AudioSource>();
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.clip.name, "hum");
}

}  // namespace
}  // namespace lk
