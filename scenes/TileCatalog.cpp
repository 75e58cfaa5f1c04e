/*
 * Turns the tile content's JSON into a TileCatalog, or into one message naming the file, entry and
 * field at fault. Load reads the file and passes its text to Parse, which has ContentJson build
 * the tree and then lets a Reader walk it from Catalog through Card and Tile down to single
 * fields. A reading method returns false at a fault, which ends the walk, while the Reader keeps
 * the message. Parse drops the catalog on failure, so these methods may leave half-filled output
 * behind.
 */
#include "scenes/TileCatalog.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "data/ContentJson.h"
#include "data/ContentRange.h"

namespace lk {

namespace {

using Json = nlohmann::json;
using Range = ContentRange;

// The ranges of docs/content.md, in world units: a cell is 10 x 10, a map a few dozen cells.
// A shape or collider much larger than the map would make every physics test cover it all.
constexpr Range kShapeCentre = Range::From(-100.0, 100.0);
constexpr Range kShapeSize = Range::Above(0.0, 100.0);
constexpr Range kFogCentre = Range::From(-1000.0, 1000.0);
constexpr Range kFogSize = Range::Above(0.0, 1000.0);
constexpr Range kFogHeight = Range::From(-100.0, 100.0);
constexpr Range kShare = Range::From(0.0, 1.0);
constexpr Range kDustSpeed = Range::From(0.0, 100.0);
constexpr Range kDustLifetime = Range::From(0.0, 60.0);
constexpr Range kDustSize = Range::From(0.0, 100.0);
constexpr Range kGravity = Range::From(-1000.0, 1000.0);
constexpr Range kConeAngle = Range::From(0.0, 180.0);
// The limits of this range, kShare and kConeAngle are also written out in the messages of Share
// and Dust, so change both together.
constexpr Range kDustCount = Range::From(1.0, 1000.0);

// Reads one file and remembers the first fault with the entry and field it was found in.
class Reader {
  public:
    explicit Reader(std::string_view fileName) : file_(fileName) {}

    bool Fail(const std::string& entry, std::string_view field, const std::string& what) {
        if (error_.empty()) {
            error_ = file_ + ": " + entry +
                     (field.empty() ? "" : ": field '" + std::string(field) + "'") + ": " + what;
        }
        return false;
    }
    const std::string& error() const { return error_; }

    // A null result means the fault is already recorded, so callers just return false. Because it
    // refuses anything but an object, callers can pass list elements and nested values straight
    // in. The pointer leads into the parsed tree and is valid only as long as that tree.
    const Json* Field(const Json& object, const std::string& entry, std::string_view field) {
        if (!object.is_object()) {
            Fail(entry, "", "expected an object");
            return nullptr;
        }
        const auto found = object.find(std::string(field));
        if (found == object.end()) {
            Fail(entry, field, "missing");
            return nullptr;
        }
        return &*found;
    }

    bool Number(const Json& object, const std::string& entry, std::string_view field, float& out,
                Range range) {
        const Json* value = Field(object, entry, field);
        if (!value) return false;
        if (!value->is_number()) return Fail(entry, field, "expected a number");
        // The range is tested on the double, before narrowing: 100.000001 becomes exactly 100 as a
        // float and would slip under a limit of 100.
        const double number = value->get<double>();
        if (!range.Contains(number))
            return Fail(entry, field, "expected a number " + range.Bounds());
        out = static_cast<float>(number);
        return true;
    }

    // Works like Number with kShare, but states the limits in plain words.
    bool Share(const Json& object, const std::string& entry, std::string_view field, float& out) {
        const Json* value = Field(object, entry, field);
        if (!value) return false;
        if (!value->is_number() || !kShare.Contains(value->get<double>())) {
            return Fail(entry, field, "expected a value from 0 to 1");
        }
        out = value->get<float>();
        return true;
    }

    bool Text(const Json& object, const std::string& entry, std::string_view field,
              std::string& out) {
        const Json* value = Field(object, entry, field);
        if (!value) return false;
        // The type is tested first, because get<std::string>() throws on a value that is not a
        // string.
        if (!value->is_string() || value->get<std::string>().empty()) {
            return Fail(entry, field, "expected a non-empty text");
        }
        out = value->get<std::string>();
        return true;
    }

