/*
 * Turns the arguments of one command into a map request, lets MapRunner build the map and writes
 * the report as a text picture, a JSON object or a table of statistics. RunMapCommand answers a
 * help request first, then parses, loads the tile catalog and gives it to a single runner. A
 * single map takes one Run and goes on to ToJson or PrintPicture; with --stats, RunStats repeats
 * Run over many seeds and keeps sums and maxima instead of reports. Results go to the out stream
 * and failure messages to err, so JSON output can be piped on.
 */
#include "app/MapCommand.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "app/MapRunner.h"
#include "app/ToolArguments.h"
#include "app/ToolUsage.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/log/Debug.h"
#include "scenes/ContentFolder.h"

namespace lk {

namespace {

// With stats set, RunStats reads just the card out of request and builds a request of its own for
// each map, so a seed, level or difficulty given beside --stats has no effect on the table.
struct MapOptions {
    MapRunner::Request request;
    std::optional<Language> language;
    bool json = false;
    bool stats = false;
    int statsSeeds = 10000;
};

const char* const kUsage =
    "usage: lanekeep map --card C --difficulty D --level M-S [--seed N] [--json] [--skip-intro]\n"
    "                    [--lang zh|en]\n"
    "       lanekeep map --stats [--card C] [--seeds N] [--json] [--lang zh|en]\n"
    "  --card C        level card, 0 to 2\n"
    "  --difficulty D  0 to 2 (2 is hard)\n"
    "  --level M-S     main level 1 to 5 and sub-level 1 to 10, for example 2-3\n"
    "  --seed N        seed of the shared random generator, 0 to 4294967295 (default: random)\n"
    "  --json          one JSON object instead of the picture\n"
    "  --skip-intro    press the skip button as soon as the map is complete\n"
    "  --stats         resets and frames over many seeds, for every main level and difficulty\n"
    "  --seeds N       seeds per main level and difficulty for --stats (default 10000)\n"
    "  --lang zh|en    taken as by every tool; a map holds no text, so the output is the same\n";

// Stops at the first argument that is refused. The message is left to ToolArguments, which is
// handed error for that purpose; no text is composed here.
std::optional<MapOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    MapOptions options;
    MapRunner::Request& r = options.request;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        bool taken = true;
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--skip-intro") {
            r.skipIntro = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--card") {
            taken = in.Card(r.card);
        } else if (arg == "--difficulty") {
            taken = in.Difficulty(r.difficulty);
        } else if (arg == "--level") {
            taken = in.Level(r.mainLevel, r.subLevel);
        } else if (arg == "--seed") {
            taken = in.Seed(r.seed);
        } else if (arg == "--seeds") {
            // The lower bound of 1 matters to RunStats, which divides by this number. The upper
            // bound keeps the seed counter there well inside an int.
            taken = in.WholeNumber(1, 10'000'000, options.statsSeeds);
        } else {
            taken = in.Shared();
        }
        if (!taken) return std::nullopt;
    }
    // The statistics walk through the main levels and difficulties themselves and fall back to
    // card 0, so these three options are needed just for a single map.
    if (!options.stats && !in.Require({"--card", "--difficulty", "--level"})) return std::nullopt;
    // The drawn seed is stored in the request, and both output forms print it, so a random map can
    // be built again by passing that number to --seed.
    if (!in.Given("--seed")) r.seed = std::random_device{}();
    options.language = in.language();
    return options;
}

nlohmann::ordered_json XZ(MapRunner::Cell c) {
    return nlohmann::ordered_json::array({c.x, c.z});
}

// An ordered_json keeps keys in the order they are inserted, so the order of these statements is
// the order of the output. Moving a line changes the text that readers or comparisons see.
nlohmann::ordered_json ToJson(const MapRunner::Report& r) {
    using Json = nlohmann::ordered_json;
    Json out;
    out["card"] = r.request.card;
    out["difficulty"] = r.request.difficulty;
    out["level"] = std::to_string(r.request.mainLevel) + "-" + std::to_string(r.request.subLevel);
    out["seed"] = r.request.seed;
    out["width"] = r.width;
    out["height"] = r.height;
    out["xScale"] = r.xScale;
    out["yScale"] = r.yScale;
    out["total"] = r.total;
    out["secondLane"] = r.secondLane;
    out["resets"] = r.resets;
    Json units = Json::array();
    for (const auto& u : r.units) {
        // Each inner pair begins with a string, which makes the JSON library read the outer braces
        // as an object with nine keys and not as an array of arrays.
        units.push_back({{"tileType", u.tileType},
                         {"tileAngle", u.tileAngle},
                         {"x", u.at.x},
                         {"z", u.at.z},
                         {"dir", u.dir},
                         {"name", u.name},
                         {"banStraight", u.banStraight},
                         {"banLeft", u.banLeft},
                         {"banRight", u.banRight}});
    }
    out["units"] = units;
    Json ends = Json::array();
    for (const auto& e : r.endPoints)
        ends.push_back(XZ(e));
    out["endPoints"] = ends;
    Json fillers = Json::array();
    for (const auto& f : r.fillers) {
        fillers.push_back(
            {{"x", f.at.x}, {"z", f.at.z}, {"band", f.band}, {"template", f.templateIndex}});
    }
    out["fillers"] = fillers;
    out["bandCentre"] = XZ(r.bandCentre);
    out["capturePoint"] = XZ(r.capturePoint);
    Json spawns = Json::array();
    for (const auto& s : r.spawnPoints)
        spawns.push_back(XZ(s));
    out["spawnPoints"] = spawns;
    out["playerPosFill"] = XZ(r.playerPosFill);
    Json reveal = Json::array();
    for (const auto& c : r.revealOrder)
        reveal.push_back(XZ(c));
    out["revealOrder"] = reveal;
    out["frames"] = r.frames;
    out["introSeconds"] = r.introSeconds;
    return out;
}

