// lanekeep script: the program driven from its start scene by a script, with what happens
// printed as JSON lines.
#include "app/ScriptCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace lk {
namespace {

struct ScriptRun {
    int status = -1;
    std::vector<nlohmann::json> events;
    std::string err;

    // The events of one kind, in order.
    std::vector<nlohmann::json> Of(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        for (const auto& event : events) {
            if (event["event"] == kind) found.push_back(event);
        }
        return found;
    }
};

ScriptRun RunScript(const std::string& script, std::vector<std::string> options = {}) {
    options.push_back("-");
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptRun run;
    run.status = RunScriptCommand(options, in, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.events.push_back(nlohmann::json::parse(line));
    }
    return run;
}

TEST(ScriptCommand, ABadLineStopsTheScriptBeforeAnythingRunsNamingItsNumberAndText) {
    struct Case {
        const char* script;
        const char* line;  // as the message names it
        const char* reason;
    };
    const Case cases[] = {
        {"wait 1\nwiat 2\n", "line 2 (wiat 2)", "unknown command 'wiat'"},
        {"frames\n", "line 1 (frames)", "wrong number of arguments; it is frames N"},
        {"dump now\n", "line 1 (dump now)", "wrong number of arguments"},
        {"tap 10\n", "line 1 (tap 10)", "it is tap X Y"},
        {"wait soon\n", "line 1 (wait soon)", "not 'soon'"},
        {"wait -1\n", "line 1 (wait -1)", "seconds must be a number from 0"},
        {"frames 1.5\n", "line 1 (frames 1.5)", "'1.5' is not a whole number"},
        {"choose Canvas/List first\n", "line 1 (choose Canvas/List first)",
         "'first' is not a whole number"},
        {"slide Canvas/Music loud\n", "line 1 (slide Canvas/Music loud)", "'loud' is not a number"},
        {"drag 0 0 10 x 1\n", "line 1 (drag 0 0 10 x 1)", "'x' is not a screen coordinate"},
        {"key Esc\n", "line 1 (key Esc)", "no key is named 'Esc'"},
        {"bot clever\n", "line 1 (bot clever)", "idle or greedy, not 'clever'"},
        {"call PurchaseTurret\n", "line 1 (call PurchaseTurret)", "is not Class.Operation"},
        {"call GameManager.PauseMenuOptions\n", "line 1 (call GameManager.PauseMenuOptions)",
         "takes 1 argument, not 0"},
        {"call MainMenu.ExpandTurretShop\n", "line 1 (call MainMenu.ExpandTurretShop)",
         "takes 1 argument, not 0"},
        {"call GameManager.LoadMenu 1\n", "line 1 (call GameManager.LoadMenu 1)",
         "takes 0 arguments, not 1"},
        {"call GameManager.PauseMenuOptions two\n",
         "line 1 (call GameManager.PauseMenuOptions two)", "'two' is not a whole number"},
        {"screenshot lobby.png\n", "line 1 (screenshot lobby.png)", "needs --window"},
        // Comments and blank lines count as lines; a comment is not part of the text.
        {"# the lobby\n\nwait 1  # settle\n  dumpp # typo\n", "line 4 (dumpp)",
         "unknown command 'dumpp'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptRun run = RunScript(c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // Not even the start scene was loaded.
        EXPECT_TRUE(run.events.empty());
    }
}

TEST(ScriptCommand, BadOptionsGetTheUsage) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--seed", "x", "-"},
                                                 {"--fast", "-"},
                                                 {"a", "b"},
                                                 {"/no/such/script"}}) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunScriptCommand(args, in, out, err), 2);
        EXPECT_NE(err.str().find("usage: lanekeep script"), std::string::npos) << err.str();
    }
}

TEST(ScriptCommand, AStepThatCannotBeDoneStopsTheScriptNamingItsLine) {
    struct Case {
        const char* step;
        const char* reason;
    };
    const Case cases[] = {
        {"press Canvas/Nowhere", "there is no control at 'Canvas/Nowhere'"},
        {"choose Canvas/Nowhere 0", "there is no control at 'Canvas/Nowhere'"},
        {"call MainMenu.Fly", "there is no operation MainMenu.Fly"},
        {"call GameManager.PlayOrSpeedUpGame", "there is no live GameManager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const ScriptRun run = RunScript(std::string("frames 2\n") + c.step + "\ndump\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("line 2 (" + std::string(c.step) + "): " + c.reason),
                  std::string::npos)
            << run.err;
        // The program ran up to the failed line and no further.
        EXPECT_FALSE(run.Of("scene").empty());
        EXPECT_TRUE(run.Of("dump").empty());
    }
}

}  // namespace
}  // namespace lk
