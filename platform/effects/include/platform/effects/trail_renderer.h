#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// A world position the trail passed through and the scaled time it was there.
struct TrailPoint {
    glm::vec3 position{0.0f};
    double time = 0.0;
};

/// Remembers where its object has been for the last `time` seconds, one point each time the object
/// has moved `minVertexDistance` from the last point, for a renderer to draw as a ribbon of
/// `width` in `color` ending at the object. The history holds at most `maxPoints` points (the
/// oldest go first), kept in a ring made at creation, so no frame allocates. Runs on scaled time
/// in the late step; enabling the object starts a fresh trail, so a pooled object never streaks
/// from its last place.
class TrailRenderer : public Component {
public:
    /// Largest history a trail may ask for; larger requests are cut to it with an error line.
    static constexpr int kPointLimit = 10000;

    float time = 5.0f; ///< seconds a point stays in the trail
    float width = 1.0f;
    Color color;
    float minVertexDistance = 0.1f;
    int maxPoints = 256;
    bool emitting = true; ///< false: no new points, the old ones still fade out

    void visitFields(Fields& f) override;

    int pointCount() const { return count_; }
    /// Point i of the history, 0 the oldest. i must be below pointCount().
    const TrailPoint& point(int i) const;
    /// Seconds since point i was recorded.
    float pointAge(int i) const;
    /// Forgets the whole history.
    void clear() { count_ = 0; }

    void onCreate() override;
    void onEnable() override;
    void onLateUpdate() override;

private:
    void reserveBuffer();

    std::vector<TrailPoint> ring_;
    int oldest_ = 0;
    int count_ = 0;
};

} // namespace engine
