/*
 * Loads a JSON text resource into a static key-to-text table and answers lookups from it. Awake
 * resolves the language and ChooseLanguage takes the player's; both go through Fill, which empties
 * the table, loads the resource, parses it and adds the entries. LoadTable and LoadTableFromText
 * add to the table without emptying it. Faults in the content are logged and the rest is kept, so
 * a malformed entry costs one text and broken JSON adds none. tableRevision_ rises along the way
 * so that a reader holding a text made earlier can notice.
 */
#include "services/LanguageManager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "data/ContentJson.h"
#include "platform/log/Debug.h"
#include "platform/storage/Resources.h"

namespace lk {

LanguageManager::Table LanguageManager::LangDatalang;
Language LanguageManager::language = LanguageChoice::kDefault;
std::function<void()> LanguageManager::onCreated;

namespace {
using nlohmann::json;

std::string Where(std::string_view resource, std::size_t index) {
    return "text resource '" + std::string(resource) + "', entry " + std::to_string(index);
}

// One entry's Key and Content, or nothing (logged) when either is missing or not a string.
std::optional<LanguageManager::jsonman> ReadEntry(const json& entry, std::string_view resource,
                                                  std::size_t index) {
    if (!entry.is_object()) {
        Debug::LogError(Where(resource, index) + ": not an object, skipped");
        return std::nullopt;
    }
    // Both fields are checked before either is read, because get<std::string> throws on another
    // type.
    for (const char* field : {"Key", "Content"}) {
        const auto it = entry.find(field);
        if (it == entry.end() || !it->is_string()) {
            Debug::LogError(Where(resource, index) + ": \"" + field +
                            "\" missing or not a string, skipped");
            return std::nullopt;
        }
    }
    return LanguageManager::jsonman{entry["Key"].get<std::string>(),
                                    entry["Content"].get<std::string>()};
}
}  // namespace

void LanguageManager::Awake() {
    // A new service starts from an empty table, as the one before it did.
    const LanguageChoice::Resolved resolved = LanguageChoice::Resolve();
    Fill(resolved.language, resolved.source);
    if (!onCreated) return;
    // The hook belongs to another service; its failure must not take the table with it.
    try {
        // Only exceptions derived from std::exception stop here; the table is already filled by
        // then.
        onCreated();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LanguageManager: the creation hook failed: ") + e.what());
    }
}

void LanguageManager::ChooseLanguage(Language chosen) {
    // The result is not looked at: when the pick cannot be written, this run still switches
    // language.
    LanguageChoice::Store(chosen);
    // The player's pick outranks this run's --lang from now on, also for a service made later.
    LanguageChoice::commandLine.reset();
    Fill(chosen, "the player's pick");
}

// The fallback covers a resource that cannot be loaded, not one that is broken: with chosen En and
// no textEn, language becomes Zh and textZh is read, but a textEn with invalid JSON leaves an
// empty table and language En.
void LanguageManager::Fill(Language chosen, std::string_view source) {
    LangDatalang.clear();
    ++tableRevision_;
    jsonMan = {};
    language = chosen;
    std::string_view resource = LanguageChoice::Resource(chosen);
    auto text = Resources::LoadText(resource);
    if (!text && chosen != LanguageChoice::kDefault) {
        language = LanguageChoice::kDefault;
        const std::string_view fallback = LanguageChoice::Resource(language);
        Debug::LogError("text resource '" + std::string(resource) +
                        "' is missing or unreadable; '" + std::string(fallback) +
                        "' is used instead");
        resource = fallback;
        text = Resources::LoadText(resource);
    }
    if (text) {
        jsonMan = Parse(*text, resource);
    } else {
        Debug::LogError("text resource '" + std::string(resource) + "' is missing or unreadable");
    }
    const int added = AddToTable(jsonMan, resource);
    // Which table a run shows, and why, is the first thing to ask about a text in the wrong
    // language.
    Debug::Log("LanguageManager: " + std::to_string(added) + " texts in " +
               std::string(LanguageChoice::Code(language)) + " from '" + std::string(resource) +
               "', chosen by " + std::string(source));
}

LanguageManager::jsonMandata LanguageManager::Parse(std::string_view text,
                                                    std::string_view resourceName) {
    jsonMandata data;
    ContentJson::Error error;
    const auto parsed = ContentJson::Parse(text, error);
    if (!parsed) {
        const std::string where = error.Where();
        // "not valid JSON: ..." becomes "is not valid JSON at GameLanguages[3].Key: ...".
        std::string message = error.message;
        if (!where.empty()) message.insert(message.find(':'), " at " + where);
        Debug::LogError("text resource '" + std::string(resourceName) + "' is " + message);
        return data;
    }
    const json& root = *parsed;
    // root.end() stands for both a root that is no object and a missing list, so the one test
    // below handles them.
    const auto list = root.is_object() ? root.find("GameLanguages") : root.end();
    if (list == root.end() || !list->is_array()) {
        Debug::LogError("text resource '" + std::string(resourceName) +
                        "' has no \"GameLanguages\" array");
        return data;
    }
    std::size_t index = 0;
    for (const json& entry : *list) {
        if (auto read = ReadEntry(entry, resourceName, index)) {
            data.GameLanguages.push_back(std::move(*read));
        }
        // Counts skipped entries too, so the number in a message is the entry's place in the
        // array, starting at 0.
        ++index;
    }
    return data;
}

int LanguageManager::AddToTable(const jsonMandata& data, std::string_view resourceName) {
    int added = 0;
    // Raised even when nothing gets added; after Fill the revision is therefore two higher than
    // before. Only a difference matters to a reader.
    ++tableRevision_;
    for (const jsonman& entry : data.GameLanguages) {
        // emplace leaves an existing key untouched, and its second tells whether the entry went
        // in. This also holds for keys that an earlier resource brought.
        if (LangDatalang.emplace(entry.Key, entry.Content).second) {
            ++added;
        } else {
            Debug::LogError("text resource '" + std::string(resourceName) + "': key \"" +
                            entry.Key + "\" repeated, the first text is kept");
        }
    }
    return added;
}

// language and jsonMan stay as they are here; only the table and its revision change.
int LanguageManager::LoadTable(std::string_view resourceName) {
    const auto text = Resources::LoadText(resourceName);
    if (!text) {
        Debug::LogError("text resource '" + std::string(resourceName) +
                        "' is missing or unreadable");
        return 0;
    }
    return LoadTableFromText(*text, resourceName);
}

int LanguageManager::LoadTableFromText(std::string_view text, std::string_view resourceName) {
    return AddToTable(Parse(text, resourceName), resourceName);
}

std::optional<std::string_view> LanguageManager::Find(std::string_view key) {
    // std::less<> in Table lets the view be searched for without building a string. The view
    // returned points into the table and must not be kept past a refill or reset.
    const auto it = LangDatalang.find(key);
    if (it == LangDatalang.end()) return std::nullopt;
    return std::string_view(it->second);
}

std::string LanguageManager::TextOr(std::string_view key, std::string_view fallback) {
    // A key whose text is empty counts as found and gives the empty text, not the fallback. The
    // copy returned outlives a refill.
    return std::string(Find(key).value_or(fallback));
}

void LanguageManager::ResetStatics() {
    LangDatalang.clear();
    // Counts on instead of going back to 0, since a label that remembers an earlier revision could
    // otherwise match a new table.
    ++tableRevision_;
    language = LanguageChoice::kDefault;
    SingletonMono<LanguageManager>::ResetStatics();
}

}  // namespace lk