    bool Vector(const Json& object, const std::string& entry, std::string_view field, Vector3& out,
                Range range) {
        const Json* value = Field(object, entry, field);
        if (!value) return false;
        if (!value->is_array() || value->size() != 3) {
            return Fail(entry, field, "expected three numbers [x, y, z]");
        }
        // Components are gathered here first, so out changes only when all three have passed.
        float v[3];
        for (std::size_t i = 0; i < 3; ++i) {
            if (!(*value)[i].is_number())
                return Fail(entry, field, "expected three numbers [x, y, z]");
            const double c = (*value)[i].get<double>();
            if (!range.Contains(c)) {
                return Fail(entry, field,
                            "expected three numbers [x, y, z], each " + range.Bounds());
            }
            v[i] = static_cast<float>(c);
        }
        out = {v[0], v[1], v[2]};
        return true;
    }

    // "#rrggbb" or "#rrggbbaa".
    bool Colour(const Json& object, const std::string& entry, std::string_view field, Color& out) {
        std::string text;
        if (!Text(object, entry, field, text)) return false;
        // The whole form is checked before std::stoi sees it: stoi throws where it finds no
        // digits, and accepts signs and blanks that are no part of a colour. The length test comes
        // first, so text[0] exists, and the digit search starts at 1 to step over the '#'.
        const bool shapeOk =
            (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk)
            return Fail(entry, field,
                        "expected a colour \"#rrggbb\" or \"#rrggbbaa\", not \"" + text + "\"");
        // Reads the two hex digits at a position. "#ff8000" gives byte(1) = 255, byte(3) = 128 and
        // byte(5) = 0; with only 7 characters there is no byte(7), and alpha becomes 255.
        auto byte = [&](std::size_t at) {
            return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
        };
        out = Color32(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
        return true;
    }

    // Appends the shapes in file order and does not clear out, so callers pass a list that is
    // still empty. At least one shape is required.
    bool Look(const Json& object, const std::string& entry, std::vector<TileCatalog::Shape>& out) {
        const Json* parts = Field(object, entry, "look");
        if (!parts) return false;
        if (!parts->is_array() || parts->empty())
            return Fail(entry, "look", "expected a list of shapes");
        static const std::map<std::string, MeshShape::Kind> kShapes = {
            {"box", MeshShape::Kind::Box},
            {"cylinder", MeshShape::Kind::Cylinder},
            {"sphere", MeshShape::Kind::Sphere},
            {"cone", MeshShape::Kind::Cone}};
        for (std::size_t i = 0; i < parts->size(); ++i) {
            // Gives a shape its own path, such as "cards[0].cross.look[2]", so a message points at
            // the exact part.
            const std::string at = entry + ".look[" + std::to_string(i) + "]";
            TileCatalog::Shape part;
            std::string shape;
            if (!Text((*parts)[i], at, "shape", shape)) return false;
            const auto kind = kShapes.find(shape);
            if (kind == kShapes.end()) {
                return Fail(at, "shape",
                            "expected box, cylinder, sphere or cone, not \"" + shape + "\"");
            }
            part.kind = kind->second;
            // The || chain stops at the first fault, and the shape joins the list only after all
            // its fields were read.
            if (!Colour((*parts)[i], at, "colour", part.colour) ||
                !Vector((*parts)[i], at, "centre", part.centre, kShapeCentre) ||
                !Vector((*parts)[i], at, "size", part.size, kShapeSize)) {
                return false;
            }
            out.push_back(std::move(part));
        }
        return true;
    }

    // Shared by tiles, fillers and the tower. The nested object gets its own path, so a bad size
    // in a cross reads "cards[0].cross.collider: field 'size'".
    bool Collider(const Json& object, const std::string& entry, TileCatalog::Tile& tile) {
        const Json* collider = Field(object, entry, "collider");
        if (!collider) return false;
        const std::string at = entry + ".collider";
        return Vector(*collider, at, "centre", tile.colliderCentre, kShapeCentre) &&
               Vector(*collider, at, "size", tile.colliderSize, kShapeSize);
    }

    // Roads lie inside the 10 x 10 cell and reach its edge exactly on the sides in `open`
    // (W, N, E, S), so that neighbouring tiles join and nothing leaks out sideways.
    bool Roads(const Json& object, const std::string& entry, std::string_view open,
               std::vector<TileCatalog::Rect>& out) {
        const Json* roads = Field(object, entry, "roads");
        if (!roads) return false;
        if (!roads->is_array())
            return Fail(entry, "roads", "expected a list of [minX, minZ, maxX, maxZ]");
        // Collects a letter for each edge a rectangle reaches; repeats are harmless, as the
        // letters go into a set below.
        std::string touched;
        for (std::size_t i = 0; i < roads->size(); ++i) {
            const Json& r = (*roads)[i];
            const std::string what =
                "road " + std::to_string(i) +
                ": expected [minX, minZ, maxX, maxZ] inside the cell (-5 to 5)";
            if (!r.is_array() || r.size() != 4) return Fail(entry, "roads", what);
            float v[4];
            for (std::size_t k = 0; k < 4; ++k) {
                // Only a first sieve from -100 to 100 before the conversion to float; the cell's
                // own limits of -5 to 5 are tested on the finished rectangle.
                if (!r[k].is_number() || !kShapeCentre.Contains(r[k].get<double>()))
                    return Fail(entry, "roads", what);
                v[k] = r[k].get<float>();
            }
            const TileCatalog::Rect rect{v[0], v[1], v[2], v[3]};
            // The strict comparisons also refuse a rectangle without width or depth, and one with
            // its corners swapped.
            if (!(rect.minX < rect.maxX && rect.minZ < rect.maxZ && rect.minX >= -5.0f &&
                  rect.maxX <= 5.0f && rect.minZ >= -5.0f && rect.maxZ <= 5.0f)) {
                return Fail(entry, "roads", what);
            }
            // Exact float comparison is meant here, as 5 has an exact float value: an edge at 4.99
            // stops short of the cell's border and does not count as reaching it. The rectangle
            // [-2, -5, 2, 5] adds N and S, which is what a straight tile needs.
            if (rect.minX == -5.0f) touched += 'W';
            if (rect.maxZ == 5.0f) touched += 'N';
            if (rect.maxX == 5.0f) touched += 'E';
            if (rect.minZ == -5.0f) touched += 'S';
            out.push_back(rect);
        }
        // As sets, the order of the letters and the number of rectangles on a side do not matter.
        // An empty road list gives an empty set, so it passes only where open is empty too. The
        // sides found are reported in alphabetical order, not in that of open.
        const std::set<char> have(touched.begin(), touched.end());
        const std::set<char> want(open.begin(), open.end());
        if (have != want) {
            return Fail(entry, "roads",
                        "the road must leave the cell on the sides " +
                            (open.empty() ? std::string("(none)") : std::string(open)) +
                            " and no others, not " +
                            (touched.empty() ? std::string("(none)")
                                             : std::string(have.begin(), have.end())));
        }
        return true;
    }

    // [min, max] with min <= max, both in `range`.
    bool Interval(const Json& object, const std::string& entry, std::string_view field,
                  ParticleSystem::MinMax& out, Range range) {
        const Json* value = Field(object, entry, field);
        if (!value) return false;
        // Composed up front because two checks share it: the one on form and range, and the one on
        // order.
        const std::string what = "expected [min, max] with min <= max, both " + range.Bounds();
        // The order of the tests matters: the size is known before elements are indexed, and each
        // element is known to be a number before get<double>() would throw on it.
        if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() ||
            !(*value)[1].is_number() || !range.Contains((*value)[0].get<double>()) ||
            !range.Contains((*value)[1].get<double>())) {
            return Fail(entry, field, what);
        }
        // Written before the order check, so out can hold a reversed pair when this returns false.
        // Equal ends pass: [2, 2] is a fixed value.
        out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
        if (out.min > out.max) return Fail(entry, field, what);
        return true;
    }

