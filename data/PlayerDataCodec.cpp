/*
 * Turns a profile record into CBOR bytes and back through one table that pairs member names in the
 * file with pointers to the record's fields. Encode and Decode both walk that table, and the
 * field's type picks how the value is written or read; endlessBestWave is handled apart because it
 * may be absent. Decode first measures the nesting, then parses, then checks the map's shape, and
 * a failure there ends with an error and no record. Past that point a bad member costs only
 * itself: it adds a note, and the rest is still read.
 */
#include "data/PlayerDataCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

namespace lk {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

using Scalar = std::optional<std::int32_t> PlayerData::*;
using Ints = std::vector<std::int32_t> PlayerData::*;
using Floats = std::vector<float> PlayerData::*;
using Bools = std::vector<bool> PlayerData::*;

struct Member {
    std::string_view name;
    std::variant<Scalar, Ints, Floats, Bools> field;
};

// The file's order. A new member goes at the end; a name never changes once shipped.
const std::array<Member, 27> kMembers = {{
    {"playerCash", &PlayerData::playerCash},
    {"playerEXP", &PlayerData::playerEXP},
    {"playerLVL", &PlayerData::playerLVL},
    {"seenMonsters", &PlayerData::seenMonsters},
    {"ownedTurrets", &PlayerData::ownedTurrets},
    {"equippedTurrets", &PlayerData::equippedTurrets},
    {"gunPartsOwned", &PlayerData::gunPartsOwned},
    {"gunsUnlocked", &PlayerData::gunsUnlocked},
    {"selectedGunIndex", &PlayerData::selectedGunIndex},
    {"attackSpeeds", &PlayerData::attackSpeeds},
    {"attackRanges", &PlayerData::attackRanges},
    {"attackDamages", &PlayerData::attackDamages},
    {"attackSpeedRates", &PlayerData::attackSpeedRates},
    {"attackRangeRates", &PlayerData::attackRangeRates},
    {"attackDamageRates", &PlayerData::attackDamageRates},
    {"exps", &PlayerData::exps},
    {"specialPower", &PlayerData::specialPower},
    {"difficultySelected", &PlayerData::difficultySelected},
    {"mainLevel", &PlayerData::mainLevel},
    {"subLevel", &PlayerData::subLevel},
    {"progress", &PlayerData::progress},
    {"year", &PlayerData::year},
    {"month", &PlayerData::month},
    {"day", &PlayerData::day},
    {"hour", &PlayerData::hour},
    {"minute", &PlayerData::minute},
    {"second", &PlayerData::second},
}};

// Joins several lambdas into one callable, so std::visit picks the lambda by the pointer type
// held; a new alternative in Member without a matching lambda does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// ---- reading one value ----

std::optional<std::int32_t> AsInt32(const json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // nlohmann reports an unsigned number as an integer too, so this test comes first: 2^64 - 1
    // read as int64 would turn into -1 and pass the range check. Here it fails the comparison with
    // kMax and ends as nullopt.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= kMin && n <= kMax) return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

// Half, single and double precision all arrive as a double; whole numbers are taken too. A value
// a float cannot hold, or one that is not finite, would make a stat that no upgrade can mend.
std::optional<float> AsFloat32(const json& value) {
    if (value.is_number_unsigned()) return static_cast<float>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return static_cast<float>(value.get<std::int64_t>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Checked before the cast because converting a double beyond the float range is undefined;
        // 1e39 is refused.
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(d);
        }
    }
    return std::nullopt;
}

std::optional<bool> AsBool(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return std::nullopt;
}

// A value as a note shows it: JSON text, bytes that are not UTF-8 replaced (a damaged file's
// text must not stop the message), cut after a few dozen characters.
std::string Shown(const json& value) {
    constexpr std::size_t kMaxShown = 60;
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}

// What was found instead, for a note: the number itself, else the CBOR-ish kind of value.
std::string Describe(const json& value) {
    if (value.is_number()) return "the number " + Shown(value);
    if (value.is_string()) return "a text string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "a map";
    if (value.is_binary()) return "a byte string";
    return "null";
}

std::string Quoted(std::string_view name) {
    return "member '" + std::string(name) + "'";
}

// Reads members out of the parsed map and records each problem as a note instead of failing. It
// keeps references only, so the map and the notes must outlive it.
class MemberReader {
  public:
    MemberReader(const json& members, std::vector<std::string>& notes)
        : members_(members), notes_(notes) {}

    void Read(std::string_view name, std::optional<std::int32_t>& out) {
        const json* value = Find(name);
        if (!value) return;
        out = AsInt32(*value);
        if (!out) {
            notes_.push_back(Quoted(name) + " is not a whole number in the int32 range (found " +
                             Describe(*value) + ")");
        }
    }

