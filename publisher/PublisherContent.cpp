/*
 * Turns the publisher's JSON text into a PublisherContent and collects what is wrong with it
 * instead of throwing. LoadFile fetches the text and passes it to Load, which reads the top-level
 * settings and then calls ReadDocuments once for each language. A result is returned even on
 * failure, so callers must look at the problems list to learn whether the content is usable.
 */
#include "publisher/PublisherContent.h"

#include <nlohmann/json.hpp>

#include "data/ContentFieldReader.h"
#include "data/ContentRange.h"
#include "platform/storage/Resources.h"

namespace lk {

using nlohmann::json;

namespace {

// A stand-in video shorter than a frame or longer than a real one helps nobody.
constexpr ContentRange kVideoSeconds = ContentRange::Above(0.0, 120.0);
constexpr ContentRange kReadySeconds = ContentRange::From(0.0, 60.0);

PublisherContent::Documents ReadDocuments(const json& root, const std::string& language,
                                          std::vector<ContentProblem>& problems) {
    PublisherContent::Documents documents;
    const auto all = root.find("documents");
    // These tests run in order and guard the lookup below: on a const json value, operator[] with
    // a missing key is undefined behaviour. A missing language costs one problem and leaves its
    // four texts empty.
    if (all == root.end() || !all->is_object() || !all->contains(language)) {
        problems.push_back(
            {std::string(PublisherContent::kFile), "documents", language, "is missing"});
        return documents;
    }
    // The entry name carries the language, so a problem reads as "documents.zh" or "documents.en".
    ContentFieldReader in(PublisherContent::kFile, "documents." + language, (*all)[language],
                          problems);
    documents.privacyTitle = in.String("privacyTitle");
    documents.advisory = in.String("advisory");
    documents.useClauses = in.String("useClauses");
    documents.privacyPolicy = in.String("privacyPolicy");
    in.RejectUnknownFields({"privacyTitle", "advisory", "useClauses", "privacyPolicy"});
    return documents;
}

}  // namespace

PublisherContent PublisherContent::Load(std::string_view text,
                                        std::vector<ContentProblem>& problems) {
    PublisherContent content;
    // With exceptions turned off, malformed text yields a discarded value, which is tested next.
    // Valid JSON of another kind, such as an array, is refused by the same branch.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back({std::string(kFile), {}, {}, "is not a JSON object"});
        // Nothing has been read yet, so the caller gets the defaults from the header.
        return content;
    }
    ContentFieldReader in(kFile, "settings", root, problems);
    content.AndroidPaht = in.String("AndroidPaht");
    content.bridgeObject = in.String("bridgeObject");
    content.gameId = in.String("gameId");
    content.serviceNumber = in.String("serviceNumber");
    content.age = in.String("age");
    content.adRate = in.String("adRate");
    content.videoSeconds = in.Number("videoSeconds", kVideoSeconds);
    content.adReadySeconds = in.Number("adReadySeconds", kReadySeconds);
    // "documents" is listed although ReadDocuments reads it; without it, every valid file would be
    // reported for an unknown field. A new setting must be added both above and here.
    in.RejectUnknownFields({"AndroidPaht", "bridgeObject", "gameId", "serviceNumber", "age",
                            "adRate", "videoSeconds", "adReadySeconds", "documents"});
    content.zh = ReadDocuments(root, "zh", problems);
    content.en = ReadDocuments(root, "en", problems);
    return content;
}

PublisherContent PublisherContent::LoadFile(const std::filesystem::path& directory,
                                            std::vector<ContentProblem>& problems) {
    const auto text = Resources::LoadText(directory, "publisher");
    if (!text) {
        problems.push_back(
            {std::string(kFile), {}, {}, "cannot be read from " + directory.string()});
        return {};
    }
    return Load(*text, problems);
}

}  // namespace lk
