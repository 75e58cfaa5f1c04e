#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/BattleBot.h"
#include "services/LanguageChoice.h"

namespace lk {

// The arguments of a tool (map, battle, campaign, content, play), handed out one option at a time
// with the checks the tools share. Every check names the option and the text it refused in error.
// Options that every tool takes (--lang) are read by Shared, which each tool calls for an option
// that is none of its own.
class ToolArguments {
  public:
    ToolArguments(std::span<const std::string> args, std::string& error);

    bool More() const { return next_ < args_.size(); }
    // The next option; the checks below read the value that follows it.
    const std::string& Next();

    // The option's value; nothing, and "X needs a value", at the end of the arguments.
    const std::string* Value();
    // Whether a value follows, naming the option as above when none does; takes nothing.
    bool ExpectValue();

    bool Card(int& out) { return ChoiceFrom(0, 2, out); }
    bool Difficulty(int& out) { return ChoiceFrom(0, 2, out); }
    // "M-S", as Level below.
    bool Level(int& mainLevel, int& subLevel);
    bool Seed(std::uint32_t& out);
    // A whole number from min to max.
    bool WholeNumber(long long min, long long max, int& out);
    // One of a few small numbers, min to max, listed in the message.
    bool ChoiceFrom(int min, int max, int& out);
    bool Bot(BattleBot::Kind& out);
    bool DataDir(std::filesystem::path& out);
    // The current option is none of the tool's own: takes it when every tool does (--lang zh|en),
    // else refuses it as Unknown does.
    bool Shared();
    // Always false: the current option is none of the tool's.
    bool Unknown();

    // The --lang given, if any; the tool runs in it (LanguageChoice::Given).
    std::optional<Language> language() const { return language_; }

    // Whether the option was among those read so far.
    bool Given(std::string_view option) const;
    // Whether each of the options was given; names the first that was not ("X is missing").
    bool Require(std::initializer_list<std::string_view> options);

    // "M-S" with M from 1 to 5 and S from 1 to 10.
    static bool ParseLevel(std::string_view text, int& mainLevel, int& subLevel);
    static bool ParseWhole(std::string_view text, long long min, long long max, long long& out);
    // Seconds from 0 to a day (--after); the message names what is expected.
    static bool ParseSeconds(std::string_view text, double& out);
    static constexpr const char* kSecondsExpected = "seconds from 0 to 86400";
    // A window size "WxH" in pixels, at least 160x90 (--size).
    static bool ParseSize(std::string_view text, int& width, int& height);
    static constexpr const char* kSizeExpected = "WxH in pixels (at least 160x90)";

  private:
    bool Refuse(const std::string& text, const std::string& expected);

    std::span<const std::string> args_;
    std::string& error_;
    std::size_t next_ = 0;
    std::string option_;
    std::vector<std::string> given_;
    std::optional<Language> language_;
};

}  // namespace lk
