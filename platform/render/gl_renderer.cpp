/*
 * Draws a DrawList into an offscreen target, which present scales into the window and readPicture
 * copies out. For each camera, draw sends the opaque meshes first, then transparent meshes and
 * batches merged into one sorted list; the screen layers come last. Meshes use the lit program and
 * batches the flat one. Textures and keyed meshes are cached by source address and stamped with
 * frame_, which draw advances and collectUnused measures age against. The GL context has to be
 * current in every call that reaches GL, from constructor to destructor.
 */
#include "platform/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace sl::render {

namespace {

// The attribute locations have to match those set in uploadMesh. The sway is added in mesh space,
// before u_model, so it turns and scales with the object. With u_wind 1 and u_windHeight 2, the
// top moves up to 0.12 units in x and the middle only 0.03.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform float u_wind;
uniform float u_windBase;
uniform float u_windHeight;
uniform float u_time;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_world;
void main() {
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    vec3 p = a_position;
    if (u_wind != 0.0) {
        // Sway: the higher above the base, the further it bends (the square
        // keeps the foot still), swinging about 1.3 times a second with a
        // slower sideways drift.
        float k = clamp((p.y - u_windBase) / u_windHeight, 0.0, 1.0);
        float reach = 0.06 * u_wind * u_windHeight * k * k;
        p.x += reach * sin(u_time * 8.0);
        p.z += reach * 0.5 * sin(u_time * 5.0 + 1.3);
    }
    vec4 world = u_model * vec4(p, 1.0);
    v_world = world.xyz;
    gl_Position = u_viewProjection * world;
}
)";

// The looks (MaterialLook): 0 plain, 1 wet, 2 glitter, 3 metal, 4 clear,
// 5 wall, 6 cloth, 7 wood. Every extra term is a few multiplies per pixel
// so the software rasteriser keeps its frame rate: one Blinn highlight per
// light, a fresnel rim from the view angle, a wrapped diffuse plus a rim
// glow for light through thin edges, a hashed sparkle grid for glitter and
// a two-colour sky/floor reflection for metal.
const char* kLitFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
uniform vec4 u_color;
uniform vec4 u_color2;
uniform sampler2D u_texture;
uniform int u_lit;
uniform int u_lightCount;
uniform vec3 u_lightDirection[4];
uniform vec3 u_lightColor[4];
uniform vec3 u_ambient;
uniform int u_flipV;
uniform int u_look;
uniform float u_gloss;
uniform vec3 u_cameraPosition;
uniform float u_time;
uniform int u_useBounds;
uniform vec4 u_bounds;
out vec4 fragColor;

