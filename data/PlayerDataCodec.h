#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerData.h"

namespace lk {

// The save file's bytes: one CBOR map {"type": "PlayerData", "version": 1, "members": {...}} with
// the record's members by name, in the record's order (docs/save-format.md has the details).
//
// The writer is exact: integers in their shortest form, floats as single precision, bools as
// CBOR booleans. The reader takes what any CBOR tool may write: any number for a float, any
// integer width for an int (a value outside int32 is the wrong type), members in any order,
// unknown members ignored, tags ignored, another version read by member name.
class PlayerDataCodec {
  public:
    static constexpr std::string_view kTypeName = "PlayerData";
    static constexpr std::int64_t kVersion = 1;
    // A member added after the first files were written: left out while it holds nothing but
    // zeros (so such a profile's file is what it was before), not missed when absent. Programs
    // that predate it ignore it as any unknown member.
    static constexpr std::string_view kEndlessBestWave = "endlessBestWave";

    struct Decoded {
        // Nothing when the bytes are no PlayerData at all (not CBOR, not the map above).
        std::optional<PlayerData> data;
        // Why there is no record.
        std::string error;
        // One line per thing that did not read as written (missing member, wrong type, array
        // cut, other version), each naming the member. For the caller to log or show.
        std::vector<std::string> notes;
    };

    static std::vector<std::uint8_t> Encode(const PlayerData& data);
    static Decoded Decode(std::span<const std::uint8_t> bytes);

    // The names of the members always written, in the file's order (kEndlessBestWave follows
    // them when written).
    static std::vector<std::string_view> MemberNames();
};

}  // namespace lk
