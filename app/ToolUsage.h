#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace lk {

// A tool's usage text: the answer to --help, and what follows the reason when the tool refuses
// its arguments.
class ToolUsage {
  public:
    ToolUsage(std::string_view tool, const char* text) : tool_(tool), text_(text) {}

    // True when the arguments ask for help; the usage then went to out.
    bool AnswerHelp(std::span<const std::string> args, std::ostream& out) const;
    // Names the tool and the reason, then shows the usage; returns the exit status, 2.
    int Refuse(const std::string& reason, std::ostream& err) const;

    std::string_view tool() const { return tool_; }

  private:
    std::string_view tool_;
    const char* text_;
};

}  // namespace lk
