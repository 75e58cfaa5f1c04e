// The save file's bytes: what this program writes, exactly, and what it accepts from any other
// CBOR writer.
#include "data/PlayerDataCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ProfileSamples.h"

namespace lk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- CBOR written by hand, the way another tool might write it ----

Bytes Head(std::uint8_t major, std::uint64_t n, int width = 0) {
    // Width 0 asks for the shortest form and -1 marks a value small enough to sit in the first
    // byte. For example, 500 picks width 2 and, with major 0, becomes 19 01 F4. A caller that
    // passes a width gets that many bytes even when fewer would do, which CBOR permits.
    if (width == 0) width = n < 24 ? -1 : n <= 0xFF ? 1 : n <= 0xFFFF ? 2 : n <= 0xFFFFFFFF ? 4 : 8;
    if (width == -1) return {static_cast<std::uint8_t>(major << 5 | n)};
    // The low five bits of the first byte hold either a value below 24 or one of the codes 24 to
    // 27, which announce 1, 2, 4 or 8 bytes to follow.
    const std::uint8_t info = width == 1 ? 24 : width == 2 ? 25 : width == 4 ? 26 : 27;
    Bytes out{static_cast<std::uint8_t>(major << 5 | info)};
    // CBOR numbers are big-endian, so the highest byte goes out first. The cast keeps only the low
    // eight bits of each shifted value.
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    return out;
}
Bytes Int(std::int64_t v, int width = 0) {
    // A negative v is stored under major type 1 as -1 - v: -1 becomes 0 and encodes as 0x20. The
    // subtraction cannot overflow even for the smallest int64, where negating v would.
    return v >= 0 ? Head(0, static_cast<std::uint64_t>(v), width)
                  : Head(1, static_cast<std::uint64_t>(-1 - v), width);
}
Bytes Text(std::string_view s) {
    // The length counts bytes, not characters, and the text is not checked, so the refusal cases
    // can build strings that are not valid UTF-8.
    Bytes out = Head(3, s.size());
    out.insert(out.end(), s.begin(), s.end());
    return out;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    // No header is added here, unlike in Array. That makes it possible to place single raw bytes
    // around items, such as 0x9F and 0xFF for an array of indefinite length.
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Array(std::initializer_list<Bytes> items) {
    // The header carries the number of items, not of bytes, so each item passed in has to be one
    // complete CBOR value. Array({Int(12), Int(0), Int(300)}) gives 83 0C 00 19 01 2C.
    Bytes out = Head(4, items.size());
    for (const Bytes& item : items)
        out.insert(out.end(), item.begin(), item.end());
    return out;
}
using Members = std::vector<std::pair<std::string, Bytes>>;
Bytes Map(const Members& entries) {
    // The count is of key and value pairs. Entries are written in the order of the vector, with no
    // sorting and no check for duplicates, so a test decides the order a reader meets them in.
    Bytes out = Head(5, entries.size());
    for (const auto& [key, value] : entries) {
        const Bytes k = Text(key);
        out.insert(out.end(), k.begin(), k.end());
        out.insert(out.end(), value.begin(), value.end());
    }
    return out;
}
Bytes Half(std::uint16_t bits) {
    // The caller gives the raw 16 bits of the half-precision number. 0x3E00 has exponent field 15,
    // which means 2^0, and half of the mantissa range set, so it is 1.5; 0x3800 is 0.5 and 0x7E00
    // is a NaN.
    return {0xF9, static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}
Bytes Single(float f) {
    Bytes out{0xFA};
    // Going through the integer bits and shifting gives the same bytes whatever the byte order of
    // the machine: 1.5f is 0x3FC00000 and is written as FA 3F C0 00 00.
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return out;
}
Bytes Double(double d) {
    Bytes out{0xFB};
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (int i = 7; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return out;
}
// True and false are the simple values 21 and 20 of major type 7, so the byte is 0xE0 plus 21 or
// plus 20.
const Bytes kTrue{0xF5};
const Bytes kFalse{0xF4};

Bytes Document(const Members& members, const Bytes& version = Int(1)) {
    // Only the version and the inner members vary here. Cases that need a broken wrapper, such as
    // one without a type, build it with Map directly.
    return Map({{"type", Text("PlayerData")}, {"version", version}, {"members", Map(members)}});
}

Bytes Hex(std::string_view hex) {
    Bytes out;
    // Digits are taken in pairs, so "1907ea" gives three bytes, and a last digit without a partner
    // would be dropped. std::stoi throws if a pair does not start with a hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

// The bytes that follow a member's key in an encoded file.
Bytes After(const Bytes& file, std::string_view key, std::size_t count) {
    // The key is searched together with its CBOR header, so its length has to match too: a name
    // that is only the beginning of a longer key is not found there.
    const Bytes k = Text(key);
    const auto at = std::search(file.begin(), file.end(), k.begin(), k.end());
    // A missing key gives no bytes at all, so the caller's comparison fails with a readable
    // difference instead of reading past the end.
    if (at == file.end()) return {};
    const auto from = at + static_cast<std::ptrdiff_t>(k.size());
    // The count is cut to what is left in the file, so asking for more bytes than follow the key
    // returns a shorter vector.
    return Bytes(
        from, from + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, file.end() - from)));
}

TEST(PlayerDataCodec, AFullProfileComesBackAsItWent) {
    const PlayerData full = test::FullProfile();
    const auto decoded = PlayerDataCodec::Decode(PlayerDataCodec::Encode(full));
    // This has to be an ASSERT: the lines below dereference the optional, which must not happen
    // when decoding failed.
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(*decoded.data, full);
    // Calling front() on an empty list would be undefined, but GoogleTest evaluates the streamed
    // message only when the check fails, and then there is at least one note. The same pattern is
    // used in the other tests.
    EXPECT_TRUE(decoded.notes.empty()) << decoded.notes.front();

    // A record with empty scalars and arrays (a new profile's gun parts) keeps them empty.
    PlayerData sparse;
    sparse.playerCash = -7;
    // These are the edges of single precision: the smallest positive value, a negative zero and a
    // number just below the largest float. A detour through short decimal text or a flush to zero
    // would change them.
    sparse.exps = {std::numeric_limits<float>::denorm_min(), -0.0f, 3.4e38f};
    const auto back = PlayerDataCodec::Decode(PlayerDataCodec::Encode(sparse));
    ASSERT_TRUE(back.data);
    EXPECT_EQ(*back.data, sparse);
    // -0.0f compares equal to 0.0f, so an ordinary comparison of the values would not show that
    // the sign was lost.
    EXPECT_TRUE(std::signbit(back.data->exps[1]));
}

TEST(PlayerDataCodec, TheEndlessBestWaveIsALaterMemberThatOldFilesLack) {
    PlayerData p = test::FullProfile();
    const Bytes before = PlayerDataCodec::Encode(p);
    // A profile that never played endless is written as before the member existed.
    p.endlessBestWave = {0, 0, 0};
    // All zeros are encoded exactly like an empty list. The round trip is therefore not exact for
    // this one value: {0, 0, 0} comes back empty, as the decode of the same bytes shows.
    EXPECT_EQ(PlayerDataCodec::Encode(p), before);
    const auto old = PlayerDataCodec::Decode(before);
    ASSERT_TRUE(old.data);
    EXPECT_TRUE(old.data->endlessBestWave.empty());
    EXPECT_TRUE(old.notes.empty()) << old.notes.front();  // nothing is missing from it

    // One entry above zero is enough for the whole array to be written, and the zero in the middle
    // keeps its place.
    p.endlessBestWave = {12, 0, 300};
    const Bytes after = PlayerDataCodec::Encode(p);
    // Six is the full size of the expected array: one header byte, one byte each for 12 and 0, and
    // three bytes for 300.
    EXPECT_EQ(After(after, PlayerDataCodec::kEndlessBestWave, 6),
              Array({Int(12), Int(0), Int(300)}));
    const auto back = PlayerDataCodec::Decode(after);
    ASSERT_TRUE(back.data);
    EXPECT_EQ(*back.data, p);
    // It follows every earlier member, so a reader by position meets them where they were.
    const Bytes key = Text(PlayerDataCodec::kEndlessBestWave);
    const Bytes last = Text("second");
    // Both searches run over the same vector, so the iterators can be compared. A key that was not
    // found would also compare as later, but the check of the bytes after it has already shown
    // that it is present.
    EXPECT_GT(std::search(after.begin(), after.end(), key.begin(), key.end()),
              std::search(after.begin(), after.end(), last.begin(), last.end()));

    // Another tool's wrong value costs that member only.
    const auto wrong = PlayerDataCodec::Decode(
        Document({{"playerCash", Int(5)}, {"endlessBestWave", Text("twelve")}}));
    // The record loads although the document holds just two members and one of those is wrong.
    ASSERT_TRUE(wrong.data);
    EXPECT_EQ(wrong.data->playerCash, 5);
    EXPECT_TRUE(wrong.data->endlessBestWave.empty());
    // The notes also name the many members this short document leaves out, so the test looks for
    // one matching line and does not count them.
    EXPECT_TRUE(std::any_of(wrong.notes.begin(), wrong.notes.end(), [](const std::string& n) {
        return n.find("'endlessBestWave' is not an array") != std::string::npos;
    }));
}

TEST(PlayerDataCodec, WritesTheWrapperMembersInOrderAndExactValueBytes) {
    const Bytes file = PlayerDataCodec::Encode(test::FullProfile());
    // {"type": "PlayerData", "version": 1, "members": {27 entries, the first "playerCash" …
    const Bytes wrapper =
        Hex("a3"
            "6474797065"
            "6a506c6179657244617461"
            "6776657273696f6e"
            "01"
            "676d656d62657273"
            "b81b"
            "6a706c6179657243617368");
    // The prefix is compared up to and including the first member's key. B8 1B is a map header
    // with a one-byte count of 27, because this profile has no endless best wave; writing that
    // member would make it 28.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(wrapper.size())),
              wrapper);

    const std::vector<std::string_view> order = {"playerCash",
                                                 "playerEXP",
                                                 "playerLVL",
                                                 "seenMonsters",
                                                 "ownedTurrets",
                                                 "equippedTurrets",
                                                 "gunPartsOwned",
                                                 "gunsUnlocked",
                                                 "selectedGunIndex",
                                                 "attackSpeeds",
                                                 "attackRanges",
                                                 "attackDamages",
                                                 "attackSpeedRates",
                                                 "attackRangeRates",
                                                 "attackDamageRates",
                                                 "exps",
                                                 "specialPower",
                                                 "difficultySelected",
                                                 "mainLevel",
                                                 "subLevel",
                                                 "progress",
                                                 "year",
                                                 "month",
                                                 "day",
                                                 "hour",
                                                 "minute",
                                                 "second"};
    // The list holds the 27 members that are written each time; the endless best wave is not among
    // them.
    EXPECT_EQ(PlayerDataCodec::MemberNames(), order);
    std::ptrdiff_t last = 0;
    for (const auto name : order) {
        const Bytes key = Text(name);
        // Each search starts at the previous key instead of at the beginning of the file. If month
        // and day changed places, the search for day would start behind it, run to the end and
        // fail.
        const auto at = std::search(file.begin() + last, file.end(), key.begin(), key.end());
        ASSERT_NE(at, file.end()) << name << " missing or out of order";
        last = at - file.begin();
    }

    // The number of bytes compared is the length of the expected hex, so an entry may cover just
    // the start of a value. For attackSpeeds that is the header for six items and the first float.
    const struct {
        const char* member;
        const char* hex;
    } values[] = {
        {"playerCash", "1a0001e240"},  // 123456, shortest width
        {"playerLVL", "1839"},         // 57
        {"selectedGunIndex", "02"},
        {"equippedTurrets", "850500020103"},               // [5, 0, 2, 1, 3]
        {"gunsUnlocked", "83f5f4f5"},                      // [true, false, true]
        {"specialPower", "86200001022000"},                // -1 is 0x20
        {"progress", "83fa3f800000fa3eeb851ffa00000000"},  // single precision floats
        {"attackSpeeds", "86fa3fa00000"},                  // 1.25f
        {"year", "1907ea"},                                // 2026
    };
    for (const auto& v : values) {
        const Bytes want = Hex(v.hex);
        EXPECT_EQ(After(file, v.member, want.size()), want) << v.member;
    }
}

TEST(PlayerDataCodec, ReadsWhatOtherWritersMayWrite) {
    // A small profile as another tool could write it; each case changes a few members.
    const Members base = {
        {"playerCash", Int(500)},
        {"playerEXP", Int(20)},
        {"playerLVL", Int(3)},
        {"seenMonsters", Array({Int(4), Int(0)})},
        {"ownedTurrets", Array({Int(0), Int(1)})},
        {"equippedTurrets", Array({Int(1)})},
        {"gunPartsOwned", Array({Int(2), Int(0)})},
        {"gunsUnlocked", Array({kTrue, kFalse, kFalse})},
        {"selectedGunIndex", Int(3)},
        {"attackSpeeds", Array({Single(1.5f), Single(2.0f)})},
        {"attackRanges", Array({Single(30.0f), Single(40.0f)})},
        {"attackDamages", Array({Single(10.0f), Single(12.5f)})},
        {"attackSpeedRates", Array({Single(0.1f), Single(0.2f)})},
        {"attackRangeRates", Array({Single(1.0f), Single(1.0f)})},
        {"attackDamageRates", Array({Single(2.0f), Single(3.0f)})},
        {"exps", Array({Single(0.5f), Single(0.0f)})},
        {"specialPower", Array({Int(-1), Int(1)})},
        {"difficultySelected", Array({Int(0), Int(2), Int(1)})},
        {"mainLevel", Array({Int(2), Int(1), Int(1)})},
        {"subLevel", Array({Int(7), Int(1), Int(1)})},
        {"progress", Array({Single(0.25f), Single(0.0f), Single(0.0f)})},
        {"year", Int(2026)},
        {"month", Int(12)},
        {"day", Int(25)},
        {"hour", Int(10)},
        {"minute", Int(45)},
        {"second", Int(1)},
    };
    // This is the same profile as the bytes above, written out by hand and not decoded from them,
    // so a decoding error cannot hide in the expectation. A change to one needs the same change in
    // the other.
    PlayerData expectedBase;
    expectedBase.playerCash = 500;
    expectedBase.playerEXP = 20;
    expectedBase.playerLVL = 3;
    expectedBase.seenMonsters = {4, 0};
    expectedBase.ownedTurrets = {0, 1};
    expectedBase.equippedTurrets = {1};
    expectedBase.gunPartsOwned = {2, 0};
    expectedBase.gunsUnlocked = {true, false, false};
    expectedBase.selectedGunIndex = 3;
    expectedBase.attackSpeeds = {1.5f, 2.0f};
    expectedBase.attackRanges = {30.0f, 40.0f};
    expectedBase.attackDamages = {10.0f, 12.5f};
    expectedBase.attackSpeedRates = {0.1f, 0.2f};
    expectedBase.attackRangeRates = {1.0f, 1.0f};
    expectedBase.attackDamageRates = {2.0f, 3.0f};
    expectedBase.exps = {0.5f, 0.0f};
    expectedBase.specialPower = {-1, 1};
    expectedBase.difficultySelected = {0, 2, 1};
    expectedBase.mainLevel = {2, 1, 1};
    expectedBase.subLevel = {7, 1, 1};
    expectedBase.progress = {0.25f, 0.0f, 0.0f};
    expectedBase.year = 2026;
    expectedBase.month = 12;
    expectedBase.day = 25;
    expectedBase.hour = 10;
    expectedBase.minute = 45;
    expectedBase.second = 1;

    // An empty optional as the new value means that the member is taken out of the document.
    const std::optional<Bytes> kDrop;
    // Each case states how the bytes differ from the base profile and how the decoded record
    // should differ from expectedBase. An empty expect function therefore claims that the change
    // makes no difference to the result.
    const struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::optional<Bytes>>> changes;
        std::function<void(PlayerData&)> expect;
        std::vector<std::string> named;  // what the notes must name (none: no notes at all)
        bool reversed = false;
        Bytes version = Int(1);
    } cases[] = {
        {"the file as written", {}, [](PlayerData&) {}, {}},
        {"half, double and integer numbers for floats",
         {{"attackSpeeds", Array({Half(0x3E00), Double(0.1)})},
          {"progress", Array({Int(1), Int(-2, 8), Half(0x3800)})}},
         [](PlayerData& p) {
             // The double 0.1 is not the same number as 0.1f, but narrowing it to a float gives
             // exactly 0.1f, so a plain comparison holds.
             p.attackSpeeds = {1.5f, 0.1f};
             p.progress = {1.0f, -2.0f, 0.5f};
         },
         {}},
        {"every integer width",
         {{"playerCash", Int(500, 8)},
          {"playerEXP", Int(20, 4)},
          {"playerLVL", Int(3, 2)},
          {"specialPower", Array({Int(-1, 8), Int(1, 1)})},
          {"year", Int(std::numeric_limits<std::int32_t>::max(), 8)},
          {"month", Int(std::numeric_limits<std::int32_t>::min(), 8)}},
         [](PlayerData& p) {
             // Both limits of int32 arrive in eight-byte form. The value decides whether a number
             // fits, not the width it was written in.
             p.year = std::numeric_limits<std::int32_t>::max();
             p.month = std::numeric_limits<std::int32_t>::min();
         },
         {}},
        {"integers outside int32",
         {{"playerCash", Int(std::int64_t{1} << 31)},
          {"playerEXP", Int(-(std::int64_t{1} << 31) - 1)},
          {"seenMonsters", Array({Int(4), Head(0, std::numeric_limits<std::uint64_t>::max())})}},
         [](PlayerData& p) {
             // The two scalars lie one step outside the range, at 2^31 and -2^31 - 1, and end up
             // unset instead of clamped or wrapped. The largest uint64 would turn into -1 if it
             // were simply narrowed, so the array has to stop before it.
             p.playerCash.reset();
             p.playerEXP.reset();
             p.seenMonsters = {4};
         },
         {"playerCash", "playerEXP", "seenMonsters"}},
        {"members in another order", {}, [](PlayerData&) {}, {}, true},
        {"arrays of indefinite length",
         {{"seenMonsters", Cat({{0x9F}, Int(4), Int(0), {0xFF}})}},
         [](PlayerData&) {},
         {}},
        {"missing members",
         {{"playerEXP", kDrop}, {"attackSpeeds", kDrop}, {"second", kDrop}},
         [](PlayerData& p) {
             p.playerEXP.reset();
             p.attackSpeeds.clear();
             p.second.reset();
         },
         {"playerEXP", "attackSpeeds", "second"}},
        {"wrong types",
         {{"playerLVL", Text("7")},
          {"selectedGunIndex", Single(2.0f)},
          {"seenMonsters", Map({{"0", Int(4)}})},
          {"gunsUnlocked", Array({Int(1), kFalse})},
          {"exps", kTrue}},
         [](PlayerData& p) {
             // The rule for numbers goes one way: an integer is accepted where a float is wanted,
             // but 2.0f is not accepted for selectedGunIndex. In gunsUnlocked the very first entry
             // is wrong, so nothing of the array is kept.
             p.playerLVL.reset();
             p.selectedGunIndex.reset();
             p.seenMonsters.clear();
             p.gunsUnlocked.clear();
             p.exps.clear();
         },
         {"playerLVL", "selectedGunIndex", "seenMonsters", "gunsUnlocked", "exps"}},
        {"arrays cut before their first wrong entry",
         {{"ownedTurrets", Array({Int(0), Int(1), Text("x"), Int(3)})},
          {"attackRanges", Array({Single(30.0f), Double(1e300), Single(1.0f)})},
          {"attackDamages", Array({Single(10.0f), Half(0x7E00)})},
          {"progress", Array({Single(0.25f), Cat({{0xF6}})})}},
         [](PlayerData& p) {
             // The valid 3 behind the text is dropped as well, since skipping only the bad entry
             // would move later ones to another index. The other arrays stop at 1e300, which no
             // float can hold, at a NaN and at a CBOR null.
             p.ownedTurrets = {0, 1};
             p.attackRanges = {30.0f};
             p.attackDamages = {10.0f};
             p.progress = {0.25f};
         },
         {"ownedTurrets", "attackRanges", "attackDamages", "progress"}},
        {"unknown members",
         {{"petName", Text("Rex")}, {"futureList", Array({Int(1), Int(2)})}},
         [](PlayerData&) {},
         {}},
        {"another version", {}, [](PlayerData&) {}, {"version"}, false, Int(2)},
    };

    for (const Case& c : cases) {
        // Each case edits its own copy, so no change reaches the next case.
        Members members = base;
        for (const auto& change : c.changes) {
            const std::string& key = change.first;
            const std::optional<Bytes>& value = change.second;
            const auto it = std::find_if(members.begin(), members.end(),
                                         [&](const auto& m) { return m.first == key; });
            if (!value) {
                // A dropped member has to exist in the base list, because erasing the end iterator
                // is undefined.
                members.erase(it);
            } else if (it == members.end()) {
                // A name the base does not have is added at the end; this is how the unknown
                // members get into the document.
                members.emplace_back(key, *value);
            } else {
                it->second = *value;
            }
        }
        // Only the entries of the inner map are turned round; type, version and members keep their
        // order in the wrapper.
        if (c.reversed) std::reverse(members.begin(), members.end());
        PlayerData expected = expectedBase;
        c.expect(expected);

        const auto decoded = PlayerDataCodec::Decode(Document(members, c.version));
        ASSERT_TRUE(decoded.data) << c.what << ": " << decoded.error;
        EXPECT_EQ(*decoded.data, expected) << c.what;
        if (c.named.empty()) {
            EXPECT_TRUE(decoded.notes.empty()) << c.what << ": " << decoded.notes.front();
        }
        for (const std::string& name : c.named) {
            const bool named = std::any_of(
                decoded.notes.begin(), decoded.notes.end(),
                [&](const std::string& n) { return n.find(name) != std::string::npos; });
            EXPECT_TRUE(named) << c.what << ": no note names " << name;
        }
        // Together with the search above, this catches surplus notes: every expected name has to
        // appear, and there may not be more notes than names.
        EXPECT_LE(decoded.notes.size(), c.named.size()) << c.what;
    }

    // Tags carry nothing the record needs: a self-describing file reads the same.
    const Bytes tagged = Cat({Hex("d9d9f7"), Document(base)});
    // D9 D9F7 is tag 55799, which CBOR reserves for marking data as CBOR. It wraps the whole
    // document, so the decoder has to look through it to reach the map.
    const auto decoded = PlayerDataCodec::Decode(tagged);
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(*decoded.data, expectedBase);
}

