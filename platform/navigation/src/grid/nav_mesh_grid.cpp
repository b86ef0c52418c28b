// The navigation mesh as a walkable grid, for builds without Recast/Detour: square cells of one
// height each, a cell a polygon, islands by flood fill, paths by A* and line-of-sight pulling.
#include "nav_bytes.h"
#include "nav_mesh.h"

#include "platform/engine/random_source.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

constexpr int maxCells = 1 << 21; // beyond this the cells are made coarser
constexpr float coarsenStep = 1.25f;
constexpr int randomAttempts = 32;
constexpr float sqrt2 = std::numbers::sqrt2_v<float>;
constexpr float unset = std::numeric_limits<float>::infinity();
constexpr float upright = 0.2f; // a triangle whose normal rises less than this is a wall seen from above

// What a triangle leaves in a cell's column: a floor one can stand on, or a span that is in the way.
struct Sample {
    int cell;
    float low, high;
    bool walkable;
    bool operator<(const Sample& o) const { return cell < o.cell; }
};

constexpr int dx8[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int dz8[8] = {0, 0, 1, -1, 1, -1, 1, -1};

} // namespace

struct NavMesh::Impl {
    NavMeshBuildSettings settings;
    glm::vec2 origin{0.0f};
    float cell = 1.0f;
    int width = 0, depth = 0;
    std::vector<float> height; ///< floor per cell; unset where nothing can stand
    std::vector<int> island;   ///< -1 where not walkable
    int walkable = 0;
    // A* buffers, kept so a search allocates nothing.
    mutable std::vector<float> cost;
    mutable std::vector<int> from;
    mutable std::vector<std::uint32_t> seen;
    mutable std::uint32_t search = 0;
    mutable std::vector<std::pair<float, int>> open;
    mutable std::vector<int> route;

    int count() const { return width * depth; }
    int index(int x, int z) const { return z * width + x; }
    int cellX(float x) const { return static_cast<int>(std::floor((x - origin.x) / cell)); }
    int cellZ(float z) const { return static_cast<int>(std::floor((z - origin.y) / cell)); }
    bool inside(int x, int z) const { return x >= 0 && z >= 0 && x < width && z < depth; }
    bool open_(int i) const { return island[static_cast<std::size_t>(i)] >= 0; }
    float floorAt(int i) const { return height[static_cast<std::size_t>(i)]; }
    glm::vec3 center(int i) const {
        return {origin.x + (static_cast<float>(i % width) + 0.5f) * cell, floorAt(i),
                origin.y + (static_cast<float>(i / width) + 0.5f) * cell};
    }
    int cellOf(glm::vec3 p) const {
        const int x = cellX(p.x), z = cellZ(p.z);
        return inside(x, z) ? index(x, z) : -1;
    }
    int cellOf(NavPolyRef ref) const {
        if (ref == 0 || ref > static_cast<NavPolyRef>(count())) return -1;
        const int i = static_cast<int>(ref) - 1;
        return open_(i) ? i : -1;
    }
    // The point of cell i nearest p, on its floor; a hair inside, so it lies in this cell and not
    // on the edge to a neighbour.
    glm::vec3 closest(int i, glm::vec3 p) const {
        const float inset = 1e-4f * cell;
        const float x0 = origin.x + static_cast<float>(i % width) * cell + inset;
        const float z0 = origin.y + static_cast<float>(i / width) * cell + inset;
        const float side = cell - 2.0f * inset;
        return {std::clamp(p.x, x0, x0 + side), floorAt(i), std::clamp(p.z, z0, z0 + side)};
    }
    // Whether one can step from cell a to its neighbour b, before islands are known.
    bool steps(int a, int b) const {
        return floorAt(a) != unset && floorAt(b) != unset && std::abs(floorAt(a) - floorAt(b)) <= settings.maxClimb;
    }
    // Whether the neighbour (x + dx, z + dz) of walkable cell i can be walked to; diagonals only
    // when both cells beside them can, so paths never cut a blocked corner.
    bool link(int x, int z, int dx, int dz) const {
        const int x1 = x + dx, z1 = z + dz;
        if (!inside(x1, z1)) return false;
        const int a = index(x, z), b = index(x1, z1);
        if (!open_(b) || !steps(a, b)) return false;
        if (dx == 0 || dz == 0) return true;
        const int side1 = index(x1, z), side2 = index(x, z1);
        return open_(side1) && open_(side2) && steps(a, side1) && steps(a, side2) && steps(side1, b) && steps(side2, b);
    }

