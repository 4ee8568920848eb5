// A MeshCollider loaded from data that names a mesh resource, as a
// MeshFilter does: the collider takes that mesh's shape unless the data
// lists triangles of its own, and rays hit the shape it took.
#include <fstream>

#include "platform/physics/physics.h"
#include "platform/scene/scene_loader.h"
#include "platform/visual/mesh.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Builds a small content folder in a temporary directory, starts the engine on it and loads
// objects from YAML text. write creates the files and has to run before the engine starts on the
// folder. load turns text into a live object and leaves any errors in the caller's LoadReport,
// which the tests check before they use the object. The shape a collider took is then checked both
// by comparing its lists with the mesh and by casting a ray.
class MeshColliderDataTest : public EngineTest {
protected:
    void SetUp() override {
        content = makeTempDir("mesh_collider_data");
        write("scenes/build.yaml", "scenes:\n  - {name: \"Empty\", file: empty.yaml}\n");
        write("scenes/empty.yaml", "objects: []\n");
        // A box with edges of 2 spans -1 to 1 on each axis, which is where the first case's hit at
        // z = -1 comes from.
        write("resources/meshes/crate.yaml", "mesh: {primitive: box, size: [2, 2, 2]}\n");
        startEngine(content);
        loadScene("Empty");
    }

    void write(const std::string& path, const std::string& text) {
        // An ofstream doesn't create directories, so missing parents are made first. Existing ones
        // are no error.
        std::filesystem::create_directories((content / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call.
        std::ofstream(content / path) << text;
    }

    // Loads an object from resource text and puts a copy live.
    GameObject* load(const std::string& yaml, LoadReport& report) {
        SceneLoader loader(*engine, report);
        DetachedTree tree = loader.loadResourceText(yaml, "test object");
        // Without a root there is nothing to copy and the result is null, so callers look at the
        // report first.
        return tree.root ? engine->instantiate(*tree.root) : nullptr;
    }

    std::filesystem::path content;
};

TEST_F(MeshColliderDataTest, NamedMeshGivesTheShapeUnlessTheDataListsTriangles) {
    struct Case {
        const char* what;
        const char* collider;
        bool takesTheMesh;
        float hitZ;  // where a ray along +z from z = -5 meets it
    };
    const Case cases[] = {
        {"the same mesh as the filter", "{mesh: meshes/crate}", true, -1.0f},
        {"triangles in the data win",
         "{mesh: meshes/crate, vertices: [[-3, -3, 0.5], [3, -3, 0.5], [0, 3, 0.5]],"
         " triangles: [0, 1, 2]}",
         false, 0.5f},
    };
    for (const Case& c : cases) {
        LoadReport report;
        GameObject* slime = load(std::string("object:\n  name: Slime\n  components:\n") +
                                     "    - MeshFilter: {mesh: meshes/crate}\n" +
                                     "    - MeshCollider: " + c.collider + "\n",
                                 report);
        // The message is evaluated only when the assertion fails, so front() isn't called on an
        // empty list after a clean load.
        ASSERT_TRUE(report.ok()) << c.what << ": " << report.errors.front();
        ASSERT_NE(slime, nullptr) << c.what;
        auto* collider = slime->getComponent<MeshCollider>();
        const Mesh* mesh = slime->getComponent<MeshFilter>()->sharedMesh.get();
        ASSERT_NE(mesh, nullptr) << c.what;
        EXPECT_EQ(collider->mesh.get(), mesh) << c.what << ": one mesh, loaded once";
        // Comparing the equality with the flag covers both cases: the lists must match when the
        // mesh is taken and must differ when the data has its own triangles.
        EXPECT_EQ(collider->triangles == mesh->triangles, c.takesTheMesh) << c.what;
        EXPECT_EQ(collider->vertices.size() == mesh->vertices.size(), c.takesTheMesh) << c.what;

        frames(1);
        RaycastHit hit;
        // The ray is off the centre and diagonals of the box face, where triangle edges could
        // meet. It also passes inside the second case's triangle, which at y = 0.1 reaches 1.45 to
        // either side.
        ASSERT_TRUE(Physics::raycast(Ray{{0.2f, 0.1f, -5}, {0, 0, 1}}, hit)) << c.what;
        EXPECT_NEAR(hit.point.z, c.hitZ, 1e-4f) << c.what;
        // The object has to be gone before the next case, or its box face at z = -1 would stop the
        // ray ahead of the triangle at z = 0.5.
        destroy(slime);
        frames(1);
    }
}

TEST_F(MeshColliderDataTest, MissingMeshIsALoadError) {
    LoadReport report;
    load("object:\n  name: Slime\n  components:\n    - MeshCollider: {mesh: meshes/nothing}\n",
         report);
    // Stops here if nothing was reported, as front() needs at least one error.
    ASSERT_FALSE(report.ok());
    EXPECT_NE(report.errors.front().find("meshes/nothing"), std::string::npos)
        << report.errors.front();
}

}  // namespace
}  // namespace sl::test
