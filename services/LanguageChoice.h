#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

// The languages the game ships texts for. The values are the settings panel's dropdown indices.
enum class Language { Zh = 0, En = 1 };

// Which language the texts are in: the --lang option when given, else the player's stored pick,
// else the locale, else Chinese.
class LanguageChoice {
  public:
    // The stored settings key of the player's pick, holding "zh" or "en".
    static constexpr std::string_view kPrefsKey = "Language";
    // The locale variables in the order they are asked; LANGUAGE may be a colon list.
    static constexpr std::string_view kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                            "LANG"};
    // The language of a run that nothing chose, and the one every install has a table for.
    static constexpr Language kDefault = Language::Zh;
    // The dropdown's entries, in index order.
    static constexpr std::string_view kDropdownOptions[] = {"中文", "English"};

    // A variable's value, or nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // Where the locale is read. The process environment unless a test puts its own table here;
    // it is wiring, not state, so no reset touches it.
    static Environment environment;

    // The language of this run given on the command line; never stored. It is part of how the
    // program was started, like the content folder, so the statics reset between battles leaves
    // it alone. The player's pick in the menu clears it.
    static std::optional<Language> commandLine;

    // Sets commandLine for its lifetime when a language is given, then puts the earlier one back:
    // a tool run inside a test leaves no language behind.
    class Given {
      public:
        explicit Given(std::optional<Language> language);
        ~Given();
        Given(const Given&) = delete;
        Given& operator=(const Given&) = delete;

      private:
        bool set_;
        std::optional<Language> previous_;
    };

    // "zh" or "en", exactly; nothing otherwise.
    static std::optional<Language> Parse(std::string_view code);
    static std::string_view Code(Language language);
    // The text resource that holds the language's table.
    static std::string_view Resource(Language language);
    // The language of a dropdown index; nothing outside the list.
    static std::optional<Language> FromIndex(int index);

    // A language and what chose it, for the log: "--lang", "the stored setting", the locale
    // variable with its value, or "the default".
    struct Resolved {
        Language language;
        std::string source;
    };

    // The first locale variable that is set, not empty and names zh or en (LANGUAGE by its first
    // entry); others, such as C, POSIX or de_DE, pass to the next. Nothing when none names one.
    static std::optional<Resolved> FromLocale(const Environment& env);
    // The player's stored pick; nothing when there is none. Anything else stored under the key
    // is logged and ignored.
    static std::optional<Language> Stored();
    // Stores the player's pick; false (logged by the store) when it could not be written.
    static bool Store(Language language);

    // The language this run's texts are in, from commandLine, the stored pick and the locale.
    static Resolved Resolve();
    static Resolved Resolve(std::optional<Language> given, const Environment& env);
};

}  // namespace lk