    void rasterise(const NavMeshInput& input);
    void carve(const NavMeshInput& input);
    void erode();
    void findIslands();
    void prepareSearch();
    bool sight(glm::vec3 a, glm::vec3 b) const;
    int pull(glm::vec3 at, glm::vec3 target, const NavPolyRef* path, int count, glm::vec3* out, int max,
             bool& end) const;
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::make(const NavMeshInput& input, std::string& /*error*/) {
    const NavMeshBuildSettings& settings = settings_;
    Impl& g = *impl_;
    g.settings = settings;
    glm::vec3 bmin, bmax;
    input.bounds(bmin, bmax);
    g.origin = {bmin.x, bmin.z};
    g.cell = settings.cellSize;
    for (;;) {
        g.width = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / g.cell)));
        g.depth = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / g.cell)));
        if (static_cast<double>(g.width) * g.depth <= maxCells) break;
        g.cell *= coarsenStep;
    }
    g.rasterise(input);
    g.carve(input);
    g.erode();
    g.findIslands();
    g.prepareSearch();
    return true;
}

const char* NavMesh::implementation() { return "grid"; }

// The grid's place and each cell's floor; islands follow from them.
std::string NavMesh::toBytes() const {
    const Impl& g = *impl_;
    std::string out;
    NavBytesWriter w(out);
    w.put(g.origin);
    w.put(g.cell);
    w.put(g.width);
    w.put(g.depth);
    w.putAll(g.height);
    return out;
}

bool NavMesh::read(std::string_view bytes, std::string& error) {
    Impl& g = *impl_;
    g.settings = settings_;
    NavBytesReader r(bytes);
    if (!r.get(g.origin) || !r.get(g.cell) || !r.get(g.width) || !r.get(g.depth) || !r.getAll(g.height, maxCells) ||
        !r.atEnd()) {
        error = "its grid is cut short";
        return false;
    }
    if (!(g.cell > 0.0f) || g.width <= 0 || g.depth <= 0 ||
        static_cast<double>(g.width) * g.depth != static_cast<double>(g.height.size())) {
        error = "its grid's size does not match its cells";
        return false;
    }
    g.findIslands();
    g.prepareSearch();
    return true;
}

void NavMesh::Impl::prepareSearch() {
    const auto n = static_cast<std::size_t>(count());
    cost.assign(n, 0.0f);
    from.assign(n, -1);
    seen.assign(n, 0);
    open.reserve(1024);
    route.reserve(1024);
}