    bool Dust(const Json& object, const std::string& entry, TileCatalog::Dust& dust) {
        float count = 0.0f;
        if (!Colour(object, entry, "colour", dust.colour)) return false;
        const Json* countValue = Field(object, entry, "count");
        if (!countValue) return false;
        // Compares with the floor rather than asking for a JSON integer, so 20.0 is accepted as 20
        // and 20.5 is refused.
        if (!countValue->is_number() || !kDustCount.Contains(countValue->get<double>()) ||
            countValue->get<double>() != std::floor(countValue->get<double>())) {
            return Fail(entry, "count", "expected a whole number from 1 to 1000");
        }
        count = countValue->get<float>();
        // Loses nothing: a whole number up to 1000 is exact in a float.
        dust.count = static_cast<int>(count);
        if (!Interval(object, entry, "speed", dust.speed, kDustSpeed) ||
            !Interval(object, entry, "lifetime", dust.lifetime, kDustLifetime) ||
            !Interval(object, entry, "size", dust.size, kDustSize) ||
            !Number(object, entry, "gravity", dust.gravity, kGravity)) {
            return false;
        }
        const Json* cone = Field(object, entry, "coneAngle");
        if (!cone) return false;
        // Checked here instead of through Number, so that the message can speak of degrees.
        if (!cone->is_number() || !kConeAngle.Contains(cone->get<double>()))
            return Fail(entry, "coneAngle", "expected degrees from 0 to 180");
        dust.coneAngle = cone->get<float>();
        return true;
    }