    // Appends to `out`, which must start empty for the entry numbers in the notes to be right.
    // With [5, "x", 7] read as ints, `out` becomes {5} and the note names entry 1. Skipping the
    // bad entry instead would shift later values to a wrong index, and many of these arrays are
    // matched to the content by position.
    template <class T, class Convert>
    void Read(std::string_view name, std::vector<T>& out, Convert convert, std::string_view kind) {
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_array()) {
            notes_.push_back(Quoted(name) + " is not an array (found " + Describe(*value) +
                             "); read as empty");
            return;
        }
        out.reserve(value->size());
        for (const json& entry : *value) {
            const std::optional<T> converted = convert(entry);
            if (!converted) {
                notes_.push_back(Quoted(name) + " entry " + std::to_string(out.size()) +
                                 " is not " + std::string(kind) + " (found " + Describe(entry) +
                                 "); the array is cut to its " + std::to_string(out.size()) +
                                 " entries before it");
                return;
            }
            out.push_back(*converted);
        }
    }

  private:
    const json* Find(std::string_view name) {
        const auto it = members_.find(name);
        if (it == members_.end()) {
            notes_.push_back(Quoted(name) + " is missing");
            return nullptr;
        }
        return &*it;
    }

    const json& members_;
    std::vector<std::string>& notes_;
};