// Each cell's floor is the highest walkable surface under its centre with agentHeight clear above
// it; steps up to maxClimb do not count as in the way.
void NavMesh::Impl::rasterise(const NavMeshInput& input) {
    std::vector<Sample> samples;
    const float minUp = std::cos(glm::radians(settings.maxSlope));
    const auto& v = input.vertices;
    const auto& t = input.triangles;
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        const glm::vec3 a = v[static_cast<std::size_t>(t[k])], b = v[static_cast<std::size_t>(t[k + 1])],
                        c = v[static_cast<std::size_t>(t[k + 2])];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len <= 0.0f) continue;
        const bool walk = n.y / len >= minUp;
        const float low = std::min({a.y, b.y, c.y}), high = std::max({a.y, b.y, c.y});
        // Cell centres inside the triangle seen from above get its height there.
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(area) > 1e-9f) {
            const int x0 = std::max(0, cellX(std::min({a.x, b.x, c.x})));
            const int x1 = std::min(width - 1, cellX(std::max({a.x, b.x, c.x})));
            const int z0 = std::max(0, cellZ(std::min({a.z, b.z, c.z})));
            const int z1 = std::min(depth - 1, cellZ(std::max({a.z, b.z, c.z})));
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = origin.x + (static_cast<float>(x) + 0.5f) * cell;
                    const float pz = origin.y + (static_cast<float>(z) + 0.5f) * cell;
                    const float wa = ((b.x - px) * (c.z - pz) - (c.x - px) * (b.z - pz)) / area;
                    const float wb = ((c.x - px) * (a.z - pz) - (a.x - px) * (c.z - pz)) / area;
                    const float wc = 1.0f - wa - wb;
                    constexpr float edge = -1e-5f;
                    if (wa < edge || wb < edge || wc < edge) continue;
                    const float y = wa * a.y + wb * b.y + wc * c.y;
                    samples.push_back({index(x, z), y, y, walk});
                }
            }
        }
        if (std::abs(n.y) / len >= upright) continue;
        // Walls stand on edge and hit no centre: every cell their edges cross is blocked over
        // their height.
        const glm::vec3 corners[3] = {a, b, c};
        for (int e = 0; e < 3; ++e) {
            const glm::vec3 p = corners[e], q = corners[(e + 1) % 3];
            const float run = glm::length(glm::vec2(q.x - p.x, q.z - p.z));
            const int stepsAlong = static_cast<int>(std::ceil(run / (0.5f * cell))) + 1;
            int last = -1;
            for (int s = 0; s <= stepsAlong; ++s) {
                const glm::vec3 at = p + (q - p) * (static_cast<float>(s) / static_cast<float>(stepsAlong));
                const int i = cellOf(at);
                if (i < 0 || i == last) continue;
                last = i;
                samples.push_back({i, low, high, false});
            }
        }
    }
    std::sort(samples.begin(), samples.end());
    height.assign(static_cast<std::size_t>(count()), unset);
    for (std::size_t s = 0; s < samples.size();) {
        std::size_t e = s;
        while (e < samples.size() && samples[e].cell == samples[s].cell) ++e;
        float best = unset;
        for (std::size_t f = s; f < e; ++f) {
            if (!samples[f].walkable) continue;
            const float y = samples[f].low;
            if (best != unset && y <= best) continue;
            const float clearFrom = y + settings.maxClimb, clearTo = y + settings.agentHeight;
            bool roomy = true;
            for (std::size_t o = s; o < e && roomy; ++o)
                if (o != f && samples[o].high > clearFrom && samples[o].low < clearTo) roomy = false;
            if (roomy) best = y;
        }
        height[static_cast<std::size_t>(samples[s].cell)] = best;
        s = e;
    }
}

// A floor counts as covered when the agent's height does not fit under the carved volume.
void NavMesh::Impl::carve(const NavMeshInput& input) {
    for (const auto& c : input.carves) {
        if (c.footprint.size() < 3) continue;
        glm::vec2 lo = c.footprint[0], hi = c.footprint[0];
        for (glm::vec2 p : c.footprint) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const int x0 = std::max(0, cellX(lo.x)), x1 = std::min(width - 1, cellX(hi.x));
        const int z0 = std::max(0, cellZ(lo.y)), z1 = std::min(depth - 1, cellZ(hi.y));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const int i = index(x, z);
                const float y = floorAt(i);
                if (y == unset || y < c.minY - settings.agentHeight || y > c.maxY) continue;
                const glm::vec2 p{origin.x + (static_cast<float>(x) + 0.5f) * cell,
                                  origin.y + (static_cast<float>(z) + 0.5f) * cell};
                // Inside a convex polygon of either winding: on one side of every edge.
                bool left = false, right = false;
                for (std::size_t k = 0; k < c.footprint.size(); ++k) {
                    const glm::vec2 a = c.footprint[k], b = c.footprint[(k + 1) % c.footprint.size()];
                    const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    left |= side > 0.0f;
                    right |= side < 0.0f;
                }
                if (!(left && right)) height[static_cast<std::size_t>(i)] = unset;
            }
        }
    }
}