    bool Tile(const Json& object, const std::string& entry, std::string_view open,
              TileCatalog::Tile& tile) {
        // The name is the path in the content, such as "cards[0].cross"; unlike a filler, a road
        // tile has no name field that is read.
        tile.name = entry;
        return Roads(object, entry, open, tile.roads) && Collider(object, entry, tile) &&
               Look(object, entry, tile.look);
    }

    // Reads the card's own name first, since the fillers' names are built from it.
    bool Card(const Json& object, const std::string& entry, TileCatalog::Card& card) {
        if (!Text(object, entry, "name", card.name) ||
            !Colour(object, entry, "background", card.background) ||
            !Colour(object, entry, "fog", card.fog)) {
            return false;
        }
        const Json* cross = Field(object, entry, "cross");
        // The letters are the sides the roads must reach as the content lays the tile out: all
        // four for a cross, N and S for a straight, W and N for a corner.
        if (!cross || !Tile(*cross, entry + ".cross", "WNES", card.cross)) return false;
        const Json* straight = Field(object, entry, "straight");
        if (!straight || !Tile(*straight, entry + ".straight", "NS", card.straight)) return false;
        const Json* corner = Field(object, entry, "corner");
        if (!corner || !Tile(*corner, entry + ".corner", "WN", card.corner)) return false;

        const Json* fillers = Field(object, entry, "fillers");
        if (!fillers) return false;
        // A lower limit only; longer lists are read in full. The 11 in the message repeats
        // kMinFillers and must follow it.
        if (!fillers->is_array() || fillers->size() < TileCatalog::kMinFillers) {
            return Fail(entry, "fillers",
                        "expected a list of at least 11 fillers, one per distance band");
        }
        for (std::size_t i = 0; i < fillers->size(); ++i) {
            const std::string at = entry + ".fillers[" + std::to_string(i) + "]";
            // Fillers do not go through Tile, which would demand roads and take the path as the
            // name.
            TileCatalog::Tile filler;
            // Comes first also because it proves the element is an object before it is searched
            // for "roads".
            if (!Text((*fillers)[i], at, "name", filler.name)) return false;
            // Fillers are ground only: the monsters' surface must never reach them.
            if ((*fillers)[i].contains("roads"))
                return Fail(at, "roads", "a filler carries no road");
            if (!Collider((*fillers)[i], at, filler) || !Look((*fillers)[i], at, filler.look))
                return false;
            // Earlier fillers already carry the card's prefix, so the new name is compared with
            // the prefix added. Only this card's list is searched: the same filler name may appear
            // in another card.
            for (const TileCatalog::Tile& earlier : card.fillers) {
                if (earlier.name == card.name + "/" + filler.name) {
                    return Fail(at, "name", "\"" + filler.name + "\" names an earlier filler too");
                }
            }
            // The prefix is added after the checks, so messages quote the name as the content has
            // it. A filler "rock" in a card "A" becomes "A/rock", distinct from "B/rock".
            filler.name = card.name + "/" + filler.name;
            card.fillers.push_back(std::move(filler));
        }
        return true;
    }