// nlohmann's messages start with "[json.exception.parse_error.110] "; the player's log does
// not need the library's numbering.
std::string WithoutLibraryPrefix(std::string text) {
    if (!text.empty() && text.front() == '[') {
        const auto end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Only adds notes and never refuses the file, since members are found by name whatever the version
// says.
void CheckVersion(const json& root, std::vector<std::string>& notes) {
    const auto it = root.find("version");
    if (it == root.end()) {
        notes.push_back("the file names no version; members read by name");
        return;
    }
    const std::optional<std::int32_t> version = AsInt32(*it);
    if (!version || *version != PlayerDataCodec::kVersion) {
        notes.push_back("the file is version " + Shown(*it) + ", this program writes " +
                        std::to_string(PlayerDataCodec::kVersion) + "; members read by name");
    }
}

}  // namespace

// ordered_json keeps the order of insertion, which makes the table's order the file's order; plain
// json would sort the names.
std::vector<std::uint8_t> PlayerDataCodec::Encode(const PlayerData& data) {
    ordered_json members = ordered_json::object();
    for (const Member& member : kMembers) {
        std::visit(Overloaded{
                       [&](Scalar field) {
                           if (const auto& value = data.*field) members[member.name] = *value;
                       },
                       [&](Ints field) { members[member.name] = data.*field; },
                       // A double that a float holds exactly is written as a single (0xFA).
                       [&](Floats field) {
                           ordered_json values = ordered_json::array();
                           for (const float f : data.*field) {
                               values.push_back(static_cast<double>(f));
                           }
                           members[member.name] = std::move(values);
                       },
                       [&](Bools field) {
                           ordered_json values = ordered_json::array();
                           for (const bool b : data.*field)
                               values.push_back(b);
                           members[member.name] = std::move(values);
                       },
                   },
                   member.field);
    }
    // Zeros are written along with the rest once one entry is set: {0, 12} is stored whole so that
    // each value keeps its card's index, while {0, 0} or an empty list leaves the member out.
    const auto& best = data.endlessBestWave;
    if (std::any_of(best.begin(), best.end(), [](std::int32_t w) { return w != 0; }))
        members[kEndlessBestWave] = best;
    ordered_json root = ordered_json::object();
    root["type"] = kTypeName;
    root["version"] = kVersion;
    root["members"] = std::move(members);
    return ordered_json::to_cbor(root);
}

namespace {

// A record is three levels deep (the map, its members, their arrays); the reader follows every
// level down the call stack, so a damaged file of nothing but open brackets must stop here.
constexpr std::size_t kMaxNesting = 64;

// Whether the first CBOR item of `bytes` nests arrays, maps and tags no deeper than `limit`.
// Only the depth is judged: a malformed item passes, for the reader to name what is wrong.
bool NestingWithin(std::span<const std::uint8_t> bytes, std::size_t limit) {
    struct Open {
        std::uint64_t items;  // still to come; unused when open-ended
        bool openEnded;
    };
    // The containers not yet finished, outermost first. Its size is the current depth, kept here
    // on the heap rather than in recursive calls.
    std::vector<Open> open;
    // One item is complete: the containers it finishes close with it.
    const auto done = [&open] {
        // The count drops only for containers of known length. In [[1]] the 1 brings the inner
        // array to 0, which pops it; the inner array is itself an item, so the loop then brings
        // the outer one to 0 as well.
        while (!open.empty() && !open.back().openEnded && --open.back().items == 0)
            open.pop_back();
    };
    std::size_t at = 0;
    do {
        if (at >= bytes.size()) return true;
        // A CBOR item starts with a byte holding its major type in the top three bits and a length
        // code in the low five: 0x83 gives major 4 and info 3, an array of three items.
        const int major = bytes[at] >> 5;
        const int info = bytes[at] & 0x1f;
        ++at;
        if (major == 7 && info == 31) {  // the end of an open-ended container
            if (open.empty() || !open.back().openEnded) return true;
            // The closed container counts as an item of its parent, hence done(). The continue
            // goes to the loop's test, so closing the outermost container ends the scan.
            open.pop_back();
            done();
            continue;
        }
        std::uint64_t argument = static_cast<std::uint64_t>(info);
        if (info >= 24 && info <= 27) {
            // Codes 24 to 27 mean the argument follows in 1, 2, 4 or 8 bytes, highest first: 0x19
            // 0x01 0x00 has code 25, so two bytes giving 256.
            const std::size_t width = std::size_t{1} << (info - 24);
            if (bytes.size() - at < width) return true;
            argument = 0;
            for (std::size_t i = 0; i < width; ++i)
                argument = (argument << 8) | bytes[at++];
        } else if (info > 27 && info != 31) {
            return true;
        }
        const bool openEnded = info == 31;
        switch (major) {
            case 2:
            case 3:
                if (openEnded) {
                    open.push_back({0, true});
                } else {
                    // The content is skipped so that its bytes are not taken for item headers.
                    // Comparing with what remains, before adding, keeps a huge length from
                    // overflowing `at`.
                    if (bytes.size() - at < argument) return true;
                    at += static_cast<std::size_t>(argument);
                    done();
                }
                break;
            case 4:
            case 5:
                if (openEnded) {
                    open.push_back({0, true});
                } else if (argument == 0) {
                    // An empty container is complete at once; pushed with 0 items, its count would
                    // wrap around on the next decrement.
                    done();
                } else {
                    // A map of n pairs holds 2n items. The bound keeps the doubling within 64
                    // bits, and no real input could hold that many pairs.
                    if (major == 5 && argument > (std::uint64_t{1} << 62)) return true;
                    open.push_back({major == 5 ? argument * 2 : argument, false});
                }
                break;
            case 6:
                open.push_back({1, false});  // the tagged item follows
                break;
            default:
                done();
                break;
        }
        // Tested as each container opens, so the scan stops at the first one past the limit: the
        // 65th level with the limit Decode passes.
        if (open.size() > limit) return false;
    } while (!open.empty());
    // Bytes after the first item are not looked at; the strict parse in Decode refuses them.
    return true;
}

}  // namespace

PlayerDataCodec::Decoded PlayerDataCodec::Decode(std::span<const std::uint8_t> bytes) {
    Decoded out;
    if (bytes.empty()) {
        out.error = "the file is empty";
        return out;
    }
    if (!NestingWithin(bytes, kMaxNesting)) {
        out.error = "not a PlayerData map (its items nest more than " +
                    std::to_string(kMaxNesting) + " deep)";
        return out;
    }
    json root;
    // The first true makes the parser demand that one item fills the whole input; the second makes
    // it throw, which the handler turns into an error text.
    try {
        // Tags (a self-describing 55799 prefix, a date tag) carry nothing the record needs.
        root = json::from_cbor(bytes.begin(), bytes.end(), true, true,
                               json::cbor_tag_handler_t::ignore);
    } catch (const json::exception& e) {
        out.error = "not CBOR: " + WithoutLibraryPrefix(e.what());
        return out;
    }
    if (!root.is_object()) {
        out.error = "not a PlayerData map (the file holds " + Describe(root) + ")";
        return out;
    }
    const auto type = root.find("type");
    // The order of the tests matters: get<std::string> throws on a value that is not a string, and
    // this line is outside the try block.
    if (type == root.end() || !type->is_string() || type->get<std::string>() != kTypeName) {
        out.error = "not a PlayerData map (its \"type\" is " +
                    (type == root.end() ? std::string("missing") : Shown(*type)) + ")";
        return out;
    }
    const auto members = root.find("members");
    if (members == root.end() || !members->is_object()) {
        out.error = "the PlayerData map has no \"members\" map";
        return out;
    }
    CheckVersion(root, out.notes);

    // A fresh record has empty arrays, as the reader's appending requires.
    PlayerData data;
    MemberReader reader(*members, out.notes);
    for (const Member& member : kMembers) {
        std::visit(
            Overloaded{
                [&](Scalar field) { reader.Read(member.name, data.*field); },
                [&](Ints field) { reader.Read(member.name, data.*field, AsInt32, "an int32"); },
                [&](Floats field) {
                    reader.Read(member.name, data.*field, AsFloat32, "a float32 number");
                },
                [&](Bools field) { reader.Read(member.name, data.*field, AsBool, "a boolean"); },
            },
            member.field);
    }
    // Looked up first so that its absence adds no note, unlike the members in the table.
    if (members->contains(kEndlessBestWave))
        reader.Read(kEndlessBestWave, data.endlessBestWave, AsInt32, "an int32");
    out.data = std::move(data);
    return out;
}

std::vector<std::string_view> PlayerDataCodec::MemberNames() {
    std::vector<std::string_view> names;
    names.reserve(kMembers.size());
    for (const Member& member : kMembers)
        names.push_back(member.name);
    return names;
}

}  // namespace lk
