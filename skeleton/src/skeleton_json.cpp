/*
 * Turns skeleton JSON text plus a texture atlas into an immutable SkeletonData, or an error
 * message. A single-use JsonReader parses the text, then fills its data in dependency order:
 * bones, slots, default-skin attachments, setup attachments, animations. Each stage resolves names
 * to indices in the lists built before it. Timelines are read key by key, and Bezier handles are
 * made absolute once both neighbouring keys are known. Helpers return false through a shared error
 * field that keeps the first message, which stops the read.
 */
#include "skeleton/SkeletonJson.h"

#include "skeleton/Atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace skeleton {

namespace {

using nlohmann::json;

// Larger magnitudes are treated as corrupt: they only turn poses into infinities.
constexpr double kMaxMagnitude = 1e30;
// How deep the scan for key times goes inside timelines this runtime does not play.
constexpr int kMaxScanDepth = 6;

// Adds the quote marks only; the text inside is not escaped, which is enough for error messages.
std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Returns a pointer into `object`, valid only while that value lives. A non-object gives nullptr
// just like a missing key, so callers that must tell the two apart check the type first. A member
// written as null still gives a non-null pointer.
const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Accepts both letter cases and gives -1 for anything else, which parseColor turns into a failed
// parse.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "rrggbbaa" (or "rrggbb" when `channels` is 3) into 0..1 channels.
bool parseColor(std::string_view text, int channels, Color& out) {
    // Checking the exact length first keeps the indexing below inside the text: 8 characters for
    // four channels, 6 for three.
    if (text.size() != static_cast<std::size_t>(channels) * 2) return false;
    // Starting from ones gives a three-channel colour an alpha of 1.
    float value[4] = {1, 1, 1, 1};
    for (int c = 0; c < channels; ++c) {
        int hi = hexDigit(text[static_cast<std::size_t>(c) * 2]);
        int lo = hexDigit(text[static_cast<std::size_t>(c) * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        // "ff8000" with three channels gives 255/255 = 1, 128/255 = about 0.502 and 0.
        value[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only after every digit has parsed, so a bad colour leaves `out` as it was.
    out = {value[0], value[1], value[2], value[3]};
    return true;
}

// How each keyed property reads its values from a key.
struct PropertyInfo {
    // The key boneProperty matches rows by, and the property stored in the finished timeline.
    CurveProperty property;
    // Also sets how many handles a 4.x curve array must hold: four numbers for each channel.
    int channels;
    const char* keys[2]; // member names of the channels; "value" for one-channel 4.x timelines
    float fallback;      // the value of a missing member
    bool scaled;         // a length, multiplied by the read scale
};

// Scale rows fall back to 1 and the others to 0, so a missing member leaves the pose unchanged.
// Only translations are lengths and take the read scale. The member name in the Rotate row is not
// used, because readCurveTimeline picks between "value" and "angle" itself.
constexpr PropertyInfo kBoneProperties[] = {
    {CurveProperty::Rotate, 1, {"value", nullptr}, 0, false},
    {CurveProperty::Translate, 2, {"x", "y"}, 0, true},
    {CurveProperty::TranslateX, 1, {"value", nullptr}, 0, true},
    {CurveProperty::TranslateY, 1, {"value", nullptr}, 0, true},
    {CurveProperty::Scale, 2, {"x", "y"}, 1, false},
    {CurveProperty::ScaleX, 1, {"value", nullptr}, 1, false},
    {CurveProperty::ScaleY, 1, {"value", nullptr}, 1, false},
    {CurveProperty::Shear, 2, {"x", "y"}, 0, false},
    {CurveProperty::ShearX, 1, {"value", nullptr}, 0, false},
    {CurveProperty::ShearY, 1, {"value", nullptr}, 0, false},
};

// Goes from timeline name to property, then from property to its row, so the two tables need not
// share an order. The result points into a constant table and stays valid. Names are matched
// case-sensitively.
const PropertyInfo* boneProperty(std::string_view name) {
    static constexpr std::pair<std::string_view, CurveProperty> kNames[] = {
        {"rotate", CurveProperty::Rotate},         {"translate", CurveProperty::Translate},
        {"translatex", CurveProperty::TranslateX}, {"translatey", CurveProperty::TranslateY},
        {"scale", CurveProperty::Scale},           {"scalex", CurveProperty::ScaleX},
        {"scaley", CurveProperty::ScaleY},         {"shear", CurveProperty::Shear},
        {"shearx", CurveProperty::ShearX},         {"sheary", CurveProperty::ShearY},
    };
    for (const auto& [key, property] : kNames)
        if (key == name)
            for (const PropertyInfo& info : kBoneProperties)
                if (info.property == property) return &info;
    // An unknown name is not an error: readBoneTimelines then only scans the keys for their times.
    return nullptr;
}

// A key's "curve" as written, before the next key is known.
struct RawCurve {
    // Linear is what a key without a "curve" member keeps, since readCurve returns early for it.
    CurveType type = CurveType::Linear;
    bool normalised = true;                       // 3.x: fractions of the segment, one curve for all channels
    std::array<float, 4 * kMaxCurveChannels> c{}; // 4.x: (time, value, time, value) per channel
};

// Holds the state of one read: the data being built and the first error. read() moves both out, so
// each document needs a new reader. Every failing path must go through fail(), because an empty
// m_error is what counts as success.
class JsonReader {
  public:
    // The parameter has been moved from once the body runs, so the data takes its atlas from the
    // member.
    JsonReader(std::shared_ptr<const Atlas> atlas, float scale) : m_atlas(std::move(atlas)), m_scale(scale) {
        m_data.atlas = m_atlas;
    }

    ReadResult<SkeletonData> read(std::string_view text) {
        // A NaN or infinite scale would spread into every length, so it is refused before parsing.
        if (!std::isfinite(m_scale)) fail("Skeleton scale is not a finite number.");
        json root;
        if (m_error.empty()) {
            try {
                // Only the parse sits inside the try block. The readers called later must check a
                // value's type before get<>(), or the library's exception would escape read().
                root = json::parse(text.begin(), text.end());
            } catch (const json::parse_error& e) {
                fail("Invalid skeleton JSON at byte " + std::to_string(e.byte) + ".");
            } catch (const json::exception&) {
                fail("Invalid skeleton JSON.");
            }
        }
        // The returned bool is dropped on purpose, as m_error already records whether any stage
        // failed.
        if (m_error.empty()) readRoot(root);
        // Tested before m_data is handed over, so a half-filled skeleton does not reach the
        // caller.
        if (!m_error.empty()) return {nullptr, std::move(m_error)};
        return {std::make_shared<const SkeletonData>(std::move(m_data)), {}};
    }

  private:
    bool fail(std::string text) {
        // The first message wins, since it lies closest to the cause. The constant false lets
        // callers write `return fail(...)`. An empty message would read as success.
        if (m_error.empty()) m_error = std::move(text);
        return false;
    }

    // A number member, `fallback` when missing; `scaled` multiplies by the read scale.
    bool number(const json& object, const char* key, float fallback, float& out, const std::string& where,
                bool scaled = false) {
        const json* v = member(object, key);
        if (!v) {
            // The fallback is in file units and is scaled too: a region 200 wide read at scale 0.5
            // gives a default width of 100.
            out = fallback * (scaled ? m_scale : 1.0f);
            return true;
        }
        if (!v->is_number()) return fail(where + ": " + inQuotes(key) + " is not a number.");
        double d = v->get<double>();
        // The limit also keeps the conversion to float below finite, because 1e30 fits in a float.
        if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude)
            return fail(where + ": " + inQuotes(key) + " is out of range.");
        out = static_cast<float>(d) * (scaled ? m_scale : 1.0f);
        // Scaling can still overflow a value that passed the first check: 1e30 at scale 1e9 is
        // 1e39, beyond the range of float.
        if (!std::isfinite(out)) return fail(where + ": " + inQuotes(key) + " is out of range once scaled.");
        return true;
    }

    // A string member; a missing (or null, when `nullable`) one leaves `out` empty and `present` false.
    bool string(const json& object, const char* key, std::string& out, const std::string& where,
                bool required, bool* present = nullptr) {
        const json* v = member(object, key);
        if (present) *present = false;
        // Returns without writing `out`, so a default put there by the caller survives. The blend
        // name, attachment type and atlas path depend on this.
        if (!v || v->is_null()) {
            if (required) return fail(where + " has no " + inQuotes(key) + ".");
            return true;
        }
        if (!v->is_string()) return fail(where + ": " + inQuotes(key) + " is not a string.");
        out = v->get<std::string>();
        if (present) *present = true;
        return true;
    }

    bool color(const json& object, const char* key, int channels, Color& out, const std::string& where) {
        std::string text;
        bool present = false;
        // A missing colour counts as success and leaves `out` at the caller's value. Only a string
        // that is present but malformed is an error.
        if (!string(object, key, text, where, false, &present)) return false;
        if (present && !parseColor(text, channels, out))
            return fail(where + ": " + inQuotes(key) + " is not a colour: " + inQuotes(text) + ".");
        return true;
    }

    bool readRoot(const json& root) {
        if (!root.is_object()) return fail("Skeleton JSON is not an object.");
        if (const json* info = member(root, "skeleton")) {
            if (!info->is_object()) return fail("Skeleton JSON: \"skeleton\" is not an object.");
            // The version may be missing. It then stays empty unless preset, and an empty version
            // takes the 3.x reading below.
            if (!string(*info, "spine", m_data.version, "Skeleton", false)) return false;
            if (!number(*info, "width", 0, m_data.width, "Skeleton", true)) return false;
            if (!number(*info, "height", 0, m_data.height, "Skeleton", true)) return false;
        }
        // NOTE: 4.x writes bezier handles as absolute times and values, 3.x as fractions.
        m_version4 = !m_data.version.empty() && m_data.version[0] >= '4' && m_data.version[0] <= '9';
        // The order matters: slots look up bones, skins look up slots, setup attachments look up
        // skin attachments, and animations look up all three. The && chain stops at the first
        // failure. m_version4 must be set before this, because curves and rotate keys are read
        // differently by version.
        return readBones(root) && readSlots(root) && readSkins(root) && resolveSetupAttachments() &&
               readAnimations(root);
    }

    bool readBones(const json& root) {
        const json* bones = member(root, "bones");
        // Bones are the one required section; a missing "slots", "skins" or "animations" is
        // accepted.
        if (!bones || !bones->is_array() || bones->empty()) return fail("Skeleton JSON has no bones.");
        for (const json& b : *bones) {
            // Errors use the index until the name has been read, and the name from then on.
            std::string where = "Bone " + std::to_string(m_data.bones.size());
            if (!b.is_object()) return fail(where + " is not an object.");
            BoneData bone;
            if (!string(b, "name", bone.name, where, true)) return false;
            where = "Bone " + inQuotes(bone.name);
            // findBone returns the first match, so a second bone of the same name could not be
            // reached by name.
            if (m_data.findBone(bone.name) >= 0) return fail(where + " is defined twice.");
            std::string parent;
            bool hasParent = false;
            if (!string(b, "parent", parent, where, false, &hasParent)) return false;
            // Only bones already stored can be found, so a bone that names itself or a later bone
            // as parent is rejected. Without a parent, the index keeps its default from BoneData.
            if (hasParent) {
                // Parents always come before their children, so the world pass is one sweep.
                bone.parent = m_data.findBone(parent);
                if (bone.parent < 0) return fail(where + ": parent " + inQuotes(parent) + " not found.");
            }
            // NOTE: every bone inherits its parent's full transform; the editor's other
            // inheritance modes ("transform", "inheritRotation", "inheritScale") are not honoured.
            if (!number(b, "length", 0, bone.length, where, true) ||
                !number(b, "x", 0, bone.x, where, true) || !number(b, "y", 0, bone.y, where, true) ||
                !number(b, "rotation", 0, bone.rotation, where) ||
                !number(b, "scaleX", 1, bone.scaleX, where) || !number(b, "scaleY", 1, bone.scaleY, where) ||
                !number(b, "shearX", 0, bone.shearX, where) || !number(b, "shearY", 0, bone.shearY, where))
                return false;
            // The position in this list is the bone's index, which parents, slots and timelines
            // store. Reordering the list later would break those links.
            m_data.bones.push_back(std::move(bone));
        }
        return true;
    }

    bool readSlots(const json& root) {
        const json* slots = member(root, "slots");
        // A skeleton of bones alone is valid, but a default skin or slot timeline naming a slot
        // then fails its lookup.
        if (!slots) return true;
        if (!slots->is_array()) return fail("Skeleton JSON: \"slots\" is not an array.");
        for (const json& s : *slots) {
            std::string where = "Slot " + std::to_string(m_data.slots.size());
            if (!s.is_object()) return fail(where + " is not an object.");
            SlotData slot;
            if (!string(s, "name", slot.name, where, true)) return false;
            where = "Slot " + inQuotes(slot.name);
            if (m_data.findSlot(slot.name) >= 0) return fail(where + " is defined twice.");
            std::string bone;
            if (!string(s, "bone", bone, where, true)) return false;
            slot.bone = m_data.findBone(bone);
            if (slot.bone < 0) return fail(where + ": bone " + inQuotes(bone) + " not found.");
            if (!color(s, "color", 4, slot.color, where)) return false;
            // Only the name can be kept here, as the attachments have not been read yet.
            // resolveSetupAttachments turns it into an index.
            if (!string(s, "attachment", slot.attachmentName, where, false)) return false;
            // This preset survives when "blend" is missing or null, whereas an unknown name is an
            // error.
            std::string blend = "normal";
            if (!string(s, "blend", blend, where, false)) return false;
            if (blend == "normal")
                slot.blend = BlendMode::Normal;
            else if (blend == "additive")
                slot.blend = BlendMode::Additive;
            else if (blend == "multiply")
                slot.blend = BlendMode::Multiply;
            else if (blend == "screen")
                slot.blend = BlendMode::Screen;
            else
                return fail(where + ": unknown blend " + inQuotes(blend) + ".");
            m_data.slots.push_back(std::move(slot));
        }
        return true;
    }

    // Only the default skin is read: 3.x keeps skins in an object by name, 3.8 and 4.x in an
    // array of {"name", "attachments"}.
    bool readSkins(const json& root) {
        const json* skins = member(root, "skins");
        if (!skins) return true;
        if (skins->is_object()) {
            // In the object form the skin's value is itself the map of slots, with no
            // "attachments" level in between.
            const json* skin = member(*skins, "default");
            return !skin || readSkinAttachments(*skin);
        }
        if (!skins->is_array()) return fail("Skeleton JSON: \"skins\" is neither an object nor an array.");
        for (const json& skin : *skins) {
            const json* name = member(skin, "name");
            // Skins with another name, or without a string name, are skipped. The first one called
            // "default" ends the search.
            if (!name || !name->is_string() || name->get<std::string>() != "default") continue;
            const json* attachments = member(skin, "attachments");
            return !attachments || readSkinAttachments(*attachments);
        }
        // Having no default skin is not an error; the skeleton just has no attachments.
        return true;
    }

    bool readSkinAttachments(const json& skin) {
        if (!skin.is_object()) return fail("Skeleton JSON: the default skin is not an object.");
        // Two levels of names lead to an attachment: first the slot, then the name that slots and
        // attachment timelines refer to.
        for (const auto& [slotName, attachments] : skin.items()) {
            int slot = m_data.findSlot(slotName);
            if (slot < 0) return fail("Skin attachments for unknown slot " + inQuotes(slotName) + ".");
            if (!attachments.is_object())
                return fail("Skin attachments of slot " + inQuotes(slotName) + " are not an object.");
            for (const auto& [name, a] : attachments.items())
                if (!readAttachment(slot, name, a)) return false;
        }
        return true;
    }

    // Stores one region attachment under the name it has in the skin. That name is what
    // findAttachment matches; the "name" and "path" members only affect which atlas region is
    // used.
    bool readAttachment(int slot, const std::string& name, const json& a) {
        const std::string& slotName = m_data.slots[static_cast<std::size_t>(slot)].name;
        std::string where = "Attachment " + inQuotes(name) + " of slot " + inQuotes(slotName);
        if (!a.is_object()) return fail(where + " is not an object.");
        // An attachment without a "type" is a region.
        std::string type = "region";
        if (!string(a, "type", type, where, false)) return false;
        // Meshes, clipping and bounding boxes are not drawn by this runtime.
        if (type != "region") return true;

        RegionAttachment att;
        att.name = name;
        att.slot = slot;
        // The region path falls back in steps. Under the key "head" it is "head"; a "name" of
        // "head-a" makes it "head-a"; a "path" of "img/head" overrides both.
        std::string attachmentName = name;
        if (!string(a, "name", attachmentName, where, false)) return false;
        att.path = attachmentName;
        if (!string(a, "path", att.path, where, false)) return false;
        const AtlasRegion* region = m_atlas ? m_atlas->findRegion(att.path) : nullptr;
        // A null atlas ends here too, so any stored attachment implies that m_atlas is set.
        // resolveSetupAttachments depends on that.
        if (!region) return fail("Region not found in atlas: " + inQuotes(att.path) + " (" + where + ").");
        // Kept as an index into the atlas's regions. The subtraction requires findRegion to return
        // a pointer into that same array.
        att.region = static_cast<int>(region - m_atlas->regions.data());

        if (!number(a, "x", 0, att.x, where, true) || !number(a, "y", 0, att.y, where, true) ||
            !number(a, "rotation", 0, att.rotation, where) || !number(a, "scaleX", 1, att.scaleX, where) ||
            !number(a, "scaleY", 1, att.scaleY, where) ||
            !number(a, "width", static_cast<float>(region->originalWidth), att.width, where, true) ||
            !number(a, "height", static_cast<float>(region->originalHeight), att.height, where, true) ||
            !color(a, "color", 4, att.color, where))
            return false;
        // Must follow the reads above, because the corners are built from the final position,
        // rotation, scale and size.
        placeCorners(att, *region);
        m_data.attachments.push_back(std::move(att));
        return true;
    }

    // The quad covers only the packed pixels: a trimmed border shrinks it inside the
    // attachment's full width and height.
    static void placeCorners(RegionAttachment& att, const AtlasRegion& region) {
        // Gives an edge of the packed pixels as a fraction of the untrimmed size. Offset 10 and
        // size 80 of 100 give 0.1 and 0.9, which become -0.4 and 0.4 once centred. An original
        // size of zero or less gives the full 0 to 1 and avoids dividing by zero.
        auto fraction = [](int offset, int size, int original, bool end) {
            if (original <= 0) return end ? 1.0f : 0.0f;
            return static_cast<float>(offset + (end ? size : 0)) / static_cast<float>(original);
        };
        float x0 = fraction(region.offsetX, region.width, region.originalWidth, false) - 0.5f;
        float x1 = fraction(region.offsetX, region.width, region.originalWidth, true) - 0.5f;
        float y0 = fraction(region.offsetY, region.height, region.originalHeight, false) - 0.5f;
        float y1 = fraction(region.offsetY, region.height, region.originalHeight, true) - 0.5f;
        // The angle is negated because the file's rotation counts counter-clockwise as positive
        // while the helper takes clockwise angles. Width 100 with scaleX 2 stretches the unit quad
        // to 200.
        engine::Affine place = engine::Affine::translation(att.x, att.y) *
                               engine::Affine::rotationClockwise(-att.rotation) *
                               engine::Affine::scaling(att.width * att.scaleX, att.height * att.scaleY);
        // The corners run around the outline from (x0, y0), so neighbouring entries share an edge.
        att.corners = {place.apply({x0, y0}), place.apply({x1, y0}), place.apply({x1, y1}),
                       place.apply({x0, y1})};
    }

    // Runs after the skins, when every attachment has its index. It has no failing case and
    // returns true only to fit the chain in readRoot.
    bool resolveSetupAttachments() {
        for (std::size_t i = 0; i < m_data.slots.size(); ++i) {
            SlotData& slot = m_data.slots[i];
            // A setup attachment outside the default skin (a mesh, another skin) shows nothing.
            if (!slot.attachmentName.empty())
                slot.attachment = m_data.findAttachment(static_cast<int>(i), slot.attachmentName);
        }
        // The atlas is not tested for null: with a null atlas no attachment is stored and the loop
        // does not run.
        for (RegionAttachment& att : m_data.attachments)
            att.textureCorners =
                m_atlas->textureCorners(m_atlas->regions[static_cast<std::size_t>(att.region)]);
        return true;
    }

    bool readAnimations(const json& root) {
        const json* animations = member(root, "animations");
        if (!animations) return true;
        if (!animations->is_object()) return fail("Skeleton JSON: \"animations\" is not an object.");
        for (const auto& [name, a] : animations->items()) {
            Animation animation;
            animation.name = name;
            std::string where = "Animation " + inQuotes(name);
            if (!a.is_object()) return fail(where + " is not an object.");
            // Sections may come in any order, since they only append timelines and raise the
            // duration.
            for (const auto& [section, value] : a.items()) {
                bool ok = true;
                if (section == "bones")
                    ok = readBoneTimelines(animation, value, where);
                else if (section == "slots")
                    ok = readSlotTimelines(animation, value, where);
                // Constraint, deform, draw-order and event keys are not played, but their
                // times still count towards the animation's length, as the editor loops it.
                else
                    scanTimes(animation, value, 0);
                if (!ok) return false;
            }
            m_data.animations.push_back(std::move(animation));
        }
        return true;
    }

    void scanTimes(Animation& animation, const json& value, int depth) {
        // Limits the recursion on nested input. The scan starts at depth 0, so levels 0 to 6 are
        // visited and anything deeper is ignored.
        if (depth > kMaxScanDepth) return;
        if (value.is_object()) {
            if (const json* t = member(value, "time"); t && t->is_number()) {
                double d = t->get<double>();
                // Unusable times are skipped rather than reported, because these keys are not
                // played.
                if (std::isfinite(d) && d >= 0 && d <= kMaxMagnitude)
                    animation.durationSeconds = std::max(animation.durationSeconds, static_cast<float>(d));
            }
            for (const auto& item : value)
                scanTimes(animation, item, depth + 1);
        } else if (value.is_array()) {
            for (const auto& item : value)
                scanTimes(animation, item, depth + 1);
        }
    }

    bool readBoneTimelines(Animation& animation, const json& bones, const std::string& where) {
        if (!bones.is_object()) return fail(where + ": \"bones\" is not an object.");
        for (const auto& [boneName, timelines] : bones.items()) {
            int bone = m_data.findBone(boneName);
            // An unknown bone stops the read, while an unknown timeline on a known bone only adds
            // its key times.
            if (bone < 0) return fail(where + ": bone " + inQuotes(boneName) + " not found.");
            if (!timelines.is_object())
                return fail(where + ", bone " + inQuotes(boneName) + ": not an object.");
            for (const auto& [timelineName, keys] : timelines.items()) {
                const PropertyInfo* info = boneProperty(timelineName);
                std::string at = where + ", bone " + inQuotes(boneName) + " " + timelineName;
                if (!info) {
                    scanTimes(animation, keys, 0);
                    continue;
                }
                if (!readCurveTimeline(animation, *info, bone, keys, at)) return false;
            }
        }
        return true;
    }

    bool readSlotTimelines(Animation& animation, const json& slots, const std::string& where) {
        if (!slots.is_object()) return fail(where + ": \"slots\" is not an object.");
        // The two colour rows are read through color(), so their member name and fallback are not
        // used; the channel count sets the number of hex digits. The alpha row is read as a plain
        // number and does use both.
        static constexpr PropertyInfo kRgba{CurveProperty::SlotColor, 4, {"color", nullptr}, 1, false};
        static constexpr PropertyInfo kRgb{CurveProperty::SlotRgb, 3, {"color", nullptr}, 1, false};
        static constexpr PropertyInfo kAlpha{CurveProperty::SlotAlpha, 1, {"value", nullptr}, 1, false};
        for (const auto& [slotName, timelines] : slots.items()) {
            int slot = m_data.findSlot(slotName);
            if (slot < 0) return fail(where + ": slot " + inQuotes(slotName) + " not found.");
            if (!timelines.is_object())
                return fail(where + ", slot " + inQuotes(slotName) + ": not an object.");
            for (const auto& [timelineName, keys] : timelines.items()) {
                std::string at = where + ", slot " + inQuotes(slotName) + " " + timelineName;
                // Stays true for timelines that are only scanned, since scanTimes cannot fail.
                bool ok = true;
                if (timelineName == "attachment")
                    ok = readAttachmentTimeline(animation, slot, keys, at);
                else if (timelineName == "color" || timelineName == "rgba")
                    ok = readCurveTimeline(animation, kRgba, slot, keys, at);
                else if (timelineName == "rgb")
                    ok = readCurveTimeline(animation, kRgb, slot, keys, at);
                else if (timelineName == "alpha")
                    ok = readCurveTimeline(animation, kAlpha, slot, keys, at);
                else
                    scanTimes(animation, keys, 0);
                if (!ok) return false;
            }
        }
        return true;
    }

    // A key's time: 0 when missing (the editor leaves it out), never before the previous key.
    bool keyTime(const json& key, float previous, float& out, const std::string& where) {
        if (!key.is_object()) return fail(where + " is not an object.");
        // A missing time reads as 0, so leaving it out works only while the previous key is also
        // at 0; after a later key it fails the order check.
        if (!number(key, "time", 0, out, where)) return false;
        if (out < 0) return fail(where + ": \"time\" is negative.");
        // Equal times pass. keyAt picks the last key at or before a moment, so of two keys at 1.0
        // the second applies from 1.0 on and the segment of length zero is not interpolated.
        if (out < previous) return fail(where + ": keys are out of time order.");
        return true;
    }

    bool readAttachmentTimeline(Animation& animation, int slot, const json& keys, const std::string& where) {
        if (!keys.is_array()) return fail(where + ": keys are not an array.");
        AttachmentTimeline timeline;
        timeline.slot = slot;
        for (const json& k : keys) {
            // The number of keys stored so far is the index of the key being read.
            std::string at = where + " key " + std::to_string(timeline.keys.size());
            AttachmentKey key;
            if (!keyTime(k, timeline.keys.empty() ? 0 : timeline.keys.back().timeSeconds, key.timeSeconds,
                         at))
                return false;
            std::string name;
            bool present = false;
            if (!string(k, "name", name, at, false, &present)) return false;
            // A name outside the default skin shows nothing, like a null name.
            key.attachment = present ? m_data.findAttachment(slot, name) : -1;
            animation.durationSeconds = std::max(animation.durationSeconds, key.timeSeconds);
            timeline.keys.push_back(key);
        }
        // An empty timeline is dropped, as it has nothing to apply.
        if (!timeline.keys.empty()) animation.attachments.push_back(std::move(timeline));
        return true;
    }

    bool readCurve(const json& k, int channels, RawCurve& curve, const std::string& where) {
        const json* c = member(k, "curve");
        // Without a "curve" the RawCurve keeps its linear default.
        if (!c) return true;
        if (c->is_string()) {
            std::string type = c->get<std::string>();
            if (type == "stepped")
                curve.type = CurveType::Stepped;
            else if (type != "linear")
                return fail(where + ": unknown curve " + inQuotes(type) + ".");
            return true;
        }
        // From here on the curve is a Bezier, written either as a number with separate members or
        // as an array.
        curve.type = CurveType::Bezier;
        if (c->is_number()) {
            // 3.8 writes the first fraction as "curve" and the rest beside it.
            curve.normalised = true;
            // Missing parts default to 0, 1 and 1. A "curve" of 0.25 alone gives the handles
            // (0.25, 0) and (1, 1).
            return number(k, "curve", 0, curve.c[0], where) && number(k, "c2", 0, curve.c[1], where) &&
                   number(k, "c3", 1, curve.c[2], where) && number(k, "c4", 1, curve.c[3], where);
        }
        if (!c->is_array()) return fail(where + ": \"curve\" is not a curve.");
        curve.normalised = !m_version4;
        // A 3.x array holds 4 numbers whatever the property. A 4.x one holds 4 for each channel,
        // so 8 for translate and 16 for rgba.
        std::size_t expected = curve.normalised ? 4 : 4 * static_cast<std::size_t>(channels);
        if (c->size() != expected)
            return fail(where + ": \"curve\" needs " + std::to_string(expected) + " numbers.");
        for (std::size_t i = 0; i < expected; ++i) {
            const json& v = (*c)[i];
            // A non-number becomes NAN so that the finite check below rejects it along with the
            // other bad values.
            double d = v.is_number() ? v.get<double>() : NAN;
            if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude)
                return fail(where + ": \"curve\" holds a bad number.");
            curve.c[i] = static_cast<float>(d);
        }
        return true;
    }

    // Works in passes: read all keys, unwrap 3.x rotations, then place the Bezier handles. The
    // handles must come last, because fractions are applied to the final values of both
    // neighbouring keys.
    bool readCurveTimeline(Animation& animation, const PropertyInfo& info, int target, const json& keys,
                           const std::string& where) {
        if (!keys.is_array()) return fail(where + ": keys are not an array.");
        CurveTimeline timeline;
        timeline.property = info.property;
        timeline.target = target;
        timeline.channels = info.channels;
        // Runs parallel to timeline.keys: curves[i] belongs to key i. It is kept aside because
        // handles cannot be placed until the next key is known.
        std::vector<RawCurve> curves;
        for (const json& k : keys) {
            std::string at = where + " key " + std::to_string(timeline.keys.size());
            CurveKey key;
            if (!keyTime(k, timeline.keys.empty() ? 0 : timeline.keys.back().timeSeconds, key.timeSeconds,
                         at))
                return false;
            if (info.property == CurveProperty::SlotColor || info.property == CurveProperty::SlotRgb) {
                Color c;
                if (!color(k, "color", info.channels, c, at)) return false;
                // All four values are copied even for "rgb", where `channels` is 3 and
                // interpolation stops before alpha.
                key.values = {c.r, c.g, c.b, c.a};
            } else if (info.property == CurveProperty::Rotate) {
                // 3.x names the angle "angle", 4.x "value".
                const char* name = member(k, "value") ? "value" : "angle";
                if (!number(k, name, 0, key.values[0], at)) return false;
            } else {
                // PropertyInfo names at most two members, so a property with more channels needs
                // its own branch, as the colours have.
                for (int ch = 0; ch < info.channels; ++ch)
                    if (!number(k, info.keys[ch], info.fallback, key.values[static_cast<std::size_t>(ch)], at,
                                info.scaled))
                        return false;
            }
            RawCurve curve;
            if (!readCurve(k, info.channels, curve, at)) return false;
            key.curve = curve.type;
            curves.push_back(curve);
            timeline.keys.push_back(key);
        }
        // Leaves before the back() call below, which needs at least one key.
        if (timeline.keys.empty()) return true;
        // NOTE: 3.x turns between two rotate keys the short way round; 4.x keys hold the
        // angle as animated, whole turns included.
        if (info.property == CurveProperty::Rotate && !m_version4)
            for (std::size_t i = 1; i < timeline.keys.size(); ++i) {
                // The previous key has already been adjusted, so turns add up along the timeline.
                // Keys 10, 350, 340 become 10, -10, -20: 350 - 10 = 340, whose remainder is -20.
                float previous = timeline.keys[i - 1].values[0];
                timeline.keys[i].values[0] =
                    previous + std::remainder(timeline.keys[i].values[0] - previous, 360.0f);
            }
        // The last key has no next key and gets no handles; valuesAt returns its values directly
        // without reading any.
        for (std::size_t i = 0; i + 1 < timeline.keys.size(); ++i)
            if (timeline.keys[i].curve == CurveType::Bezier)
                placeHandles(timeline.keys[i], timeline.keys[i + 1], curves[i], info);
        // The keys are in time order, so the last one has the greatest time.
        animation.durationSeconds = std::max(animation.durationSeconds, timeline.keys.back().timeSeconds);
        animation.curves.push_back(std::move(timeline));
        return true;
    }

    // Turns the written handles into absolute ones, with their times kept between the two
    // keys so that the curve's time never runs backwards.
    void placeHandles(CurveKey& from, const CurveKey& to, const RawCurve& curve,
                      const PropertyInfo& info) const {
        // keyTime guarantees t0 <= t1, which std::clamp below requires.
        float t0 = from.timeSeconds, t1 = to.timeSeconds;
        for (int ch = 0; ch < info.channels; ++ch) {
            auto c = static_cast<std::size_t>(ch);
            float v0 = from.values[c], v1 = to.values[c];
            BezierHandles& h = from.bezier[c];
            if (curve.normalised) {
                // With times 1 to 3, values 10 to 20 and fractions 0.25, 0, 0.75, 1, the handles
                // are (1.5, 10) and (2.5, 20). The values are already scaled, so no scale is
                // applied here.
                h = {t0 + curve.c[0] * (t1 - t0), v0 + curve.c[1] * (v1 - v0), t0 + curve.c[2] * (t1 - t0),
                     v0 + curve.c[3] * (v1 - v0)};
            } else {
                // Absolute handle values are in file units, whereas the key values were scaled
                // when read. Without this factor a translate curve would bend towards points at
                // the wrong size.
                float valueScale = info.scaled ? m_scale : 1.0f;
                // Each channel owns four consecutive numbers, so channel 1 reads entries 4 to 7.
                h = {curve.c[c * 4], curve.c[c * 4 + 1] * valueScale, curve.c[c * 4 + 2],
                     curve.c[c * 4 + 3] * valueScale};
            }
            // Only times are clamped. Handle values may lie outside the two keys' values, which
            // lets a curve overshoot.
            h.time1 = std::clamp(h.time1, t0, t1);
            h.time2 = std::clamp(h.time2, t0, t1);
        }
    }

    std::shared_ptr<const Atlas> m_atlas;
    // Applied while reading, so the stored lengths are already final.
    float m_scale;
    // Set once in readRoot from the first character of the version; a missing version counts as
    // 3.x.
    bool m_version4 = false;
    // Filled in place, since its find methods serve the name lookups during the read.
    SkeletonData m_data;
    std::string m_error;
};

} // namespace

// Uses a new reader for each call, so no state carries over. A null atlas works only if the
// default skin has no region attachments.
ReadResult<SkeletonData> readSkeletonJson(std::string_view text, std::shared_ptr<const Atlas> atlas,
                                          float scale) {
    return JsonReader(std::move(atlas), scale).read(text);
}

} // namespace skeleton
