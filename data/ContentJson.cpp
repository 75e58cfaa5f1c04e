/*
 * Turns JSON text into a value, or into an error that tells where reading stopped. While nlohmann
 * parses, a callback keeps a stack of the objects and arrays still open; an exception leaves that
 * stack as it stood, so it spells out the way to the failing place. One Parse hands the stack back
 * in an Error, the other builds on it and splits it into the entry and field of a ContentProblem.
 */
#include "data/ContentJson.h"

namespace lk {

using nlohmann::json;

namespace {

// What nlohmann puts in front of every message ("[json.exception.parse_error.101] ") is for
// programmers; the rest reads well on its own.
std::string Plain(const json::exception& error) {
    std::string text = error.what();
    if (text.rfind("[json.exception.", 0) == 0) {
        if (const auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Follows the reader's events so that an error can say where it happened.
class PathTracker {
  public:
    explicit PathTracker(std::vector<ContentJson::Step>& path) : path_(path) {}

    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                Open(event == json::parse_event_t::array_start);
                break;
            case json::parse_event_t::key:
                // The key stays until the next one is read, so an error just after a value still
                // names that member.
                if (!path_.empty()) path_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::value:
                NoteName(parsed);
                Finished();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // A closed container is itself a finished value of its parent, so the pop comes
                // first; otherwise Finished would advance the closed array's index and not the
                // parent's.
                if (!path_.empty()) path_.pop_back();
                Finished();
                break;
        }
        // False would make nlohmann drop the value from the result.
        return true;
    }

  private:
    void Open(bool array) {
        ContentJson::Step step;
        step.element = array;
        path_.push_back(std::move(step));
    }
    // The element an array was reading is done: the next one has the next index.
    void Finished() {
        if (!path_.empty() && path_.back().element) ++path_.back().index;
    }
    void NoteName(const json& value) {
        if (!path_.empty() && !path_.back().element && path_.back().key == "name" &&
            value.is_string()) {
            path_.back().name = value.get<std::string>();
        }
    }

    std::vector<ContentJson::Step>& path_;
};

std::string StepText(const ContentJson::Step& step) {
    return step.element ? "[" + std::to_string(step.index) + "]" : step.key;
}

}  // namespace

// An index is attached directly and a key gets a dot unless it comes first. An object whose first
// key was not read yet adds nothing.
std::string ContentJson::Error::Where() const {
    std::string where;
    for (const Step& step : path) {
        if (step.element) {
            where += StepText(step);
        } else if (!step.key.empty()) {
            where += (where.empty() ? "" : ".") + step.key;
        }
    }
    return where;
}

std::optional<json> ContentJson::Parse(std::string_view text, Error& error) {
    error = {};
    PathTracker tracker(error.path);
    try {
        return json::parse(text, json::parser_callback_t(std::ref(tracker)));
    } catch (const json::exception& e) {
        error.message = "not valid JSON: " + Plain(e);
        return std::nullopt;
    }
}

json ContentJson::Parse(std::string_view text, std::string_view file,
                        std::vector<ContentProblem>& problems, std::optional<Entries> entries) {
    Error error;
    if (auto parsed = Parse(text, error)) return std::move(*parsed);
    ContentProblem problem{std::string(file), {}, {}, error.message};
    std::size_t first = 0;
    // Inside an entry of the list: "entry 2 \"Stone Crawler\"", then the field below it.
    const auto& path = error.path;
    // The steps "monsters", [2], "speed" give entry 2 and the field "speed"; the name is added
    // only if it was read before the error. An error between two entries leaves the field empty.
    if (entries && path.size() >= 2 && !path[0].element && path[0].key == entries->list &&
        path[1].element) {
        problem.entry = std::string(entries->word) + " " + std::to_string(path[1].index);
        if (path.size() >= 3 && !path[2].name.empty()) {
            problem.entry += " \"" + path[2].name + "\"";
        }
        first = 2;
    }
    Error rest;
    rest.path.assign(path.begin() + static_cast<std::ptrdiff_t>(std::min(first, path.size())),
                     path.end());
    problem.field = rest.Where();
    problems.push_back(std::move(problem));
    // Discarded differs from null, which is what the valid text "null" parses to.
    return json(json::value_t::discarded);
}

}  // namespace lk
