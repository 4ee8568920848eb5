// Repeat blocks of the scene loader: where copies go (line, grid, ring,
// per-copy offsets), what each copy is called, the per-copy values they
// take, repeats inside instances and inside each other, and bad blocks
// reported with file and line.
#include <fstream>

#include "platform/scene/scene_loader.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

// Writes small scene and template files into a temporary content folder, loads them with
// SceneLoader and inspects the resulting object trees or the errors. SetUp creates the shared
// templates and starts the engine on that folder. Each test then passes YAML text to load, which
// keeps the trees in the fixture so that at can look objects up by path. Every load overwrites the
// same scene file and replaces the trees of the previous one.
class RepeatBlockTest : public EngineTest {
protected:
    // The base SetUp is not called: this fixture starts the engine itself, on its own folder, and
    // only after the files there have been written.
    void SetUp() override {
        content = makeTempDir("repeat_block");
        write("scenes/build.yaml", "scenes:\n  - {name: \"Empty\", file: empty.yaml}\n");
        write("scenes/empty.yaml", "objects: []\n");
        // A bubble whose first child is its bead; a name pattern stored in
        // the template itself.
        write("resources/pieces/Bubble.yaml",
              "object:\n"
              "  name: \"pop\"\n"
              "  components: [{Probe: {target: \"pop/popBead\"}}]\n"
              "  children:\n"
              "    - name: \"popBead\"\n"
              "    - name: \"shine{i}\"\n");
        // Three slots numbered from 1, so an instance of this template holds slot1 to slot3. The
        // repeat is stored inside the resource, which lets a test check that instancing expands
        // it.
        write("resources/pieces/Tray.yaml",
              "object:\n"
              "  name: \"Tray\"\n"
              "  children:\n"
              "    - repeat: 3\n"
              "      start: 1\n"
              "      offset: [1, 0]\n"
              "      template: {name: \"slot{i}\"}\n");
        startEngine(content);
        TearDownContent = content;
    }
    // The base teardown runs before the folder is deleted, so the content stays on disk while the
    // base class finishes with the engine.
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(TearDownContent);
    }

    void write(const std::string& path, const std::string& text) {
        // An output stream does not create missing folders, so the parents are made first; scenes/
        // and resources/pieces/ come into being this way.
        std::filesystem::create_directories((content / path).parent_path());
        // Opening truncates an older file, which lets load reuse one name for case after case. The
        // temporary stream closes at the end of the statement, so the text is complete on disk
        // before anything reads it.
        std::ofstream(content / path) << text;
    }

    // Loads the objects list text as scenes/test.yaml.
    std::vector<DetachedTree> load(const std::string& objects, LoadReport& report) {
        write("scenes/test.yaml", "objects:\n" + objects);
        SceneLoader loader(*engine, report);
        // The file is handed to the loader by path, so it needs no entry in build.yaml. Storing
        // the result in the fixture is what at relies on, and it drops the trees of the previous
        // call.
        trees = loader.loadScene(content / "scenes" / "test.yaml");
        return trees;
    }

    // Finds an object by a path whose first part names a root and whose remainder is looked up
    // below that root. For "row2/seatb2" the root is "row2" and the rest is "seatb2". Returns null
    // when nothing matches.
    GameObject* at(const std::string& path) const {
        const size_t slash = path.find('/');
        for (const DetachedTree& t : trees) {
            // Without a slash, the count passed to substr is npos, so the whole path is compared
            // as the root name.
            if (t.root->name() != path.substr(0, slash))
                continue;
            if (slash == std::string::npos)
                return t.root.get();
            // A miss under one root does not end the search: a later root of the same name is
            // still tried.
            if (Transform* found = t.root->transform().find(path.substr(slash + 1)))
                return &found->gameObject();
        }
        return nullptr;
    }

    std::filesystem::path content, TearDownContent;
    std::vector<DetachedTree> trees;
};

