/*
 * Turns the text of the menu's JSON file into a MenuContent and appends what does not fit to the
 * caller's problem list. LoadFile fetches the text and passes it to Load, which parses it and
 * hands the root to one reader per section, each filling its own members of the same object. A
 * MenuContent comes back even after a failure, holding defaults where nothing was read, so the
 * problem list tells whether it is usable. CheckTextIds is a separate pass over a loaded content:
 * it compares the ids gathered by TextIdsNamed with the text tables.
 */
#include "scenes/MenuContent.h"

#include <nlohmann/json.hpp>
#include <set>

#include "data/ContentCheck.h"
#include "data/ContentFieldReader.h"
#include "data/ContentJson.h"
#include "data/ContentLoader.h"
#include "data/ContentRange.h"
#include "data/ModelLook.h"
#include "platform/storage/Resources.h"

namespace lk {

using nlohmann::json;

namespace {

using Range = ContentRange;

// The ranges of docs/content.md: clips are short, a music track at most an hour, and the
// experience bar's fill a share of the bar (its own message says so).
constexpr Range kClip = Range::Above(0.0, 60.0);
constexpr Range kMusic = Range::Above(0.0, 3600.0);
// The bound lies far above 1 so that a fill such as 1.5 passes the range and reaches ReadStart's
// own check and message.
constexpr Range kBarFill = Range::From(0.0, 1e6);

// The result refers into `root`, or to a static null when the member is absent or `root` is no
// object. An absent member and an explicit null therefore look alike, and callers report both as
// "missing".
const json& Member(const json& root, std::string_view name) {
    static const json kNothing;
    if (!root.is_object()) return kNothing;
    const auto it = root.find(name);
    return it == root.end() ? kNothing : *it;
}

// An empty `entry` stands for the top level of the file; with `field` empty too, the problem
// concerns the file as a whole.
void Problem(std::string entry, std::string field, std::string message,
             std::vector<ContentProblem>& problems) {
    problems.push_back(
        {std::string(MenuContent::kFile), std::move(entry), std::move(field), std::move(message)});
}

// An object member as a reader that names the member as the entry of every field it reports.
ContentFieldReader Section(const json& root, std::string_view name,
                           std::vector<ContentProblem>& problems) {
    const json& member = Member(root, name);
    // A wrong member is reported but a reader is still returned, so callers carry on without a
    // failure branch.
    if (!member.is_object()) {
        Problem({}, std::string(name), member.is_null() ? "missing" : "expected an object",
                problems);
    }
    return ContentFieldReader(MenuContent::kFile, std::string(name), member, problems);
}

Color32 ColourField(ContentFieldReader& in, std::string_view field, Color32 fallback) {
    const std::string text = in.String(field);
    if (const auto colour = ModelLook::ParseColor(text)) return *colour;
    // An empty text gets the fallback without a message from here; only a text that is present but
    // unparsable is quoted.
    if (!text.empty()) in.Problem(field, "\"" + text + "\" is not #RRGGBB or #RRGGBBAA");
    return fallback;
}

// A member that must be an array of exactly `count` (or, with count 0, at least one) entries.
const json* ListOf(const json& root, std::string_view name, std::size_t count,
                   std::vector<ContentProblem>& problems) {
    // The pointer returned leads into `root` and must not outlive it. A wrong length rejects the
    // whole list: two entries where three are wanted give null, not a partial result.
    const json& member = Member(root, name);
    const bool fits =
        member.is_array() && !member.empty() && (count == 0 || member.size() == count);
    if (fits) return &member;
    const std::string want = count == 0 ? std::string("a non-empty array")
                                        : "an array of " + std::to_string(count) + " entries";
    Problem({}, std::string(name), member.is_null() ? "missing" : "expected " + want, problems);
    return nullptr;
}

void ReadStart(const json& root, MenuContent& content, std::vector<ContentProblem>& problems) {
    ContentFieldReader in = Section(root, "start", problems);
    in.RejectUnknownFields({"playerCash", "playerEXP", "playerLVL", "EXPMultiplier", "expBarFill"});
    MenuContent::Start& s = content.start;
    s.playerCash = in.Integer("playerCash", 0, 1000000000);
    s.playerEXP = in.Integer("playerEXP", 0, 1000000000);
    s.playerLVL = in.Integer("playerLVL", 1, 1000000);
    // A multiplier of 0 would level the player up for ever.
    s.EXPMultiplier = in.Integer("EXPMultiplier", 1, 1000000);
    s.expBarFill = in.Number("expBarFill", kBarFill);
    // Tested after the conversion to float, so 1.00000001 rounds to 1 and passes, while 1.5 is
    // reported and then clamped to a full bar.
    if (s.expBarFill > 1.0f) {
        in.Problem("expBarFill", "must be at most 1 (a full bar)");
        s.expBarFill = 1.0f;
    }
}

void ReadPages(const json& root, MenuContent& content, std::vector<ContentProblem>& problems) {
    const json* pages = ListOf(root, "carousel", 0, problems);
    if (pages == nullptr) return;
    for (std::size_t i = 0; i < pages->size(); ++i) {
        // Built before the type check so that the problem below carries the entry's name, such as
        // "carousel[1]".
        ContentFieldReader in(MenuContent::kFile, "carousel[" + std::to_string(i) + "]",
                              (*pages)[i], problems);
        if (!(*pages)[i].is_object()) {
            in.Problem("", "expected an object");
            // A rejected entry adds no page, so `pages` can be shorter than the array in the file.
            continue;
        }
        in.RejectUnknownFields({"title", "text", "color"});
        MenuContent::Page page;
        page.title = in.String("title");
        page.text = in.String("text");
        page.color = ColourField(in, "color", page.color);
        content.pages.push_back(std::move(page));
    }
}

void ReadDifficulties(const json& root, MenuContent& content,
                      std::vector<ContentProblem>& problems) {
    const json* list = ListOf(root, "difficulties", MenuContent::kDifficulties, problems);
    if (list == nullptr) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& id = (*list)[i];
        if (!id.is_string() || id.get<std::string>().empty()) {
            Problem({}, "difficulties[" + std::to_string(i) + "]", "expected a text id", problems);
            // The empty placeholder keeps each id at its difficulty's index: with a bad middle
            // entry, the third id still sits at index 2. CheckTextIds skips empty ids, so the
            // entry is not reported again there.
            content.difficulties.emplace_back();
            continue;
        }
        content.difficulties.push_back(id.get<std::string>());
    }
}

void ReadColours(const json& root, MenuContent& content, std::vector<ContentProblem>& problems) {
    ContentFieldReader in = Section(root, "colours", problems);
    // A new colour needs its name both here and in the loop below, or it is rejected or left
    // unread.
    in.RejectUnknownFields({"background", "panel", "entry", "button", "primary", "danger", "accent",
                            "dim", "lock", "tabDark", "tabLight"});
    MenuContent::Colours& c = content.colours;
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces after it convert to that type. Each colour's present value serves as its fallback, so
    // an unreadable one keeps the struct's default.
    for (auto [field, colour] : {std::pair{"background", &c.background},
                                 {"panel", &c.panel},
                                 {"entry", &c.entry},
                                 {"button", &c.button},
                                 {"primary", &c.primary},
                                 {"danger", &c.danger},
                                 {"accent", &c.accent},
                                 {"dim", &c.dim},
                                 {"lock", &c.lock},
                                 {"tabDark", &c.tabDark},
                                 {"tabLight", &c.tabLight}}) {
        *colour = ColourField(in, field, *colour);
    }
    // A member of the top level, not of "colours". When the list is rejected, `cardColours` stays
    // empty.
    const json* cards = ListOf(root, "cardColours", ContentLoader::kCardCount, problems);
    if (cards == nullptr) return;
    for (std::size_t i = 0; i < cards->size(); ++i) {
        const std::string field = "cardColours[" + std::to_string(i) + "]";
        // ColourField looks a colour up by field name, but an array entry has none. A one-member
        // object keyed "cardColours[2]", say, lets it read the entry and report it under that
        // path.
        const json wrapper = {{field, (*cards)[i]}};
        ContentFieldReader card(MenuContent::kFile, {}, wrapper, problems);
        content.cardColours.push_back(ColourField(card, field, {80, 80, 80, 255}));
    }
}

void ReadSound(const json& root, MenuContent& content, std::vector<ContentProblem>& problems) {
    ContentFieldReader music = Section(root, "music", problems);
    music.RejectUnknownFields({"clip", "seconds"});
    content.music.name = music.String("clip");
    content.music.length = music.Number("seconds", kMusic);

    ContentFieldReader clips = Section(root, "clips", problems);
    // Gives each known state an entry in `clips`; the check for unknown names below relies on this
    // having run first.
    for (const std::string_view clip : MenuContent::kClips) {
        // A zero-length clip would end a state before anything of it was seen.
        content.clips[std::string(clip)] = clips.Number(clip, kClip);
    }
    const json& member = Member(root, "clips");
    // Section has already reported a member that is no object.
    if (!member.is_object()) return;
    for (const auto& [name, value] : member.items()) {
        if (!content.clips.contains(name)) clips.Problem(name, "is not a state the menu plays");
    }
}

// Collects the "Key" texts of a table's entries, passing over malformed ones. A table without a
// "GameLanguages" array gives an empty set, so CheckTextIds then reports each non-empty id as
// lacking.
std::set<std::string, std::less<>> TableKeys(const json& root) {
    std::set<std::string, std::less<>> keys;
    const json& list = Member(root, "GameLanguages");
    if (!list.is_array()) return keys;
    for (const json& entry : list) {
        // The order matters: operator[] on a const object requires the key to exist, so contains()
        // has to come first.
        if (entry.is_object() && entry.contains("Key") && entry["Key"].is_string()) {
            keys.insert(entry["Key"].get<std::string>());
        }
    }
    return keys;
}

}  // namespace

