/*
 * Builds navigation meshes from triangles with Recast, keeps them in Detour and answers queries on
 * them. A mesh comes from make(), which voxelises the input tile by tile, or from read(), which
 * loads what toBytes() wrote. Both add the tiles first, then number the islands, since links are
 * complete only once the last tile is in, and create the query last. A mesh without polygons gets
 * no query, while the search methods use it unchecked, so they need at least one polygon.
 * NavCorridor keeps one agent's path and borrows the query and filter of the mesh passed to each
 * call.
 */
#include "nav_bytes.h"
#include "nav_mesh.h"

#include "platform/engine/random_source.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <Recast.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

// References and pointers to them are handed to Detour as they are, so both types must have the
// same size.
static_assert(sizeof(dtPolyRef) == sizeof(NavPolyRef), "Detour built with 64-bit polygon references");

namespace {

// With a cellSize of 0.25 a tile is 16 units wide.
constexpr int tileCells = 64;         // square tiles of this many cells a side
constexpr int maxVertsPerPolygon = 6; // Detour's limit
constexpr int queryNodes = 4096;      // A* node pool of the shared query
// Detour's default filter lets through only polygons with at least one flag set, so a polygon with
// flags 0 is ignored by queries.
constexpr unsigned short walkFlag = 1;
// Bounds the cost of randomPointAround when little of the disc lies over the mesh.
constexpr int randomAttempts = 32;

// Keeps Recast's last error message for the one error line a failed build writes.
class RecastLog : public rcContext {
public:
    // The base constructor's true turns on logging and timing together; only the logging is
    // wanted.
    RecastLog() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<std::size_t>(len));
    }
};

// Frees a Recast object on every way out of its scope, which the many early returns of buildTiles
// rely on. Allocation can fail, so p may be null and is tested before it is dereferenced.
template <class T, void (*Free)(T*)>
struct RecastPtr {
    T* p;
    explicit RecastPtr(T* made) : p(made) {}
    ~RecastPtr() { Free(p); }
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};
using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// The smallest number of bits that can index count items: 1 gives 0, 5 gives 3, 64 gives 6.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

} // namespace

// Recast voxelises the input in square tiles; Detour holds the polygons and answers the queries.
struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The two arrays go together: a polygon's slot in island is tileFirst of its tile plus its
    // index within the tile.
    std::vector<int> tileFirst; ///< per tile index, where its polygons start in island
    std::vector<int> island;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // The query points into the mesh, so it goes first. Detour's free functions accept null, which
    // is what a failed build can leave here.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    bool buildTiles(const NavMeshInput& input, const NavMeshBuildSettings& s, std::string& error);
    void findIslands();
    bool makeQuery(std::string& error);
    int islandOf(NavPolyRef poly) const;
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

// island has one entry per polygon, so this is 0 until findIslands has run.
int NavMesh::polygonCount() const { return static_cast<int>(impl_->island.size()); }

const char* NavMesh::implementation() { return "recast"; }

bool NavMesh::make(const NavMeshInput& input, std::string& error) {
    Impl& impl = *impl_;
    if (!impl.buildTiles(input, settings_, error)) return false;
    // Ground with nothing walkable is not an error at this level, but there is nothing to query.
    if (polygonCount() == 0) return true;
    return impl.makeQuery(error);
}

bool NavMesh::Impl::makeQuery(std::string& error) {
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, queryNodes))) {
        error = "out of memory for the mesh query";
        return false;
    }
    return true;
}

// The mesh's parameters, then its tiles in index order: added again in that order they take the
// same indices, so every polygon keeps its reference. Detour links the tiles afresh as they are
// added, as when they were built.
std::string NavMesh::toBytes() const {
    const dtNavMesh& nav = *impl_->mesh;
    std::string out;
    NavBytesWriter w(out);
    w.put(*nav.getParams());
    // Slots without a header are unused. The count goes ahead of the tiles so that read() knows
    // how many blocks to expect.
    std::uint32_t tiles = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = nav.getTile(i); tile && tile->header) ++tiles;
    w.put(tiles);
    for (int i = 0; i < nav.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = nav.getTile(i); tile && tile->header)
            w.putBytes({reinterpret_cast<const char*>(tile->data), static_cast<std::size_t>(tile->dataSize)});
    return out;
}