// Drops the cells whose centre lies closer than agentRadius to an edge of the walkable area (a
// blocked cell, a drop or climb too high, the grid's border), by a chamfer distance in cells.
void NavMesh::Impl::erode() {
    const auto n = static_cast<std::size_t>(count());
    std::vector<float> distance(n, unset);
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            const int i = index(x, z);
            if (floorAt(i) == unset) {
                distance[static_cast<std::size_t>(i)] = -0.5f;
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                const int x1 = x + dx8[d], z1 = z + dz8[d];
                if (!inside(x1, z1) || !steps(i, index(x1, z1))) distance[static_cast<std::size_t>(i)] = 0.5f;
            }
        }
    }
    auto relax = [&](int x, int z, int stride) {
        for (int d = 0; d < 8; ++d) {
            const int x1 = x + dx8[d], z1 = z + dz8[d];
            if (!inside(x1, z1) || (index(x1, z1) - index(x, z)) * stride > 0) continue;
            float& here = distance[static_cast<std::size_t>(index(x, z))];
            here = std::min(here, distance[static_cast<std::size_t>(index(x1, z1))] + (d < 4 ? 1.0f : sqrt2));
        }
    };
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) relax(x, z, 1);
    for (int z = depth - 1; z >= 0; --z)
        for (int x = width - 1; x >= 0; --x) relax(x, z, -1);
    const float keep = settings.agentRadius / cell - 1e-4f;
    for (std::size_t i = 0; i < n; ++i)
        if (distance[i] < keep) height[i] = unset;
}

// Flood fill over the cells' links: paths exist exactly between cells of one island.
void NavMesh::Impl::findIslands() {
    island.assign(static_cast<std::size_t>(count()), -1);
    // Every floor is a candidate until the fill has visited it.
    constexpr int candidate = -2;
    for (std::size_t i = 0; i < island.size(); ++i)
        if (height[i] != unset) island[i] = candidate;
    std::vector<int> stack;
    int next = 0;
    walkable = 0;
    for (int seed = 0; seed < count(); ++seed) {
        if (island[static_cast<std::size_t>(seed)] != candidate) continue;
        const int id = next++;
        island[static_cast<std::size_t>(seed)] = id;
        stack.assign(1, seed);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++walkable;
            const int x = i % width, z = i / width;
            for (int d = 0; d < 4; ++d) {
                const int x1 = x + dx8[d], z1 = z + dz8[d];
                if (!inside(x1, z1)) continue;
                const int j = index(x1, z1);
                if (island[static_cast<std::size_t>(j)] != candidate || !steps(i, j)) continue;
                island[static_cast<std::size_t>(j)] = id;
                stack.push_back(j);
            }
        }
    }
}

// Whether the straight line from a to b (seen from above) crosses only linked cells.
bool NavMesh::Impl::sight(glm::vec3 a, glm::vec3 b) const {
    int x = cellX(a.x), z = cellZ(a.z);
    const int xEnd = cellX(b.x), zEnd = cellZ(b.z);
    if (!inside(x, z) || !open_(index(x, z))) return false;
    const float ax = (a.x - origin.x) / cell, az = (a.z - origin.y) / cell;
    const float ddx = (b.x - a.x) / cell, ddz = (b.z - a.z) / cell;
    const int sx = ddx > 0 ? 1 : -1, sz = ddz > 0 ? 1 : -1;
    const float tdx = ddx != 0.0f ? std::abs(1.0f / ddx) : unset;
    const float tdz = ddz != 0.0f ? std::abs(1.0f / ddz) : unset;
    float tx = ddx != 0.0f ? ((sx > 0 ? std::floor(ax) + 1.0f - ax : ax - std::floor(ax)) * tdx) : unset;
    float tz = ddz != 0.0f ? ((sz > 0 ? std::floor(az) + 1.0f - az : az - std::floor(az)) * tdz) : unset;
    for (int guard = 0; (x != xEnd || z != zEnd) && guard < width + depth + 2; ++guard) {
        constexpr float tie = 1e-5f;
        int mx = 0, mz = 0;
        if (std::abs(tx - tz) < tie) {
            mx = sx;
            mz = sz;
        } else if (tx < tz) {
            mx = sx;
        } else {
            mz = sz;
        }
        if (!link(x, z, mx, mz)) return false;
        x += mx;
        z += mz;
        if (mx != 0) tx += tdx;
        if (mz != 0) tz += tdz;
    }
    return x == xEnd && z == zEnd;
}

