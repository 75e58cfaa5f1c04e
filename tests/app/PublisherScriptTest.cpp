/*
 * Plays scripted sessions through RunScriptCommand and checks the events they print as JSON lines.
 * RunDay feeds a script in as a string stream, parses the output into a DayRun, and each test
 * picks events out of it by name. The dump events carry the state to compare, and they come in the
 * order of the script's dump lines, so adding or removing one shifts the indexes the checks use.
 * The whole-day test also needs its time zone set before the script runs, because its expected
 * timestamps are fixed UTC seconds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"

namespace lk {
namespace {

// One day of a new player: consent, five shop videos (and a refused sixth), the gift and its
// cool-down, a battle with a gold video and the results' video bonus, then the next day.
const char* const kWholeDay = R"(
clock set 2026-03-14T15:00:00
wait 2.5
call HeaiUI.PrivacyBtnInfo 0
call HeaiUI.PrivacyBtnInfo 4
call CashAndExp.VideoShop
call CashAndExp.VideoShop
call CashAndExp.VideoShop
call CashAndExp.VideoShop
call CashAndExp.VideoShop
call CashAndExp.VideoShop
call MainMenu.OpenVIdeoUI
call MainMenu.CollectDailyReward
clock +299
call MainMenu.CollectDailyReward
wait 1
dump
press MenuCanvas/Lobby/ShopButton
wait 0.5
press MenuCanvas/Shop/List/Viewport/Content/Entry0
wait 0.7
press MenuCanvas/Shop/List/Viewport/Content/Entry0/DetailPanel/BuyButton
wait 0.5
press MenuCanvas/Shop/BackButton
wait 0.5
press MenuCanvas/Lobby/EquipmentButton
wait 0.5
press MenuCanvas/Equipment/TurretsPage/Equipment/EquipButton
wait 0.6
press MenuCanvas/Equipment/BackButton
wait 0.5
press MenuCanvas/Lobby/PlayButton
wait 0.5
press MenuCanvas/Selection/Cards/Card0
wait 0.5
choose MenuCanvas/Selection/Cards/Card0/Options/DifficultyDropdown 0
press MenuCanvas/Selection/StartButton
wait 8
call GameManager.OpenUIVideo
call GoldManager.VideoAddGold
wait 1
dump
bot greedy
call GameManager.VideoLianDown
wait 1.5
dump
press HudCanvas/EndScreen/Buttons/Menu
wait 4
clock +86400
wait 1.5
dump
)";

struct DayRun {
    int status = 0;
    std::string err;
    std::vector<nlohmann::json> events;

    // Returns copies in the order printed, or an empty vector if there are none. Each event must
    // have an "event" key, because operator[] on a const JSON object does not tolerate a missing
    // one.
    std::vector<nlohmann::json> Of(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& event : events)
            if (event["event"] == name) found.push_back(event);
        return found;
    }
};

DayRun RunDay(const std::string& script, std::vector<std::string> options) {
    // The day's offers, not the new player's tour, are what these runs are about.
    options.push_back("--no-tutorial");
    // The dash takes the place of a script file name, so the script is read from the stream.
    options.push_back("-");
    std::istringstream in(script);
    std::ostringstream out, err;
    DayRun run;
    run.status = RunScriptCommand(options, in, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    // parse throws on a line that is not JSON, so stray text in the output fails the test.
    for (std::string line; std::getline(lines, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

// The day boundary is local midnight: the run takes place in UTC+8, whatever this machine's zone.
class InZone {
  public:
    explicit InZone(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        had_ = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed TZ; the destructor does the same after restoring
        // it.
        tzset();
    }
    ~InZone() {
        // An empty TZ and an unset one mean different zones, so had_ keeps the two cases apart.
        if (had_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the zone a second time, and too early.
    InZone(const InZone&) = delete;
    InZone& operator=(const InZone&) = delete;

  private:
    std::string old_;
    bool had_ = false;
};

TEST(PublisherScript, AWholeDayOfVideoOffersAndTheQuotasBackTheNextDay) {
    // POSIX offsets count westwards, so CST-8 is eight hours ahead of UTC: 15:00 here is 07:00
    // UTC. The object needs a name to live until the end of the test.
    const InZone china("CST-8");
    const DayRun run = RunDay(kWholeDay, {"--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> offers;
    for (const auto& popup : run.Of("popup")) {
        const std::string id = popup.value("id", "");
        // Other popups of the day are left out, so only the offers' order is compared.
        if (id == "64" || id == "68" || id == "69" || id == "155") offers.push_back(id);
    }
    // Five shop videos give 64 and the sixth 155. The first gift gives 68; the second comes 299 s
    // later, inside the 300 s cool-down, and gives 69.
    EXPECT_EQ(offers, (std::vector<std::string>{"64", "64", "64", "64", "64", "155", "68", "69"}));
    // The refused gift plays the error sound with its popup; the collected one the surprise.
    const auto popupFrame = [&](const char* id) {
        for (const auto& popup : run.Of("popup"))
            if (popup.value("id", "") == id) return popup["frame"].get<int>();
        return -1;
    };
    const auto soundAt = [&](int frame, int index) {
        // A sound without an index reads as -1 and matches neither of the indexes asked for.
        for (const auto& sound : run.Of("sound"))
            if (sound["frame"] == frame && sound.value("index", -1) == index) return true;
        return false;
    };
    EXPECT_TRUE(soundAt(popupFrame("69"), 3));
    EXPECT_TRUE(soundAt(popupFrame("68"), 8));
    int started = 0;
    // The comparison counts as 0 or 1.
    for (const auto& call : run.Of("host"))
        started += call["method"] == "InitQXSDK";
    EXPECT_EQ(started, 2) << "the host's services start after the consent and on the next visit";

    const auto dumps = run.Of("dump");
    // Stops here on a wrong count, since the checks below index all four dumps: lobby, battle,
    // results and next day.
    ASSERT_EQ(dumps.size(), 4u);
    const auto& lobby = dumps[0]["publisher"];
    // 2026-03-14 15:00 in UTC+8: the boundary is the coming local midnight.
    constexpr long long kStart = 1773471600, kMidnight = 1773504000;
    // Nine hours after the start: 1773471600 + 32400 = 1773504000.
    EXPECT_EQ(lobby["Time_NextDayData"], kMidnight);
    // The count left is stored as text, and five videos have used it up.
    EXPECT_EQ(lobby["Video_day"], (nlohmann::json{{"shopVideo", "0"}}));
    EXPECT_EQ(lobby["Tolvendrikpriva"], "1");
    EXPECT_EQ(lobby["GameWuDi"], false);
    EXPECT_EQ(lobby["_age"], 1);
    // The gift's video ended about 2.7 s after the start; it cools down for 300 s.
    const long long ready = std::stoll(lobby["Video_Time"]["DayGift"].get<std::string>());
    EXPECT_GE(ready, kStart + 300);
    EXPECT_LE(ready, kStart + 304);
    // Takes the starting 500 and five payments of 1500 off the cash, leaving the gift: 9000 in
    // cash would mean a gift of 1000.
    const int gift = dumps[0]["profile"]["cash"].get<int>() - 500 - 5 * 1500;
    EXPECT_GE(gift, 500);
    EXPECT_LE(gift, 2000);

    EXPECT_EQ(dumps[1]["publisher"]["VideoNum"], 4) << "one gold video asked for in the battle";
    const auto battles = run.Of("battle");
    ASSERT_EQ(battles.size(), 1u);
    // Difficulty 0 on card 0: the bonus adds the battle's winnings once more.
    EXPECT_EQ(dumps[2]["pending"]["cash"], 2 * battles[0]["cash"].get<int>());
    EXPECT_EQ(dumps[2]["pending"]["exp"], 2 * battles[0]["exp"].get<int>());

    const auto& nextDay = dumps[3]["publisher"];
    EXPECT_EQ(nextDay["Video_day"], (nlohmann::json{{"shopVideo", "5"}}));
    // The boundary moves by exactly one day, to 1773590400; this zone has no daylight saving to
    // alter that.
    EXPECT_EQ(nextDay["Time_NextDayData"], kMidnight + 86400);
    EXPECT_EQ(nextDay["VideoNum"], nullptr);
}

TEST(PublisherScript, TheStandInHostEndsVideosAsTheRunSays) {
    const struct {
        const char* mode;
        int cashAfter;  // a new profile's 500 and what the shop video paid
        const char* videosLeft;
    } cases[] = {
        {"complete", 2000, "4"}, {"double", 2000, "4"}, {"skip", 500, "5"}, {"fail", 500, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Every mode starts from a new profile. Both "complete" and "double" pay 1500 once and use
        // one of five videos, so 500 becomes 2000 and "4" are left; "skip" and "fail" change
        // neither.
        const DayRun run = RunDay(std::string("host-video ") + c.mode +
                                      "\nwait 0.2\ncall CashAndExp.VideoShop\nwait 0.2\ndump\n",
                                  {});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dump = run.Of("dump").at(0);
        EXPECT_EQ(dump["profile"]["cash"], c.cashAfter);
        EXPECT_EQ(dump["publisher"]["Video_day"]["shopVideo"], c.videosLeft);
        EXPECT_EQ(dump["publisher"]["mask"], false);
    }
}

TEST(PublisherScript, HostCallbacksAndTheClockAreScripted) {
    const DayRun run = RunDay(
        "clock set 2026-01-01T08:00:00\nwait 0.2\nhost age 16\nhost GameCesbool true\n"
        "clock +3600\ndump\nhost nosuch x\n",
        {});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 7"), std::string::npos) << run.err;
    const auto dump = run.Of("dump").at(0)["publisher"];
    EXPECT_EQ(dump["_age"], 2);
    EXPECT_EQ(dump["GameWuDi"], true);
    // Read back in the machine's own zone, as the script set it, so no InZone is needed: 08:00
    // plus 3600 s is 09:00, and the 0.2 s wait stays within the minute.
    const std::time_t local = dump["now"].get<long long>();
    std::tm tm{};
    localtime_r(&local, &tm);
    EXPECT_EQ(tm.tm_hour, 9);
    EXPECT_EQ(tm.tm_min, 0);
}

}  // namespace
}  // namespace lk