TEST(PlayerDataCodec, RefusesWhatIsNoPlayerData) {
    const Bytes good = PlayerDataCodec::Encode(test::FullProfile());
    // The nested arrays and tags with a closing 0x00 are complete CBOR, so their refusal cannot
    // come from data that ends too early. What counts for the deep cases is also that Decode
    // returns at all.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Hex("68656c6c6f0a")},
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"bytes after the map", Cat({good, {0x00}})},
        {"an array at the top", Array({Text("PlayerData")})},
        {"no type", Map({{"version", Int(1)}, {"members", Map({})}})},
        {"another type", Map({{"type", Text("Settings")}, {"members", Map({})}})},
        {"members not a map", Map({{"type", Text("PlayerData")}, {"members", Array({Int(500)})}})},
        // Nesting a reader would follow down the call stack until the program falls over.
        {"arrays nested 200,000 deep", Cat({Bytes(200'000, 0x81), {0x00}})},
        {"open-ended arrays nested 200,000 deep", Bytes(200'000, 0x9f)},
        {"maps nested 200,000 deep", Cat({Bytes(200'000, 0xa1), {0x00}})},
        {"tags on tags 200,000 deep", Cat({Bytes(200'000, 0xc6), {0x00}})},
        // Text that is not UTF-8 must still fit in a message.
        {"a type that is not UTF-8", Map({{"type", Text("\x9f\xff")}, {"members", Map({})}})},
    };
    for (const auto& c : cases) {
        const auto decoded = PlayerDataCodec::Decode(c.bytes);
        EXPECT_FALSE(decoded.data) << c.what;
        // A refusal always has to come with a message, not just with missing data.
        EXPECT_FALSE(decoded.error.empty()) << c.what;
    }
    // A version of text that is not UTF-8 is only noted; the members are read by name.
    const auto other = PlayerDataCodec::Decode(
        Map({{"type", Text("PlayerData")}, {"version", Text("\xc3\x28")}, {"members", Map({})}}));
    // C3 opens a two-byte UTF-8 sequence that 28 cannot continue. With an empty members map the
    // result is still a record, so the type and the shape of the wrapper decide about refusal, not
    // how many members are present.
    ASSERT_TRUE(other.data) << other.error;
    EXPECT_FALSE(other.notes.empty());
}

}  // namespace
}  // namespace lk
