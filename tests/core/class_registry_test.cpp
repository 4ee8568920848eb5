// The class registry: data names taken from member names, the source file
// of each class, and a data name claimed twice reported with both files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/class_builder.h"
#include "platform/core/script.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

class Bound : public Script {
public:
    static void describe(ClassBuilder<Bound>& c) {
        SL_BIND(c, speed);
        SL_BIND(c, Jump);
        c.method("Hop", &Bound::jumpNamed);  // a rename keeps the explicit form
    }
    float speed = 0;
    int jumps = 0;
    void Jump() { ++jumps; }
    void jumpNamed() { Jump(); }
};

class Rival : public Script {};

TEST(ClassRegistryTest, BindTakesTheMemberNameAndTheFileIsKept) {
    ClassRegistry registry;
    registerClassIn<Bound>(registry, "Bound", (sourceDir().string() + "/game/tools/Bound.cpp").c_str());
    const ClassInfo* info = registry.find("Bound");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->file, "game/tools/Bound.cpp");
    EXPECT_NE(info->findField("speed"), nullptr);
    EXPECT_NE(info->findMethod("Jump"), nullptr);
    EXPECT_NE(info->findMethod("Hop"), nullptr);
    EXPECT_EQ(info->findMethod("jumpNamed"), nullptr);

    Bound b;
    info->findMethod("Hop")->call(b, Value{});
    info->findMethod("Jump")->call(b, Value{});
    EXPECT_EQ(b.jumps, 2);
    EXPECT_TRUE(registry.clashes().empty());
    EXPECT_NO_THROW(registry.requireUniqueNames());
}

TEST(ClassRegistryTest, ASecondClassUnderATakenNameIsAnErrorNamingBothFiles) {
    ClassRegistry registry;
    registerClassIn<Bound>(registry, "Twin", (sourceDir().string() + "/game/shell/First.cpp").c_str());
    registerClassIn<Rival>(registry, "Twin", (sourceDir().string() + "/game/ads/Second.cpp").c_str());
    // The same class registered again under its own name is no clash.
    registerClassIn<Bound>(registry, "Twin", (sourceDir().string() + "/game/shell/First.cpp").c_str());

    ASSERT_EQ(registry.clashes().size(), 1u);
    const std::string& clash = registry.clashes()[0];
    EXPECT_NE(clash.find("\"Twin\""), std::string::npos) << clash;
    EXPECT_NE(clash.find("game/shell/First.cpp"), std::string::npos) << clash;
    EXPECT_NE(clash.find("game/ads/Second.cpp"), std::string::npos) << clash;
    // The name stays with the first class; start-up refuses to go on.
    EXPECT_EQ(registry.find("Twin")->type, std::type_index(typeid(Bound)));
    try {
        registry.requireUniqueNames();
        ADD_FAILURE() << "no error for a clash";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("game/ads/Second.cpp"), std::string::npos);
    }
}

std::string headerComment(const std::filesystem::path& header) {
    std::ifstream in(header);
    std::string line, text;
    while (std::getline(in, line) && line.rfind("//", 0) == 0)
        text += line + "\n";
    return text;
}

// Every class of the game lives in the file of its name, or in a family
// file whose header's top comment names it.
TEST(ClassRegistryTest, EveryGameClassIsInItsOwnFileOrAListedFamily) {
    int gameClasses = 0;
    for (const ClassInfo* info : ClassRegistry::instance().byName()) {
        ASSERT_FALSE(info->file.empty()) << info->name << " was registered without its file";
        const std::filesystem::path file = sourceDir() / info->file;
        EXPECT_TRUE(std::filesystem::exists(file)) << info->name << ": " << info->file;
        if (info->file.rfind("game/", 0) != 0)
            continue;
        ++gameClasses;
        if (file.stem() == info->name)
            continue;
        std::filesystem::path header = file;
        header.replace_extension(".h");
        EXPECT_NE(headerComment(header).find(info->name), std::string::npos)
            << info->name << " is in " << info->file
            << ", which is neither its name nor a family listing it";
    }
    EXPECT_GT(gameClasses, 50);
}

}  // namespace
}  // namespace sl::test