namespace {
// Whether a tile's bytes hold exactly what its header says: Detour reads the parts at the offsets
// the header's counts give, without checking them against the size.
bool tileFits(std::string_view bytes) {
    if (bytes.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    // Copied out rather than cast, since a view into a larger buffer need not be aligned for the
    // header.
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // A negative count would turn into a huge size_t below and could wrap the sum round to a
    // matching size.
    for (int c : counts)
        if (c < 0) return false;
    // Detour pads each part to a multiple of four bytes: 10 becomes 12, while 12 stays 12.
    auto part = [](std::size_t each, int count) {
        return (each * static_cast<std::size_t>(count) + 3) & ~std::size_t{3};
    };
    const std::size_t size =
        part(sizeof(dtMeshHeader), 1) + part(sizeof(float) * 3, h.vertCount) + part(sizeof(dtPoly), h.polyCount) +
        part(sizeof(dtLink), h.maxLinkCount) + part(sizeof(dtPolyDetail), h.detailMeshCount) +
        part(sizeof(float) * 3, h.detailVertCount) + part(4, h.detailTriCount) + part(sizeof(dtBVNode), h.bvNodeCount) +
        part(sizeof(dtOffMeshConnection), h.offMeshConCount);
    return size == bytes.size();
}
} // namespace

// Expects a newly made mesh. When it returns false some tiles may already be in, but there are no
// islands and no query, so the object is of no use for searching.
bool NavMesh::read(std::string_view bytes, std::string& error) {
    Impl& impl = *impl_;
    NavBytesReader r(bytes);
    dtNavMeshParams params{};
    std::uint32_t tiles = 0;
    // The limit of 1 << 14 tiles is the same one buildTiles keeps with its 14 tile bits.
    if (!r.get(params) || !r.get(tiles) || params.maxTiles <= 0 || params.maxTiles > (1 << 14) ||
        tiles > static_cast<std::uint32_t>(params.maxTiles)) {
        error = "its mesh parameters are out of range";
        return false;
    }
    impl.mesh = dtAllocNavMesh();
    if (!impl.mesh || dtStatusFailed(impl.mesh->init(&params))) {
        error = "out of memory for the navigation mesh";
        return false;
    }
    for (std::uint32_t t = 0; t < tiles; ++t) {
        std::string_view tile;
        if (!r.getBytes(tile) || !tileFits(tile)) {
            error = fmt::format("tile {} is cut short or not a tile", t);
            return false;
        }
        // Must come from dtAlloc: with DT_TILE_FREE_DATA Detour later releases the block with its
        // own dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!data) {
            error = "out of memory for the navigation mesh";
            return false;
        }
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(impl.mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile stays ours; ownership passes to Detour only when addTile succeeds.
            dtFree(data);
            error = fmt::format("Detour refused tile {}", t);
            return false;
        }
    }
    if (!r.atEnd()) {
        error = "bytes follow its last tile";
        return false;
    }
    // Islands are not stored in the bytes but worked out again from the links that addTile has
    // just made.
    impl.findIslands();
    return polygonCount() == 0 || impl.makeQuery(error);
}

