// Loading object templates from a bundle and keeping what was created.
#include "platform/content/asset_bundle.h"
#include "platform/content/safe_file.h"
#include "tests/content/content_test_support.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

using BundleAssetTest = ContentTest;

// Checks that objects can be created from templates packed in an asset bundle, and that damaged or
// oversized bundles are refused. Fixture files are packed in memory and then loaded either
// directly from the bytes or through files in the test's data folder. The tests follow a bundle
// from loading through lookup and instantiation to unloading, and look at the engine's objects and
// log for the effects.
std::shared_ptr<AssetBundle> bundleOf(Engine& engine, const std::vector<std::string>& files) {
    std::string error;
    auto bundle = AssetBundle::loadFromMemory(engine, toBytes(packFixtures(files)), "test", error);
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns one. Callers may therefore receive a null bundle.
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

TEST_F(BundleAssetTest, CreatesAnInstanceThatOutlivesTheBundle) {
    loadScene("content_start");
    auto bundle = bundleOf(*engine, {"Other.yaml", "BundledObject.yaml"});
    // Drops what the scene wrote while loading, so the Awake entry expected below must come from
    // the new instance.
    journal().clear();
    GameObject* made = bundle->instantiate("BundledObject");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "BundledObject");
    EXPECT_EQ(made->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_THAT(journal(), ::testing::Contains("bundled.Awake"));
    bundle->unload();
    EXPECT_FALSE(bundle->loaded());
    EXPECT_EQ(bundle->findAsset("BundledObject"), nullptr);
    // The frames give any delayed clean-up a chance to run before the object and its child are
    // looked up again.
    engine->runFrames(2);
    EXPECT_EQ(obj("BundledObject"), made);
    EXPECT_NE(obj("BundledObject/Part"), nullptr);
}

TEST_F(BundleAssetTest, FindsAssetsByNameWithoutRegardToCase) {
    std::string error;
    auto bundle =
        AssetBundle::loadFromMemory(*engine, toBytes(packFixtures({"Other.yaml"})), "test", error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_NE(bundle->findAsset("Other"), nullptr);
    EXPECT_NE(bundle->findAsset("other"), nullptr);
    // A name matches with or without the file's extension.
    EXPECT_NE(bundle->findAsset("Other.yaml"), nullptr);
    EXPECT_EQ(bundle->findAsset("BundledObject"), nullptr);
    EXPECT_EQ(bundle->loadObjectTemplate("BundledObject"), nullptr);
}

TEST_F(BundleAssetTest, ATemplateWithErrorsCreatesNothing) {
    loadScene("content_start");
    auto bundle = bundleOf(*engine, {"Broken.yaml"});
    // Counted after the scene and the bundle are loaded, so a difference could only come from the
    // failed instantiation, such as a half-built object left behind.
    size_t before = engine->liveObjects().size();
    EXPECT_EQ(bundle->instantiate("Broken"), nullptr);
    EXPECT_EQ(engine->liveObjects().size(), before);
    // The message gives the bundle's name, the file inside it and the line, which is how an author
    // finds the mistake in a template.
    EXPECT_TRUE(log::contains("test:Broken.yaml:4: unknown component \"NoSuchComponent\"",
                              LogLevel::Error));
    EXPECT_TRUE(log::contains("\"Broken\" has errors and was not loaded", LogLevel::Error));
}

TEST_F(BundleAssetTest, FilesAreRefusedWhenDamagedOrTooLarge) {
    std::string bytes = packFixtures({"BundledObject.yaml"});
    std::string error;
    ASSERT_TRUE(writeFileSafely(dataDir / "whole", toBytes(bytes), error));
    ASSERT_TRUE(
        writeFileSafely(dataDir / "cut", toBytes(bytes.substr(0, bytes.size() - 5)), error));
    EXPECT_NE(AssetBundle::loadFromFile(*engine, dataDir / "whole", error), nullptr) << error;
    EXPECT_EQ(AssetBundle::loadFromFile(*engine, dataDir / "cut", error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("truncated"));
    EXPECT_EQ(AssetBundle::loadFromFile(*engine, dataDir / "absent", error), nullptr);
    engine->settings().set("content.max_download_bytes", "64");
    // The same file loaded above. Only the limit has changed, which shows that it is read from the
    // settings at the time of loading.
    EXPECT_EQ(AssetBundle::loadFromFile(*engine, dataDir / "whole", error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("over the limit of 64"));
}

}  // namespace
}  // namespace sl::test