float hash(vec3 p) {
    return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

void main() {
    // Mesh coordinates have v = 0 at the bottom of the picture.
    vec2 uv = u_flipV != 0 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv;
    vec4 base = u_color * texture(u_texture, uv);
    if (u_look == 5) {
        // Wall: color2 at the foot up to color at the top, unlit.
        fragColor = vec4(mix(u_color2.rgb, base.rgb, smoothstep(0.0, 1.0, v_uv.y)), 1.0);
        return;
    }
    if (u_look == 6) {
        // Cloth: gingham, half-tone where one band crosses, full where two do.
        vec2 band = step(0.5, fract(v_world.xz * 1.6));
        base.rgb = mix(base.rgb, u_color2.rgb, (band.x + band.y) * 0.5);
    } else if (u_look == 7) {
        // Wood: planks along x, 0.9 units wide, each a little lighter or
        // darker, with thin wavy grain lines and a dark seam between them.
        float across = v_world.z / 0.9;
        float plank = floor(across);
        float edge = fract(across);
        float seam = smoothstep(0.0, 0.04, edge) * smoothstep(1.0, 0.96, edge);
        float grain = sin((v_world.z + sin(v_world.x * 0.9 + plank * 3.1) * 0.12) * 38.0 + plank * 7.0);
        base.rgb = mix(base.rgb, u_color2.rgb, smoothstep(0.55, 1.0, grain) * 0.7);
        base.rgb *= (0.9 + 0.1 * fract(sin(plank * 91.3) * 437.5)) * mix(0.6, 1.0, seam);
    }
    vec3 light = vec3(1.0);
    if (u_lit == 0 || u_look == 0 || u_look >= 6) {
        if (u_lit != 0) {
            vec3 n = normalize(v_normal);
            light = u_ambient;
            for (int i = 0; i < u_lightCount; ++i)
                light += u_lightColor[i] * max(dot(n, -u_lightDirection[i]), 0.0);
        }
        fragColor = vec4(base.rgb * light, base.a);
        return;
    }
    float shine = 1.0;
    if (u_useBounds != 0) {
        // Across the shape's box: color2 at its foot to color at its top,
        // the shine strongest towards the top.
        vec2 t = clamp((v_uv - u_bounds.xy) / max(u_bounds.zw - u_bounds.xy, vec2(1e-4)), 0.0, 1.0);
        base.rgb = mix(u_color2.rgb, base.rgb, smoothstep(0.0, 1.0, t.y * 0.8 + t.x * 0.2));
        shine = mix(0.45, 1.0, t.y);
    }
    vec3 n = normalize(v_normal);
    vec3 v = normalize(u_cameraPosition - v_world);
    if (dot(n, v) < 0.0)
        n = -n;  // the inside of an open mesh
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float fresnel = pow(1.0 - facing, 3.0);
    float shininess = mix(12.0, 160.0, u_gloss);
    vec3 diffuse = u_ambient;
    vec3 highlight = vec3(0.0);
    float sparkleLight = 0.0;
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 l = -u_lightDirection[i];
        float d = dot(n, l);
        // Wrapped diffuse: light reaches round the side of soft slime.
        diffuse += u_lightColor[i] * (u_look == 3 ? max(d, 0.0) : clamp(d * 0.6 + 0.4, 0.0, 1.0));
        vec3 h = normalize(l + v);
        float nh = max(dot(n, h), 0.0);
        highlight += u_lightColor[i] * pow(nh, shininess) * (0.4 + 1.6 * u_gloss) * shine;
        sparkleLight += max(d, 0.0);
    }
    vec3 color;
    float alpha = base.a;
    if (u_look == 3) {
        // Metal: the surroundings in the surface, tinted by the metal.
        vec3 r = reflect(-v, n);
        float sky = smoothstep(-0.3, 0.6, r.y);
        vec3 env = mix(vec3(0.3, 0.22, 0.15), vec3(1.15, 1.1, 1.0), sky);
        color = base.rgb * (env * 0.75 + diffuse * 0.35) + highlight * mix(base.rgb, vec3(1.0), 0.4) * 1.4
              + fresnel * base.rgb * 0.5;
    } else {
        // Slime: lit body, light glowing through the thin rim (brighter and
        // more saturated than the body), a white fresnel sheen and the
        // highlight on top.
        vec3 through = base.rgb * (1.0 + base.rgb) * 0.55;
        color = base.rgb * diffuse * 0.9 + through * fresnel * 1.2 + vec3(0.35) * fresnel
              + highlight;
        if (u_look == 2) {
            vec3 cell = floor(v_world * 28.0);
            float h = hash(cell);
            float twinkle = 0.5 + 0.5 * sin(u_time * 4.0 + h * 60.0);
            float sparkle = step(0.9, h) * twinkle * (0.4 + sparkleLight);
            color += vec3(1.0, 0.95, 0.8) * sparkle * 1.2;
        }
        if (u_look == 4) {
            // Clear: the middle lets the table through, the edges and the
            // highlight do not.
            alpha = clamp(base.a * (0.25 + 0.75 * fresnel) + dot(highlight, vec3(0.33)), 0.0, 1.0);
        }
    }
    fragColor = vec4(color, alpha);
}
)";

// There is no model matrix: batch positions arrive already in the space u_viewProjection expects,
// world units for camera items and pixels for screen layers. The locations match the layout of
// batchVao_.
const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Unlike the lit shader this one has no flip: the first uploaded row is at v = 0, so a batch's own
// uvs must suit the row order of its texture.
const char* kFlatFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = v_color * texture(u_texture, v_uv);
}
)";

// Returns the shader name even on failure, so the caller can go on and clean up as usual. A
// failure overwrites error, so when both stages fail the later log is the one kept.
unsigned compile(GLenum kind, const char* source, std::string& error) {
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
    }
    return shader;
}

unsigned link(const char* vertex, const char* fragment, std::string& error) {
    unsigned vs = compile(GL_VERTEX_SHADER, vertex, error);
    unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion, so the program keeps working and the
    // shaders go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A program with a broken shader fails to link as well. Keeping an earlier message preserves
    // the compile log, which names the real cause.
    if (!ok && error.empty()) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
    }
    return program;
}

Mat4 multiply(const Mat4& a, const Mat4& b) {
    return a * b;
}