// Which sides of its cell a path tile's road leaves by: west, north, east, south.
struct Sides {
    bool w = false, n = false, e = false, s = false;
};
// Translates a tile's type and angle into open sides. A straight tile at 0 or 180 joins north and
// south, and at 90 or 270 west and east. A type that is neither cross nor straight is drawn as a
// bend.
Sides OpenSides(const MapRunner::Unit& u) {
    if (u.tileType == ProceduralGeneration::kCross) return {true, true, true, true};
    if (u.tileType == ProceduralGeneration::kStraight) {
        return u.tileAngle % 180 == 0 ? Sides{false, true, false, true}
                                      : Sides{true, false, true, false};
    }
    // A bend at 0 joins west and north, and each further 90 degrees turns it clockwise: north and
    // east, east and south, then south and west. The default branch takes 270 along with whatever
    // angle is not listed.
    switch (u.tileAngle) {
        case 0:
            return {true, true, false, false};
        case 90:
            return {false, true, true, false};
        case 180:
            return {false, false, true, true};
        default:
            return {true, false, false, true};
    }
}

// The cross has to be tested first, because its four open sides would also pass the two-sided
// tests below. What is left at the end is the bend from west to south.
std::string RoadGlyph(Sides s) {
    if (s.w && s.n && s.e && s.s) return "┼";
    if (s.n && s.s) return "│";
    if (s.w && s.e) return "─";
    if (s.w && s.n) return "┘";
    if (s.n && s.e) return "└";
    if (s.e && s.s) return "┌";
    return "┐";
}

// Indexes path tiles and fillers by their (x, z) cell, then walks the grid and looks each cell up.
// The road map holds pointers into r.units, so the report must stay unchanged while the picture is
// drawn. If two entries share a cell, the later one is shown.
void PrintPicture(const MapRunner::Report& r, std::ostream& out) {
    static const char kBands[] = ".,:;-=+*#%@";  // band 0 to 10, near to far
    std::map<std::pair<int, int>, const MapRunner::Unit*> road;
    for (const auto& u : r.units)
        road[{u.at.x, u.at.z}] = &u;
    std::map<std::pair<int, int>, int> band;
    for (const auto& f : r.fillers)
        band[{f.at.x, f.at.z}] = f.band;
    auto isSpawn = [&](int x, int z) {
        return std::find(r.spawnPoints.begin(), r.spawnPoints.end(), MapRunner::Cell{x, z}) !=
               r.spawnPoints.end();
    };

    out << "map: card " << r.request.card << ", difficulty " << r.request.difficulty << ", level "
        << r.request.mainLevel << "-" << r.request.subLevel << ", seed " << r.request.seed << ": "
        << r.xScale << " x " << r.yScale << " cells, "
        << (r.endPoints.size() == 2 ? "two lanes" : "one lane") << ", " << r.units.size()
        << " path tiles, " << r.fillers.size() << " fillers, " << r.resets << " resets, "
        << r.frames << " frames, intro " << r.introSeconds << " s\n";
    // Cells lie 10 units apart on both sides of the origin: a width of 3 gives x from -30 to 30,
    // which is seven columns. Rows start at the largest z, so north is at the top and matches the
    // glyphs.
    const int maxX = 10 * r.width, maxZ = 10 * r.height;
    for (int z = maxZ; z >= -maxZ; z -= 10) {
        for (int x = -maxX; x <= maxX; x += 10) {
            const auto found = road.find({x, z});
            if (found == road.end()) {
                const auto b = band.find({x, z});
                // A path tile hides a filler in the same cell, since this branch is reached
                // without a tile. The band is used directly as an index, so kBands needs one
                // character for each possible band.
                out << ' ' << (b == band.end() ? ' ' : kBands[b->second]) << ' ';
                continue;
            }
            const Sides sides = OpenSides(*found->second);
            // A string and not a char, because the line-drawing glyphs take several bytes in
            // UTF-8. Each cell still fills three columns: left side, centre, right side.
            std::string centre = RoadGlyph(sides);
            // The marks replace just the centre, so the dashes beside them still show where the
            // road goes on. The spawn test comes second, so S wins over T in a shared cell.
            // Neither mark appears on a cell without a path tile.
            if (x == r.capturePoint.x && z == r.capturePoint.z) centre = "T";
            if (isSpawn(x, z)) centre = "S";
            out << (sides.w ? "─" : " ") << centre << (sides.e ? "─" : " ");
        }
        out << '\n';
    }
    out << "T tower and capture point, S spawn point, road lines; fillers by band from the "
           "centre out: "
        << kBands << "\n";
}