// String pulling: from at, the farthest point of the path (cell centres, then target) in sight,
// corner after corner, up to max corners into out.
int NavMesh::Impl::pull(glm::vec3 at, glm::vec3 target, const NavPolyRef* path, int count, glm::vec3* out, int max,
                        bool& end) const {
    end = false;
    int written = 0;
    int next = 1; // the path cell after the one stood on
    while (written < max) {
        if (sight(at, target) || next >= count) {
            out[written++] = target;
            end = true;
            return written;
        }
        int farthest = next;
        for (int j = next + 1; j < count; ++j) {
            if (!sight(at, center(static_cast<int>(path[j]) - 1))) break;
            farthest = j;
        }
        at = center(static_cast<int>(path[farthest]) - 1);
        out[written++] = at;
        next = farthest + 1;
    }
    return written;
}

int NavMesh::polygonCount() const { return impl_->walkable; }

int NavMesh::islandOf(NavPolyRef poly) const {
    const int i = impl_->cellOf(poly);
    return i < 0 ? -1 : impl_->island[static_cast<std::size_t>(i)];
}

bool NavMesh::nearest(glm::vec3 p, glm::vec3 halfExtents, NavPolyRef& poly, glm::vec3& onMesh) const {
    const Impl& g = *impl_;
    poly = 0;
    const int x0 = std::max(0, g.cellX(p.x - halfExtents.x)), x1 = std::min(g.width - 1, g.cellX(p.x + halfExtents.x));
    const int z0 = std::max(0, g.cellZ(p.z - halfExtents.z)), z1 = std::min(g.depth - 1, g.cellZ(p.z + halfExtents.z));
    float best = unset;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const int i = g.index(x, z);
            if (!g.open_(i) || std::abs(g.floorAt(i) - p.y) > halfExtents.y) continue;
            const glm::vec3 q = g.closest(i, p);
            const float d = glm::dot(q - p, q - p);
            if (d < best) {
                best = d;
                poly = static_cast<NavPolyRef>(i + 1);
                onMesh = q;
            }
        }
    }
    return poly != 0;
}

bool NavMesh::under(glm::vec3 p, float halfHeight, NavPolyRef& poly, glm::vec3& onMesh) const {
    const Impl& g = *impl_;
    poly = 0;
    const int i = g.cellOf(p);
    if (i < 0 || !g.open_(i) || std::abs(g.floorAt(i) - p.y) > halfHeight) return false;
    poly = static_cast<NavPolyRef>(i + 1);
    onMesh = {p.x, g.floorAt(i), p.z};
    return true;
}

