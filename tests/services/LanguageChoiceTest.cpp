/*
 * Pins down how the run's language is chosen and where the choice is said to come from. The
 * sources are tried in a fixed order: the command line flag, the stored pick, the locale
 * variables, then Chinese. The table test passes the flag and a fake environment straight to
 * Resolve, while the scope test goes through the static environment and command line that Resolve
 * uses without arguments. The last test covers the conversions between a language and its code,
 * index and resource name.
 */
#include "services/LanguageChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"

namespace lk {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// The returned function holds its own copy of the map, so it may be built from a temporary and
// outlive it.
LanguageChoice::Environment EnvironmentOf(const Variables& variables) {
    return [variables](std::string_view name) -> std::optional<std::string> {
        // The map's std::less<> lets it be searched by string_view without building a string.
        const auto it = variables.find(name);
        // An unset variable gives nullopt and a variable set to nothing gives an empty string, so
        // the two can be told apart.
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

class LanguageResolution : public ::testing::Test {
  protected:
    void SetUp() override {
        // Keeps the tests away from the player's real settings.
        PlayerPrefs::UseMemoryStore();
        Debug::ClearRecent();
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override {
        PlayerPrefs::UseMemoryStore();
        Debug::SetEchoToStderr(true);
    }
};

// Within the locale the order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. A variable that names
// neither language is passed over: with LANGUAGE=de:en and LANG=zh_CN, only "de" is read from the
// first, so LANG decides and the result is Chinese.
TEST_F(LanguageResolution, FlagThenStoredPickThenLocaleThenChinese) {
    const std::optional<Language> none;
    const struct {
        const char* what;
        std::optional<Language> flag;
        // Without a value the key is left out of the store, which differs from storing an empty
        // text: that one is logged as garbage.
        std::optional<std::string> stored;
        Variables env;
        Language expected;
        // For a locale variable this is the name with its whole value, even where only the first
        // entry was read.
        const char* source;
        bool logged = false;
    } cases[] = {
        {"flag beats stored and locale",
         Language::En,
         "zh",
         {{"LANG", "zh_CN.UTF-8"}},
         Language::En,
         "--lang"},
        {"flag zh beats stored en",
         Language::Zh,
         "en",
         {{"LANG", "en_US.UTF-8"}},
         Language::Zh,
         "--lang"},
        {"stored beats locale",
         none,
         "en",
         {{"LANGUAGE", "zh_CN"}},
         Language::En,
         "the stored setting"},
        {"stored zh", none, "zh", {{"LC_ALL", "en_GB.UTF-8"}}, Language::Zh, "the stored setting"},
        {"LANGUAGE first",
         none,
         {},
         {{"LANGUAGE", "en_GB"}, {"LC_ALL", "zh_CN.UTF-8"}},
         Language::En,
         "LANGUAGE=en_GB"},
        {"LANGUAGE by its first entry",
         none,
         {},
         {{"LANGUAGE", "zh_TW:en_US"}},
         Language::Zh,
         "LANGUAGE=zh_TW:en_US"},
        {"LANGUAGE's later entries are not read",
         none,
         {},
         {{"LANGUAGE", "de:en"}, {"LANG", "zh_CN"}},
         Language::Zh,
         "LANG=zh_CN"},
        {"empty LANGUAGE passes",
         none,
         {},
         {{"LANGUAGE", ""}, {"LC_ALL", "en_US.UTF-8"}},
         Language::En,
         "LC_ALL=en_US.UTF-8"},
        {"LC_ALL before LC_MESSAGES",
         none,
         {},
         {{"LC_ALL", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_US"}},
         Language::Zh,
         "LC_ALL=zh_CN.UTF-8"},
        {"C passes to LC_MESSAGES",
         none,
         {},
         {{"LC_ALL", "C"}, {"LC_MESSAGES", "en_US"}},
         Language::En,
         "LC_MESSAGES=en_US"},
        {"POSIX passes to LANG",
         none,
         {},
         {{"LC_MESSAGES", "POSIX"}, {"LANG", "en"}},
         Language::En,
         "LANG=en"},
        {"unknown locales end in Chinese",
         none,
         {},
         {{"LANGUAGE", "fr"}, {"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}},
         Language::Zh,
         "the default"},
        {"nothing set", none, {}, {}, Language::Zh, "the default"},
        {"stored garbage is ignored",
         none,
         "fr",
         {{"LANG", "en_AU.UTF-8"}},
         Language::En,
         "LANG=en_AU.UTF-8",
         true},
        {"stored codes are exact", none, "EN", {}, Language::Zh, "the default", true},
        {"stored empty text is garbage too",
         none,
         "",
         {{"LANG", "zh_SG"}},
         Language::Zh,
         "LANG=zh_SG",
         true},
    };
    for (const auto& c : cases) {
        // Each row starts with an empty store and log, so nothing carries over from the row
        // before.
        PlayerPrefs::UseMemoryStore();
        if (c.stored) PlayerPrefs::SetString(LanguageChoice::kPrefsKey, *c.stored);
        Debug::ClearRecent();
        const auto resolved = LanguageChoice::Resolve(c.flag, EnvironmentOf(c.env));
        EXPECT_EQ(resolved.language, c.expected) << c.what;
        EXPECT_EQ(resolved.source, c.source) << c.what;
        // Compared with the flag in both directions, so a warning about a good or absent value
        // fails too.
        EXPECT_EQ(Debug::RecentContains("\"Language\" holds"), c.logged) << c.what;
        // Resolving reads the store; it never writes it.
        EXPECT_EQ(PlayerPrefs::HasKey(LanguageChoice::kPrefsKey), c.stored.has_value()) << c.what;
    }
}

TEST_F(LanguageResolution, GivenSetsTheRunsLanguageForItsScopeOnly) {
    // The environment is static and the fixture does not put it back, so the test saves it here
    // and restores it at the end.
    const LanguageChoice::Environment saved = LanguageChoice::environment;
    LanguageChoice::environment = EnvironmentOf({{"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(LanguageChoice::Resolve().language, Language::En);
    {
        // Outranks the English locale set above until the block ends.
        const LanguageChoice::Given given(Language::Zh);
        EXPECT_EQ(LanguageChoice::Resolve().language, Language::Zh);
        {
            // An empty choice leaves the outer one in force instead of clearing it.
            const LanguageChoice::Given none(std::nullopt);  // a tool without --lang
            EXPECT_EQ(LanguageChoice::Resolve().language, Language::Zh);
        }
    }
    EXPECT_FALSE(LanguageChoice::commandLine);
    LanguageChoice::environment = saved;
}

TEST(LanguageCodes, RoundTripAndRefuseTheRest) {
    for (const Language language : {Language::Zh, Language::En}) {
        EXPECT_EQ(LanguageChoice::Parse(LanguageChoice::Code(language)), language);
        EXPECT_EQ(LanguageChoice::FromIndex(static_cast<int>(language)), language);
    }
    EXPECT_EQ(LanguageChoice::Resource(Language::En), "textEn");
    EXPECT_EQ(LanguageChoice::Resource(Language::Zh), "textZh");
    // Codes are matched whole and by case: a locale name, a trailing space or capitals are all
    // refused.
    for (const char* text : {"", "EN", "zh_CN", "en ", "fr"})
        EXPECT_FALSE(LanguageChoice::Parse(text)) << text;
    EXPECT_FALSE(LanguageChoice::FromIndex(2));
    EXPECT_FALSE(LanguageChoice::FromIndex(-1));
}

}  // namespace
}  // namespace lk