// The expected outcome for one copy: its name, its local x and y, and its turn in degrees about
// the z axis, counter-clockwise when positive.
struct Placed {
    const char* name;
    float x, y, turn;
};

TEST_F(RepeatBlockTest, LayoutsPlaceAndNameEveryCopy) {
    struct Case {
        const char* what;
        const char* block;
        std::vector<Placed> copies;
    };
    // Placement counts copies from 0 even when names start at 1. In the grid, copy 3 of 2 columns
    // is column 1, row 1, hence (10, -5). The full ring steps 360 / 4 = 90 degrees, so from 90 the
    // second copy sits at 180, which is (-2, 0) for radius 2. With two per-copy offsets, the third
    // copy takes the first again: (2, 0) + (0, 0.5).
    const Case cases[] = {
        {"a line from the template's position, numbered from start",
         "  - repeat: 3\n    start: 1\n    offset: [0.5, 0, 0]\n"
         "    template: {name: \"ls{i}\", position: [1, 2, 0]}\n",
         {{"ls1", 1, 2, 0}, {"ls2", 1.5f, 2, 0}, {"ls3", 2, 2, 0}}},
        {"a grid filled row by row",
         "  - repeat: 5\n    grid: {columns: 2, rows: 3, spacing: [10, -5]}\n"
         "    template: {name: \"cell{i}\"}\n",
         {{"cell0", 0, 0, 0},
          {"cell1", 10, 0, 0},
          {"cell2", 0, -5, 0},
          {"cell3", 10, -5, 0},
          {"cell4", 0, -10, 0}}},
        {"a ring shared evenly, counter-clockwise from the start angle",
         "  - repeat: 4\n    start: 1\n    ring: {radius: 2, startAngle: 90}\n"
         "    template: {name: \"spark{i}\"}\n",
         {{"spark1", 0, 2, 0}, {"spark2", -2, 0, 0}, {"spark3", 0, -2, 0}, {"spark4", 2, 0, 0}}},
        {"a ring whose copies face outward, with a step (an arc)",
         "  - repeat: 3\n    ring: {radius: 1, step: 90, facing: outward}\n"
         "    template: {name: \"needle{i}\"}\n",
         {{"needle0", 1, 0, -90}, {"needle1", 0, 1, 0}, {"needle2", -1, 0, 90}}},
        {"per-copy offsets added to the layout, cycled",
         "  - repeat: 3\n    offset: [1, 0]\n    offsets: [[0, 0.5], [0, -0.5]]\n"
         "    template: {name: \"slice{i}\"}\n",
         {{"slice0", 0, 0.5f, 0}, {"slice1", 1, -0.5f, 0}, {"slice2", 2, 0.5f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadReport report;
        load(c.block, report);
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
        // Copies are matched to expectations by index, so a differing count must stop the test
        // before the loop reads past the shorter list.
        ASSERT_EQ(trees.size(), c.copies.size());
        for (size_t k = 0; k < trees.size(); ++k) {
            const Transform& tr = trees[k].root->transform();
            EXPECT_EQ(trees[k].root->name(), c.copies[k].name);
            EXPECT_NEAR(tr.localPosition().x, c.copies[k].x, 1e-4) << c.copies[k].name;
            EXPECT_NEAR(tr.localPosition().y, c.copies[k].y, 1e-4) << c.copies[k].name;
            // Facing outward: the copy's up points away from the centre.
            if (c.copies[k].turn != 0) {
                // At (1, 0) the outward direction is +x, and turning up, which is +y, by -90
                // degrees gives just that. The dot product of two unit vectors is 1 only when they
                // point the same way.
                const Vec3 up = tr.localRotation() * Vec3{0, 1, 0};
                const Vec3 out = normalize(tr.localPosition());
                EXPECT_NEAR(dot(up, out), 1, 1e-4) << c.copies[k].name;
            }
            // Checked for a turn of 0 as well, so lines, grids and rings without facing must leave
            // their copies unrotated.
            EXPECT_NEAR(
                angleBetween(tr.localRotation(), Quat::angleAxis(c.copies[k].turn, {0, 0, 1})), 0,
                1e-2)
                << c.copies[k].name;
        }
    }
}

TEST_F(RepeatBlockTest, CopiesTakeTheirNumberAndPerCopyValuesAnywhere) {
    LoadReport report;
    load(
        "  - repeat: 4\n"
        "    start: 1\n"
        "    values:\n"
        "      tint: [\"#ff0000\", \"#00ff00\"]\n"
        "      speed: {from: 1, to: 2.5}\n"
        "      shade: {from: \"#000000\", to: \"#ffffff\"}\n"
        "      friends: [[\"pop1\", \"pop2\"], [\"pop3\"]]\n"
        "      drift: {from: [0, 0, 0], to: [3, 6, 9]}\n"
        "    template:\n"
        "      instance: \"pieces/Bubble\"\n"
        "      name: \"pop{i}\"\n"
        "      components:\n"
        "        - Probe: {label: \"bubble {i} of 4\", counter: \"{i}\", speed: \"{speed}\",\n"
        "                  tint: \"{tint}\", offset: \"{drift}\", items: [\"pop{i}/popBead{i}\"]}\n"
        "      set:\n"
        "        - {path: \"popBead\", name: \"popBead{i}\",\n"
        "           components: [{Probe: {tint: \"{shade}\", items: \"{friends}\"}}]}\n"
        "  - name: \"Plain\"\n"
        "    components: [{Probe: {label: \"{i}\"}}]\n",
        report);
    ASSERT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
    ASSERT_EQ(trees.size(), 5u);
    // The loop runs over the copy numbers 1 to 4, as the block starts at 1; per-copy values go by
    // position, which is i - 1.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        GameObject* pop = at("pop" + n);
        ASSERT_NE(pop, nullptr);
        GameObject* bead = at("pop" + n + "/popBead" + n);
        ASSERT_NE(bead, nullptr) << "the first child is named from the pattern";
        // The bead must still be child 0 after its renaming, so the override has changed the
        // template's own child and not added another.
        EXPECT_EQ(&pop->transform().child(0)->gameObject(), bead);
        EXPECT_NE(at("pop" + n + "/shine" + n), nullptr) << "names stored in the template too";
        const Probe* p = pop->getComponent<Probe>();
        EXPECT_EQ(p->label, "bubble " + n + " of 4");
        EXPECT_EQ(p->counter, i);
        // A gradient reaches both ends: 1 to 2.5 over 4 copies has 3 steps of 0.5, giving 1, 1.5,
        // 2 and 2.5.
        EXPECT_NEAR(p->speed, 1 + 0.5f * (i - 1), 1e-5);
        // Two colours serve four copies in turn, so odd numbers are red and even ones green.
        EXPECT_EQ(p->tint, (i % 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1})) << "cycled";
        EXPECT_NEAR(p->offset.y, 2.0f * (i - 1), 1e-5) << "a vector gradient";
        ASSERT_EQ(p->items.size(), 1u);
        EXPECT_EQ(p->items[0].get(), bead) << "a reference naming the copy's own child";
        // The template stores this reference as "pop/popBead", yet both objects have been renamed
        // by now. It must still lead to this copy's bead, not be lost or point into another copy.
        EXPECT_EQ(p->target.get(), bead) << "the template's inner reference";
        const Probe* b = bead->getComponent<Probe>();
        // The red channel runs 0, 1/3, 2/3, 1. The tolerance is one step of an 8-bit channel,
        // which leaves room for rounding to whole colour values.
        EXPECT_NEAR(b->tint.r, (i - 1) / 3.0f, 1.0f / 255) << "a colour gradient";
        // The two lists alternate: copies 1 and 3 get two friends, copies 2 and 4 get one. The
        // quoted "{friends}" is replaced by the list itself, not by text.
        EXPECT_EQ(b->items.size(), i % 2 ? 2u : 1u) << "a list value stands as the whole field";
    }
    EXPECT_EQ(at("Plain")->getComponent<Probe>()->label, "{i}") << "outside a repeat, text is text";
}

TEST_F(RepeatBlockTest, InterfaceCopiesMoveByTheirAnchoredPosition) {
    LoadReport report;
    load(
        "  - repeat: 6\n"
        "    grid: {columns: 3, spacing: [200, -170]}\n"
        "    template:\n"
        "      name: \"FollowUp{i}\"\n"
        "      components:\n"
        "        - RectTransform: {anchoredPosition: [-200, 270]}\n"
        "        - Button: {onClick: [{target: \"FollowUp{i}\", operation: \"takeInt\",\n"
        "                              argument: \"{i}\"}, {target: \"FollowUp0\",\n"
        "                              operation: \"takeText\", argument: \"no. {i}\"}]}\n",
        report);
    ASSERT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
    ASSERT_EQ(trees.size(), 6u);
    const auto* last = trees[5].root->getComponent<RectTransform>();
    // The sixth copy is column 2, row 1 of the grid: -200 + 2 * 200 = 200 and 270 - 170 = 100.
    EXPECT_EQ(last->anchoredPosition, (Vec2{200, 100}));
    // The grid step goes into the anchored position alone; were it added to the transform too, the
    // copy would be moved twice.
    EXPECT_EQ(trees[5].root->transform().localPosition(), (Vec3{0, 0, 0}));
    // "{i}" alone is the number itself (quoted only so YAML reads it), a
    // longer text stays text.
    const auto* button = trees[5].root->getComponent<Button>();
    ASSERT_NE(button, nullptr);
    const UiBindings& click = button->onClick;
    ASSERT_EQ(click.size(), 2u);
    // The name "FollowUp{i}" becomes "FollowUp5" here, so the copy's button must refer to the copy
    // itself.
    EXPECT_EQ(click[0].target.get(), trees[5].root.get());
    EXPECT_EQ(click[0].argument.kind(), Value::Kind::Int);
    EXPECT_EQ(click[1].argument.kind(), Value::Kind::String);
}

TEST_F(RepeatBlockTest, RepeatsNestInsideInstancesTemplatesAndEachOther) {
    LoadReport report;
    // In "seat{row}{i}" the row value comes from the outer block while {i} is the inner block's
    // number. The outer count starts at 1 and the inner at 0, so the second row holds seatb0 to
    // seatb2.
    load(
        "  - instance: \"pieces/Tray\"\n"
        "    children:\n"
        "      - repeat: 2\n"
        "        template: {name: \"extra{i}\"}\n"
        "  - repeat: 2\n"
        "    start: 1\n"
        "    offset: [0, 10, 0]\n"
        "    values: {row: [\"a\", \"b\"]}\n"
        "    template:\n"
        "      name: \"row{i}\"\n"
        "      children:\n"
        "        - repeat: 3\n"
        "          offset: [1, 0, 0]\n"
        "          template: {name: \"seat{row}{i}\"}\n",
        report);
    ASSERT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
    for (const char* path : {"Tray/slot1", "Tray/slot3", "Tray/extra0", "Tray/extra1",
                             "row1/seata0", "row1/seata2", "row2/seatb0", "row2/seatb2"}) {
        EXPECT_NE(at(path), nullptr) << path;
    }
    // slot3 is the third copy, two offsets of 1 from the start, so its x is 2 although its number
    // is 3.
    EXPECT_FLOAT_EQ(at("Tray/slot3")->transform().localPosition().x, 2);
    // The seat's own offset gives x = 2 and its parent row gives y = 10, so these two checks show
    // that inner copies are placed relative to their outer copy.
    EXPECT_FLOAT_EQ(at("row2/seatb2")->transform().position().x, 2);
    EXPECT_FLOAT_EQ(at("row2/seatb2")->transform().position().y, 10);
}

TEST_F(RepeatBlockTest, BadBlocksAreReportedWithFileAndLine) {
    struct Case {
        const char* block;
        const char* error;
    };
    const Case cases[] = {
        {"  - repeat: 3\n    grd: {columns: 2}\n    template: {name: \"a\"}\n",
         "scenes/test.yaml:3: unknown key \"grd\" in a repeat block"},
        {"  - repeat: lots\n    template: {name: \"a\"}\n",
         "scenes/test.yaml:2: expected a whole number, got \"lots\""},
        {"  - repeat: 3\n    template: \"a\"\n",
         "scenes/test.yaml:2: \"repeat\" needs a \"template\" object entry"},
        {"  - repeat: 7\n    grid: {columns: 2, rows: 3, spacing: [1, 1]}\n    template: {name: "
         "a}\n",
         "scenes/test.yaml:3: 7 copies do not fit a grid of 3 x 2"},
        {"  - repeat: 4\n    grid: {columns: 0, spacing: [1, 1]}\n    template: {name: a}\n",
         "scenes/test.yaml:3: a grid needs at least one column"},
        {"  - repeat: 4\n    offset: [1, 0]\n    ring: {radius: 1}\n    template: {name: a}\n",
         "scenes/test.yaml:2: a repeat block takes one of offset, grid and ring"},
        {"  - repeat: 4\n    ring: {radius: 1, facing: sideways}\n    template: {name: a}\n",
         "scenes/test.yaml:3: expected facing none, outward or inward"},
        {"  - repeat: 4\n    ring: {radius: -1}\n    template: {name: a}\n",
         "scenes/test.yaml:3: a ring's radius cannot be negative"},
        {"  - repeat: 2\n    values:\n      tint: [\"#f00\", \"#0f0\", \"#00f\"]\n"
         "    template: {name: a}\n",
         "scenes/test.yaml:4: values \"tint\": expected 1 to 2 values"},
        {"  - repeat: 2\n    values:\n      tint: {from: \"#ff0000\", to: 3}\n"
         "    template: {name: a}\n",
         "scenes/test.yaml:4: values \"tint\": a gradient's ends must be alike"},
        {"  - repeat: 2\n    values: {i: [1]}\n    template: {name: a}\n",
         "scenes/test.yaml:3: values: \"i\" cannot be a value name"},
        {"  - repeat: 2\n    offsets: [[0, 0], [1, 1], [2, 2]]\n    template: {name: a}\n",
         "scenes/test.yaml:3: offsets: expected a list of 1 to 2 vectors"},
        // A per-copy value decoded as a field: the field's own line.
        {"  - repeat: 2\n    values: {n: [\"1\", \"many\"]}\n    template:\n      name: a\n"
         "      components: [{Probe: {counter: \"{n}\"}}]\n",
         "scenes/test.yaml:6: expected a whole number, got \"many\""},
        // A generated value has no line: the block's.
        {"  - repeat: 2\n    values: {n: {from: [0, 0], to: [1, 1]}}\n    template:\n      name: "
         "a\n"
         "      components: [{Probe: {label: x, flag: \"{n}\"}}]\n",
         "scenes/test.yaml:2: expected true or false, got a list of 2"},
        {"  - repeat: 2\n    values: {p: [[1, 2]]}\n    template: {name: \"a{p}\"}\n",
         "scenes/test.yaml:4: \"p\" is a list for this copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        LoadReport report;
        load(c.block, report);
        // Stops the test here, because reading errors[0] of an empty list would be undefined.
        ASSERT_FALSE(report.errors.empty());
        // The expected text must open the first error; anything after it is left free.
        EXPECT_EQ(report.errors[0].rfind(c.error, 0), 0u) << report.errors[0];
        // One further error is allowed. A block of 4 copies that repeated its error for each copy
        // would give at least 4 and fail.
        EXPECT_LE(report.errors.size(), 2u)
            << "reported once, not once per copy: " << ::testing::PrintToString(report.errors);
    }
}

}  // namespace
}  // namespace sl::test
