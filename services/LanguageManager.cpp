#include "services/LanguageManager.h"

#include <nlohmann/json.hpp>

#include "platform/log/Debug.h"
#include "platform/storage/Resources.h"

namespace lk {

LanguageManager::Table LanguageManager::LangDatalang;

namespace {
using nlohmann::json;

std::string Where(std::string_view resource, std::size_t index) {
    return "text resource '" + std::string(resource) + "', entry " + std::to_string(index);
}

// One entry's Key and Content, or nothing (logged) when either is missing or not a string.
bool ReadEntry(const json& entry, std::string_view resource, std::size_t index, std::string& key,
               std::string& content) {
    if (!entry.is_object()) {
        Debug::LogError(Where(resource, index) + ": not an object, skipped");
        return false;
    }
    for (const char* field : {"Key", "Content"}) {
        const auto it = entry.find(field);
        if (it == entry.end() || !it->is_string()) {
            Debug::LogError(Where(resource, index) + ": \"" + field +
                            "\" missing or not a string, skipped");
            return false;
        }
    }
    key = entry["Key"].get<std::string>();
    content = entry["Content"].get<std::string>();
    return true;
}
}  // namespace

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
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Debug::LogError("text resource '" + std::string(resourceName) + "' is not valid JSON");
        return 0;
    }
    const auto list = root.is_object() ? root.find("GameLanguages") : root.end();
    if (list == root.end() || !list->is_array()) {
        Debug::LogError("text resource '" + std::string(resourceName) +
                        "' has no \"GameLanguages\" array");
        return 0;
    }
    int added = 0;
    std::size_t index = 0;
    for (const json& entry : *list) {
        std::string key;
        std::string content;
        if (ReadEntry(entry, resourceName, index, key, content)) {
            if (LangDatalang.emplace(key, std::move(content)).second) {
                ++added;
            } else {
                Debug::LogError(Where(resourceName, index) + ": key \"" + key +
                                "\" repeated, the first text is kept");
            }
        }
        ++index;
    }
    return added;
}

std::optional<std::string_view> LanguageManager::Find(std::string_view key) {
    const auto it = LangDatalang.find(key);
    if (it == LangDatalang.end()) return std::nullopt;
    return std::string_view(it->second);
}

std::string LanguageManager::TextOr(std::string_view key, std::string_view fallback) {
    return std::string(Find(key).value_or(fallback));
}

void LanguageManager::ResetStatics() {
    LangDatalang.clear();
}

}  // namespace lk