// Needs input with at least one vertex. Each tile runs through the whole Recast chain by itself:
// heightfield, walkable spans, regions, contours, polygons, height detail. The first failing step
// ends the build with an error that names the tile.
bool NavMesh::Impl::buildTiles(const NavMeshInput& input, const NavMeshBuildSettings& s, std::string& error) {
    glm::vec3 bmin, bmax;
    input.bounds(bmin, bmax);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(glm::value_ptr(bmin), glm::value_ptr(bmax), s.cellSize, &gridW, &gridH);
    // Rounds up, so 130 cells need 3 tiles of 64, and a flat extent of 0 cells still gets one.
    const int tilesX = std::max(1, (gridW + tileCells - 1) / tileCells);
    const int tilesZ = std::max(1, (gridH + tileCells - 1) / tileCells);
    const int tileBits = bitsFor(tilesX * tilesZ);
    // 32-bit polygon references leave 22 bits for tile and polygon indices together.
    if (tileBits > 14) {
        error = fmt::format("the walkable area needs {} x {} tiles, more than a mesh can hold: raise cellSize "
                            "(it is {})",
                            tilesX, tilesZ, s.cellSize);
        return false;
    }
    const float tileWorld = tileCells * s.cellSize;

    dtNavMeshParams params{};
    std::copy_n(glm::value_ptr(bmin), 3, params.orig);
    params.tileWidth = params.tileHeight = tileWorld;
    // Tiles and polygons share the 22 bits: 5 tiles take 3 bits, giving 8 slots and 1 << 19
    // polygons in each. At the limit of 14 tile bits only 256 polygons per tile remain.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        error = "out of memory for the navigation mesh";
        return false;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Rounding goes against the agent. Height and radius round up and climb rounds down, so the
    // mesh does not promise room that is not there. With cells of 0.3 by 0.2, a radius of 0.5
    // takes 2 cells, a height of 1.9 takes 10 and a climb of 0.5 allows 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells, so the area in world units stays the same when cellSize changes: at 0.3 it
    // is 12 cells. mergeRegionArea below is a plain cell count and does shrink with the cells.
    cfg.minRegionArea = static_cast<int>(std::ceil(1.0f / (s.cellSize * s.cellSize))); // 1 square unit
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = maxVertsPerPolygon;
    cfg.tileSize = tileCells;
    cfg.borderSize = cfg.walkableRadius + 3; // tiles see their neighbours' edges so seams line up
    // A radius of 2 cells makes a border of 5 and a grid of 74 by 74.
    cfg.width = cfg.height = tileCells + cfg.borderSize * 2;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = 1.0f * s.cellHeight;

    // Recast rounds surface heights up to the next voxel. With the grid on whole multiples of
    // cellHeight, nudged a hair up, floors at such heights (y = 0 above all) come out exact.
    const float gridFloor = std::floor(bmin.y / s.cellHeight) * s.cellHeight + 0.01f * s.cellHeight;
    // One log serves the whole build, so a failing step can quote the last error Recast reported.
    RecastLog log;
    const int vertexCount = static_cast<int>(input.vertices.size());
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    const float* verts = glm::value_ptr(input.vertices[0]);
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount));
    std::vector<float> footprint;

    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            // The box is the tile plus its border on each side. With bmin.x 0, cells of 0.25 and a
            // border of 5, tile 1 runs from 14.75 to 33.25, which is exactly the 74 cells of
            // cfg.width.
            cfg.bmin[0] = bmin.x + tx * tileWorld - cfg.borderSize * cfg.cs;
            cfg.bmin[1] = gridFloor;
            cfg.bmin[2] = bmin.z + tz * tileWorld - cfg.borderSize * cfg.cs;
            cfg.bmax[0] = bmin.x + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
            cfg.bmax[1] = bmax.y;
            cfg.bmax[2] = bmin.z + (tz + 1) * tileWorld + cfg.borderSize * cfg.cs;

            // Returns false so that a failing step can report and leave in one statement.
            auto fail = [&](const char* step) {
                error = fmt::format("Recast failed to {} for tile {},{}{}{}", step, tx, tz,
                                    log.lastError.empty() ? "" : ": ", log.lastError);
                return false;
            };
            Heightfield solid(rcAllocHeightfield());
            if (!solid.p ||
                !rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
                return fail("make a heightfield");
            // Triangles outside the tile are clipped away by the rasteriser.
            std::fill(areas.begin(), areas.end(), 0);
            // Triangles steeper than the slope limit keep area 0. They are rasterised all the
            // same, so walls and steep faces still block the space they fill.
            rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, verts, vertexCount, input.triangles.data(),
                                    triangleCount, areas.data());
            if (!rcRasterizeTriangles(&log, verts, vertexCount, input.triangles.data(), areas.data(), triangleCount,
                                      *solid, cfg.walkableClimb))
                return fail("rasterise the geometry");
            // This filter makes low steps walkable, while the two after it only take walkability
            // away. Run later, it could mark ledges walkable again.
            rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
            rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);

            CompactHeightfield open(rcAllocCompactHeightfield());
            if (!open.p || !rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
                return fail("compact the heightfield");
            // Carve before eroding, so the agent's radius is kept clear of obstacles as of walls.
            // A floor counts as covered when the agent's height does not fit under the obstacle.
            for (const auto& carve : input.carves) {
                footprint.clear();
                // The footprint is flat, with the world z in p.y; Recast wants x, y, z triples and
                // takes the height range separately.
                for (glm::vec2 p : carve.footprint) footprint.insert(footprint.end(), {p.x, carve.minY, p.y});
                // With an agent height of 2, an obstacle whose underside is at 1.5 covers floors
                // from -0.5 up, so a floor at 0 is closed. One at 2.5 covers from 0.5 up and the
                // same floor stays open.
                rcMarkConvexPolyArea(&log, footprint.data(), static_cast<int>(carve.footprint.size()),
                                     carve.minY - s.agentHeight, carve.maxY, RC_NULL_AREA, *open);
            }
            if (!rcErodeWalkableArea(&log, cfg.walkableRadius, *open)) return fail("erode the walkable area");
            // rcBuildRegions grows its regions from this distance field, so the field must come
            // first, and after the erosion that changes the walkable area.
            if (!rcBuildDistanceField(&log, *open)) return fail("build the distance field");
            // borderSize keeps the padding cells out of the regions, so neighbouring tiles do not
            // both produce polygons for the same ground.
            if (!rcBuildRegions(&log, *open, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
                return fail("build regions");

            ContourSet contours(rcAllocContourSet());
            if (!contours.p || !rcBuildContours(&log, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
                return fail("trace contours");
            // Nothing walkable in this tile. It is simply not added, and the mesh has one slot
            // fewer in use.
            if (contours->nconts == 0) continue;
            PolyMesh polys(rcAllocPolyMesh());
            if (!polys.p || !rcBuildPolyMesh(&log, *contours, cfg.maxVertsPerPoly, *polys))
                return fail("build polygons");
            if (polys->npolys == 0) continue;
            PolyMeshDetail detail(rcAllocPolyMeshDetail());
            if (!detail.p ||
                !rcBuildPolyMeshDetail(&log, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
                return fail("build the height detail");
            // Without a flag the polygons would be in the mesh but invisible to the query filter.
            for (int i = 0; i < polys->npolys; ++i)
                polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? walkFlag : 0;

            dtNavMeshCreateParams create{};
            create.verts = polys->verts;
            create.vertCount = polys->nverts;
            create.polys = polys->polys;
            create.polyAreas = polys->areas;
            create.polyFlags = polys->flags;
            create.polyCount = polys->npolys;
            create.nvp = polys->nvp;
            create.detailMeshes = detail->meshes;
            create.detailVerts = detail->verts;
            create.detailVertsCount = detail->nverts;
            create.detailTris = detail->tris;
            create.detailTriCount = detail->ntris;
            // World units here, unlike the voxel counts in cfg.
            create.walkableHeight = s.agentHeight;
            create.walkableRadius = s.agentRadius;
            create.walkableClimb = s.maxClimb;
            create.tileX = tx;
            // Detour's tile grid is flat, so its y is the world z.
            create.tileY = tz;
            std::copy_n(polys->bmin, 3, create.bmin);
            std::copy_n(polys->bmax, 3, create.bmax);
            create.cs = cfg.cs;
            create.ch = cfg.ch;
            create.buildBvTree = true;
            unsigned char* data = nullptr;
            int size = 0;
            if (!dtCreateNavMeshData(&create, &data, &size)) {
                // Fails on a tile with more vertices than 16-bit indices reach, among others.
                error = fmt::format("Detour could not store tile {},{} ({} polygons): lower the detail or raise "
                                    "cellSize",
                                    tx, tz, polys->npolys);
                return false;
            }
            // Detour picks the slot itself. With skipped tiles a tile's index therefore differs
            // from its place in the grid, and code should go by the index in the reference. On
            // success Detour owns data.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                error = fmt::format("tile {},{} holds more polygons than the mesh has room for", tx, tz);
                return false;
            }
        }
    }
    // Must wait for the last tile, as adding a tile also links it to neighbours that are already
    // there.
    findIslands();
    return true;
}

// Flood fill over polygon links: paths exist exactly between polygons of one island.
void NavMesh::Impl::findIslands() {
    const dtNavMesh& nav = *mesh;
    tileFirst.assign(static_cast<std::size_t>(nav.getMaxTiles()), 0);
    int total = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        // Unused slots add nothing: with 10 polygons in tile 0 and none in tile 1, both tile 1 and
        // tile 2 start at 10, and polygon 4 of tile 2 is entry 14.
        tileFirst[static_cast<std::size_t>(i)] = total;
        if (const dtMeshTile* tile = nav.getTile(i); tile && tile->header) total += tile->header->polyCount;
    }
    // -1 means not visited yet, which is what the seed test below looks for.
    island.assign(static_cast<std::size_t>(total), -1);
    std::vector<dtPolyRef> open;
    int next = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            // The polygon index sits in the lowest bits of a reference, so it can be or-ed into
            // the tile's base.
            dtPolyRef seed = nav.getPolyRefBase(tile) | static_cast<dtPolyRef>(p);
            if (islandOf(seed) >= 0) continue;
            const int id = next++;
            open.assign(1, seed);
            // Marked before it is expanded, as are neighbours before they are pushed, so no
            // polygon enters the stack twice.
            island[static_cast<std::size_t>(tileFirst[static_cast<std::size_t>(i)] + p)] = id;
            while (!open.empty()) {
                dtPolyRef ref = open.back();
                open.pop_back();
                const dtMeshTile* t = nullptr;
                const dtPoly* poly = nullptr;
                // The unchecked lookup is enough because the references come from the mesh's own
                // tiles and links.
                nav.getTileAndPolyByRefUnsafe(ref, &t, &poly);
                // Links form a list by index within the tile, so the next one is looked up in t,
                // the tile of the polygon being expanded.
                for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = t->links[k].next) {
                    dtPolyRef neighbour = t->links[k].ref;
                    unsigned int salt, ti, pi;
                    nav.decodePolyId(neighbour, salt, ti, pi);
                    int& slot = island[static_cast<std::size_t>(tileFirst[ti] + static_cast<int>(pi))];
                    if (slot >= 0) continue;
                    slot = id;
                    open.push_back(neighbour);
                }
            }
        }
    }
}