// The upper 3x3 of the inverse transpose, column-major, for normals.
void normalMatrix(const Mat4& model, float out[9]) {
    // Reading at(col, row) while writing column by column does the transpose. It keeps normals
    // square to the surface under uneven scaling: a model stretched by 2 in x halves the normal's
    // x. The result need not have unit length, so the fragment shader normalises it.
    Mat4 inv = inverse(model);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            out[col * 3 + row] = inv.at(col, row);
    }
}

}  // namespace

// Makes the GL objects that do not depend on the picture size; the target itself waits for the
// first draw. Shader errors are not thrown but stored, so the caller has to ask ready before
// drawing.
GlRenderer::GlRenderer() {
    litProgram_ = link(kLitVertex, kLitFragment, error_);
    flatProgram_ = link(kFlatVertex, kFlatFragment, error_);
    for (unsigned program : {litProgram_, flatProgram_}) {
        glUseProgram(program);
        // A sampler's unit is stored in the program, so setting it once is enough, but the program
        // must be in use at that moment. Unit 0 is the one bindTexture fills.
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    }
    glUseProgram(0);
    auto lit = [this](const char* name) { return glGetUniformLocation(litProgram_, name); };
    // The values are assigned by position, so this list has to keep the field order of lit_; a
    // swapped pair would compile and send values to the wrong uniforms. A name the shader does not
    // use gives -1, which the glUniform calls ignore.
    lit_ = {lit("u_model"),
            lit("u_viewProjection"),
            lit("u_normalMatrix"),
            lit("u_color"),
            lit("u_lit"),
            lit("u_lightCount"),
            lit("u_lightDirection"),
            lit("u_lightColor"),
            lit("u_ambient"),
            lit("u_flipV"),
            lit("u_wind"),
            lit("u_windBase"),
            lit("u_windHeight"),
            lit("u_time"),
            lit("u_look"),
            lit("u_gloss"),
            lit("u_color2"),
            lit("u_cameraPosition"),
            lit("u_useBounds"),
            lit("u_bounds")};
    flatViewProjection_ = glGetUniformLocation(flatProgram_, "u_viewProjection");

    // Untextured items sample this single white pixel, so the multiplication in the shaders leaves
    // their colour as it is and no separate untextured program is needed.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete, so the filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    // The vertex array remembers these pointers together with the buffer bound now, so drawBatch
    // only refills batchVbo_ and binds the array. Changing Vertex2 keeps working through offsetof
    // as long as the fields stay floats of the same count.
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    const GLsizei stride = sizeof(Vertex2);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, color)));
    glBindVertexArray(0);

    // Meshes with a null key share this one set of buffers. Each of them overwrites the previous
    // one's data, so it must be drawn right after its upload.
    glGenVertexArrays(1, &streamMesh_.vao);
    glGenBuffers(1, &streamMesh_.vbo);
    glGenBuffers(1, &streamMesh_.ibo);
}

GlRenderer::~GlRenderer() {
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
    for (auto& [key, m] : meshes_)
        releaseMesh(m);
    releaseMesh(streamMesh_);
    glDeleteBuffers(1, &batchVbo_);
    glDeleteVertexArrays(1, &batchVao_);
    glDeleteTextures(1, &whiteTexture_);
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &colorTexture_);
        glDeleteRenderbuffers(1, &depthBuffer_);
    }
    glDeleteProgram(litProgram_);
    glDeleteProgram(flatProgram_);
}

// An empty message means that both programs compiled and linked.
bool GlRenderer::ready(std::string& error) const {
    error = error_;
    return error_.empty();
}

// Resetting the entry to zero names makes a second release harmless, because GL ignores deletion
// of name 0.
void GlRenderer::releaseMesh(CachedMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
    m = {};
}

void GlRenderer::resizeTarget(int width, int height) {
    // With an unchanged size the old target stays, picture included. Otherwise everything is made
    // anew with undefined contents, which draw clears before use.
    if (fbo_ && width == width_ && height == height_)
        return;
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &colorTexture_);
        glDeleteRenderbuffers(1, &depthBuffer_);
    }
    width_ = width;
    height_ = height;
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthBuffer_);
}

