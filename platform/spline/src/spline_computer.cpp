#include "platform/spline/spline_computer.h"

#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

SPIDER_COMPONENT(SplineComputer);

namespace {

constexpr float repeatedPointDistance = 1e-5f;
// Sampling: every span starts as firstSplits pieces; a piece is halved while its halves differ
// in length by more than unevenHalves (local units) or turn by more than about 2.5 degrees.
constexpr int firstSplits = 4;
constexpr int deepestSplit = 8;
constexpr float unevenHalves = 1e-3f;
constexpr float straightCosine = 0.999f;

// v turned by the smallest rotation that takes unit vector from onto unit vector to.
glm::vec3 turnedLike(glm::vec3 v, glm::vec3 from, glm::vec3 to) {
    const glm::vec3 axis = glm::cross(from, to);
    const float s = glm::length(axis);
    if (s < 1e-7f) return v;
    const glm::vec3 k = axis / s;
    const float c = glm::dot(from, to);
    return v * c + glm::cross(k, v) * s + k * glm::dot(k, v) * (1.0f - c);
}

// A unit vector square to direction, for the rare place where no up can be carried over.
glm::vec3 anyPerpendicular(glm::vec3 direction) {
    glm::vec3 axis = std::abs(direction.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(axis - direction * glm::dot(axis, direction));
}

// up made square to forward (both unit); falls back to fallback, then to any perpendicular,
// when up runs along forward.
glm::vec3 squareUp(glm::vec3 forward, glm::vec3 up, glm::vec3 fallback) {
    for (glm::vec3 candidate : {up, fallback}) {
        glm::vec3 v = candidate - forward * glm::dot(candidate, forward);
        float len = glm::length(v);
        if (len > 1e-4f) return v / len;
    }
    return anyPerpendicular(forward);
}

// Centripetal knot spacing: the square root of the distance keeps spans between unevenly spaced
// points free of loops and cusps.
float knot(glm::vec3 from, glm::vec3 to) { return std::max(std::sqrt(glm::length(to - from)), 1e-4f); }

} // namespace

void SplineComputer::onCreate() { rebuild(); }

void SplineComputer::setPoints(std::vector<SplinePoint> newPoints) {
    points = std::move(newPoints);
    rebuild();
}

void SplineComputer::rebuild() {
    built_ = true;
    builtClosed_ = closed;
    spans_.clear();
    samples_.clear();
    lastAfter_ = 1;
    measuredWith_ = glm::mat4(0.0f);
    measuredDepth_ = 0;

    // A point on top of the one before it would make a span of no length and no direction.
    std::vector<const SplinePoint*> kept;
    kept.reserve(points.size());
    int repeated = 0;
    for (const SplinePoint& p : points) {
        if (!kept.empty() && glm::length(p.position - kept.back()->position) < repeatedPointDistance) {
            ++repeated;
            continue;
        }
        kept.push_back(&p);
    }
    // Closing a loop by repeating the first point is a designer habit, not a mistake.
    if (closed && kept.size() > 1 &&
        glm::length(kept.back()->position - kept.front()->position) < repeatedPointDistance)
        kept.pop_back();
    if (repeated > 0)
        Log::warning(fmt::format("SplineComputer on \"{}\": {} point(s) repeating the one before were skipped",
                                 gameObject().path(), repeated));

    const int n = static_cast<int>(kept.size());
    builtPointCount_ = n;
    if (n == 1) {
        singlePoint_ = kept[0]->position;
        singleNormal_ = kept[0]->normal;
        singleSize_ = kept[0]->size;
    }
    if (n < 2) return;

    const int spanCount = builtClosed_ ? n : n - 1;
    spans_.reserve(spanCount);
    auto position = [&](int i) -> glm::vec3 {
        if (builtClosed_) return kept[(i % n + n) % n]->position;
        // Past an open end, mirror the neighbour so the curve leaves the end point straight.
        if (i < 0) return 2.0f * kept[0]->position - kept[1]->position;
        if (i >= n) return 2.0f * kept[n - 1]->position - kept[n - 2]->position;
        return kept[i]->position;
    };
    for (int i = 0; i < spanCount; ++i) {
        const glm::vec3 p0 = position(i - 1), p1 = position(i), p2 = position(i + 1), p3 = position(i + 2);
        const float t01 = knot(p0, p1), t12 = knot(p1, p2), t23 = knot(p2, p3);
        // Tangents of the non-uniform Catmull-Rom spline, scaled to the span's own 0..1 range.
        glm::vec3 m1 = (p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12;
        glm::vec3 m2 = (p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23;
        m1 *= t12;
        m2 *= t12;
        spans_.push_back({p1, m1, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, 2.0f * p1 - 2.0f * p2 + m1 + m2,
                          kept[i]->size, kept[(i + 1) % n]->size});
    }

    // Table entries: each span is halved until, on every piece, the two halves are as long as each
    // other (so distance maps linearly onto the parameter, to a fraction of a millimetre) and
    // nearly straight (so chords follow the curve).
    std::vector<double> us;
    for (int i = 0; i < spanCount; ++i) {
        const Span& span = spans_[i];
        auto split = [&](auto& self, float t0, float t1, int depth) -> void {
            const float tm = 0.5f * (t0 + t1);
            const glm::vec3 a = span.at(tm) - span.at(t0), b = span.at(t1) - span.at(tm);
            const float la = glm::length(a), lb = glm::length(b);
            const bool uneven = std::abs(la - lb) > unevenHalves;
            const bool bent = la > 0.0f && lb > 0.0f && glm::dot(a, b) < straightCosine * la * lb;
            if (depth < deepestSplit && la + lb > 1e-5f && (uneven || bent)) {
                self(self, t0, tm, depth + 1);
                self(self, tm, t1, depth + 1);
            } else {
                us.push_back(i + static_cast<double>(t0));
            }
        };
        for (int k = 0; k < firstSplits; ++k)
            split(split, static_cast<float>(k) / firstSplits, static_cast<float>(k + 1) / firstSplits, 0);
    }
    us.push_back(spanCount);

    // Up is carried along the curve with the least turning (so it never flips where the curve
    // climbs straight up), then rolled about the direction to meet each designer normal at its
    // point; the roll between two points is blended across the span.
    const std::size_t count = us.size();
    std::vector<glm::vec3> forwards(count), carried(count);
    for (std::size_t k = 0; k < count; ++k) forwards[k] = directionAt(us[k]);
    carried[0] = squareUp(forwards[0], kept[0]->normal, anyPerpendicular(forwards[0]));
    for (std::size_t k = 1; k < count; ++k)
        carried[k] = squareUp(forwards[k], turnedLike(carried[k - 1], forwards[k - 1], forwards[k]), carried[k - 1]);
    std::vector<float> pointRoll(spanCount + 1, 0.0f);
    for (std::size_t k = 0, point = 0; k < count && point <= static_cast<std::size_t>(spanCount); ++k) {
        if (us[k] != static_cast<double>(point)) continue;
        const glm::vec3 wanted = kept[point % n]->normal;
        const glm::vec3 square = wanted - forwards[k] * glm::dot(wanted, forwards[k]);
        const float previous = point > 0 ? pointRoll[point - 1] : 0.0f;
        // A normal along the curve says nothing about roll: keep the roll of the point before.
        float roll = previous;
        if (glm::length(square) > 1e-4f) {
            const glm::vec3 target = glm::normalize(square);
            roll = std::atan2(glm::dot(glm::cross(carried[k], target), forwards[k]), glm::dot(carried[k], target));
            roll = previous + std::remainder(roll - previous, 2.0f * glm::pi<float>());
        }
        pointRoll[point++] = roll;
    }
    samples_.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double spanIndex = std::min(std::floor(us[k]), static_cast<double>(spanCount - 1));
        const auto span = static_cast<std::size_t>(spanIndex);
        const float t = static_cast<float>(us[k] - spanIndex);
        const float roll = pointRoll[span] + t * (pointRoll[span + 1] - pointRoll[span]);
        const glm::vec3 f = forwards[k], u = carried[k];
        const glm::vec3 up = glm::normalize(u * std::cos(roll) + glm::cross(f, u) * std::sin(roll));
        samples_.push_back({us[k], up, 0.0, glm::vec3(0.0f)});
    }
}

glm::vec3 SplineComputer::directionAt(double u) const {
    const double spanIndex = std::min(std::floor(u), static_cast<double>(spans_.size() - 1));
    const Span& span = spans_[static_cast<std::size_t>(spanIndex)];
    const float t = static_cast<float>(u - spanIndex);
    glm::vec3 tangent = span.tangent(t);
    if (glm::length(tangent) < 1e-6f) tangent = span.at(std::min(t + 1e-3f, 1.0f)) - span.at(std::max(t - 1e-3f, 0.0f));
    return glm::normalize(tangent);
}

void SplineComputer::ensureBuilt() const {
    // A curve on an object that has never been active has had no onCreate yet.
    if (!built_) const_cast<SplineComputer*>(this)->rebuild();
}

bool SplineComputer::isClosed() const {
    ensureBuilt();
    return builtClosed_;
}

std::size_t SplineComputer::sampleCount() const {
    ensureBuilt();
    return samples_.size();
}

bool SplineComputer::placementUnchanged() const {
    if (measuredDepth_ == 0) return false;
    std::size_t depth = 0;
    for (const Transform* t = &transform(); t; t = t->parent(), ++depth) {
        if (depth == measuredDepth_) return false;
        const Placement& kept = measuredPlacements_[depth];
        if (kept.transform != t || kept.position != t->localPosition() || kept.rotation != t->localRotation() ||
            kept.scale != t->localScale())
            return false;
    }
    return depth == measuredDepth_;
}

void SplineComputer::keepPlacement() const {
    measuredDepth_ = 0;
    std::size_t depth = 0;
    for (const Transform* t = &transform(); t; t = t->parent(), ++depth) {
        if (depth == kKeptPlacements) return; // too deep to keep: the matrix is compared instead
        measuredPlacements_[depth] = {t, t->localPosition(), t->localRotation(), t->localScale()};
    }
    measuredDepth_ = depth;
}

void SplineComputer::refreshWorld() const {
    ensureBuilt();
    if (placementUnchanged()) return;
    const glm::mat4 world = transform().localToWorld();
    keepPlacement();
    if (world == measuredWith_) return;
    measuredWith_ = world;
    directionMatrix_ = glm::mat3(world);
    const float det = glm::determinant(directionMatrix_);
    normalMatrix_ = std::abs(det) > 1e-12f ? glm::inverseTranspose(directionMatrix_) : directionMatrix_;
    double distance = 0.0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        Sample& s = samples_[i];
        const double spanIndex = std::min(std::floor(s.u), static_cast<double>(spans_.size() - 1));
        const Span& span = spans_[static_cast<std::size_t>(spanIndex)];
        s.world = glm::vec3(world * glm::vec4(span.at(static_cast<float>(s.u - spanIndex)), 1.0f));
        if (i > 0) distance += glm::length(s.world - samples_[i - 1].world);
        s.distance = distance;
    }
    boundSegmentRuns();
}

double SplineComputer::wrapOrClamp(double percent) const {
    if (!std::isfinite(percent)) return 0.0;
    if (builtClosed_) {
        double wrapped = percent - std::floor(percent);
        return wrapped >= 1.0 ? 0.0 : wrapped;
    }
    return std::clamp(percent, 0.0, 1.0);
}

SplineSample SplineComputer::restingSample() const {
    // Fewer than two points: no direction to follow, so the object's own axes serve.
    const Transform& t = transform();
    SplineSample s;
    s.position = builtPointCount_ == 1 ? t.transformPoint(singlePoint_) : t.position();
    s.forward = glm::normalize(t.forward());
    const glm::vec3 up = builtPointCount_ == 1 ? normalMatrix_ * singleNormal_ : t.up();
    s.up = squareUp(s.forward, up, t.up());
    s.right = glm::normalize(glm::cross(s.forward, s.up));
    s.size = builtPointCount_ == 1 ? singleSize_ : 1.0f;
    return s;
}

SplineSample SplineComputer::evaluate(double percent) const {
    refreshWorld();
    if (samples_.size() < 2) return restingSample();
    const double p = wrapOrClamp(percent);
    const double total = samples_.back().distance;
    const double target = p * total;

    // The first entry past target; the answer lies between it and the one before.
    const std::size_t last = samples_.size() - 1;
    auto isAfter = [&](std::size_t i) {
        return i >= 1 && i <= last && (i == last || samples_[i].distance > target) &&
               (i == 1 || samples_[i - 1].distance <= target);
    };
    // Where the last call ended or the entry after it; else a binary search of the whole table.
    std::size_t found = lastAfter_;
    if (!isAfter(found)) found = lastAfter_ + 1;
    if (!isAfter(found))
        found = static_cast<std::size_t>(std::upper_bound(samples_.begin() + 1, samples_.end() - 1, target,
                                                          [](double d, const Sample& s) { return d < s.distance; }) -
                                         samples_.begin());
    lastAfter_ = found;
    auto after = samples_.begin() + static_cast<std::ptrdiff_t>(found);
    const Sample& hi = *after;
    const Sample& lo = *(after - 1);
    const double gap = hi.distance - lo.distance;
    const double f = gap > 0.0 ? std::clamp((target - lo.distance) / gap, 0.0, 1.0) : 0.0;
    const double u = lo.u + f * (hi.u - lo.u);
    const double spanIndex = std::min(std::floor(u), static_cast<double>(spans_.size() - 1));
    const Span& span = spans_[static_cast<std::size_t>(spanIndex)];
    const float t = static_cast<float>(u - spanIndex);

    SplineSample s;
    s.percent = p;
    s.position = glm::vec3(measuredWith_ * glm::vec4(span.at(t), 1.0f));
    glm::vec3 direction = directionMatrix_ * span.tangent(t);
    if (glm::length(direction) < 1e-6f) direction = hi.world - lo.world;
    s.forward = glm::normalize(direction);
    const glm::vec3 localUp = glm::mix(lo.up, hi.up, static_cast<float>(f));
    const glm::vec3 neighbourUp = normalMatrix_ * lo.up;
    s.up = squareUp(s.forward, normalMatrix_ * localUp, neighbourUp);
    s.right = glm::normalize(glm::cross(s.forward, s.up));
    s.up = glm::normalize(glm::cross(s.right, s.forward));
    s.size = span.size0 + t * (span.size1 - span.size0);
    return s;
}

double SplineComputer::length() const {
    refreshWorld();
    return samples_.empty() ? 0.0 : samples_.back().distance;
}

double SplineComputer::segmentDistanceSquared(std::size_t i, glm::vec3 p, double& along) const {
    const glm::vec3 a = samples_[i - 1].world;
    const glm::vec3 ab = samples_[i].world - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 offset = p - (a + t * ab);
    along = samples_[i - 1].distance + t * (samples_[i].distance - samples_[i - 1].distance);
    return glm::dot(offset, offset);
}

void SplineComputer::boundSegmentRuns() const {
    runs_.clear();
    for (std::size_t first = 1; first < samples_.size(); first += kSegmentsPerRun) {
        const std::size_t end = std::min(first + kSegmentsPerRun, samples_.size());
        glm::vec3 low = samples_[first - 1].world, high = low;
        for (std::size_t i = first; i < end; ++i) {
            low = glm::min(low, samples_[i].world);
            high = glm::max(high, samples_[i].world);
        }
        const glm::vec3 centre = 0.5f * (low + high);
        float radius = 0.0f;
        for (std::size_t i = first - 1; i < end; ++i)
            radius = std::max(radius, glm::length(samples_[i].world - centre));
        // Padded so float rounding can never make the bound claim more than the segments allow.
        runs_.push_back({centre, radius * 1.0001f + 1e-3f});
    }
}

// The nearest point of the whole table, found as by a walk over every segment (the first of equal
// distances wins), but the walk skips runs whose bounding sphere lies beyond a distance already
// reached: a long track costs a few runs' segments, not all of them.
double SplineComputer::project(glm::vec3 worldPoint) const {
    refreshWorld();
    if (samples_.size() < 2) return 0.0;
    auto lowerBound = [&](const SegmentRun& run) {
        const float gap = std::max(glm::length(worldPoint - run.centre) - run.radius, 0.0f);
        return static_cast<double>(gap) * static_cast<double>(gap);
    };
    auto runSegments = [&](std::size_t r) {
        const std::size_t first = 1 + r * kSegmentsPerRun;
        return std::pair{first, std::min(first + kSegmentsPerRun, samples_.size())};
    };
    // A distance the answer cannot exceed: the nearest point of the run that looks nearest.
    std::size_t likeliest = 0;
    for (std::size_t r = 1; r < runs_.size(); ++r)
        if (lowerBound(runs_[r]) < lowerBound(runs_[likeliest])) likeliest = r;
    double ceiling = std::numeric_limits<double>::infinity();
    double along = 0.0;
    for (auto [i, end] = runSegments(likeliest); i < end; ++i)
        ceiling = std::min(ceiling, segmentDistanceSquared(i, worldPoint, along));

    double best = std::numeric_limits<double>::infinity();
    double bestDistance = 0.0;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        if (lowerBound(runs_[r]) > ceiling) continue;
        for (auto [i, end] = runSegments(r); i < end; ++i) {
            const double d = segmentDistanceSquared(i, worldPoint, along);
            if (d < best) {
                best = d;
                bestDistance = along;
            }
        }
    }
    const double total = samples_.back().distance;
    return total > 0.0 ? wrapOrClamp(bestDistance / total) : 0.0;
}

double SplineComputer::travel(double fromPercent, double distance) const {
    const double total = length();
    if (total <= 0.0 || !std::isfinite(distance)) return wrapOrClamp(fromPercent);
    return wrapOrClamp(fromPercent + distance / total);
}

} // namespace engine