// Prints one row for each of the 15 pairs of main level and difficulty; with the default 10000
// seeds that makes 150000 maps. Text rows appear as they are finished, while JSON rows are
// gathered and written as one object at the end.
int RunStats(const MapRunner& runner, const MapOptions& options, std::ostream& out) {
    using Json = nlohmann::ordered_json;
    Json rows = Json::array();
    if (!options.json) {
        out << "card " << options.request.card << ", " << options.statsSeeds
            << " seeds per main level and difficulty (seeds 1 to " << options.statsSeeds << ")\n"
            << "main  difficulty  resets mean  resets worst  frames mean  frames worst\n";
    }
    for (int main = 1; main <= 5; ++main) {
        for (int difficulty = 0; difficulty <= 2; ++difficulty) {
            // The sums need 64 bits: 10 million seeds at up to a million frames each can reach
            // 10^13, far beyond a 32-bit int.
            long long resetSum = 0, frameSum = 0;
            int resetWorst = 0, frameWorst = 0;
            for (int seed = 1; seed <= options.statsSeeds; ++seed) {
                MapRunner::Request request;
                request.card = options.request.card;
                request.difficulty = difficulty;
                request.mainLevel = main;
                request.seed = static_cast<std::uint32_t>(seed);
                // Run does not count intro frames in report.frames, so leaving the intro out saves
                // time and changes no figure in the table.
                request.runIntro = false;
                request.bakeNavigation = false;
                const MapRunner::Report report = runner.Run(request);
                resetSum += report.resets;
                frameSum += report.frames;
                resetWorst = std::max(resetWorst, report.resets);
                frameWorst = std::max(frameWorst, report.frames);
            }
            // Held as a double so that the means keep their fraction: 5 resets over 4 seeds give
            // 1.25, not 1.
            const double n = options.statsSeeds;
            if (options.json) {
                rows.push_back({{"mainLevel", main},
                                {"difficulty", difficulty},
                                {"resetsMean", resetSum / n},
                                {"resetsWorst", resetWorst},
                                {"framesMean", frameSum / n},
                                {"framesWorst", frameWorst}});
            } else {
                char line[128];
                // The field widths equal the widths of the header's column titles, with two spaces
                // between them; change both together.
                std::snprintf(line, sizeof line, "%4d  %10d  %11.3f  %12d  %11.1f  %12d\n", main,
                              difficulty, resetSum / n, resetWorst, frameSum / n, frameWorst);
                // Flushed because the next row may take long to compute.
                out << line << std::flush;
            }
        }
    }
    if (options.json) {
        out << Json{{"card", options.request.card}, {"seeds", options.statsSeeds}, {"rows", rows}}
                   .dump()
            << "\n";
    }
    return 0;
}

}  // namespace

int RunMapCommand(const std::vector<std::string>& args) {
    return RunMapCommand(args, std::cout, std::cerr);
}

// Taking both streams as parameters lets a caller capture the output. The result is 0 after help
// or a printed map, 1 if the tiles do not load or the map stays incomplete, and whatever Refuse
// returns for bad arguments.
int RunMapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ToolUsage usage("map", kUsage);
    if (usage.AnswerHelp(args, out)) return 0;
    std::string error;
    const auto options = Parse(args, error);
    if (!options) return usage.Refuse(error, err);
    // A named local, so the object lives until the command returns and covers the statistics as
    // well as the single map.
    const LanguageChoice::Given language(options->language);
    auto tiles = TileCatalog::Load(ContentFolder() / "tiles.json", error);
    if (!tiles) {
        err << "lanekeep map: " << error << "\n";
        return 1;
    }
    Debug::SetEchoToStderr(false);  // the generator's diagnostic line is not the tool's output
    const MapRunner runner(std::move(*tiles));
    if (options->stats) return RunStats(runner, *options, out);

    const MapRunner::Report report = runner.Run(options->request);
    // Run fills in the map's fields after completion, so an incomplete report has no tiles to
    // print.
    if (!report.completed) {
        err << "lanekeep map: the map was not complete after " << report.frames << " frames\n";
        return 1;
    }
    if (options->json) {
        out << ToJson(report).dump() << "\n";
    } else {
        PrintPicture(report, out);
    }
    return 0;
}

}  // namespace lk