int NavMesh::islandOf(NavPolyRef poly) const { return impl_->islandOf(poly); }

// Gives -1 for a reference that is not valid in this mesh. The check comes before the arrays are
// read, since decoded indices of such a reference could lie outside them.
int NavMesh::Impl::islandOf(NavPolyRef poly) const {
    unsigned int salt, tile, index;
    mesh->decodePolyId(poly, salt, tile, index);
    if (!mesh->isValidPolyRef(poly)) return -1;
    return island[static_cast<std::size_t>(tileFirst[tile] + static_cast<int>(index))];
}

// Reference 0 is Detour's "no polygon", so poly alone tells the result. onMesh has a meaning only
// when this returns true.
bool NavMesh::nearest(glm::vec3 p, glm::vec3 halfExtents, NavPolyRef& poly, glm::vec3& onMesh) const {
    poly = 0;
    impl_->query->findNearestPoly(glm::value_ptr(p), glm::value_ptr(halfExtents), &impl_->filter, &poly,
                                  glm::value_ptr(onMesh));
    return poly != 0;
}

// Stricter than nearest(): the box also catches polygons beside the point, and over is set only
// when the point lies above or below the polygon found.
bool NavMesh::under(glm::vec3 p, float halfHeight, NavPolyRef& poly, glm::vec3& onMesh) const {
    poly = 0;
    bool over = false;
    const float extents[3] = {settings_.cellSize, halfHeight, settings_.cellSize};
    impl_->query->findNearestPoly(glm::value_ptr(p), extents, &impl_->filter, &poly, glm::value_ptr(onMesh), &over);
    return poly != 0 && over;
}

