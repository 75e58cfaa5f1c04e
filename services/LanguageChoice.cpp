/*
 * Decides which language a run uses and says what decided it. Resolve asks the sources in a fixed
 * order and stops at the first that answers: commandLine, then Stored, then FromLocale, then
 * kDefault. The static commandLine and environment are its process-wide inputs; Given swaps
 * commandLine for a scope, and the overload with arguments reads neither static. Parse and Code
 * translate between the enum and the stored text.
 */
#include "services/LanguageChoice.h"

#include <cstdlib>

#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"

namespace lk {

namespace {
std::optional<std::string> ProcessVariable(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// zh_CN.UTF-8, zh_TW, zh → Chinese; en_GB, en → English; anything else names neither.
std::optional<Language> LocaleLanguage(std::string_view locale) {
    if (locale.starts_with("zh")) return Language::Zh;
    if (locale.starts_with("en")) return Language::En;
    return std::nullopt;
}
}  // namespace

LanguageChoice::Environment LanguageChoice::environment = ProcessVariable;
std::optional<Language> LanguageChoice::commandLine;

// previous_ is copied in the initialiser list, before the body overwrites commandLine, so nested
// scopes unwind to the value each one found.
LanguageChoice::Given::Given(std::optional<Language> language)
    : set_(language.has_value()), previous_(commandLine) {
    if (set_) commandLine = language;
}

LanguageChoice::Given::~Given() {
    // Without a language of its own the scope leaves commandLine alone, so a change made meanwhile
    // survives it.
    if (set_) commandLine = previous_;
}

std::optional<Language> LanguageChoice::Parse(std::string_view code) {
    if (code == "zh") return Language::Zh;
    if (code == "en") return Language::En;
    return std::nullopt;
}

std::string_view LanguageChoice::Code(Language language) {
    return language == Language::En ? "en" : "zh";
}

std::string_view LanguageChoice::Resource(Language language) {
    return language == Language::En ? "textEn" : "textZh";
}

std::optional<Language> LanguageChoice::FromIndex(int index) {
    if (index == static_cast<int>(Language::Zh)) return Language::Zh;
    if (index == static_cast<int>(Language::En)) return Language::En;
    return std::nullopt;
}

// With LANGUAGE=de:en and LANG=zh_CN.UTF-8 the first is cut to "de", which names neither language;
// with LC_ALL and LC_MESSAGES unset the loop reaches LANG and returns Zh with the source
// "LANG=zh_CN.UTF-8".
std::optional<LanguageChoice::Resolved> LanguageChoice::FromLocale(const Environment& env) {
    for (const std::string_view name : kLocaleVariables) {
        const std::optional<std::string> value = env(name);
        if (!value || value->empty()) continue;
        std::string_view locale = *value;
        // LANGUAGE lists the user's languages by preference; only the first one is theirs.
        if (name == "LANGUAGE") locale = locale.substr(0, locale.find(':'));
        if (const auto language = LocaleLanguage(locale)) {
            return Resolved{*language, std::string(name) + "=" + *value};
        }
    }
    return std::nullopt;
}

std::optional<Language> LanguageChoice::Stored() {
    // Asked first so that a player who never picked a language gets no warning about an empty
    // value.
    if (!PlayerPrefs::HasKey(kPrefsKey)) return std::nullopt;
    const std::string value = PlayerPrefs::GetString(kPrefsKey);
    const auto language = Parse(value);
    if (!language) {
        Debug::LogWarning("stored setting \"" + std::string(kPrefsKey) + "\" holds '" + value +
                          "', not zh or en; it is ignored");
    }
    return language;
}

bool LanguageChoice::Store(Language language) {
    return PlayerPrefs::SetString(kPrefsKey, Code(language));
}

LanguageChoice::Resolved LanguageChoice::Resolve() {
    return Resolve(commandLine, environment);
}

LanguageChoice::Resolved LanguageChoice::Resolve(std::optional<Language> given,
                                                 const Environment& env) {
    if (given) return {*given, "--lang"};
    if (const auto stored = Stored()) return {*stored, "the stored setting"};
    return FromLocale(env).value_or(Resolved{kDefault, "the default"});
}

}  // namespace lk
