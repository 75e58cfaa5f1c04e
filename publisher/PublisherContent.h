#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"

namespace lk {

// The settings of the publisher services, from content/publisher.json: the host's bridge class
// and the object its callbacks are addressed to, the advertising service's game identifier, the
// customer-service number of the built-in advisory, and what the desktop stand-in host answers
// (its texts in both languages, its age rating and ad rate, how long its videos run).
struct PublisherContent {
    static constexpr std::string_view kFile = "publisher.json";

    // The texts a host sends through "orvelGetMsg", in one language.
    struct Documents {
        std::string privacyTitle;
        std::string advisory;
        std::string useClauses;
        std::string privacyPolicy;
    };

    std::string AndroidPaht = "com.lanekeep.host.OrvelBridge";
    std::string bridgeObject = "OrvelCallAndroid";
    std::string gameId = "lanekeep-desktop";
    std::string serviceNumber = "80012345";
    std::string age = "12";
    std::string adRate = "0.32";
    float videoSeconds = 5.0f;
    float adReadySeconds = 1.0f;
    Documents zh;
    Documents en;

    const Documents& In(bool english) const { return english ? en : zh; }

    // Every problem names the file, the entry and the field.
    static PublisherContent Load(std::string_view text, std::vector<ContentProblem>& problems);
    static PublisherContent LoadFile(const std::filesystem::path& directory,
                                     std::vector<ContentProblem>& problems);
};

}  // namespace lk
