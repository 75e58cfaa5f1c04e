#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "journal/JournalFrame.h"
#include "platform/input/InputSource.h"

namespace lk {

class JournalWriter;

// Keeps a battle's journal while it runs. The driver of the frames brackets every engine frame
// with BeginFrame(dt) and EndFrame(); the input source that Wrap returns reports each poll, and
// presses of screen controls made by path between frames (a bot's, a script's) go to the next
// frame. Presses that game code makes inside a frame are its own doing and replay by themselves.
//   JournalRecorder recorder(std::move(writer));
//   Input::SetSource(recorder.Wrap(std::move(source)));
//   recorder.BeginFrame(dt); engine.Tick(dt); recorder.EndFrame();
class JournalRecorder {
  public:
    explicit JournalRecorder(std::unique_ptr<JournalWriter> writer);
    ~JournalRecorder();
    JournalRecorder(const JournalRecorder&) = delete;
    JournalRecorder& operator=(const JournalRecorder&) = delete;

    // The source the engine should poll: `inner`'s frames, recorded on their way.
    std::unique_ptr<InputSource> Wrap(std::unique_ptr<InputSource> inner);

    void BeginFrame(float deltaTime);
    // The same for a frame already under way (a journal begun by the frame that loaded its
    // battle): its time scale as it began, and what its poll reported.
    void BeginFrame(float deltaTime, float timeScale, const InputFrame& polled);
    void EndFrame();
    // What the frame's poll reported, for a source that is not Wrap's.
    void Polled(const InputFrame& frame);
    // Frames before `frame` are in the journal already (a resumed battle replays them first):
    // they are not written again, and presses between them are not taken.
    void SkipUntil(int frame);
    void Flush();
    void Close(const std::string& how, const nlohmann::json& record);

    bool closed() const;
    JournalWriter& writer();
    int frame() const;

    struct State;  // shared with the wrapped source and the press listener

  private:
    std::shared_ptr<State> state_;
};

}  // namespace lk
