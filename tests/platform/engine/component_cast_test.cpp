/*
 * Checks that type queries on components give the right pointer both when first asked and when
 * asked again. The first test holds castTo against dynamic_cast over a small class tree. The
 * fixture tests then put the same types on one object and go through getComponent, getComponents
 * and Ref, where a remembered answer must also survive other queries and the removal of a
 * component.
 */
#include "tests/support/engine_fixture.h"

#include <array>

using namespace engine;

namespace component_cast_test {

class Shape : public Component {};
class Ball : public Shape {};
class Box : public Shape {};
class Plain : public Component {};

// A second base ahead of Component, so the component sits at an offset inside the object.
class Listener {
public:
    virtual ~Listener() = default;
    int heard = 7;
};
class Heard : public Listener, public Component {};

// Each case is asked twice, so the second answer comes from what the first remembered.
TEST(ComponentCastTest, AnswersAsDynamicCastDoesForEveryTypeAndOnRepeat) {
    Ball ball;
    Box box;
    Plain plain;
    Heard heard;
    const std::array<Component*, 4> all{&ball, &box, &plain, &heard};
    for (int round = 0; round < 2; ++round)
        for (Component* c : all) {
            SCOPED_TRACE(round);
            EXPECT_EQ(castTo<Shape>(c), dynamic_cast<Shape*>(c));
            EXPECT_EQ(castTo<Ball>(c), dynamic_cast<Ball*>(c));
            EXPECT_EQ(castTo<Box>(c), dynamic_cast<Box*>(c));
            EXPECT_EQ(castTo<Listener>(c), dynamic_cast<Listener*>(c));
            EXPECT_EQ(castTo<Heard>(c), dynamic_cast<Heard*>(c));
            // The const form has to agree too; the inner cast only adds const, so the same object
            // is asked about.
            EXPECT_EQ(castTo<const Shape>(static_cast<const Component*>(c)), dynamic_cast<const Shape*>(c));
        }
    ASSERT_NE(castTo<Listener>(static_cast<Component*>(&heard)), nullptr);
    // Reading the field proves the pointer was shifted to the Listener part. An unshifted
    // Component address would compare unequal above and read other bytes here.
    EXPECT_EQ(castTo<Listener>(static_cast<Component*>(&heard))->heard, 7);
    EXPECT_EQ(castTo<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

class ComponentLookupTest : public EngineTest {};

// Several component types asked for in turns, so answers are remembered, replaced and found again.
TEST_F(ComponentLookupTest, GetComponentFindsTheFirstLiveMatchAmongManyTypes) {
    GameObject* o = engine().createObject("Mixed");
    auto* plain = o->addComponent<Plain>();
    auto* box = o->addComponent<Box>();
    auto* ball = o->addComponent<Ball>();
    auto* heard = o->addComponent<Heard>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o->getComponent<Shape>(), box);
        EXPECT_EQ(o->getComponent<Ball>(), ball);
        EXPECT_EQ(o->getComponent<Plain>(), plain);
        EXPECT_EQ(o->getComponent<Listener>(), static_cast<Listener*>(heard));
        // Both derived types count as a Shape, and the list keeps the order of adding: box before
        // ball.
        EXPECT_EQ(o->getComponents<Shape>(), (std::vector<Shape*>{box, ball}));
    }
    // Destruction is only queued here and carried out by the step. After it, box must no longer be
    // the answer for Shape, although three rounds have just returned it.
    engine().destroy(box);
    engine().step(0.02f);
    EXPECT_EQ(o->getComponent<Shape>(), ball);
    EXPECT_EQ(o->getComponent<Box>(), nullptr);
}

TEST_F(ComponentLookupTest, RefResolvesOnlyToItsOwnType) {
    GameObject* o = engine().createObject("Refs");
    auto* ball = o->addComponent<Ball>();
    Ref<Shape> shape = ball;
    Ref<Box> notBox;
    // An id carries no static type, so this compiles although the id names a Ball. The mismatch
    // has to be caught in get(), which gives null.
    notBox.setId(shape.id());
    Ref<Ball> same;
    same.setId(shape.id());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(shape.get(), ball);
        EXPECT_EQ(same.get(), ball);
        EXPECT_EQ(notBox.get(), nullptr);
    }
}

} // namespace component_cast_test