// Leaves the right texture bound to unit 0 and uploads only when needed. A source without key,
// pixels or a positive size falls back to the white pixel.
unsigned GlRenderer::bindTexture(const TextureSource& source) {
    glActiveTexture(GL_TEXTURE0);
    if (!source.key || !source.rgba || source.width <= 0 || source.height <= 0) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        return whiteTexture_;
    }
    CachedTexture& t = textures_[source.key];
    t.lastUsed = frame_;
    // Pixels are never compared, so whoever changes them in place must also change the version, or
    // the old picture stays on screen.
    if (t.id && t.version == source.version && t.width == source.width &&
        t.height == source.height) {
        glBindTexture(GL_TEXTURE_2D, t.id);
        return t.id;
    }
    if (!t.id)
        glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Respecifying the image under the same name allows a new size without a new cache entry.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source.width, source.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, source.rgba);
    GLint filter = source.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping stops linear filtering from blending the opposite edge into a sprite's border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = source.version;
    t.width = source.width;
    t.height = source.height;
    return t.id;
}

void GlRenderer::uploadMesh(const MeshDraw& mesh, unsigned vao, unsigned vbo, unsigned ibo,
                            int& indexCount) {
    // Interleaved position, normal, uv; missing normals point at the viewer
    // side (+y), missing uvs are 0.
    const auto& p = *mesh.positions;
    // An array whose length differs from the positions counts as missing, since indexing it per
    // vertex could run past its end.
    const bool hasNormals = mesh.normals && mesh.normals->size() == p.size();
    const bool hasUvs = mesh.uvs && mesh.uvs->size() == p.size();
    // Eight floats per vertex, so 100 vertices take 800. The buffer is a member and keeps its
    // capacity, which spares an allocation for each streamed mesh.
    scratch_.resize(p.size() * 8);
    float* out = scratch_.data();
    for (size_t i = 0; i < p.size(); ++i) {
        Vec3 n = hasNormals ? (*mesh.normals)[i] : Vec3{0, 1, 0};
        Vec2 uv = hasUvs ? (*mesh.uvs)[i] : Vec2{};
        *out++ = p[i].x, *out++ = p[i].y, *out++ = p[i].z;
        *out++ = n.x, *out++ = n.y, *out++ = n.z;
        *out++ = uv.x, *out++ = uv.y;
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), mesh.key ? GL_STATIC_DRAW : GL_STREAM_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    // Indices outside the vertex list would read past the buffer: such a
    // triangle becomes an empty one, so submesh ranges keep their places.
    std::vector<unsigned> indices;
    indices.reserve(mesh.triangles->size());
    const auto& tris = *mesh.triangles;
    // One or two indices left over at the end are dropped: a list of 7 gives 6.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        bool valid = true;
        for (size_t k = 0; k < 3; ++k)
            valid = valid && tris[t + k] >= 0 && static_cast<size_t>(tris[t + k]) < p.size();
        // An invalid triangle becomes 0, 0, 0, which covers no pixels. If the second triangle is
        // bad, a slot starting at index 6 still finds its own triangles there.
        for (size_t k = 0; k < 3; ++k)
            indices.push_back(valid ? static_cast<unsigned>(tris[t + k]) : 0u);
    }
    // The index buffer binding belongs to the bound vertex array, so this has to come after
    // glBindVertexArray. In return, drawMesh gets the indices back by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 mesh.key ? GL_STATIC_DRAW : GL_STREAM_DRAW);
    indexCount = static_cast<int>(indices.size());
}

