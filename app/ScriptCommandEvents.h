#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string_view>

namespace lk {

// Writes what happens in a scripted run to out, one JSON object a line, each with the frame it
// happened in ("frame") and what it was ("event"). While it lives it watches the game through
// the hooks the services and the engine offer: popups, sounds, scene loads, writes of the
// profile file and the log's warnings and errors. Make it after ResetAllStatics and let it go
// before the next one; it must outlive the engine, whose end (a player's quit) still saves.
class ScriptCommandEvents {
  public:
    using Json = nlohmann::ordered_json;

    explicit ScriptCommandEvents(std::ostream& out);
    ~ScriptCommandEvents();
    ScriptCommandEvents(const ScriptCommandEvents&) = delete;
    ScriptCommandEvents& operator=(const ScriptCommandEvents&) = delete;

    // {"frame": the current frame, "event": name}, for the caller to fill and Write.
    static Json Event(std::string_view name);
    void Write(const Json& event);

  private:
    std::ostream& out_;
};

}  // namespace lk
