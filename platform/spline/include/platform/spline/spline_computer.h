#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"
#include "platform/spline/spline_point.h"
#include "platform/spline/spline_sample.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {

/// A smooth curve (centripetal Catmull-Rom) through `points`, open or `closed`, in its object's
/// local space. Queries answer in world space and measure by arc length: percent 0..1 is a
/// fraction of the world length, not of the curve parameter. A table of samples is built once
/// from the points (onCreate, or rebuild() after changing them); it is re-measured only when the
/// object's world matrix changes.
class SplineComputer : public Component {
public:
    /// Designer points; call rebuild() after changing them.
    std::vector<SplinePoint> points;
    /// Joins the last point back to the first.
    bool closed = false;

    void visitFields(Fields& f) override { f("points", points)("closed", closed); }
    void onCreate() override;

    /// Rebuilds the sample table from points and closed; allocates. More entries where the curve
    /// bends, from 4 to 1,024 a span.
    void rebuild();
    /// Replaces the points and rebuilds.
    void setPoints(std::vector<SplinePoint> newPoints);

    /// The curve at percent of its length (clamped for an open curve, wrapped for a closed one).
    /// O(log table size) plus one world-matrix read; no allocation. After the object moved, the
    /// first query re-measures the table once, O(table size).
    SplineSample evaluate(double percent) const;
    /// World length of the curve. One world-matrix read.
    double length() const;
    /// Percent of the point of the curve nearest to worldPoint. O(table size); no allocation.
    double project(glm::vec3 worldPoint) const;
    /// Percent reached after moving distance world units from fromPercent (negative goes back):
    /// clamped to 0..1 on an open curve, wrapped on a closed one. Constant time.
    double travel(double fromPercent, double distance) const;
    /// Whether the built curve is closed (closed as of the last rebuild).
    bool isClosed() const;
    /// Number of entries of the sample table (0 when the curve has fewer than two points).
    std::size_t sampleCount() const;

private:
    // One span between two points as a cubic a + b t + c t^2 + d t^3, t in 0..1.
    struct Span {
        glm::vec3 a, b, c, d;
        float size0, size1;
        glm::vec3 at(float t) const { return a + t * (b + t * (c + t * d)); }
        glm::vec3 tangent(float t) const { return b + t * (2.0f * c + 3.0f * t * d); }
    };
    // One entry of the arc-length table. u = span index + t; up is local and square to the
    // curve there; distance and world are measured with the world matrix of the last refresh.
    struct Sample {
        double u;
        glm::vec3 up;
        double distance;
        glm::vec3 world;
    };

    // A run of consecutive table segments inside one sphere: project skips the runs that cannot
    // hold a point nearer than one it has already found.
    struct SegmentRun {
        glm::vec3 centre;
        float radius;
    };
    static constexpr std::size_t kSegmentsPerRun = 32;

    glm::vec3 directionAt(double u) const;
    void ensureBuilt() const;
    void boundSegmentRuns() const;
    /// Squared distance from p to the table segment ending at entry i, and the distance along the curve there.
    double segmentDistanceSquared(std::size_t i, glm::vec3 p, double& along) const;
    void refreshWorld() const;
    bool placementUnchanged() const;
    void keepPlacement() const;
    double wrapOrClamp(double percent) const;
    SplineSample restingSample() const;

    std::vector<Span> spans_;
    bool builtClosed_ = false;
    glm::vec3 singlePoint_{0.0f};
    glm::vec3 singleNormal_{0.0f, 1.0f, 0.0f};
    float singleSize_ = 1.0f;
    int builtPointCount_ = 0;
    mutable bool built_ = false;
    mutable std::vector<Sample> samples_;
    mutable std::vector<SegmentRun> runs_;
    /// The table entry the last evaluate ended at: a follower asks about the same place or the
    /// next one, so the search starts there.
    mutable std::size_t lastAfter_ = 1;
    mutable glm::mat4 measuredWith_{0.0f};
    /// The local placements, this transform's and its parents', measuredWith_ was made from:
    /// while each is unchanged the world matrix is too, and asking costs no matrix product.
    struct Placement {
        const Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
    };
    static constexpr std::size_t kKeptPlacements = 4;
    mutable std::array<Placement, kKeptPlacements> measuredPlacements_{};
    mutable std::size_t measuredDepth_ = 0; ///< 0 when unknown (or deeper than kKeptPlacements)
    mutable glm::mat3 directionMatrix_{1.0f};
    mutable glm::mat3 normalMatrix_{1.0f};
};

} // namespace engine
