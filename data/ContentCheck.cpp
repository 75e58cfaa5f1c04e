/*
 * Checks the game's unit records and text tables and collects what is wrong in one list instead of
 * stopping at the first problem. The units are loaded first, because their names and keys,
 * together with the fixed text ids, decide which keys each table must hold. Each table is then
 * checked alone, and finally the tables are compared with each other. The reporting functions
 * print the list and turn it into an exit status.
 */
#include "data/ContentCheck.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "data/ContentJson.h"
#include "data/ContentLoader.h"
#include "data/TextIds.h"
#include "platform/storage/Resources.h"

namespace lk {

using nlohmann::json;

namespace {
// The list may contain repeats and empty strings, for instance when a monster's name equals its
// langkey; CheckTextTable copes with both.
std::vector<std::string> RequiredKeys(const GameContent& content) {
    std::vector<std::string> keys(std::begin(TextIds::kAll), std::end(TextIds::kAll));
    for (const auto& kind : content.monsters) {
        keys.push_back(kind.monster->name);
        keys.push_back(kind.monster->langkey);
    }
    for (const auto& kind : content.turrets) {
        keys.push_back(kind.turret->name);
        keys.push_back(kind.turret->templateObject);
        keys.push_back(kind.turret->LangKey);
    }
    return keys;
}

// The Key of every well-formed entry; a malformed or repeated one is a problem.
std::set<std::string, std::less<>> ReadKeys(std::string_view file, const json& root,
                                            std::vector<ContentProblem>& problems) {
    std::set<std::string, std::less<>> keys;
    // A root that is not an object is given the end iterator, so it takes the same path as a
    // missing list. The test for the end must stay first below, since that iterator cannot be
    // dereferenced.
    const auto list = root.is_object() ? root.find("GameLanguages") : root.end();
    if (list == root.end() || !list->is_array()) {
        problems.push_back({std::string(file), {}, "GameLanguages", "missing or not an array"});
        return keys;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string label = "entry " + std::to_string(i);
        // The order matters: contains guards each lookup, because indexing a const object with an
        // absent key is not allowed.
        const bool wellFormed = entry.is_object() && entry.contains("Key") &&
                                entry["Key"].is_string() && entry.contains("Content") &&
                                entry["Content"].is_string();
        if (!wellFormed) {
            problems.push_back({std::string(file), label, "Key",
                                "every entry needs the strings \"Key\" and \"Content\""});
            // A skipped entry adds no key, so if its key is a required one, that key is reported
            // as having no text as well.
            continue;
        }
        const auto key = entry["Key"].get<std::string>();
        // insert reports false in second when the key is already there; the set then keeps its
        // single copy and the later entry is the one named.
        if (!keys.insert(key).second) {
            problems.push_back(
                {std::string(file), label, "Key", "\"" + key + "\" repeats an earlier entry"});
        }
    }
    return keys;
}

struct TextTableKeys {
    std::string file;
    std::set<std::string, std::less<>> keys;
};

// A text only one language has shows as its bare key in the other. Keys that every table must
// hold were reported already.
void CheckSameKeys(const std::vector<TextTableKeys>& tables,
                   const std::vector<std::string>& required,
                   std::vector<ContentProblem>& problems) {
    // The views point into the strings of required, which outlives this set.
    const std::set<std::string_view> reported(required.begin(), required.end());
    for (const TextTableKeys& table : tables) {
        // Goes through the tables in both orders, so a key is missed whichever side lacks it. A
        // key found only in textEn.json gives one problem, filed under textZh.json. Comparing a
        // table with itself finds nothing and needs no special case.
        for (const TextTableKeys& other : tables) {
            for (const std::string& key : other.keys) {
                if (table.keys.contains(key) || reported.contains(key)) continue;
                problems.push_back(
                    {table.file,
                     {},
                     "GameLanguages",
                     "no text for the key \"" + key + "\", which " + other.file + " has"});
            }
        }
    }
}
}  // namespace

std::set<std::string, std::less<>> CheckTextTable(std::string_view file, std::string_view text,
                                                  const std::vector<std::string>& requiredKeys,
                                                  std::vector<ContentProblem>& problems) {
    const json root =
        ContentJson::Parse(text, file, problems, ContentJson::Entries{"GameLanguages"});
    // Without this return, one syntax error would be followed by a report for every required key.
    if (root.is_discarded()) return {};
    const auto keys = ReadKeys(file, root, problems);
    std::set<std::string_view> reported;
    for (const auto& key : requiredKeys) {
        // The insert comes last so that only missing keys enter the set, and its result lets a key
        // that is required several times be reported once.
        if (!key.empty() && !keys.contains(key) && reported.insert(key).second) {
            problems.push_back(
                {std::string(file), {}, "GameLanguages", "no text for the key \"" + key + "\""});
        }
    }
    return keys;
}

std::vector<ContentProblem> ContentCheck(const std::filesystem::path& directory) {
    std::vector<ContentProblem> problems;
    // The loader adds its problems to the same list, and the text check runs on whatever it
    // returned, so one run covers both.
    const GameContent content = ContentLoader::LoadAll(directory, problems);
    CheckTextTables(directory, content, problems);
    return problems;
}

void CheckTextTables(const std::filesystem::path& directory, const GameContent& units,
                     std::vector<ContentProblem>& problems) {
    const auto required = RequiredKeys(units);
    std::vector<TextTableKeys> tables;
    for (const auto table : kTextTables) {
        const std::string file = std::string(table) + ".json";
        const auto text = Resources::LoadText(directory, table);
        if (text) {
            tables.push_back({file, CheckTextTable(file, *text, required, problems)});
        } else {
            // A table that cannot be read is not added to the list, so the comparison below does
            // not report each of its keys as well.
            problems.push_back({file, {}, {}, "missing or unreadable in " + directory.string()});
        }
    }
    CheckSameKeys(tables, required, problems);
}

int RunContentCheck(std::ostream& out) {
    const auto directory = Resources::ContentDir();
    return ReportContentProblems(ContentCheck(directory), directory, out);
}

int ReportContentProblems(const std::vector<ContentProblem>& problems,
                          const std::filesystem::path& directory, std::ostream& out) {
    for (const auto& problem : problems)
        out << problem.ToString() << '\n';
    if (problems.empty()) {
        out << "content in " << directory.string() << ": no problems\n";
        return 0;
    }
    out << problems.size() << " problem(s) in " << directory.string() << '\n';
    return 1;
}

}  // namespace lk
