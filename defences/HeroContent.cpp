/*
 * Reads the hero's stats and guns from JSON and collects what is wrong with them in the caller's
 * problem list. LoadFile fetches the text and passes it to Load, which checks the top level and
 * then hands each gun entry to ReadGun. A hero is returned even on failure, with defaults where
 * reading stopped, so callers have to look at the problems to tell whether the content is usable.
 */
#include "defences/HeroContent.h"

#include <nlohmann/json.hpp>

#include "data/ContentFieldReader.h"
#include "data/ContentJson.h"
#include "platform/storage/Resources.h"

namespace lk {

using nlohmann::json;

namespace {
using Range = ContentRange;

// The ranges of docs/content.md: the units' own, and the hero's stopping distance.
using namespace unitranges;
constexpr Range kStoppingDistance = Range::Above(0.0, 10.0);

HeroContent::Gun ReadGun(ContentFieldReader& in) {
    HeroContent::Gun gun;
    in.RejectUnknownFields(
        {"name", "targetTag", "attackSpeed", "attackRange", "damagePerAttack", "muzzleFlash"});
    gun.name = in.String("name");
    gun.targetTag = in.String("targetTag");
    // An empty tag passes this check; any other text has to match one of the two names exactly,
    // including case.
    if (!gun.targetTag.empty() && gun.targetTag != "Ground" && gun.targetTag != "Air") {
        in.Problem("targetTag", "\"" + gun.targetTag + "\" is neither \"Ground\" nor \"Air\"");
    }
    // Shots come every 1 / attackSpeed seconds, so a zero rate would never fire.
    gun.attackSpeed = in.Number("attackSpeed", kRate);
    gun.attackRange = in.Number("attackRange", kReach);
    gun.damagePerAttack = in.Number("damagePerAttack", kDamage);
    gun.muzzleFlash = in.Boolean("muzzleFlash");
    return gun;
}

// Builds the label that problems carry, such as gun 2 "Name", or just gun 2 when the entry is no
// object or its name is no string. It must cope with malformed entries, since Load also calls it
// for those.
std::string GunLabel(std::size_t index, const json& entry) {
    std::string label = "gun " + std::to_string(index);
    if (entry.is_object()) {
        if (const auto name = entry.find("name"); name != entry.end() && name->is_string()) {
            label += " \"" + name->get<std::string>() + "\"";
        }
    }
    return label;
}
}  // namespace

HeroContent HeroContent::Load(std::string_view text, std::vector<ContentProblem>& problems) {
    HeroContent hero;
    const std::string file(kFile);
    const json root = ContentJson::Parse(text, file, problems, ContentJson::Entries{"guns", "gun"});
    // Text that could not be parsed gives a discarded value, which must not be read any further.
    if (root.is_discarded()) return hero;
    if (!root.is_object()) {
        problems.push_back({file, {}, {}, "expected a JSON object at the top"});
        return hero;
    }
    ContentFieldReader in(file, {}, root, problems);
    in.RejectUnknownFields({"hitPoints", "agentSpeed", "stoppingDistance", "guns"});
    hero.hitPoints = in.Number("hitPoints", kHitPoints);
    hero.agentSpeed = in.Number("agentSpeed", kSpeed);
    // The hero stops walking once this close to its destination; zero would never count as
    // arrived.
    hero.stoppingDistance = in.Number("stoppingDistance", kStoppingDistance);
    const auto guns = in.Array("guns");
    // The count is checked only for a real array, so a missing or mistyped field is not also
    // reported as having too few guns.
    const bool gunsListed = root.contains("guns") && root["guns"].is_array();
    if (gunsListed && guns.size() != kGunCount) {
        in.Problem("guns", "needs " + std::to_string(kGunCount) +
                               " entries (three workshop guns, then the basic weapon), found " +
                               std::to_string(guns.size()));
    }
    // Entries beyond kGunCount are not read, which keeps the index within the hero's slots; with
    // too few, the remaining slots keep their defaults.
    for (std::size_t i = 0; i < guns.size() && i < kGunCount; ++i) {
        if (!guns[i]->is_object()) {
            problems.push_back({file, GunLabel(i, *guns[i]), {}, "expected an object"});
            // Skipping leaves this slot at its defaults and does not shift later guns, whose
            // position decides their role.
            continue;
        }
        ContentFieldReader gunReader(file, GunLabel(i, *guns[i]), *guns[i], problems);
        hero.guns[i] = ReadGun(gunReader);
    }
    return hero;
}

HeroContent HeroContent::LoadFile(const std::filesystem::path& directory,
                                  std::vector<ContentProblem>& problems) {
    const auto text = Resources::LoadText(directory, kFile);
    if (!text) {
        problems.push_back(
            {std::string(kFile), {}, {}, "missing or unreadable in " + directory.string()});
        return {};
    }
    return Load(*text, problems);
}

}  // namespace lk
