// Loads meshes from resources: procedural primitives with blend shapes
// from YAML, or OBJ files.
#include <fstream>
#include <sstream>

#include "platform/visual/asset_file.h"
#include "platform/visual/mesh.h"

namespace sl {
namespace {

// A missing node or one of the wrong length quietly gives the fallback. An element that is not a
// number throws, which loadMesh catches.
Vec3 yamlVec3(const YAML::Node& n, Vec3 fallback) {
    if (n && n.IsSequence() && n.size() == 3)
        return {n[0].as<float>(), n[1].as<float>(), n[2].as<float>()};
    return fallback;
}

std::shared_ptr<Mesh> loadObjFile(const std::filesystem::path& file, const std::string& name,
                                  std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseObj(name, text.str(), error);
}

// Keys that are absent keep the defaults of PrimitiveRecipe. A count that is not an integer throws
// a YAML exception, left for loadMesh to turn into an error.
std::shared_ptr<Mesh> primitiveFrom(const YAML::Node& n, const std::string& path,
                                    std::string& error) {
    PrimitiveRecipe recipe;
    recipe.primitive = n["primitive"] ? n["primitive"].Scalar() : "box";
    recipe.size = yamlVec3(n["size"], recipe.size);
    recipe.segments = n["segments"] ? n["segments"].as<int>() : recipe.segments;
    recipe.rings = n["rings"] ? n["rings"].as<int>() : recipe.rings;
    recipe.wobble = yamlFloat(n, "wobble", recipe.wobble);
    recipe.rim = yamlFloat(n, "rim", recipe.rim);
    if (n["outline"])
        recipe.outline = n["outline"].Scalar();
    std::shared_ptr<Mesh> mesh = makePrimitive(recipe);
    // makePrimitive returns nullptr both for an unknown shape and for a pillow it cannot build, so
    // the name decides which message fits.
    if (!mesh && recipe.primitive == "pillow")
        error = "mesh \"" + path + "\": unknown pillow outline \"" + recipe.outline + "\"";
    else if (!mesh)
        error = "mesh \"" + path + "\": unknown primitive \"" + recipe.primitive + "\"";
    return mesh;
}

// Tries the YAML description first and a bare OBJ second. Within the YAML, obj wins over parts,
// and parts over a single primitive; with none of them the result is the default box. Failures
// return nullptr with error filled in.
std::shared_ptr<Asset> loadMesh(const std::filesystem::path& contentDir, const std::string& path,
                                std::string& error) {
    const std::string baseName = assetBaseName(path);
    std::optional<YAML::Node> body = readAssetYaml(contentDir, path, "mesh", error);
    if (!body) {
        // An empty body with an error text is a real failure and must not be hidden by falling
        // back to an OBJ. Without a text there was simply no description.
        if (!error.empty())
            return nullptr;
        if (auto obj = findAssetFile(contentDir, path, "obj"))
            return loadObjFile(*obj, baseName, error);
        error = "no mesh \"" + path + "\" (resources/" + path + ".yaml or .obj)";
        return nullptr;
    }
    const YAML::Node& n = *body;
    try {
        std::shared_ptr<Mesh> mesh;
        if (n["obj"]) {
            // The OBJ name is relative to the folder of the asset: for path props/cup, cup.obj
            // means resources/props/cup.obj.
            mesh = loadObjFile((contentDir / "resources" / path).parent_path() / n["obj"].Scalar(),
                               baseName, error);
        } else if (const YAML::Node& parts = n["parts"]) {
            // One submesh (material slot) per part, each moved by its offset.
            if (!parts.IsSequence() || parts.size() == 0) {
                error = "mesh \"" + path + "\": parts needs a list of primitives";
                return nullptr;
            }
            mesh = std::make_shared<Mesh>();
            for (const YAML::Node& p : parts) {
                std::shared_ptr<Mesh> part = primitiveFrom(p, path, error);
                if (!part)
                    return nullptr;
                const Vec3 offset = yamlVec3(p["offset"], {});
                // Moved before merging, while the part's vertices are still separate. A shift
                // leaves normals valid, so they need no update.
                for (Vec3& v : part->vertices)
                    v += offset;
                mesh->appendSubMesh(*part);
            }
        } else {
            mesh = primitiveFrom(n, path, error);
        }
        if (!mesh)
            return nullptr;
        // Replaces the name set during building, which for a primitive is just its kind.
        mesh->name = n["name"] ? n["name"].Scalar() : baseName;
        // Comes after all parts are merged, because a shape's deltas must cover the final vertex
        // list.
        if (const YAML::Node& shapes = n["blendShapes"]) {
            for (const YAML::Node& s : shapes) {
                BlendShapeRecipe b;
                b.name = s["name"] ? s["name"].Scalar() : "";
                b.kind = s["kind"] ? s["kind"].Scalar() : b.kind;
                b.amount = yamlFloat(s, "amount", b.amount);
                b.radius = yamlFloat(s, "radius", b.radius);
                b.direction = yamlVec3(s["direction"], b.direction);
                b.delta = yamlVec3(s["delta"], b.delta);
                // center and centers may be used together. The single one goes first, so with
                // split it becomes shape 1.
                std::vector<YAML::Node> centers;
                if (s["center"])
                    centers.push_back(s["center"]);
                if (const YAML::Node& list = s["centers"]) {
                    for (const YAML::Node& c : list)
                        centers.push_back(c);
                }
                for (const YAML::Node& c : centers) {
                    // Checked here because yamlVec3 would turn a malformed centre into the origin
                    // without a word. Mark lines count from 0, hence the + 1.
                    if (!c.IsSequence() || c.size() != 3) {
                        error = "mesh \"" + path + "\" line " + std::to_string(c.Mark().line + 1) +
                                ": a dent centre needs three numbers";
                        return nullptr;
                    }
                    b.centers.push_back(yamlVec3(c, {}));
                }
                b.split = s["split"] && s["split"].as<bool>();
                if (!addProceduralBlendShape(*mesh, b, error)) {
                    // The inner message knows nothing of the asset, so its path is put in front.
                    error = "mesh \"" + path + "\": " + error;
                    return nullptr;
                }
            }
        }
        return mesh;
    } catch (const YAML::Exception& e) {
        // Conversions above throw on text of the wrong type; catching them here makes a bad value
        // an ordinary load error.
        error = "mesh \"" + path + "\": " + e.what();
        return nullptr;
    }
}

// The initialiser is there for its side effect: it registers loadMesh for the mesh kind during
// static initialisation.
const bool registered = registerAssetKind(Mesh::kAssetKind, loadMesh);

}  // namespace
}  // namespace sl
