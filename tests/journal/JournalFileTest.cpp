// The journal's lines as written and read back: frames survive the round trip exactly, a
// journal cut by a kill reads up to its last whole line and goes on from there, and anything
// that is not a journal is refused with a line number and a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "journal/Journal.h"
#include "journal/JournalWriter.h"
#include "support/TempDir.h"

namespace lk {
namespace {

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A header line with values that are easy to lose on the way: 30.1f has no exact binary form, and
// 0xfffffffe does not fit a signed 32-bit integer. The closing newline matters, since a line
// without one counts as cut.
std::string Header() {
    JournalHeader h;
    h.program = "0.1.0";
    h.contentHash = "00000000000000ab";
    h.controls = "greedy";
    h.turrets.push_back({"SkyLancer", 1.5f, 7.25f, 30.1f, 0.1f, 0.2f, 0.3f, 2, 250, 12.5f});
    h.wonLevels = {"0/0/1/1"};
    h.random = {{1u, 2u, 3u, 0xfffffffeu}};
    return h.ToJson().dump() + "\n";
}

// A frame with every part filled in. Its time step differs from 1/60, a time scale of 0 stands for
// a pause, and the three touches are one still down, one lifted and one canceled.
JournalFrame Busy(int frame) {
    JournalFrame f;
    f.frame = frame;
    f.deltaTime = 0.0213f;
    f.timeScale = 0.0f;
    f.presses = {"Canvas/HUD/Pause"};
    f.contacts = {{0, {1.3f, 899.7f}, false, false},
                  {1, {0.1f, 0.2f}, true, false},
                  {2, {5.0f, 6.0f}, false, true}};
    f.keys = {KeyCode::Escape, KeyCode::Alpha9};
    f.mouse = JournalFrame::Mouse{{10.5f, 20.25f}, {true, false, true}};
    f.screen = std::array<int, 2>{1600, 900};
    return f;
}

TEST(JournalFile, FramesAndHeaderComeBackExactly) {
    const float frameTime = 1.0f / 60.0f;
    JournalFrame plain;
    plain.frame = 4;
    plain.deltaTime = frameTime;
    // A frame is plain when it holds nothing but a time step equal to the usual one. The step is
    // then left out of the line, so reader and writer must be given the same frameTime.
    ASSERT_TRUE(plain.Plain(frameTime));
    EXPECT_EQ(plain.ToJson(frameTime).dump(), R"({"f":4})");

    const JournalFrame busy = Busy(9);
    EXPECT_FALSE(busy.Plain(frameTime));
    std::string error;
    // Goes through text, not just through the JSON object, because the printing of the numbers is
    // what could lose precision.
    const auto back = JournalFrame::FromJson(nlohmann::json::parse(busy.ToJson(frameTime).dump()),
                                             frameTime, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frame, 9);
    EXPECT_EQ(back->deltaTime, busy.deltaTime);
    EXPECT_EQ(back->timeScale, busy.timeScale);
    EXPECT_EQ(back->presses, busy.presses);
    ASSERT_EQ(back->contacts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->contacts[i].fingerId, busy.contacts[i].fingerId);
        EXPECT_EQ(back->contacts[i].position, busy.contacts[i].position);
        EXPECT_EQ(back->contacts[i].lifted, busy.contacts[i].lifted);
        EXPECT_EQ(back->contacts[i].canceled, busy.contacts[i].canceled);
    }
    EXPECT_EQ(back->keys, busy.keys);
    EXPECT_EQ(back->mouse, busy.mouse);
    EXPECT_EQ(back->screen, busy.screen);

