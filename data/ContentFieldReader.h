#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"
#include "data/ContentRange.h"
#include "data/ModelLook.h"
#include "platform/math/Vector3.h"

namespace lk {

// Reads the fields of one content entry, recording a problem (file, entry, field) for every
// field that is missing, mistyped or out of range, and handing back a harmless value instead.
class ContentFieldReader {
  public:
    // The models are a few unit-sized primitives; a part the size of the map would make every
    // look and collider test cover everything.
    static constexpr ContentRange kLookScale = ContentRange::Above(0.0, 10.0);
    static constexpr ContentRange kPartSize = ContentRange::Above(0.0, 50.0);
    static constexpr ContentRange kPartOffset = ContentRange::From(-50.0, 50.0);

    ContentFieldReader(std::string_view file, std::string entry, const nlohmann::json& object,
                       std::vector<ContentProblem>& problems, std::string fieldPrefix = {});

    std::string String(std::string_view field);
    // A string that may be empty or absent.
    std::string OptionalString(std::string_view field);
    // A number in `range`; outside it (or beyond a float) a problem and the range's low end.
    float Number(std::string_view field, ContentRange range);
    int Integer(std::string_view field, int minimum, int maximum);
    bool Boolean(std::string_view field);
    // A field whose text must be one of an enumeration's names.
    template <typename Parse>
    auto Enum(std::string_view field, Parse parse) {
        const std::string text = String(field);
        if (const auto value = parse(text)) return *value;
        if (!text.empty()) Problem(field, "\"" + text + "\" is not a known value");
        return typename decltype(parse(text))::value_type{};
    }
    // [x, y, z], each in `range`.
    Vector3 Vector(std::string_view field, ContentRange range);
    // An array of [x, y, z].
    std::vector<Vector3> VectorList(std::string_view field, ContentRange range);
    ModelLook::Part Part(std::string_view field);
    ModelLook Look(std::string_view field);
    // The elements of an array field; empty (with a problem) when it is not an array.
    std::vector<const nlohmann::json*> Array(std::string_view field);

    // Misspelt fields would otherwise be silently ignored.
    void RejectUnknownFields(std::initializer_list<std::string_view> known);
    void Problem(std::string_view field, std::string message);

    // The field's value as it stands, or null when the entry has no such field.
    const nlohmann::json* Find(std::string_view field);

  private:
    ContentFieldReader Nested(const nlohmann::json& object, std::string_view field);
    Vector3 ParseVector(const nlohmann::json& value, std::string_view field, ContentRange range);
    // The value when it is a number in range; otherwise a problem and nothing.
    std::optional<float> InRange(const nlohmann::json& value, std::string_view field,
                                 ContentRange range);
    ModelLook::Part ParsePart(const nlohmann::json& value, std::string_view field);

    std::string file_;
    std::string entry_;
    const nlohmann::json& object_;
    std::vector<ContentProblem>& problems_;
    std::string prefix_;
};

}  // namespace lk
