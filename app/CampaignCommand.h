#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lk {

// lanekeep campaign: plays several battles of a card and difficulty in a row headless, the first
// at --from, each later one started by the results screen's next-level button through the scene
// loader (a lost battle is played again with the restart button), and prints one line per
// battle (one JSON object per line with --json, with the keys of lanekeep battle). Bad
// arguments: a usage message naming them and exit status 2; content that does not load, or a
// battle that does not end within the frame limit: an error and exit status 1.
int RunCampaignCommand(const std::vector<std::string>& args);
int RunCampaignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lk