// Pairs hold the id first and its place second. Empty ids are included, and the caller has to skip
// them.
std::vector<std::pair<std::string, std::string>> MenuContent::TextIdsNamed() const {
    std::vector<std::pair<std::string, std::string>> named;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string entry = "carousel[" + std::to_string(i) + "]";
        named.emplace_back(pages[i].title, entry + ".title");
        named.emplace_back(pages[i].text, entry + ".text");
    }
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
        named.emplace_back(difficulties[i], "difficulties[" + std::to_string(i) + "]");
    }
    return named;
}

MenuContent MenuContent::Load(std::string_view text, std::vector<ContentProblem>& problems) {
    MenuContent content;
    ContentJson::Error error;
    const auto parsed = ContentJson::Parse(text, error);
    if (!parsed) {
        // Named as the sections name their fields: "start: field \"expBarFill\"".
        ContentJson::Error field;
        std::string entry;
        // A path of two or more steps that starts with a key is split: "start" then "expBarFill"
        // gives entry "start" and field "expBarFill". A shorter path, or one starting with an
        // array element, goes whole into the field.
        if (error.path.size() >= 2 && !error.path[0].element) {
            entry = error.path[0].key;
            field.path.assign(error.path.begin() + 1, error.path.end());
        } else {
            field.path = error.path;
        }
        Problem(entry, field.Where(), error.message, problems);
        return content;
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        Problem({}, {}, "expected a JSON object at the top", problems);
        return content;
    }
    // A new top-level member must be added to this list as well as read below.
    ContentFieldReader(kFile, {}, root, problems)
        .RejectUnknownFields({"start", "carousel", "difficulties", "selectionIcon", "music",
                              "clips", "colours", "cardColours"});
    // The readers fill separate members and do not depend on each other; their order only sets the
    // order of the problems.
    ReadStart(root, content, problems);
    ReadPages(root, content, problems);
    ReadDifficulties(root, content, problems);
    content.selectionIcon = ContentFieldReader(kFile, {}, root, problems).String("selectionIcon");
    ReadSound(root, content, problems);
    ReadColours(root, content, problems);
    return content;
}

MenuContent MenuContent::LoadFile(const std::filesystem::path& directory,
                                  std::vector<ContentProblem>& problems) {
    const auto text = Resources::LoadText(directory, "menu");
    if (!text) {
        Problem({}, {}, "cannot be read from " + directory.string(), problems);
        return {};
    }
    return Load(*text, problems);
}

// Works table by table, so an id absent from two tables gives two problems, and an id named in two
// places gives one for each place.
void MenuContent::CheckTextIds(const MenuContent& content, const std::filesystem::path& directory,
                               std::vector<ContentProblem>& problems) {
    for (const std::string_view table : kTextTables) {
        const auto text = Resources::LoadText(directory, table);
        if (!text) continue;
        // With exceptions turned off, a syntax error yields a discarded value, which the next line
        // skips.
        const json root = json::parse(*text, nullptr, false);
        if (root.is_discarded()) continue;
        const auto keys = TableKeys(root);
        for (const auto& [id, where] : content.TextIdsNamed()) {
            if (id.empty() || keys.contains(id)) continue;
            Problem({}, where, "no text for \"" + id + "\" in " + std::string(table) + ".json",
                    problems);
        }
    }
}

}  // namespace lk
