/*
 * Turns the game's static hooks into a log of JSON lines. The constructor adds a handler to each
 * hook; a handler builds its object with Event, adds its own fields and passes it to Write. The
 * handlers capture this, so the destructor has to empty the hooks before the object is gone, and
 * only one instance should live at a time.
 */
#include "app/ScriptCommandEvents.h"

#include <ostream>
#include <string>

#include "data/SaveSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/host/AdvertisingService.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "publisher/OrvelCallAndroid.h"
#include "services/SFX.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

// Info lines must be filtered out before this call, as anything but Error is named "warning".
const char* LevelName(Debug::Level level) {
    return level == Debug::Level::Error ? "error" : "warning";
}

}  // namespace

ScriptCommandEvents::ScriptCommandEvents(std::ostream& out) : out_(out) {
    TextPopup::onShown.Add([this](std::string_view id, std::string_view text) {
        Json event = Event("popup");
        // The key is left out, not written empty, when the popup has no id.
        if (!id.empty()) event["id"] = id;
        event["text"] = text;
        Write(event);
    });
    SFX::onPlayed.Add([this](const SFX::Played& played) {
        Json event = Event("sound");
        if (played.kind == SFX::Played::Kind::Single) {
            event["index"] = played.index;
        } else {
            // The paired sounds of a toggle have no SoundIndexes value; they go by toggle.
            event["toggle"] = played.index;
            event["clip"] = played.kind == SFX::Played::Kind::Open ? "open" : "close";
        }
        Write(event);
    });
    SceneManager::onSceneLoaded.Add([this](int index, std::string_view name) {
        Json event = Event("scene");
        event["index"] = index;
        event["name"] = name;
        Write(event);
    });
    SaveSystem::onWritten.Add([this](const std::filesystem::path& file) {
        Json event = Event("save");
        event["path"] = file.string();
        Write(event);
    });
    Tutorial::onStep.Add([this](std::string_view scene, int step, std::string_view runs) {
        Json event = Event("tutorial");
        event["scene"] = scene;
        event["step"] = step;
        event["runs"] = runs;
        Write(event);
    });
    OrvelCallAndroid::onHostCall.Add([this](std::string_view method) {
        Json event = Event("host");
        event["method"] = method;
        Write(event);
    });
    AdvertisingService::onActivity.Add([this](std::string_view what, std::string_view detail) {
        Json event = Event("ad");
        event["what"] = what;
        event["detail"] = detail;
        Write(event);
    });
    Debug::onLine.Add([this](Debug::Level level, std::string_view text) {
        // Info lines are dropped before an object is built for them.
        if (level == Debug::Level::Info) return;
        Json event = Event("log");
        event["level"] = LevelName(level);
        event["text"] = text;
        Write(event);
    });
}

// Clear takes no handler to remove: it empties the whole hook, including what others added. A hook
// added in the constructor needs its line here too, or it would call into a dead object.
ScriptCommandEvents::~ScriptCommandEvents() {
    TextPopup::onShown.Clear();
    SFX::onPlayed.Clear();
    SceneManager::onSceneLoaded.Clear();
    Debug::onLine.Clear();
    SaveSystem::onWritten.Clear();
    Tutorial::onStep.Clear();
    OrvelCallAndroid::onHostCall.Clear();
    AdvertisingService::onActivity.Clear();
}

// The keys keep this order, so each line starts with the frame and then the event's name.
ScriptCommandEvents::Json ScriptCommandEvents::Event(std::string_view name) {
    Json event;
    event["frame"] = Time::frameCount;
    event["event"] = name;
    return event;
}

// The indent of -1 keeps the object on one line, and line breaks inside texts are escaped, so one
// event stays one line. Ending with endl flushes each event, so it has left the stream's buffer
// before the game goes on.
void ScriptCommandEvents::Write(const Json& event) {
    // Texts come from content files; a stray byte must not end the run.
    out_ << event.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
}

}  // namespace lk