    // A header with no frames after it is already a valid journal.
    const auto journal = Journal::Parse(Header(), error);
    ASSERT_TRUE(journal) << error;
    EXPECT_EQ(journal->header.ToJson(), nlohmann::json::parse(Header()));
    EXPECT_EQ(journal->header.turrets.front().attackDamage, 30.1f);
    EXPECT_EQ(journal->header.random.s[3], 0xfffffffeu);
}

// Time steps and positions are written short; every float must still come back bit for bit.
TEST(JournalFile, EveryFloatComesBackBitForBit) {
    std::uint32_t bits = 0x3c888889u;  // about 1/60
    for (int i = 0; i < 20000; ++i) {
        // A simple generator with a fixed start, so a failing value turns up again on the next
        // run. Unsigned arithmetic wraps by definition, so the overflow is intended.
        bits = bits * 1664525u + 1013904223u;
        float value = 0.0f;
        // Keeps the sign and the 23 fraction bits but replaces the exponent by the top nine bits
        // modulo 250. The result is at most 249, so the exponent 255 of infinities and NaN never
        // occurs: nine set bits, 511, become 11. An exponent of 0 can occur and brings in the very
        // small subnormal numbers.
        const std::uint32_t finite = (bits & 0x807fffffu) | (((bits >> 23) % 250u) << 23);
        // Copying the bytes is the defined way to read an integer's bits as a float; a pointer
        // cast would break the aliasing rules.
        std::memcpy(&value, &finite, sizeof value);
        JournalFrame f;
        // Negative values are flipped for the time step, while the touch below carries the value
        // with both signs.
        f.deltaTime = value < 0.0f ? -value : value;
        f.contacts = {{0, {value, -value}, false, false}};
        std::string error;
        const auto back =
            JournalFrame::FromJson(nlohmann::json::parse(f.ToJson(0.5f).dump()), 0.5f, error);
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->deltaTime, f.deltaTime) << finite;
        ASSERT_EQ(back->contacts[0].position, f.contacts[0].position) << finite;
    }
    JournalFrame step;
    step.deltaTime = 0.0162f;
    // The shortest digits that give the float back are written, not the long tail it has as a
    // double. The keys come out in alphabetical order, which puts dt before f.
    EXPECT_EQ(step.ToJson(0.5f).dump(), R"({"dt":0.0162,"f":0})");
}