    // Expects a fresh catalog, since fog sprites, shapes and fillers are appended. The order of
    // the blocks decides which fault is reported when the content has several.
    bool Catalog(const Json& root, TileCatalog& out) {
        const Json* generator = Field(root, "top level", "generator");
        if (!generator || !Share(*generator, "generator", "randomization", out.randomization) ||
            !Share(*generator, "generator", "populated", out.populated)) {
            return false;
        }
        // The plane has a look only; no collider is read for it.
        const Json* plane = Field(root, "top level", "plane");
        if (!plane || !Look(*plane, "plane", out.planeLook)) return false;
        const Json* tower = Field(root, "top level", "tower");
        if (!tower || !Collider(*tower, "tower", out.tower) ||
            !Look(*tower, "tower", out.tower.look)) {
            return false;
        }
        // Set here because the tower's name is not taken from the content. It has no roads either,
        // so it is read without Tile.
        out.tower.name = "Tower";
        // Nested under the tower in the content, but stored on the catalog itself.
        const Json* dust = Field(*tower, "tower", "dust");
        if (!dust || !Dust(*dust, "tower.dust", out.dust)) return false;

        const Json* fog = Field(root, "top level", "fog");
        if (!fog || !Number(*fog, "fog", "height", out.fogHeight, kFogHeight)) return false;
        const Json* sprites = Field(*fog, "fog", "sprites");
        if (!sprites) return false;
        if (!sprites->is_array() || sprites->empty())
            return Fail("fog", "sprites", "expected a list of sprites");
        for (std::size_t i = 0; i < sprites->size(); ++i) {
            const std::string at = "fog.sprites[" + std::to_string(i) + "]";
            TileCatalog::FogSprite sprite;
            if (!Vector((*sprites)[i], at, "centre", sprite.centre, kFogCentre) ||
                !Vector((*sprites)[i], at, "size", sprite.size, kFogSize)) {
                return false;
            }
            out.fogSprites.push_back(sprite);
        }

        const Json* cards = Field(root, "top level", "cards");
        if (!cards) return false;
        // Demands the exact count, which lets the loop below index the list and out.cards with the
        // same i. The 3 in the message must follow the size of out.cards.
        if (!cards->is_array() || cards->size() != out.cards.size()) {
            return Fail("top level", "cards", "expected a list of exactly 3 level cards");
        }
        for (std::size_t i = 0; i < out.cards.size(); ++i) {
            if (!Card((*cards)[i], "cards[" + std::to_string(i) + "]", out.cards[i])) return false;
        }
        return true;
    }

  private:
    std::string file_;
    // Empty means no fault yet; Fail relies on that to keep the first message and ignore later
    // ones.
    std::string error_;
};

}  // namespace

// Writes error only on failure; on success it keeps whatever the caller had in it. Faults come
// from two places, ContentJson while the tree is built and the Reader while it is walked, and both
// are brought into the same form.
std::optional<TileCatalog> TileCatalog::Parse(std::string_view text, std::string_view fileName,
                                              std::string& error) {
    ContentJson::Error jsonError;
    const auto root = ContentJson::Parse(text, jsonError);
    if (!root) {
        // Named as the checks below name a field: "cards[1].cross: field 'roads'".
        const std::string where = jsonError.Where();
        // Splits at the last dot: "cards[1].cross.roads" becomes entry "cards[1].cross" and field
        // 'roads'. A place without a dot, such as "fog", is reported as a field of the top level,
        // and an empty place leaves only the file name before the message.
        const auto dot = where.rfind('.');
        error = std::string(fileName) + ": ";
        if (dot != std::string::npos) {
            error += where.substr(0, dot) + ": field '" + where.substr(dot + 1) + "': ";
        } else if (!where.empty()) {
            error += "top level: field '" + where + "': ";
        }
        error += jsonError.message;
        return std::nullopt;
    }
    // One Reader per parse, as it holds a single message and has no way to clear it.
    Reader reader(fileName);
    TileCatalog catalog;
    if (!reader.Catalog(*root, catalog)) {
        error = reader.error();
        return std::nullopt;
    }
    return catalog;
}

std::optional<TileCatalog> TileCatalog::Load(const std::filesystem::path& file,
                                             std::string& error) {
    // Binary mode keeps line ends as they are in the file, so Parse gets its bytes unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // Copies the whole file at once. An empty file yields an empty string, which goes to Parse
    // like any other text.
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

}  // namespace lk
