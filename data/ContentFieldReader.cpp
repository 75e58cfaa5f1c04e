/*
 * Reads typed fields from one JSON object and records a problem for each value that is missing, of
 * the wrong type or out of range. The readers return a fallback instead of throwing, so a single
 * pass over a file can gather many problems; callers must look at the problem list to know whether
 * a value is real. Nested objects get a reader of their own, which reports to the same list under
 * a longer field path.
 */
#include "data/ContentFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace lk {

using nlohmann::json;

ContentFieldReader::ContentFieldReader(std::string_view file, std::string entry, const json& object,
                                       std::vector<ContentProblem>& problems,
                                       std::string fieldPrefix)
    : file_(file),
      entry_(std::move(entry)),
      object_(object),
      problems_(problems),
      prefix_(std::move(fieldPrefix)) {}

// The prefix gives the full path of a nested field. From a reader without a prefix, Look("look")
// makes "look.", its second part makes "look.parts[1].", and a bad color there is reported as
// "look.parts[1].color".
void ContentFieldReader::Problem(std::string_view field, std::string message) {
    problems_.push_back({file_, entry_, prefix_ + std::string(field), std::move(message)});
}

// Null means that the field is absent or that the value is not an object. A field holding a JSON
// null is found, so it is reported as the wrong type and not as missing.
const json* ContentFieldReader::Find(std::string_view field) {
    if (!object_.is_object()) return nullptr;
    const auto it = object_.find(field);
    if (it == object_.end()) return nullptr;
    return &*it;
}

std::string ContentFieldReader::String(std::string_view field) {
    const json* value = Find(field);
    if (value == nullptr) {
        Problem(field, "missing");
        return {};
    }
    if (!value->is_string()) {
        Problem(field, "expected a string");
        return {};
    }
    auto text = value->get<std::string>();
    // An empty string is reported here and still returned, so callers must not report it a second
    // time.
    if (text.empty()) Problem(field, "must not be empty");
    return text;
}

// Absence is accepted silently and gives an empty string, as does a present but empty text; only a
// value of another type is a problem.
std::string ContentFieldReader::OptionalString(std::string_view field) {
    const json* value = Find(field);
    if (value == nullptr) return {};
    if (!value->is_string()) {
        Problem(field, "expected a string");
        return {};
    }
    return value->get<std::string>();
}

std::optional<float> ContentFieldReader::InRange(const json& value, std::string_view field,
                                                 ContentRange range) {
    if (!value.is_number()) {
        Problem(field, "expected a number");
        return std::nullopt;
    }
    // The range is tested on the double, before narrowing, so 1e300 is judged as written and never
    // reaches the cast.
    const double number = value.get<double>();
    if (!range.Contains(number)) {
        Problem(field, range.Describe());
        return std::nullopt;
    }
    return static_cast<float>(number);
}

float ContentFieldReader::Number(std::string_view field, ContentRange range) {
    // The lower bound is the fallback, so the result lies within the range even after a problem:
    // with a range of 0.5 to 10, a value of 20 is reported and 0.5 returned.
    const auto low = static_cast<float>(range.min);
    const json* value = Find(field);
    if (value == nullptr) {
        Problem(field, "missing");
        return low;
    }
    return InRange(*value, field, range).value_or(low);
}

int ContentFieldReader::Integer(std::string_view field, int minimum, int maximum) {
    const json* value = Find(field);
    if (value == nullptr) {
        Problem(field, "missing");
        return minimum;
    }
    // The JSON type decides, not the value: 3 is accepted, while 3.0 is stored as a floating-point
    // number and rejected.
    if (!value->is_number_integer()) {
        Problem(field, "expected a whole number");
        return minimum;
    }
    // Compared as a long long so that 3000000000 is found out of range instead of being cut down
    // to an int first.
    const auto number = value->get<long long>();
    if (number < minimum || number > maximum) {
        Problem(field,
                "must be from " + std::to_string(minimum) + " to " + std::to_string(maximum));
        return minimum;
    }
    return static_cast<int>(number);
}

bool ContentFieldReader::Boolean(std::string_view field) {
    const json* value = Find(field);
    if (value == nullptr) {
        Problem(field, "missing");
        return false;
    }
    // Numbers do not count as booleans, so 0 and 1 are reported and read as false.
    if (!value->is_boolean()) {
        Problem(field, "expected true or false");
        return false;
    }
    return value->get<bool>();
}

Vector3 ContentFieldReader::Vector(std::string_view field, ContentRange range) {
    const json* value = Find(field);
    if (value == nullptr) {
        Problem(field, "missing");
        return {};
    }
    return ParseVector(*value, field, range);
}

