/*
 * Answers --help wherever it stands among the arguments, and turns a refusal into a message, the
 * usage text and exit status 2.
 */
#include "app/ToolUsage.h"

#include <algorithm>
#include <ostream>

namespace lk {

bool ToolUsage::AnswerHelp(std::span<const std::string> args, std::ostream& out) const {
    if (std::find(args.begin(), args.end(), "--help") == args.end()) return false;
    out << text_;
    return true;
}

int ToolUsage::Refuse(const std::string& reason, std::ostream& err) const {
    err << "lanekeep " << tool_ << ": " << reason << "\n" << text_;
    return 2;
}

}  // namespace lk
