#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/LanguageChoice.h"
#include "services/SingletonMono.h"

namespace lk {

// The localisation service: text id or key -> text in the player's language, loaded from one
// text resource when the service is created. Reach it through LanguageManager::_instance();
// the table itself is static so that records can read it without a scene.
class LanguageManager : public SingletonMono<LanguageManager> {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // One entry of the resource.
    struct jsonman {
        std::string Key;
        std::string Content;
    };
    // The resource's root record.
    struct jsonMandata {
        std::vector<jsonman> GameLanguages;
    };

    // The parsed resource; empty until the service is created.
    jsonMandata jsonMan;

    // The table every screen reads; filled when the service is created and again when the
    // player picks another language.
    static Table LangDatalang;
    // The language the table holds.
    static Language language;

    // Runs once the table is filled on creation, whether or not the resource was complete. The
    // battle results set it to load the list of won levels. It is wiring, not state, so
    // ResetStatics leaves it set.
    static std::function<void()> onCreated;

    // Creation: the table is emptied and refilled from the resource of the language this run
    // resolves to (LanguageChoice::Resolve), then onCreated runs. Entries put into the table
    // before the service exists are dropped then, so code that seeds the table (a test) creates
    // the service first.
    void Awake() override;

    // The settings panel's pick: stores it, so later runs start in it, and refills the table in
    // place. Labels already filled keep their text; the menu reloads its scene to relabel.
    // onCreated does not run again.
    void ChooseLanguage(Language chosen);

    // The entries of a resource text. Broken JSON, a missing array or a malformed entry is
    // logged; the entries read so far are kept.
    static jsonMandata Parse(std::string_view text, std::string_view resourceName);
    // Adds every Key -> Content entry of the named text resource to LangDatalang. A missing or
    // broken resource, a malformed entry or a repeated key is logged and skipped: the table keeps
    // what it holds (the first text of a repeated key wins) and the game goes on.
    // Returns the number of entries added.
    static int LoadTable(std::string_view resourceName);
    // The same for a resource text already in memory; `resourceName` names it in the log.
    static int LoadTableFromText(std::string_view text, std::string_view resourceName);

    // Changes whenever the table is emptied or filled through this class, so a label that keeps
    // the text it made can tell when to make it again.
    static std::uint64_t TableRevision() { return tableRevision_; }

    // Guarded lookup: the text of `key`, or nothing when the table lacks it.
    static std::optional<std::string_view> Find(std::string_view key);
    // Guarded lookup with the caller's fallback.
    static std::string TextOr(std::string_view key, std::string_view fallback);

    // Back to the program-start state (an empty table, the default language, no service).
    static void ResetStatics();

  private:
    static inline std::uint64_t tableRevision_ = 0;

    // Empties the table and fills it with `chosen`, or with the default language when the
    // chosen one's resource is missing.
    void Fill(Language chosen, std::string_view source);
    static int AddToTable(const jsonMandata& data, std::string_view resourceName);
};

}  // namespace lk
