/*
 * Checks that tile content loads when it is complete and is refused with a precise message when it
 * is not. The shipped tiles.json is the base for both parts: it is first loaded as it stands, then
 * parsed once per case with a single edit made to it in memory. Each refusal must name the file or
 * the path inside the JSON, the field and, in most cases, what was expected there. No test writes
 * to the content folder.
 */
#include "scenes/TileCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "scenes/ContentFolder.h"

namespace lk {
namespace {

// Reads the file afresh on every call. If it cannot be opened the text stays empty, and the JSON
// parser throws on empty text, which fails the test.
nlohmann::json ShippedTiles() {
    std::ifstream in(ContentFolder() / "tiles.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

TEST(TileCatalog, ShippedTilesLoadWithEveryCardComplete) {
    std::string error;
    const auto catalog = TileCatalog::Load(ContentFolder() / "tiles.json", error);
    // ASSERT, not EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(catalog) << error;
    for (const auto& card : catalog->cards) {
        EXPECT_GE(card.fillers.size(), TileCatalog::kMinFillers) << card.name;
        EXPECT_FALSE(card.cross.roads.empty());
        EXPECT_FALSE(card.straight.look.empty());
        for (const auto& filler : card.fillers)
            EXPECT_TRUE(filler.roads.empty());
    }
    EXPECT_GE(catalog->populated, 0.0f);
    EXPECT_FALSE(catalog->fogSprites.empty());
}

TEST(TileCatalog, BadContentNamesFileEntryAndField) {
    using Json = nlohmann::json;
    // The edits lean on the shipped data. Erasing filler 10 of card 2, for example, only falls
    // below the minimum of 11 while that card ships exactly 11 fillers.
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*spoil)(Json&);
        const char* message;
    } cases[] = {
        {"missing field", [](Json& j) { j["cards"][1].erase("fog"); },
         "tiles.json: cards[1]: field 'fog': missing"},
        {"too few fillers", [](Json& j) { j["cards"][2]["fillers"].erase(10); },
         "tiles.json: cards[2]: field 'fillers': expected a list of at least 11"},
        {"road leaving a closed side",
         [](Json& j) {
             // The road now reaches 5 or -5 on three sides, while a straight cell may open only to
             // N and S.
             j["cards"][0]["straight"]["roads"][0] = {-5, -5, 3, 5};
         },
         "tiles.json: cards[0].straight: field 'roads': the road must leave the cell on the sides "
         "NS"},
        {"corner open to the wrong sides",
         [](Json& j) {
             j["cards"][0]["corner"]["roads"] = {{-3, -3, 5, 3}, {-3, 3, 3, 5}};
         },
         "cards[0].corner: field 'roads'"},
        {"road outside the cell",
         [](Json& j) {
             // The -6 lies one past the -5 that a road may reach.
             j["cards"][1]["cross"]["roads"][0] = {-3, -6, 3, 5};
         },
         "cards[1].cross: field 'roads': road 0"},
        {"filler with a road",
         [](Json& j) { j["cards"][0]["fillers"][3]["roads"] = Json::array(); },
         "cards[0].fillers[3]: field 'roads': a filler carries no road"},
        {"filler name twice",
         [](Json& j) { j["cards"][1]["fillers"][4]["name"] = j["cards"][1]["fillers"][2]["name"]; },
         "cards[1].fillers[4]: field 'name'"},
        {"bad colour", [](Json& j) { j["cards"][2]["fillers"][0]["look"][0]["colour"] = "green"; },
         "cards[2].fillers[0].look[0]: field 'colour'"},
        {"unknown shape", [](Json& j) { j["tower"]["look"][1]["shape"] = "teapot"; },
         "tower.look[1]: field 'shape'"},
        {"chance above 1", [](Json& j) { j["generator"]["populated"] = 1.5; },
         "generator: field 'populated': expected a value from 0 to 1"},
        {"no dust", [](Json& j) { j["tower"].erase("dust"); }, "tower: field 'dust': missing"},
        {"dust of no particles", [](Json& j) { j["tower"]["dust"]["count"] = 0; },
         "tower.dust: field 'count': expected a whole number"},
        {"dust speeds the wrong way round",
         [](Json& j) {
             j["tower"]["dust"]["speed"] = {7, 3};
         },
         "tower.dust: field 'speed': expected [min, max]"},
        {"two cards", [](Json& j) { j["cards"].erase(2); },
         "field 'cards': expected a list of exactly 3"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so edits never add up.
        Json j = ShippedTiles();
        c.spoil(j);
        std::string error;
        EXPECT_FALSE(TileCatalog::Parse(j.dump(), "tiles.json", error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(TileCatalog::Parse("{\"cards\": [", "tiles.json", error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(error.rfind("tiles.json: ", 0), 0u) << error;
    // The broken text is 11 characters long, so the parser meets its end at column 12.
    EXPECT_NE(error.find("not valid JSON: parse error at line 1, column 12"), std::string::npos)
        << error;
    EXPECT_FALSE(TileCatalog::Load("/nonexistent/tiles.json", error));
    EXPECT_NE(error.find("/nonexistent/tiles.json"), std::string::npos);
}

}  // namespace
}  // namespace lk
