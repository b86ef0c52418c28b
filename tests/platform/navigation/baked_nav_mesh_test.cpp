#include "baked_nav_mesh.h"
#include "nav_bytes.h"
#include "platform/navigation.h"
#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;

namespace {

// A yard with two walls, a pond carved out and a raised deck, built anew in a fresh engine on the
// same resources folder whenever asked: a relaunch of the game on the files it baked.
class BakedNavMeshTest : public EngineTest {
protected:
    void yard(float wallX = 0.0f) {
        engine_.reset();
        auto* ground = engine().createObject("Ground")->addComponent<NavMeshSurface>();
        ground->boxes.push_back({{0, -0.5f, 0}, {24, 1, 24}});
        ground->boxes.push_back({{7, 0.2f, 7}, {6, 0.4f, 6}}); // a deck one step up
        wall({wallX, 1, -2}, {14, 2, 1});
        wall({-4, 1, 5}, {1, 2, 9});
        wall({5, 0.5f, -7}, {4, 1, 3}); // a pond, as deep as an agent is tall
    }
    void wall(glm::vec3 at, glm::vec3 size) {
        GameObject* o = engine().createObject("Wall");
        o->transform().setPosition(at);
        o->addComponent<NavMeshObstacle>()->box.size = size;
    }
    // What the mesh answers: paths between fixed points, nearest points, and random points drawn
    // from the engine's freshly seeded source.
    struct Answers {
        std::vector<std::vector<glm::vec3>> paths;
        std::vector<NavPathStatus> statuses;
        std::vector<glm::vec3> points;
        bool operator==(const Answers&) const = default;
    };
    Answers ask() {
        Answers a;
        const glm::vec3 spots[] = {{-10, 0, -10}, {10, 0, 10}, {0, 0, 8}, {-9, 0, 9}, {8, 0.4f, 6}, {5, 0, -7}};
        for (glm::vec3 from : spots)
            for (glm::vec3 to : spots) {
                a.paths.emplace_back();
                a.statuses.push_back(navigation().findPath(from, to, a.paths.back()));
            }
        for (glm::vec3 p : spots) a.points.push_back(navigation().nearestPoint(p, 3.0f).value_or(glm::vec3(-1)));
        for (int i = 0; i < 20; ++i)
            a.points.push_back(navigation().randomPoint({0, 0, 0}, 11.0f).value_or(glm::vec3(-1)));
        return a;
    }
    std::string bakedPath() { return assets.str() + "/" + navigation().bakedFile(); }
    std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Whether a warning line begins with text.
    static bool warned(const std::string& text) {
        for (const LogEntry& e : Log::captured())
            if (e.level == LogLevel::Warning && e.text.rfind(text, 0) == 0) return true;
        return false;
    }
};

TEST_F(BakedNavMeshTest, ABakedMeshIsReadBackAndAnswersAsTheBuiltOne) {
    yard();
    ASSERT_TRUE(navigation().mesh());
    EXPECT_EQ(navigation().meshOrigin(), NavMeshOrigin::Built) << "nothing baked yet";
    const Answers built = ask();
    ASSERT_EQ(built.statuses.front(), NavPathStatus::Complete);
    ASSERT_TRUE(navigation().bake(assets.str()));
    const std::string file = bakedPath();
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;

    yard();
    ASSERT_TRUE(navigation().mesh());
    EXPECT_EQ(navigation().meshOrigin(), NavMeshOrigin::Baked);
    EXPECT_TRUE(ask() == built);
    EXPECT_EQ(Log::count(LogLevel::Warning), 0);
    EXPECT_EQ(capturedErrors(), "");

    yard(3.0f); // other ground: its own file, not there yet
    ASSERT_TRUE(navigation().mesh());
    EXPECT_EQ(navigation().meshOrigin(), NavMeshOrigin::Built);
    EXPECT_NE(bakedPath(), file);
}

TEST_F(BakedNavMeshTest, AMeshIsKeptWhileItsGroundIsUnchangedAndRebuiltWhenItMoves) {
    yard();
    const NavMesh* first = navigation().mesh();
    const int version = navigation().meshVersion();
    GameObject* walls = engine().find("Wall");
    walls->setActive(false);
    walls->setActive(true); // stale, but the same ground again
    EXPECT_TRUE(navigation().isStale());
    EXPECT_EQ(navigation().mesh(), first);
    EXPECT_EQ(navigation().meshOrigin(), NavMeshOrigin::Kept);
    EXPECT_EQ(navigation().meshVersion(), version + 1) << "agents place themselves again, as after any build";

    walls->transform().setPosition({2, 1, -2});
    ASSERT_TRUE(navigation().rebuild());
    EXPECT_EQ(navigation().meshOrigin(), NavMeshOrigin::Built);
    EXPECT_TRUE(navigation().nearestPoint({-6.5f, 0, -2}, 0.1f)) << "where the wall stood";
}

// A baked file that does not hold exactly its ground's mesh is never read: the mesh is built,
// answers as a fresh build, and one warning line says why.
TEST_F(BakedNavMeshTest, ADamagedOrStaleBakedFileIsBuiltInsteadWithOneWarning) {
    yard(3.0f);
    navigation().mesh();
    ASSERT_TRUE(navigation().bake(assets.str()));
    const std::string otherGround = read(bakedPath());
    yard();
    const Answers built = ask();
    ASSERT_TRUE(navigation().bake(assets.str()));
    const std::string file = bakedPath();
    const std::string good = read(file);

    // The same file with its mesh cut short and the checksum made right again.
    std::string cutMesh;
    {
        const std::size_t head = 8 + 4 + 4;
        NavBytesReader r(std::string_view(good).substr(head, good.size() - head - 8));
        std::string_view description, mesh;
        ASSERT_TRUE(r.getBytes(description) && r.getBytes(mesh));
        cutMesh = good.substr(0, head);
        NavBytesWriter w(cutMesh);
        w.putBytes(description);
        w.putBytes(mesh.substr(0, mesh.size() - 4));
        w.put(BakedNavMesh::hash(cutMesh));
    }
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    std::string otherVersion = good;
    otherVersion[8] = static_cast<char>(otherVersion[8] + 1);

    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty", "", "it is not a baked navigation mesh"},
        {"another kind of file", "{\"objects\": []}", "it is not a baked navigation mesh"},
        {"another format", otherVersion, "it was baked by another version or machine"},
        {"its header alone", good.substr(0, 8 + 4 + 4), "it is cut short"},
        {"cut in half", good.substr(0, good.size() / 2), "its checksum does not match (the file is damaged)"},
        {"one bit flipped", flipped, "its checksum does not match (the file is damaged)"},
        {"baked from other ground", otherGround, "it was baked from other ground"},
        {"its mesh cut short", cutMesh, "its mesh is damaged: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(file, c.bytes);
        Log::startCapture();
        yard();
        ASSERT_TRUE(navigation().mesh());
        EXPECT_EQ(navigation().meshOrigin(), NavMeshOrigin::Built);
        EXPECT_TRUE(ask() == built);
        EXPECT_EQ(Log::count(LogLevel::Warning), 1);
        EXPECT_TRUE(warned("Baked navigation mesh " + navigation().bakedFile() + " not read, built instead: " + c.why))
            << (Log::captured().empty() ? "" : Log::captured().front().text);
        EXPECT_EQ(capturedErrors(), "");
    }

    ASSERT_TRUE(navigation().bake(assets.str())); // baking again mends it
    yard();
    navigation().mesh();
    EXPECT_EQ(navigation().meshOrigin(), NavMeshOrigin::Baked);
}

TEST_F(BakedNavMeshTest, NoMeshIsNoBakeAndOneErrorLine) {
    engine().createObject("Ground")->addComponent<NavMeshSurface>(); // nothing to walk on
    EXPECT_FALSE(navigation().bake(assets.str()));
    EXPECT_TRUE(logged(LogLevel::Error, "Navigation mesh not baked: there is no mesh"));
    EXPECT_FALSE(std::filesystem::exists(assets.path() / "navigation"));
}

} // namespace