Vector3 ContentFieldReader::ParseVector(const json& value, std::string_view field,
                                        ContentRange range) {
    // All three elements are checked first, because get<double> throws on a string.
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const json& c) { return c.is_number(); })) {
        Problem(field, "expected [x, y, z]");
        return {};
    }
    float xyz[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const double c = value[i].get<double>();
        // The first coordinate out of range ends the reading, so a vector yields at most one
        // problem and is never returned half filled.
        if (!range.Contains(c)) {
            Problem(field, "every coordinate " + range.Describe());
            return {};
        }
        xyz[i] = static_cast<float>(c);
    }
    return {xyz[0], xyz[1], xyz[2]};
}

std::vector<Vector3> ContentFieldReader::VectorList(std::string_view field, ContentRange range) {
    std::vector<Vector3> vectors;
    const auto elements = Array(field);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // An element that fails still adds a default vector, so positions in the result match the
        // indexes in the file and in the messages.
        vectors.push_back(
            ParseVector(*elements[i], std::string(field) + "[" + std::to_string(i) + "]", range));
    }
    return vectors;
}

std::vector<const json*> ContentFieldReader::Array(std::string_view field) {
    const json* value = Find(field);
    if (value == nullptr) {
        Problem(field, "missing");
        return {};
    }
    if (!value->is_array()) {
        Problem(field, "expected an array");
        return {};
    }
    // The pointers refer to elements inside the JSON value, so they are valid only while it exists
    // unchanged. An empty result can mean an empty array as well as a reported problem.
    std::vector<const json*> elements;
    for (const json& element : *value)
        elements.push_back(&element);
    return elements;
}

ContentFieldReader ContentFieldReader::Nested(const json& object, std::string_view field) {
    // A reader is returned even for a value that is not an object. Callers then have to stop, or
    // each required field would be reported as missing on top of this problem.
    if (!object.is_object()) Problem(field, "expected an object");
    return ContentFieldReader(file_, entry_, object, problems_, prefix_ + std::string(field) + ".");
}

ModelLook::Part ContentFieldReader::Part(std::string_view field) {
    const json* value = Find(field);
    if (value == nullptr) {
        Problem(field, "missing");
        return {};
    }
    return ParsePart(*value, field);
}

ModelLook::Part ContentFieldReader::ParsePart(const json& value, std::string_view field) {
    ContentFieldReader part = Nested(value, field);
    if (!value.is_object()) return {};
    ModelLook::Part result;
    result.shape = part.Enum("shape", ModelLook::ParseShape);
    const std::string color = part.String("color");
    // A color that does not parse leaves the part's default in place. The test for an empty string
    // avoids a second report, since String has already recorded a missing, mistyped or empty
    // color.
    if (const auto parsed = ModelLook::ParseColor(color)) {
        result.color = *parsed;
    } else if (!color.empty()) {
        part.Problem("color", "\"" + color + "\" is not #RRGGBB or #RRGGBBAA");
    }
    result.size = part.Vector("size", kPartSize);
    // Vector treats absence as a problem, so the optional offset is looked up first; size has no
    // such test and is required.
    result.offset = part.Find("offset") != nullptr ? part.Vector("offset", kPartOffset) : Vector3{};
    // This list must name each field read above: one that is read but not listed would be reported
    // as unknown whenever a file uses it.
    part.RejectUnknownFields({"shape", "color", "size", "offset"});
    return result;
}

ModelLook ContentFieldReader::Look(std::string_view field) {
    const json* value = Find(field);
    if (value == nullptr) {
        Problem(field, "missing");
        return {};
    }
    ContentFieldReader look = Nested(*value, field);
    if (!value->is_object()) return {};
    ModelLook result;
    result.scale = look.Number("scale", kLookScale);
    const auto parts = look.Array("parts");
    // Array returns nothing for a missing or mistyped field too, and has reported that already.
    // Only a real array without elements gets this message.
    if (parts.empty() && look.Find("parts") != nullptr && look.Find("parts")->is_array()) {
        look.Problem("parts", "needs at least one part");
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        result.parts.push_back(look.ParsePart(*parts[i], "parts[" + std::to_string(i) + "]"));
    }
    look.RejectUnknownFields({"scale", "parts"});
    return result;
}

void ContentFieldReader::RejectUnknownFields(std::initializer_list<std::string_view> known) {
    // Without this test an array would be walked as well, with its indexes reported as unknown
    // fields.
    if (!object_.is_object()) return;
    for (const auto& [key, value] : object_.items()) {
        // Names must match exactly, including case, so "Shape" is unknown where "shape" is
        // expected. Only this object's own keys are looked at; nested objects are checked by their
        // own readers.
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Problem(key, "unknown field");
        }
    }
}

}  // namespace lk