// Uploads the mesh if needed, then sets every uniform of the lit program again, so nothing carries
// over from the mesh drawn before. Blending and depth state are the caller's to set.
void GlRenderer::drawMesh(const MeshDraw& mesh, const CameraPass& pass) {
    if (!mesh.positions || !mesh.triangles || mesh.positions->empty())
        return;
    int indexCount = 0;
    if (mesh.key) {
        CachedMesh& m = meshes_[mesh.key];
        m.lastUsed = frame_;
        // A fresh map entry has no vertex array yet, which marks it as never uploaded. Later
        // uploads refill the same buffers, and only when the version differs.
        if (!m.vao || m.version != mesh.version) {
            if (!m.vao) {
                glGenVertexArrays(1, &m.vao);
                glGenBuffers(1, &m.vbo);
                glGenBuffers(1, &m.ibo);
            }
            uploadMesh(mesh, m.vao, m.vbo, m.ibo, m.indexCount);
            m.version = mesh.version;
        }
        glBindVertexArray(m.vao);
        indexCount = m.indexCount;
    } else {
        uploadMesh(mesh, streamMesh_.vao, streamMesh_.vbo, streamMesh_.ibo, indexCount);
    }
    // One material slot draws its own run of the triangles.
    const int first = std::clamp(mesh.firstIndex, 0, indexCount);
    // A run is cut to what the mesh has: with 30 indices, a start of 24 and a count of 12 draws 6.
    // A negative count draws from the start to the end.
    const int count =
        mesh.indexCount < 0 ? indexCount - first : std::min(mesh.indexCount, indexCount - first);
    if (count <= 0)
        return;

    glUseProgram(litProgram_);
    Mat4 viewProjection = multiply(pass.projection, pass.view);
    glUniformMatrix4fv(lit_.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniformMatrix4fv(lit_.model, 1, GL_FALSE, mesh.model.m);
    float normals[9];
    normalMatrix(mesh.model, normals);
    glUniformMatrix3fv(lit_.normalMatrix, 1, GL_FALSE, normals);
    glUniform4f(lit_.color, mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
    glUniform1i(lit_.lit, mesh.lit ? 1 : 0);
    // The shader's light arrays hold four entries, so further lights are ignored. The local arrays
    // start at zero because all four entries are sent whatever the count.
    int lights = static_cast<int>(std::min<size_t>(pass.lights.size(), 4));
    float directions[12] = {}, colors[12] = {};
    for (int i = 0; i < lights; ++i) {
        // The shader takes the dot product with this direction as a cosine, so it needs unit
        // length.
        Vec3 d = normalize(pass.lights[i].direction);
        const Color& c = pass.lights[i].color;
        float k = pass.lights[i].intensity;
        directions[i * 3] = d.x, directions[i * 3 + 1] = d.y, directions[i * 3 + 2] = d.z;
        colors[i * 3] = c.r * k, colors[i * 3 + 1] = c.g * k, colors[i * 3 + 2] = c.b * k;
    }
    glUniform1i(lit_.lightCount, lights);
    glUniform3fv(lit_.lightDirection, 4, directions);
    glUniform3fv(lit_.lightColor, 4, colors);
    glUniform3f(lit_.ambient, pass.ambient.r, pass.ambient.g, pass.ambient.b);
    // Mesh uvs have v = 0 at the bottom, while the first uploaded row is at v = 0. Pictures stored
    // from the top down therefore need the flip, and textures whose first row is the bottom do
    // not.
    glUniform1i(lit_.flipV, mesh.texture.topRowFirst ? 1 : 0);
    glUniform1f(lit_.wind, mesh.wind);
    glUniform1f(lit_.windBase, mesh.windBase);
    // The shader divides by this height, so zero must not reach it.
    glUniform1f(lit_.windHeight, std::max(mesh.windHeight, 1e-4f));
    glUniform1f(lit_.time, time_);
    glUniform1i(lit_.look, mesh.look);
    glUniform1f(lit_.gloss, mesh.gloss);
    glUniform4f(lit_.color2, mesh.color2.r, mesh.color2.g, mesh.color2.b, mesh.color2.a);
    glUniform3f(lit_.cameraPosition, pass.position.x, pass.position.y, pass.position.z);
    glUniform1i(lit_.useBounds, mesh.useBounds ? 1 : 0);
    glUniform4f(lit_.bounds, mesh.bounds.x, mesh.bounds.y, mesh.bounds.z, mesh.bounds.w);
    bindTexture(mesh.texture);
    // With an index buffer bound, the last argument is a byte offset and not an address: starting
    // at index 6 means 24 bytes.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(unsigned)));
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
}

// Expects blending to be enabled with the normal blend function. The matrix decides whether the
// vertices are read as world positions or pixels.
void GlRenderer::drawBatch(const TriangleBatch& batch, const Mat4& viewProjection) {
    if (batch.vertices.empty())
        return;
    glUseProgram(flatProgram_);
    glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, viewProjection.m);
    bindTexture(batch.texture);
    if (batch.additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    // Respecifying the whole store for each batch lets the driver hand out fresh memory instead of
    // waiting for draws that still read the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex2)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    // The normal function is set once at the start of draw, so an additive batch has to put it
    // back or every later blended item would add too.
    if (batch.additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(batch.vertices.size() / 3);
}

void GlRenderer::draw(const DrawList& list) {
    // The counter moves before anything is drawn because both caches stamp their entries with it.
    ++frame_;
    time_ = list.time;
    stats_ = {};
    // Both sides are kept to at least one pixel, so an empty list size still gives a usable target
    // and no division by zero in the pixel matrix.
    resizeTarget(std::max(1, list.width), std::max(1, list.height));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    // Both faces are drawn, so open meshes show their inside and quads may wind either way.
    glDisable(GL_CULL_FACE);
    // glClear obeys the depth mask, so writes have to be on before the depth buffer is cleared.
    glDepthMask(GL_TRUE);
    glClearColor(list.background.r, list.background.g, list.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Alpha has its own source factor of one so that an opaque target stays opaque:
    // half-transparent over 1 gives 0.5 + 0.5 = 1, where the colour factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (const CameraPass& pass : list.cameras) {
        if (pass.clear) {
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        for (const MeshDraw& mesh : pass.meshes) {
            if (!mesh.transparent)
                drawMesh(mesh, pass);
        }

        // Blended items: transparent meshes and batches in one order.
        struct Blended {
            int order;
            float depth;
            const MeshDraw* mesh;
            const TriangleBatch* batch;
        };
        // The entries point into the pass, so they are valid only while the list is unchanged.
        std::vector<Blended> blended;
        for (const MeshDraw& mesh : pass.meshes) {
            if (mesh.transparent)
                blended.push_back({mesh.sortingOrder, mesh.viewDepth, &mesh, nullptr});
        }
        for (const TriangleBatch& batch : pass.blended)
            blended.push_back({batch.sortingOrder, batch.viewDepth, nullptr, &batch});
        // Sorting order wins over depth: order 0 at depth 5, order 0 at depth 2, then order 1 at
        // depth 9. The sort is stable, so full ties keep the order in which they were gathered,
        // with meshes ahead of batches.
        std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
            if (a.order != b.order)
                return a.order < b.order;
            return a.depth > b.depth;
        });
        glEnable(GL_BLEND);
        // The depth test stays on, so opaque meshes still hide blended items behind them. With
        // writes off, a blended item cannot cut holes into those drawn after it.
        glDepthMask(GL_FALSE);
        Mat4 viewProjection = multiply(pass.projection, pass.view);
        for (const Blended& b : blended) {
            if (b.mesh)
                drawMesh(*b.mesh, pass);
            else
                drawBatch(*b.batch, viewProjection);
        }
    }

    drawScreenLayers(list.screen);
}

// Adds layers to the picture that draw left in the target, without clearing it, and counts them
// into the same stats. Before the first draw there is no target and nothing happens.
void GlRenderer::drawOverPicture(const std::vector<TriangleBatch>& layers) {
    if (!fbo_ || layers.empty())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    drawScreenLayers(layers);
}

void GlRenderer::drawScreenLayers(const std::vector<TriangleBatch>& layers) {
    // Screen layers: pixels, bottom-left origin.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    Mat4 pixels = Mat4::identity();
    // Maps pixels to GL's -1 to 1 range: at a width of 720, x = 0 gives -1, 360 gives 0 and 720
    // gives 1.
    pixels.at(0, 0) = 2.0f / static_cast<float>(width_);
    pixels.at(1, 1) = 2.0f / static_cast<float>(height_);
    pixels.at(2, 2) = -1;
    pixels.at(0, 3) = -1;
    pixels.at(1, 3) = -1;
    // Without a depth test the list order alone decides what is on top, so later batches cover
    // earlier ones.
    for (const TriangleBatch& batch : layers)
        drawBatch(batch, pixels);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Clears the whole window to black first, so whatever view leaves uncovered shows as bars. The
// blit stretches the picture to view, which the caller must give the right proportions to avoid
// distortion.
void GlRenderer::present(int windowWidth, int windowHeight, const PixelRect& view) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!fbo_)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, view.x, view.y, view.x + view.width,
                      view.y + view.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Blocks until the GPU has completed all commands issued so far.
void GlRenderer::finish() {
    glFinish();
}

// Copies the target into memory, waiting for pending drawing to complete. Without a target it
// returns the image as constructed, with no pixels filled in.
RgbaImage GlRenderer::readPicture() const {
    RgbaImage image;
    if (!fbo_)
        return image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; PNG rows top-down. The picture is opaque.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> line(row);
    // Rows are swapped in pairs from the outside in: with a height of 5, 0 with 4 and 1 with 3,
    // while row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &image.pixels[y * row];
        uint8_t* b = &image.pixels[(height_ - 1 - y) * row];
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

// Drops entries not drawn for more than the given number of frames: with 60, one last used in
// frame 100 goes at frame 161. Only draw advances the count, so idle time ages nothing. A dropped
// source that appears again is simply uploaded anew.
void GlRenderer::collectUnused(int frames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            // The map holds only the GL name, so the texture must be deleted before its entry is
            // erased or its memory would leak.
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            releaseMesh(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sl::render