NavPathStatus NavMesh::findPolygons(NavPolyRef start, glm::vec3 /*startPos*/, NavPolyRef goal, glm::vec3 goalPos,
                                    NavPolyRef* path, int& count, glm::vec3& reached) const {
    const Impl& g = *impl_;
    count = 0;
    const int from = g.cellOf(start), to = g.cellOf(goal);
    if (from < 0 || to < 0) return NavPathStatus::Invalid;
    const int island = g.island[static_cast<std::size_t>(from)];
    // A goal on another island: head for the cell of this island nearest it.
    int target = to;
    if (g.island[static_cast<std::size_t>(to)] != island) {
        float best = unset;
        for (int i = 0; i < g.count(); ++i) {
            if (g.island[static_cast<std::size_t>(i)] != island) continue;
            const glm::vec3 q = g.closest(i, goalPos);
            const float d = glm::dot(q - goalPos, q - goalPos);
            if (d < best) {
                best = d;
                target = i;
            }
        }
    }

    // A* over 8-neighbour links with the octile distance as its estimate.
    if (++g.search == 0) {
        std::fill(g.seen.begin(), g.seen.end(), 0u);
        g.search = 1;
    }
    const int tx = target % g.width, tz = target / g.width;
    auto estimate = [&](int i) {
        const float ex = static_cast<float>(std::abs(i % g.width - tx)),
                    ez = static_cast<float>(std::abs(i / g.width - tz));
        return std::max(ex, ez) + (sqrt2 - 1.0f) * std::min(ex, ez);
    };
    auto greater = [](const std::pair<float, int>& a, const std::pair<float, int>& b) { return a.first > b.first; };
    g.open.clear();
    g.seen[static_cast<std::size_t>(from)] = g.search;
    g.cost[static_cast<std::size_t>(from)] = 0.0f;
    g.from[static_cast<std::size_t>(from)] = -1;
    g.open.push_back({estimate(from), from});
    bool found = false;
    while (!g.open.empty()) {
        std::pop_heap(g.open.begin(), g.open.end(), greater);
        const auto [f, i] = g.open.back();
        g.open.pop_back();
        if (i == target) {
            found = true;
            break;
        }
        const float here = g.cost[static_cast<std::size_t>(i)];
        if (f > here + estimate(i) + 1e-4f) continue; // a stale entry, bettered since
        const int x = i % g.width, z = i / g.width;
        for (int d = 0; d < 8; ++d) {
            if (!g.link(x, z, dx8[d], dz8[d])) continue;
            const int j = g.index(x + dx8[d], z + dz8[d]);
            const float c = here + (d < 4 ? 1.0f : sqrt2);
            auto& seen = g.seen[static_cast<std::size_t>(j)];
            if (seen == g.search && g.cost[static_cast<std::size_t>(j)] <= c) continue;
            seen = g.search;
            g.cost[static_cast<std::size_t>(j)] = c;
            g.from[static_cast<std::size_t>(j)] = i;
            g.open.push_back({c + estimate(j), j});
            std::push_heap(g.open.begin(), g.open.end(), greater);
        }
    }
    if (!found) return NavPathStatus::Invalid; // cannot happen within one island
    g.route.clear();
    for (int i = target; i >= 0; i = g.from[static_cast<std::size_t>(i)]) g.route.push_back(i);
    std::reverse(g.route.begin(), g.route.end());
    // A path longer than a search holds is followed in pieces, as on the polygon mesh.
    count = std::min(static_cast<int>(g.route.size()), maxPathPolygons);
    for (int k = 0; k < count; ++k) path[k] = static_cast<NavPolyRef>(g.route[static_cast<std::size_t>(k)] + 1);
    const int last = g.route[static_cast<std::size_t>(count - 1)];
    if (last == to) {
        reached = goalPos;
        return NavPathStatus::Complete;
    }
    reached = g.closest(last, goalPos);
    return NavPathStatus::Partial;
}

void NavMesh::straighten(glm::vec3 from, glm::vec3 to, const NavPolyRef* path, int count,
                         std::vector<glm::vec3>& corners) const {
    corners.resize(static_cast<std::size_t>(count) + 1);
    corners[0] = from;
    bool end = false;
    const int n = impl_->pull(from, to, path, count, corners.data() + 1, count, end);
    corners.resize(static_cast<std::size_t>(n) + 1);
}

