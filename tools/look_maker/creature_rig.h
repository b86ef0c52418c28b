#pragma once
#include "tools/look_maker/shape_kit.h"

#include <string>
#include <vector>

namespace looks {

/// How a leg is drawn: a thigh rising from the hip to the knee, a shin from the knee to the foot.
struct LegStyle {
    float thigh = 0.5f; ///< thigh length; 0 draws the shin only
    float rise = 40.0f; ///< thigh angle above the horizontal, degrees
    float reach = 0.9f; ///< foot's distance out from the hip
    float drop = 0.45f; ///< foot's depth below the hip (the hip's height over the ground)
    float thickness = 0.08f;
    Rgb thighColour, shinColour;
};

/// A creature look being built: a root with its animator and gait, a "Rig" that carries the size
/// and shakes, a "Body" pivot that breathes, and legs on hip pivots that the gait swings.
/// Coordinates are the rig's: origin on the ground under the creature, +Y up, facing -Z.
class CreatureRig {
public:
    CreatureRig(std::string name, float size);

    /// Adds a part to the rig (head, eyes, thorax: parts that do not breathe). The reference is
    /// good until the next addition.
    Json& part(Json child);
    /// The breathing pivot, made at position on first use; its parts are placed relative to it.
    Json& body(glm::vec3 position);
    /// A leg with its hip at hip, reaching out along the ground direction at angle degrees from
    /// +X toward -Z (90 = straight ahead), starting phase strides into the stride.
    void leg(const std::string& name, glm::vec3 hip, float angle, const LegStyle& style, float phase);
    /// Any swinging part (a tail, an eye stalk, a proleg): pivot is added to the rig and swung by
    /// the gait like a leg.
    void limb(Json pivot, float phase);
    /// Walk rate and swing for this kind of creature.
    void gait(float strideSeconds, float swingDegrees, float liftDegrees);

    /// The finished look: one object, no colliders, no gameplay components.
    Json finish() const;

private:
    std::string name_;
    Json rig_;
    Json body_; // kept apart so references to it outlive additions to the rig
    Json legs_ = Json::array();
    bool hasBody_ = false;
    float stride_ = 0.6f, swing_ = 22.0f, lift_ = 14.0f;
};

} // namespace looks