// Complete means the last polygon is the goal. Otherwise Detour has returned the way to the
// polygon it got closest with, and reached becomes the point of that polygon nearest to the goal.
// On Invalid reached is not set. path needs room for maxPathPolygons references.
NavPathStatus NavMesh::findPolygons(NavPolyRef start, glm::vec3 startPos, NavPolyRef goal, glm::vec3 goalPos,
                                    NavPolyRef* path, int& count, glm::vec3& reached) const {
    count = 0;
    dtStatus status = impl_->query->findPath(start, goal, glm::value_ptr(startPos), glm::value_ptr(goalPos),
                                             &impl_->filter, path, &count, maxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return NavPathStatus::Invalid;
    reached = goalPos;
    if (path[count - 1] == goal) return NavPathStatus::Complete;
    impl_->query->closestPointOnPoly(path[count - 1], glm::value_ptr(goalPos), glm::value_ptr(reached), nullptr);
    return NavPathStatus::Partial;
}

void NavMesh::straighten(glm::vec3 from, glm::vec3 to, const NavPolyRef* path, int count,
                         std::vector<glm::vec3>& corners) const {
    // Grown to the limit so Detour can write straight into the vector, then cut to the number of
    // corners it wrote.
    corners.resize(maxPathPolygons);
    int n = 0;
    impl_->query->findStraightPath(glm::value_ptr(from), glm::value_ptr(to), path, count, glm::value_ptr(corners[0]),
                                   nullptr, nullptr, &n, maxPathPolygons);
    corners.resize(static_cast<std::size_t>(n));
}

bool NavMesh::randomPointAround(NavPolyRef centerPoly, glm::vec3 center, float radius, RandomSource& random,
                                glm::vec3& point) const {
    // The island is compared by number, which costs far less than a path search for each sample.
    const int island = islandOf(centerPoly);
    // Uniform over the disc, kept where the mesh of the same island lies under it: uniform by area
    // over the reachable part of the disc, and never farther than radius.
    for (int attempt = 0; attempt < randomAttempts; ++attempt) {
        float angle = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The root evens out the area: a value of 0.25 gives half the radius, and that inner disc
        // is a quarter of the whole. Without it points would crowd round the centre.
        float distance = radius * std::sqrt(random.value());
        glm::vec3 sample = center + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
        NavPolyRef poly;
        glm::vec3 onMesh;
        // Samples keep the centre's height, so ground more than about an agent's height above or
        // below it is not found.
        if (under(sample, settings_.agentHeight, poly, onMesh) && islandOf(poly) == island) {
            point = onMesh;
            return true;
        }
    }
    // After this Navigation::randomPoint falls back to the mesh point nearest the centre.
    return false;
}

// Detour's path corridor; its corner buffers are shared by every agent, which step one at a time
// on the main thread.
struct NavCorridor::State {
    dtPathCorridor corridor;
};

namespace {

struct CornerBuffers {
    float points[(NavMesh::maxPathPolygons + 1) * 3];
    unsigned char flags[NavMesh::maxPathPolygons + 1];
    dtPolyRef polys[NavMesh::maxPathPolygons + 1];
};
// Contents last only until the next corners() call, which is why that method copies the points
// out.
CornerBuffers& cornerBuffers() {
    static CornerBuffers b;
    return b;
}

} // namespace

NavCorridor::NavCorridor() : state_(std::make_unique<State>()) { state_->corridor.init(NavMesh::maxPathPolygons); }
NavCorridor::~NavCorridor() = default;

void NavCorridor::reset(NavPolyRef poly, glm::vec3 pos) { state_->corridor.reset(poly, glm::value_ptr(pos)); }

// Replaces path and target but keeps the position, so the path should begin at the polygon the
// corridor stands on. count must be at least 1.
void NavCorridor::setPath(glm::vec3 target, const NavPolyRef* path, int count) {
    state_->corridor.setCorridor(glm::value_ptr(target), path, count);
}

NavPolyRef NavCorridor::firstPoly() const { return state_->corridor.getFirstPoly(); }
glm::vec3 NavCorridor::position() const { return glm::make_vec3(state_->corridor.getPos()); }
glm::vec3 NavCorridor::target() const { return glm::make_vec3(state_->corridor.getTarget()); }

// The mesh must be the one the corridor's references came from. out needs room for max points.
int NavCorridor::corners(const NavMesh& mesh, glm::vec3* out, int max, bool& end) {
    CornerBuffers& b = cornerBuffers();
    // Keeps Detour within the shared buffers whatever the caller asks for.
    max = std::min(max, NavMesh::maxPathPolygons + 1);
    const int n = state_->corridor.findCorners(b.points, b.flags, b.polys, max, mesh.impl().query, &mesh.impl().filter);
    for (int i = 0; i < n; ++i) out[i] = glm::make_vec3(&b.points[i * 3]);
    // True only when the last corner is the target itself. It stays false when max cut the list
    // short or no corner was found.
    end = n > 0 && (b.flags[n - 1] & DT_STRAIGHTPATH_END);
    return n;
}

// Slides along the mesh surface and updates the corridor's polygons on the way. position() may end
// short of to where an edge of the mesh stops it, so read it back afterwards.
void NavCorridor::moveTo(const NavMesh& mesh, glm::vec3 to) {
    state_->corridor.movePosition(glm::value_ptr(to), mesh.impl().query, &mesh.impl().filter);
}

} // namespace engine
