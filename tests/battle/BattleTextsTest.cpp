/*
 * Checks that battle texts follow the chosen language: level titles are compared with exact
 * strings, and readout words and turret priority names are looked up in Chinese and scanned for
 * Latin letters. Language and preferences are static state, so the fixture resets both around each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "battle/GameManager.h"
#include "defences/TurretController.h"
#include "platform/EngineFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/LanguageChoice.h"
#include "services/LanguageManager.h"

namespace lk {
namespace {

class BattleTexts : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        LanguageManager::ResetStatics();
        PlayerPrefs::UseMemoryStore();
    }
    // Repeats the resets so that a language chosen here does not carry into later tests in the
    // same process.
    void TearDown() override {
        EngineTest::TearDown();
        LanguageManager::ResetStatics();
        PlayerPrefs::UseMemoryStore();
    }
    // Chinese characters in UTF-8 use only bytes outside ASCII, so they never match; digits and
    // punctuation pass too.
    static bool HasLatinLetter(std::string_view text) {
        for (const char c : text) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
        }
        return false;
    }
};

// The words the battle's readouts put on screen, looked up the way the readouts do.
constexpr std::string_view kReadoutWords[] = {"Range", "Damage", "Kills", "DPS",
                                              "HP",    "Sell",   "Air"};

TEST_F(BattleTexts, TheLevelTitleIsWhollyInTheChosenLanguage) {
    struct Case {
        Language language;
        const char* title;
    };
    for (const Case c : {Case{Language::En, "Level 1-1"}, Case{Language::Zh, "第2-10关"}}) {
        LanguageManager::_instance().ChooseLanguage(c.language);
        // These numbers must agree with the titles above: Chinese takes level 2, sub-level 10,
        // giving "第2-10关".
        const int sub = c.language == Language::En ? 1 : 10;
        EXPECT_EQ(GameManager::LevelTitle(c.language == Language::En ? 1 : 2, sub), c.title);
    }
}

TEST_F(BattleTexts, TheChineseBattleShowsNoEnglishReadoutWord) {
    // Named so that it lives until the test ends; a temporary would be destroyed at once.
    const LanguageChoice::Given given(Language::Zh);
    LanguageManager::_instance();
    ASSERT_EQ(LanguageManager::language, Language::Zh);
    std::vector<std::string_view> words(std::begin(kReadoutWords), std::end(kReadoutWords));
    // Listed by hand, so a new priority is checked only once added here.
    for (const auto p :
         {TurretController::Priority::FirstIn, TurretController::Priority::LastIn,
          TurretController::Priority::Strongest, TurretController::Priority::ClosestToTower}) {
        words.push_back(TurretController::Name(p));
    }
    for (const auto word : words) {
        const auto text = LanguageManager::Find(word);
        // A word with no entry stops the test before the result is dereferenced.
        ASSERT_TRUE(text) << word;
        EXPECT_FALSE(HasLatinLetter(*text)) << word << " -> " << *text;
    }
}

}  // namespace
}  // namespace lk
