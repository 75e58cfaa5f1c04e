/*
 * Turns the text of the looks file into a LookContent and gathers problems in a list instead of
 * stopping at the first. LoadFile fetches the text and passes it to Load, which checks the top
 * level and then runs one reader per section, each filling its own part of the result. An
 * unreadable file, text that does not parse or a top level that is no object ends the work early
 * with default content. A content object comes back in each of these cases, so callers have to
 * look at the problem list to know whether it is complete.
 */
#include "scenes/LookContent.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/ContentFieldReader.h"
#include "data/ContentJson.h"
#include "platform/storage/Resources.h"

namespace lk {

using nlohmann::json;

namespace {

using Range = ContentRange;

// The range of docs/content.md for every length here, in seconds: clips, sounds and effects are
// short.
constexpr Range kSeconds = Range::Above(0.0, 60.0);

// Yields a shared null value when root is no object or lacks the name, so lookups can be chained
// without checks. Otherwise the result refers into root and must not outlive it.
const json& Member(const json& root, std::string_view name) {
    static const json kNothing;
    if (!root.is_object()) return kNothing;
    const auto it = root.find(name);
    return it == root.end() ? kNothing : *it;
}

// An object member as a reader with the member's name in front of every field it reports.
ContentFieldReader Section(const json& root, std::string_view name,
                           std::vector<ContentProblem>& problems) {
    const json& member = Member(root, name);
    // A member that is absent and one written as null look the same here, and both are reported as
    // missing. The reader is built even so, and the callers go on to ask it for their fields.
    if (!member.is_object()) {
        problems.push_back({std::string(LookContent::kFile),
                            {},
                            std::string(name),
                            member.is_null() ? "missing" : "expected an object"});
    }
    return ContentFieldReader(LookContent::kFile, {}, member, problems, std::string(name) + ".");
}

Color32 ColorField(ContentFieldReader& in, std::string_view field) {
    const std::string text = in.String(field);
    if (const auto colour = ModelLook::ParseColor(text)) return *colour;
    // Only a non-empty text is reported here; an empty one turns into opaque white without a
    // further problem from this function.
    if (!text.empty()) in.Problem(field, "\"" + text + "\" is not #RRGGBB or #RRGGBBAA");
    return {255, 255, 255, 255};
}

void ReadClips(const json& root, LookContent& content, std::vector<ContentProblem>& problems) {
    ContentFieldReader in = Section(root, "clips", problems);
    for (const std::string_view clip : LookContent::kClips) {
        // A zero-length clip would make an animator state end before it started.
        content.clips[std::string(clip)] = in.Number(clip, kSeconds);
    }
    // The second pass goes from the file's side. The loop above has entered every expected name
    // into the map, so a name not found there is one the battle does not use.
    const json& member = Member(root, "clips");
    if (!member.is_object()) return;
    for (const auto& [name, value] : member.items()) {
        if (!content.clips.contains(name)) in.Problem(name, "is not a clip the battle plays");
    }
}

void ReadSounds(const json& root, LookContent& content, std::vector<ContentProblem>& problems) {
    ContentFieldReader in = Section(root, "sounds", problems);
    for (std::size_t i = 0; i < LookContent::kSounds.size(); ++i) {
        // Lengths are stored by position, not by name: "ERROR_BTN" is kSounds[3] and fills
        // soundLengths[3]. Reordering kSounds therefore changes which sound a length belongs to.
        content.soundLengths[i] = in.Number(LookContent::kSounds[i], kSeconds);
    }
    const json& member = Member(root, "sounds");
    if (!member.is_object()) return;
    for (const auto& [name, value] : member.items()) {
        bool known = false;
        for (const std::string_view sound : LookContent::kSounds)
            known = known || sound == name;
        if (!known) in.Problem(name, "is not a sound index");
    }
}

void ReadGuns(const json& hero, LookContent::Hero& out, std::vector<ContentProblem>& problems) {
    const json& guns = Member(hero, "guns");
    // The count must match exactly: three or five shapes give one problem for the whole array, and
    // all guns keep their defaults.
    if (!guns.is_array() || guns.size() != LookContent::kGunCount) {
        problems.push_back({std::string(LookContent::kFile),
                            {},
                            "hero.guns",
                            "expected an array of " + std::to_string(LookContent::kGunCount) +
                                " shapes, one per gun index"});
        return;
    }
    for (std::size_t i = 0; i < LookContent::kGunCount; ++i) {
        const std::string name = "guns[" + std::to_string(i) + "]";
        // The reader finds fields by name, which array elements lack, so each shape is wrapped in
        // an object with one member. The inner braces are a name and value pair, which the JSON
        // library turns into that object. For i = 2 the field is "guns[2]", reported with the
        // prefix as "hero.guns[2]".
        const json wrapper = {{name, guns[i]}};
        ContentFieldReader in(LookContent::kFile, {}, wrapper, problems, "hero.");
        out.guns[i] = in.Part(name);
    }
}

void ReadHero(const json& root, LookContent& content, std::vector<ContentProblem>& problems) {
    ContentFieldReader in = Section(root, "hero", problems);
    // "guns" is listed although ReadGuns reads it separately; without it here, a valid file would
    // be told the field is unknown.
    in.RejectUnknownFields({"look", "guns", "muzzle", "bullet", "impactColor"});
    content.hero.look = in.Look("look");
    // Without a hero section this passes the shared null, so the guns are reported in addition to
    // the section.
    ReadGuns(Member(root, "hero"), content.hero, problems);
    content.hero.muzzle = in.Vector("muzzle", ContentFieldReader::kPartOffset);
    content.hero.bullet = in.Part("bullet");
    content.hero.impactColor = ColorField(in, "impactColor");
}

void ReadEffects(const json& root, LookContent& content, std::vector<ContentProblem>& problems) {
    ContentFieldReader in = Section(root, "effects", problems);
    // A new effect field has to be added to this list as well as read below, or files that use it
    // are reported.
    in.RejectUnknownFields({"muzzleFlashSeconds", "impactSeconds", "statusSeconds", "dustSeconds",
                            "levelUpSeconds", "poisonColor", "freezeColor", "deathColor"});
    LookContent::Effects& e = content.effects;
    e.muzzleFlashSeconds = in.Number("muzzleFlashSeconds", kSeconds);
    e.impactSeconds = in.Number("impactSeconds", kSeconds);
    e.statusSeconds = in.Number("statusSeconds", kSeconds);
    e.dustSeconds = in.Number("dustSeconds", kSeconds);
    e.levelUpSeconds = in.Number("levelUpSeconds", kSeconds);
    e.poisonColor = ColorField(in, "poisonColor");
    e.freezeColor = ColorField(in, "freezeColor");
    e.deathColor = ColorField(in, "deathColor");
}

}  // namespace

LookContent LookContent::Load(std::string_view text, std::vector<ContentProblem>& problems) {
    LookContent content;
    const json root = ContentJson::Parse(text, kFile, problems);
    // A discarded value is how the JSON library marks text that failed to parse, so there are no
    // sections to read.
    if (root.is_discarded()) return content;
    if (!root.is_object()) {
        problems.push_back({std::string(kFile), {}, {}, "expected a JSON object at the top"});
        return content;
    }
    // Checks the names at the top level only; each section's reader checks its own names.
    ContentFieldReader(kFile, {}, root, problems)
        .RejectUnknownFields({"clips", "hero", "sounds", "effects"});
    ReadClips(root, content, problems);
    ReadSounds(root, content, problems);
    ReadHero(root, content, problems);
    ReadEffects(root, content, problems);
    return content;
}

LookContent LookContent::LoadFile(const std::filesystem::path& directory,
                                  std::vector<ContentProblem>& problems) {
    const auto text = Resources::LoadText(directory, "looks");
    if (!text) {
        problems.push_back(
            {std::string(kFile), {}, {}, "cannot be read from " + directory.string()});
        return {};
    }
    return Load(*text, problems);
}

}  // namespace lk
