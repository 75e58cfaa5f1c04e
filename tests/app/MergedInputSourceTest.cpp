#include "app/MergedInputSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/ScriptedInputSource.h"

namespace lk {
namespace {

// A bot's touches and the player's through one source, frame by frame.
class MergedInput : public ::testing::Test {
  protected:
    MergedInput() {
        auto botSource = std::make_unique<ScriptedInputSource>();
        auto playerSource = std::make_unique<ScriptedInputSource>();
        bot = botSource.get();
        player = playerSource.get();
        merged = std::make_unique<MergedInputSource>(std::move(botSource), std::move(playerSource));
    }
    // The x of the first contact in each of n frames, -1 for a frame without one.
    std::vector<float> Xs(int n) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            InputFrame frame;
            merged->Poll(frame);
            xs.push_back(frame.contacts.empty() ? -1.0f : frame.contacts.front().position.x);
        }
        return xs;
    }

    ScriptedInputSource* bot = nullptr;
    ScriptedInputSource* player = nullptr;
    std::unique_ptr<MergedInputSource> merged;
};

TEST_F(MergedInput, EachSourceTouchesWhenTheOtherDoesNot) {
    bot->Tap({10.0f, 0.0f}).Wait(2);
    player->Wait(3).Tap({20.0f, 0.0f});
    EXPECT_EQ(Xs(6), (std::vector<float>{10, 10, -1, 20, 20, -1}));
}

TEST_F(MergedInput, AFingerStaysWithTheSourceThatPutItDownFirst) {
    // The player's finger is down for six frames (up in the sixth); the bot's tap in the
    // middle of it is dropped, and the bot's later tap comes through once the finger is up.
    player->Hold({20.0f, 0.0f}, 5.0f / 60.0f);
    bot->Wait(2).Tap({10.0f, 0.0f}).Wait(3).Tap({30.0f, 0.0f});
    const std::vector<float> xs = Xs(9);
    EXPECT_EQ(xs, (std::vector<float>{20, 20, 20, 20, 20, 20, -1, 30, 30}));
}

TEST_F(MergedInput, KeysOfBothCountAndTheMouseIsThePlayers) {
    bot->PressKey(KeyCode::Space);
    player->PressKey(KeyCode::Escape);
    player->SetMousePosition({5.0f, 6.0f});
    bot->SetMousePosition({50.0f, 60.0f});
    InputFrame frame;
    merged->Poll(frame);
    EXPECT_EQ(frame.keysHeld.size(), 2u);
    EXPECT_EQ(frame.mousePosition.x, 5.0f);
}

}  // namespace
}  // namespace lk