TEST(JournalFile, NotAJournalIsRefusedWithTheReason) {
    const std::string header = Header();
    const std::string frame = R"({"f":3})"
                              "\n";
    // The header with one value changed: what a reader must refuse rather than misread.
    const auto with = [&](const char* key, const nlohmann::json& value) {
        auto h = nlohmann::json::parse(header);
        h[key] = value;
        return h.dump() + "\n";
    };
    auto hugeTurret = nlohmann::json::parse(header);
    // 1e300 is a fine double but far above the largest float, about 3.4e38, so a reader that
    // merely narrowed it would end up with a useless value.
    hugeTurret["turrets"][0]["attackDamage"] = 1e300;
    struct Case {
        const char* name;
        std::string text;
        // Only a piece of the message is compared, with the line number where the case is about
        // finding the right line.
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"only a cut header", header.substr(0, 20), "no whole header"},
        {"no header", frame + frame, "line 1: the first line is not a battle journal's header"},
        {"another format",
         R"({"journal":99})"
         "\n",
         "format 99"},
        {"a header field missing",
         R"({"journal":1,"program":"x"})"
         "\n",
         "no 'contentHash'"},
        {"damage within", header + "{\"f\":1\n" + frame, "line 2: not a JSON object"},
        {"frames out of order", header + frame + frame, "line 3: frames out of order"},
        {"a fraction for a count", with("card", 1.5), "'card' is not a whole number"},
        {"a fraction in a list", with("gunPartsOwned", {1, 2.5}), "'gunPartsOwned' is not a whole"},
        {"a value past a float", hugeTurret.dump() + "\n", "'attackDamage' is out of range"},
        {"a bad touch", header + R"({"f":1,"c":[[0,1,2,7]]})" + "\n", "a bad touch"},
        {"a touch past a float", header + R"({"f":1,"c":[[0,1e300,2,0]]})" + "\n", "a bad touch"},
        {"an unknown key code", header + R"({"f":1,"k":[9999]})" + "\n", "bad keys"},
        {"a line after the end",
         header + R"({"end":"finished","frames":1,"record":{}})" + "\n" + frame,
         "after the closing line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Journal::Parse(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(JournalFile, WriterKeepsTheBattleAcrossAKill) {
    const test::TempDir dir;
    const auto file = dir / "battle.journal";
    std::string error;
    const auto header = Journal::Parse(Header(), error);
    ASSERT_TRUE(header) << error;
    {
        // The writer lives only in this block, so that leaving it without Close plays the part of
        // the kill.
        auto writer = JournalWriter::Create(file, header->header, error);
        ASSERT_TRUE(writer) << error;
        // Half a second of frames with nothing in them: no line, and nothing flushed yet.
        JournalFrame f;
        f.deltaTime = header->header.frameTime;
        for (f.frame = 0; f.frame < 30; ++f.frame)
            writer->Write(f);
        std::string partial;
        const auto early = Journal::Parse(Read(file), partial);
        ASSERT_TRUE(early) << partial;
        // The header is readable from the start, and -1 says that no frame is known yet.
        EXPECT_EQ(early->lastFrame, -1);
        // Past a second the file says how far the battle got, though nothing happened.
        for (; f.frame < 61; ++f.frame)
            writer->Write(f);
        // Frames without events get a line only about once a second, so the last known frame may
        // lag behind the battle. The tolerance leaves open which frame carries the mark.
        EXPECT_NEAR(Journal::Parse(Read(file), partial)->lastFrame, 59, 1);
        // A pause is on disk at once.
        writer->Write(Busy(61));
        const auto paused = Journal::Parse(Read(file), partial);
        EXPECT_EQ(paused->lastFrame, 61);
        EXPECT_EQ(paused->frames.back().presses, Busy(61).presses);
    }  // dropped without a closing line: the program was killed
    // The kill cut the next line short.
    std::ofstream(file, std::ios::app) << R"({"f":70,"c":[[0,1)";
    auto cut = Journal::Load(file, error);
    ASSERT_TRUE(cut) << error;
    EXPECT_TRUE(cut->cut);
    EXPECT_FALSE(cut->finished());
    EXPECT_EQ(cut->lastFrame, 61);
    // Two lines stand for all 62 frames: the mark near frame 59 and the pause at 61. The fragment
    // for frame 70 counts neither here nor in lastFrame.
    ASSERT_EQ(cut->frames.size(), 2u);

    // Resumed: the cut line goes, the battle goes on and ends.
    auto writer = JournalWriter::Continue(file, *cut, error);
    ASSERT_TRUE(writer) << error;
    // Frames count from 0, so a journal that ends at frame 61 has 62 behind it, and 62 is the next
    // number to write.
    EXPECT_EQ(writer->frames(), 62);
    JournalFrame later = Busy(62);
    later.timeScale.reset();
    writer->Write(later);
    writer->Close("finished", {{"victory", true}});
    const auto done = Journal::Load(file, error);
    ASSERT_TRUE(done) << error;
    // Shows that the fragment was really removed: had it stayed, the next frame's text would have
    // run on from it and spoiled that line.
    EXPECT_FALSE(done->cut);
    ASSERT_TRUE(done->finished());
    EXPECT_EQ((*done->closing)["end"], "finished");
    EXPECT_EQ((*done->closing)["record"]["victory"], true);
    EXPECT_EQ(done->lastFrame, 62);
    // The two frames from before the kill and the one after it. The closing line is kept apart in
    // closing and is not a frame.
    EXPECT_EQ(done->frames.size(), 3u);
}

TEST(JournalFile, AFolderThatCannotBeWrittenIsSaid) {
    const test::TempDir dir;
    std::string error;
    // The parent folder does not exist and Create does not make it; the failure comes back as an
    // empty result with a message.
    EXPECT_FALSE(JournalWriter::Create(dir / "missing/battle.journal", JournalHeader{}, error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_FALSE(Journal::Load(dir / "none.journal", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace lk
