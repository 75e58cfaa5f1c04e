/*
 * Collects what the engine is given in each frame and passes it to a journal writer. BeginFrame
 * opens a frame with its time step and the waiting presses, Note adds the polled input, and
 * EndFrame writes the frame and moves the count on. The state is shared: the recorder owns it,
 * while the press handler and the wrapped input source hold weak references and so may outlive the
 * recorder.
 */
#include "journal/JournalRecorder.h"

#include <cmath>
#include <limits>

#include "journal/JournalWriter.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

namespace lk {

struct JournalRecorder::State {
    std::unique_ptr<JournalWriter> writer;
    JournalFrame current;
    std::vector<std::string> pendingPresses;
    std::optional<JournalFrame::Mouse> mouse;
    // No real screen has this size, so the first input noted always records one.
    std::array<int, 2> screen{-1, -1};
    float timeScale = std::numeric_limits<float>::quiet_NaN();  // the first frame says it
    int next = 0;
    int skipUntil = 0;
    bool inFrame = false;

    // Skipped frames are counted but not written: with skipUntil at 10, frame 10 is the first to
    // be written.
    bool Recording() const { return next >= skipUntil && writer && !writer->closed(); }
};

namespace {

class RecordingInputSource : public InputSource {
  public:
    RecordingInputSource(std::unique_ptr<InputSource> inner,
                         std::weak_ptr<JournalRecorder::State> state)
        : inner_(std::move(inner)), state_(std::move(state)) {}

    void Poll(InputFrame& frame) override;

  private:
    std::unique_ptr<InputSource> inner_;
    std::weak_ptr<JournalRecorder::State> state_;
};

}  // namespace

namespace {

void Note(JournalRecorder::State& state, const InputFrame& frame) {
    JournalFrame& f = state.current;
    f.contacts = frame.contacts;
    f.keys = frame.keysHeld;
    const JournalFrame::Mouse mouse{
        frame.mousePosition, {frame.mouseButtons[0], frame.mouseButtons[1], frame.mouseButtons[2]}};
    // A mouse that never moved is the replay's start state too.
    const JournalFrame::Mouse still{};
    // Later mice are compared with the last one noted, the first with a default one. The last
    // values move on in skipped frames too, so the first written frame holds only what changed
    // since the frame before it.
    if (state.mouse ? !(*state.mouse == mouse) : !(mouse == still)) f.mouse = mouse;
    state.mouse = mouse;
    const std::array<int, 2> screen{Screen::width, Screen::height};
    if (screen != state.screen) f.screen = screen;
    state.screen = screen;
}

}  // namespace

// Defined here, where the State is complete.
void RecordingInputSource::Poll(InputFrame& frame) {
    // The inner source goes first, so Note sees the finished input; with the recorder gone, input
    // still passes through.
    if (inner_) inner_->Poll(frame);
    const auto state = state_.lock();
    if (state && state->inFrame) Note(*state, frame);
}

JournalRecorder::JournalRecorder(std::unique_ptr<JournalWriter> writer)
    : state_(std::make_shared<State>()) {
    state_->writer = std::move(writer);
    std::weak_ptr<State> weak = state_;
    EventSystem::onPress.Add([weak](std::string_view path) {
        const auto state = weak.lock();
        if (!state || !state->Recording()) return;
        // Inside a frame only a tool's press is input; the game's own replay by themselves.
        const bool inFrame = Engine::HasCurrent() && Engine::Current().inFrame();
        if (inFrame && EventSystem::ToolPress::depth == 0) return;
        (inFrame && state->inFrame ? state->current.presses : state->pendingPresses)
            .emplace_back(path);
    });
}

JournalRecorder::~JournalRecorder() = default;

std::unique_ptr<InputSource> JournalRecorder::Wrap(std::unique_ptr<InputSource> inner) {
    return std::make_unique<RecordingInputSource>(std::move(inner), state_);
}

void JournalRecorder::BeginFrame(float deltaTime) {
    State& s = *state_;
    s.current = JournalFrame{};
    s.current.frame = s.next;
    s.current.deltaTime = deltaTime;
    s.current.presses = std::move(s.pendingPresses);
    // A moved-from vector may hold anything, so it is emptied explicitly.
    s.pendingPresses.clear();
    // The starting NaN equals nothing, itself included, so the first frame always records its
    // scale.
    if (!(Time::timeScale == s.timeScale)) {
        s.current.timeScale = Time::timeScale;
        s.timeScale = Time::timeScale;
    }
    s.inFrame = true;
}

void JournalRecorder::BeginFrame(float deltaTime, float timeScale, const InputFrame& polled) {
    const float now = Time::timeScale;
    // Swapped in only while BeginFrame reads the static, then put back, so the game's own scale is
    // unchanged.
    Time::timeScale = timeScale;
    BeginFrame(deltaTime);
    Time::timeScale = now;
    Note(*state_, polled);
}

void JournalRecorder::Polled(const InputFrame& frame) {
    if (state_->inFrame) Note(*state_, frame);
}

void JournalRecorder::EndFrame() {
    State& s = *state_;
    s.inFrame = false;
    // Tested before the count goes up, so it judges the frame just finished.
    if (s.Recording()) s.writer->Write(s.current);
    ++s.next;
}

void JournalRecorder::SkipUntil(int frame) {
    state_->skipUntil = frame;
}

void JournalRecorder::Flush() {
    if (state_->writer) state_->writer->Flush();
}

void JournalRecorder::Close(const std::string& how, const nlohmann::json& record) {
    if (state_->writer) state_->writer->Close(how, record);
}

// A recorder without a writer counts as closed.
bool JournalRecorder::closed() const {
    return !state_->writer || state_->writer->closed();
}

// Needs a recorder that was given a writer; Flush and Close do without one.
JournalWriter& JournalRecorder::writer() {
    return *state_->writer;
}

int JournalRecorder::frame() const {
    return state_->next;
}

}  // namespace lk
