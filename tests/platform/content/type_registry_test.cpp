/*
 * Registers three small types and checks how the registry looks them up, by content name and by
 * C++ type, and what it records about each. Two of them have a content name that differs from the
 * C++ name, so a mix-up of the two would show.
 */
#include "platform/content.h"

#include <gtest/gtest.h>

using namespace engine;

namespace type_registry_test {

class SpellingFixed : public Component {};
SPIDER_COMPONENT_AS(SpellingFixed, "SpelingFixd");

class TableFixed : public DataAsset {};
SPIDER_DATA_ASSET_AS(TableFixed, "TabelFixd");

class PlainName : public Component {};
SPIDER_COMPONENT(PlainName);

TEST(TypeRegistryTest, ATypeIsFoundByItsContentNameAndKnowsItsCppNameAndFile) {
    const TypeRegistry& registry = TypeRegistry::instance();
    struct Case {
        const char* content;
        const char* cpp;
        bool isAsset;
    };
    for (const Case& c : {Case{"SpelingFixd", "SpellingFixed", false}, Case{"TabelFixd", "TableFixed", true},
                          Case{"PlainName", "PlainName", false}}) {
        const TypeInfo* info = registry.find(c.content);
        ASSERT_NE(info, nullptr) << c.content;
        EXPECT_EQ(info->name, c.content);
        EXPECT_EQ(info->cppName, c.cpp);
        EXPECT_EQ(info->isAsset, c.isAsset) << c.content;
        EXPECT_EQ(info->file, "tests/platform/content/type_registry_test.cpp");
    }
    // Only the content name works as a text key; the C++ type still leads to the same entry
    // through its type_index.
    EXPECT_EQ(registry.find("SpellingFixed"), nullptr) << "the C++ name is no content name";
    EXPECT_EQ(registry.find(std::type_index(typeid(SpellingFixed)))->name, "SpelingFixd");
    EXPECT_STREQ(registry.find("SpelingFixd")->createComponent()->typeName(), "SpelingFixd");
}

TEST(TypeRegistryTest, SourcePathsAreMadeRelativeToTheSourceTree) {
    // The prefix is cut only from paths inside the source tree; others come back unchanged.
    EXPECT_EQ(sourceTreePath(SPIDER_SOURCE_DIR "/game/level/food.cpp"), "game/level/food.cpp");
    EXPECT_EQ(sourceTreePath("/elsewhere/food.cpp"), "/elsewhere/food.cpp");
}

} // namespace type_registry_test