bool NavMesh::randomPointAround(NavPolyRef centerPoly, glm::vec3 center, float radius, RandomSource& random,
                                glm::vec3& point) const {
    const Impl& g = *impl_;
    const int island = islandOf(centerPoly);
    if (island < 0) return false;
    const int x0 = std::max(0, g.cellX(center.x - radius)), x1 = std::min(g.width - 1, g.cellX(center.x + radius));
    const int z0 = std::max(0, g.cellZ(center.z - radius)), z1 = std::min(g.depth - 1, g.cellZ(center.z + radius));
    // Every cell has the same area, so a uniform cell and a uniform point in it are uniform over
    // the island's part of the disc; points past the rim are drawn again.
    std::vector<int> cells;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const int i = g.index(x, z);
            if (g.island[static_cast<std::size_t>(i)] != island) continue;
            const glm::vec3 c = g.center(i);
            if (glm::length(glm::vec2(c.x - center.x, c.z - center.z)) <= radius + g.cell) cells.push_back(i);
        }
    }
    if (cells.empty()) return false;
    for (int attempt = 0; attempt < randomAttempts; ++attempt) {
        const int i = cells[static_cast<std::size_t>(random.range(0, static_cast<int>(cells.size())))];
        const glm::vec3 c = g.center(i);
        const glm::vec3 p{c.x + random.range(-0.5f, 0.5f) * g.cell, c.y, c.z + random.range(-0.5f, 0.5f) * g.cell};
        if (glm::length(glm::vec2(p.x - center.x, p.z - center.z)) > radius) continue;
        point = p;
        return true;
    }
    return false;
}

// The grid's corridor: the cells of the path still ahead, the first the one stood on.
struct NavCorridor::State {
    std::vector<NavPolyRef> path;
    glm::vec3 pos{0.0f};
    glm::vec3 target{0.0f};
};

NavCorridor::NavCorridor() : state_(std::make_unique<State>()) { state_->path.reserve(NavMesh::maxPathPolygons); }
NavCorridor::~NavCorridor() = default;

void NavCorridor::reset(NavPolyRef poly, glm::vec3 pos) {
    state_->path.assign(1, poly);
    state_->pos = state_->target = pos;
}

void NavCorridor::setPath(glm::vec3 target, const NavPolyRef* path, int count) {
    state_->path.assign(path, path + count);
    state_->target = target;
}

NavPolyRef NavCorridor::firstPoly() const { return state_->path.empty() ? 0 : state_->path.front(); }
glm::vec3 NavCorridor::position() const { return state_->pos; }
glm::vec3 NavCorridor::target() const { return state_->target; }

int NavCorridor::corners(const NavMesh& mesh, glm::vec3* out, int max, bool& end) {
    const State& s = *state_;
    return mesh.impl().pull(s.pos, s.target, s.path.data(), static_cast<int>(s.path.size()), out, max, end);
}

void NavCorridor::moveTo(const NavMesh& mesh, glm::vec3 to) {
    const NavMesh::Impl& g = mesh.impl();
    State& s = *state_;
    if (!g.sight(s.pos, to)) return; // the agent only walks toward corners in sight
    const int cell = g.cellOf(to);
    s.pos = {to.x, g.floorAt(cell), to.z};
    // Straight lines leave the path's cells; the path goes on from the cell of it nearest.
    std::size_t nearest = 0;
    float best = unset;
    for (std::size_t k = 0; k < s.path.size(); ++k) {
        if (static_cast<int>(s.path[k]) - 1 == cell) {
            nearest = k;
            best = 0.0f;
            break;
        }
        const glm::vec3 c = g.center(static_cast<int>(s.path[k]) - 1);
        const float d = glm::dot(c - s.pos, c - s.pos);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    s.path.erase(s.path.begin(), s.path.begin() + static_cast<std::ptrdiff_t>(nearest));
    if (s.path.empty() || static_cast<int>(s.path.front()) - 1 != cell) {
        if (s.path.empty()) s.path.push_back(static_cast<NavPolyRef>(cell + 1));
        else s.path.front() = static_cast<NavPolyRef>(cell + 1);
    }
}

} // namespace engine
