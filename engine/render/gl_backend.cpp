/*
 * Draws meshes, shadow casters, particles and 2D overlays through OpenGL ES 3.0, with GPU copies
 * of meshes and textures that are made on first use and refreshed when their version changes. The
 * shadow pass comes before the passes that read its map, because EndShadowPass leaves the map
 * bound on its own texture unit. SetFrame stores the frame's values, and Use sends them to a
 * program at its first draw afterwards. Instances and particles share one ring buffer. Blend,
 * cull, depth writes and the current program are remembered to skip repeated GL calls, so a change
 * made around that bookkeeping would leave it out of step.
 */
#include "engine/render/gl_backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/alloc_counter.h"
#include "engine/render/batch_stream.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"

namespace engine {

namespace {

// ---------------------------------------------------------------------------------------------
// Shaders (GLSL ES 3.00)

constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec4 aEmission;
// A batch stream's own gloss and rim (xy, w = 1) and emission per vertex; w = 0 elsewhere.
layout(location = 13) in vec4 aSurface;
layout(location = 14) in vec3 aSurfaceEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Gloss;
uniform float _Rim;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
out vec3 vEmission;
out vec2 vGlossRim;
void main() {
    // An instance with emission.w set brings its own colour and emission.
    bool own = aEmission.w > 0.5;
    bool streamed = aSurface.w > 0.5;
    vEmission = streamed ? aSurfaceEmission : (own ? aEmission.rgb : _EmissionColor.rgb);
    vGlossRim = streamed ? aSurface.xy : vec2(_Gloss, _Rim);
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUV = aUV * _MainTex_ST.zw + _MainTex_ST.xy;
    // The vertex colour and the instance's (or material's) tint, multiplied here once.
    vColor = aColor * (own ? aTint : _Color);
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Comes first in the fragment sources built from it, since #version has to open a shader; any
// #define is added after it. FogAmount takes uFog as start and end distance, and an end of 0 or
// less turns fog off. Between the two it eases with f * f * (3 - 2f): with start 10 and end 30, a
// point 15 away has f = 0.25 and gets about 0.16 of the fog colour.
constexpr const char* kFragmentHeader = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
in vec3 vEmission;
in vec2 vGlossRim;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
uniform vec4 _EmissionColor;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform float uReceiveFog;

float FogAmount() {
    if (uFog.y <= 0.0 || uReceiveFog < 0.5) return 0.0;
    float d = length(vWorld - uCameraPosition);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return f * f * (3.0 - 2.0 * f);
}
)";

// Shadow expects uShadowMatrix to map into 0 to 1, and treats points outside the map as lit. The
// bias grows from 1.5 texels facing the light to 3.5 edge-on. In the four-tap filter the two
// weights on an axis are 1.5 - f and 0.5 + f, which sum to 2, so the four products sum to 4 and
// 0.25 normalises them. With f = 0.5 both weights are 1 and the low tap lies at cell + 0.375,
// which splits 0.125 to 0.875 between its two texels. The shadow dims direct light and the
// highlight, not ambient, rim or emission.
constexpr const char* kLitFragment = R"(
float Shadow(vec3 n) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 2.0 * (1.0 - clamp(dot(n, uToLight), 0.0, 1.0)));
    float z = p.z - bias;
#ifdef WIDE_FILTER
    // A 3 x 3 grid of bilinear compares a texel and a quarter apart: the softest edge, for
    // devices that can afford nine taps a pixel.
    float d = uShadowTexel * 1.25;
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * d, z));
    }
    sum *= 1.0 / 9.0;
#else
    // Four bilinear compares. Over the four texels on each axis around the point, the weights
    // follow a two-texel box blurred by the bilinear tent, so the edge is smooth where fixed taps
    // would show the texel grid; each tap sits between two of those texels where its bilinear
    // split gives their two weights, and the taps' weights multiply per axis.
    vec2 u = p.xy / uShadowTexel - 0.5;
    vec2 cell = floor(u);
    vec2 f = u - cell;
    vec2 lowWeight = 1.5 - f;
    vec2 highWeight = 0.5 + f;
    vec2 low = (cell - 0.5 + (1.0 - 0.5 * f * f) / lowWeight) * uShadowTexel;
    vec2 high = (cell + 1.5 + 0.5 * f * f / highWeight) * uShadowTexel;
    float sum = lowWeight.x * lowWeight.y * texture(uShadowMap, vec3(low.x, low.y, z));
    sum += highWeight.x * lowWeight.y * texture(uShadowMap, vec3(high.x, low.y, z));
    sum += lowWeight.x * highWeight.y * texture(uShadowMap, vec3(low.x, high.y, z));
    sum += highWeight.x * highWeight.y * texture(uShadowMap, vec3(high.x, high.y, z));
    sum *= 0.25;
#endif
    return mix(1.0 - uShadowStrength, 1.0, sum);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef TEXTURED
    vec4 base = texture(_MainTex, vUV) * vColor;
#else
    vec4 base = vColor;
#endif
    vec3 v = normalize(uCameraPosition - vWorld);
    float ndl = dot(n, uToLight);
    // Wrapped diffuse keeps the shaded sides soft, the way toy-like mobile art is lit.
    float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    // A side turned from the light is in its own shade: no shadow map to read there.
    float shadow = diffuse > 0.0 ? Shadow(n) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(uToLight + v);
    // The highlight's 40th power as x^32 * x^8 by squaring: the same curve for a few multiplies,
    // where pow costs a logarithm and an exponential on every pixel.
    float shine = max(dot(n, h), 0.0);
    float shine4 = shine * shine;
    shine4 *= shine4;
    float shine8 = shine4 * shine4;
    float shine32 = shine8 * shine8;
    shine32 *= shine32;
    float highlight = shine32 * shine8 * vGlossRim.x * shadow;
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge * vGlossRim.y;
    vec3 color = base.rgb * (ambient + uLightColor * diffuse * shadow) + uLightColor * highlight + rim * mix(vec3(1.0), base.rgb, 0.5);
    color += vEmission;
    color = mix(color, uFogColor, FogAmount());
    fragColor = vec4(color, base.a * _Alpha);
}
)";

// Reads the texture without a TEXTURED switch: Use binds a white one for a material that has none,
// and white leaves vColor as it is.
constexpr const char* kUnlitFragment = R"(
void main() {
    vec4 base = texture(_MainTex, vUV) * vColor;
    fragColor = vec4(mix(base.rgb, uFogColor, FogAmount()), base.a * _Alpha);
}
)";

// The red channel is the glyph's coverage and scales alpha alone, so the text needs a blending
// material for soft edges; the colour comes from the vertex and tint.
constexpr const char* kTextFragment = R"(
void main() {
    float coverage = texture(_MainTex, vUV).r;
    vec4 base = vColor;
    fragColor = vec4(mix(base.rgb, uFogColor, FogAmount()), base.a * coverage * _Alpha);
}
)";

// Turns each quad toward the camera. GLSL indexes a matrix by column first, so uView[0][0],
// uView[1][0], uView[2][0] is the first row of the view matrix: the camera's right in world space,
// and the second row is its up. The corner is rotated by aRotation.x radians and scaled by
// aCenterSize.w before it is laid along those two axes, so a particle spins in the plane of the
// screen.
constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 4) in vec4 aCenterSize;
layout(location = 5) in vec4 aTint;
layout(location = 6) in vec4 aRotation;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec4 _MainTex_ST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec3 right = vec3(uView[0][0], uView[1][0], uView[2][0]);
    vec3 up = vec3(uView[0][1], uView[1][1], uView[2][1]);
    float c = cos(aRotation.x);
    float s = sin(aRotation.x);
    vec2 corner = vec2(c * aPosition.x - s * aPosition.y, s * aPosition.x + c * aPosition.y) * aCenterSize.w;
    vec3 world = aCenterSize.xyz + right * corner.x + up * corner.y;
    vWorld = world;
    vNormal = vec3(0.0, 1.0, 0.0);
    vUV = aUV * _MainTex_ST.zw + _MainTex_ST.xy;
    vColor = aTint;
    vShadow = vec4(0.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// With additive blending, a mix toward the fog colour would add that colour to the background
// again for each particle. Scaling the light down avoids this: fog of 0.25 leaves 0.75 of it.
constexpr const char* kParticleFragment = R"(
uniform float uAdditive;
void main() {
    vec4 base = texture(_MainTex, vUV) * _Color * vColor;
    float fog = FogAmount();
    // Additive light fades out in fog; blended particles fade toward the fog colour.
    vec3 color = uAdditive > 0.5 ? base.rgb * (1.0 - fog) : mix(base.rgb, uFogColor, fog);
    fragColor = vec4(color, base.a * _Alpha);
}
)";

// Positions are pixels from the pass's top left with y down, and clip space has y up, hence the
// flipped sign. On an 800 x 600 pass the point (400, 150) lands at (0, 0.5).
constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Has its own #version and inputs, because the overlay takes neither fog nor light and so does
// without the shared header.
constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

// Uses locations 0 and 4 to 7 exactly as the mesh shader does, so one vertex array object serves a
// mesh in both the shadow pass and the main pass.
constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// The shadow framebuffer has no colour attachment, so this output goes nowhere; the depth written
// by the rasterizer is the result.
constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Returns a shader the caller must delete, or 0 after logging the driver's message, cut to the
// 2048 byte buffer. A failed shader is deleted here, so 0 leaves nothing to clean up.
GLuint Compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader does not compile: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Both stages are compiled before either is checked, so one run logs the errors of both. Returns 0
// on failure, with the shaders and the program already deleted.
GLuint Link(const std::string& vs, const std::string& fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: GL keeps it until the program goes, so the
    // program becomes the one thing left to free.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader does not link: {}", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// A uniform every material of a shader has, with the value it takes when the material is silent.
struct StandardUniform {
    // The number from Shader::PropertyToID, compared with a material property's id so that no
    // names are compared while drawing.
    int id;
    GLint location;
    glm::vec4 fallback;
    bool isFloat;
};

// A linked program with the locations of the uniforms this backend sets. A location of -1 means
// the shader does not use that uniform, and callers test for it before they set a value.
struct Program {
    GLuint id = 0;
    GLint viewProjection = -1, view = -1, shadowMatrix = -1, cameraPosition = -1, toLight = -1,
          lightColor = -1;
    GLint ambientSky = -1, ambientGround = -1, fogColor = -1, fog = -1, shadowStrength = -1, shadowTexel = -1;
    GLint shadowMap = -1, mainTex = -1, mainTexST = -1, receiveFog = -1, additive = -1;
    std::vector<StandardUniform> standard;
    // Every active uniform by property id, read once at link time, so a draw's lookups of other
    // material and global properties allocate nothing.
    std::vector<std::pair<int, GLint>> locations;
    // The mFrameSerial whose frame values this program last received. It starts at 0 and the
    // backend's serial at 1, so a program's first use always sends them.
    std::uint64_t frameSerial = 0;

    // A linear search over a short list. Returns -1 for a property the shader does not use, which
    // callers take as a reason to skip it.
    [[nodiscard]] GLint LocationOf(int id) const {
        for (const auto& [property, location] : locations) {
            if (property == id) return location;
        }
        return -1;
    }
};

// Links a program and reads what later draws need from it. On failure p.id stays 0 and the result
// is false. On success the program is left current in GL without being recorded in
// mCurrentProgram, which suits start-up, where that pointer is still null.
bool Build(Program& p, const char* vs, const std::string& fs) {
    p.id = Link(vs, fs);
    if (!p.id) return false;
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.viewProjection = loc("uViewProjection");
    p.view = loc("uView");
    p.shadowMatrix = loc("uShadowMatrix");
    p.cameraPosition = loc("uCameraPosition");
    p.toLight = loc("uToLight");
    p.lightColor = loc("uLightColor");
    p.ambientSky = loc("uAmbientSky");
    p.ambientGround = loc("uAmbientGround");
    p.fogColor = loc("uFogColor");
    p.fog = loc("uFog");
    p.shadowStrength = loc("uShadowStrength");
    p.shadowTexel = loc("uShadowTexel");
    p.shadowMap = loc("uShadowMap");
    p.mainTex = loc("_MainTex");
    p.mainTexST = loc("_MainTex_ST");
    p.receiveFog = loc("uReceiveFog");
    p.additive = loc("uAdditive");
    struct Default {
        const char* name;
        glm::vec4 value;
        bool isFloat;
    };
    // The look of a material that sets none of these: white tint, full opacity, no emission, no
    // gloss and no rim. For the floats only x is sent.
    const Default defaults[] = {{"_Color", glm::vec4(1.0f), false},
                                {"_Alpha", glm::vec4(1.0f), true},
                                {"_EmissionColor", glm::vec4(0.0f), false},
                                {"_Gloss", glm::vec4(0.0f), true},
                                {"_Rim", glm::vec4(0.0f), true}};
    for (const Default& d : defaults) {
        // A uniform the linker dropped has no location and is left out, so the depth program ends
        // up with an empty list and an unlit one without gloss or rim where they are unused.
        GLint l = loc(d.name);
        if (l >= 0) p.standard.push_back({Shader::PropertyToID(d.name), l, d.value, d.isFloat});
    }
    GLint active = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &active);
    for (GLint i = 0; i < active; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        std::string_view n(name, static_cast<std::size_t>(length));
        if (n.ends_with("[0]")) n.remove_suffix(3);  // an array answers to its plain name
        // The index passed to glGetActiveUniform is not a location, so the location has to be
        // asked for by name.
        const GLint l = glGetUniformLocation(p.id, std::string(n).c_str());
        if (l >= 0) p.locations.emplace_back(Shader::PropertyToID(n), l);
    }
    // glUniform calls act on the current program, so it is made current before its sampler units
    // are set. Those values stay with the program and need no repeat per draw.
    glUseProgram(p.id);
    if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
    // Must equal kShadowUnit, the unit EndShadowPass binds the shadow map to.
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 7);
    return true;
}

// One mesh's GL objects. The byte counts are the room allocated in the buffers, not the size of
// the data in them, so a smaller refill does not reallocate.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizeiptr vboBytes = 0, iboBytes = 0;
    int floats = 0;  // a vertex's, as its vertex arrays are set up (0: not yet)
    bool used = false;
};

// One texture's GL objects. The framebuffer and depth buffer stay 0 until the texture is first
// used as a render target.
struct GpuTexture {
    GLuint texture = 0, fbo = 0, depth = 0;
    bool used = false;
};

// First attribute of the instance's model matrix. A mat4 takes four locations in a row, so it
// fills 4 to 7 and the normal rows start at 8.
constexpr GLuint kInstanceBinding = 4;
constexpr int kShapeVertexFloats = 3;  // positions alone, for the shadow pass
// Position 3, normal 3, UV 2 and colour 4.
constexpr int kVertexFloats = 12;
// The 12 floats above, then 4 for the surface and 3 for its emission.
constexpr int kStreamVertexFloats = 19;
constexpr GLsizei kVertexStride = kVertexFloats * sizeof(float);
// Extra material textures stop below this unit, so they cannot displace the shadow map.
constexpr int kShadowUnit = 7;

// The GL context has to be current for the whole life of this object, the destructor included,
// since GL names are made and deleted throughout.
class GlBackend final : public RenderBackend {
  public:
    // Stops at the first program that does not build and returns false. What was made up to then
    // is freed by the destructor, which skips names that are still 0.
    bool Init() {
        const std::string header = kFragmentHeader;
        // The first four slots are found by casting a ShaderKind to an index, so their order must
        // follow that enum. A new kind placed among them would shift the slots used by the plain
        // and wide lit programs.
        if (!Build(mPrograms[0], kMeshVertex, header + "#define TEXTURED\n" + kLitFragment)) return false;
        if (!Build(mPrograms[1], kMeshVertex, header + kUnlitFragment)) return false;
        if (!Build(mPrograms[2], kParticleVertex, header + kParticleFragment)) return false;
        if (!Build(mPrograms[3], kMeshVertex, header + kTextFragment)) return false;
        if (!Build(mPrograms[kPlainLit], kMeshVertex, header + kLitFragment)) return false;
        // The wide shadow filter is compiled in, not branched on: a software rasterizer runs both
        // sides of a branch even where every pixel takes the same one, so a switch on a uniform
        // would cost it all thirteen taps.
        const std::string wide = header + "#define WIDE_FILTER\n";
        if (!Build(mPrograms[kWideLit], kMeshVertex, wide + "#define TEXTURED\n" + kLitFragment))
            return false;
        if (!Build(mPrograms[kWideLit + 1], kMeshVertex, wide + kLitFragment)) return false;
        if (!Build(mDepth, kDepthVertex, kDepthFragment)) return false;
        if (!InitOverlay()) return false;
        // Room for every mesh and texture a run has on the GPU at once (some 400 meshes with the
        // pools' and the labels'), so the first frame to show a new one after the warm-up grows
        // nothing; freed slots are reused.
        mMeshes.reserve(2048);
        mFreeMeshes.reserve(2048);
        mTextures.reserve(256);
        mFreeTextures.reserve(256);
        mVertexScratch.reserve(kStreamVertexFloats * BatchStream::kMaxVertices);  // a full batch stream
        // A disabled vertex array reads the attribute's constant value. With w = 0 here the mesh
        // shader takes gloss, rim and emission from the material or instance instead of a stream.
        glVertexAttrib4f(13, 0.0f, 0.0f, 0.0f, 0.0f);
        glVertexAttrib3f(14, 0.0f, 0.0f, 0.0f);
        glGenBuffers(1, &mInstanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
        mInstanceBytes = 256 * 1024;
        glBufferData(GL_ARRAY_BUFFER, mInstanceBytes, nullptr, GL_STREAM_DRAW);
        MakeParticleQuad();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CCW);
        // GL's default expects rows padded to four bytes. An R8 texture 5 pixels wide has rows of
        // 5 bytes, and without this they would be read as 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        return true;
    }

    // Slots already released are marked unused, so FreeMesh and FreeTexture pass over them and
    // nothing is deleted twice.
    ~GlBackend() override {
        for (Program& p : mPrograms) {
            if (p.id) glDeleteProgram(p.id);
        }
        if (mDepth.id) glDeleteProgram(mDepth.id);
        for (GpuMesh& m : mMeshes) FreeMesh(m);
        for (GpuTexture& t : mTextures) FreeTexture(t);
        if (mInstanceBuffer) glDeleteBuffers(1, &mInstanceBuffer);
        if (mQuadVao) glDeleteVertexArrays(1, &mQuadVao);
        if (mQuadVbo) glDeleteBuffers(1, &mQuadVbo);
        if (mQuadIbo) glDeleteBuffers(1, &mQuadIbo);
        if (mShadowFbo) glDeleteFramebuffers(1, &mShadowFbo);
        if (mShadowTexture) glDeleteTextures(1, &mShadowTexture);
        if (mOverlayProgram) glDeleteProgram(mOverlayProgram);
        if (mOverlayVao) glDeleteVertexArrays(1, &mOverlayVao);
        if (mOverlayVbo) glDeleteBuffers(1, &mOverlayVbo);
        if (mOverlayIbo) glDeleteBuffers(1, &mOverlayIbo);
    }

    [[nodiscard]] bool IsGpu() const override { return true; }

    // A pass without a target draws to framebuffer 0, the default one. The size kept here is what
    // Draw2D uses later, so an overlay belongs to the pass begun last.
    void BeginPass(const PassDesc& pass) override {
        ++stats.passes;
        GLuint fbo = 0;
        if (pass.target) fbo = TargetFbo(*pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(pass.x, pass.y, pass.width, pass.height);
        mPassWidth = pass.width;  // the overlay maps pixels onto the pass
        mPassHeight = pass.height;
        GLbitfield mask = 0;
        if (pass.clearColor) {
            glClearColor(pass.color.r, pass.color.g, pass.color.b, pass.color.a);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) {
            // glClear obeys the depth mask. If the last material drawn had depth writes off, the
            // depth buffer would keep its old contents.
            SetDepthWrite(true);
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        if (mask) {
            // glClear ignores the viewport but obeys the scissor box, so this keeps the clear
            // inside the pass's rectangle when several passes share a target.
            glEnable(GL_SCISSOR_TEST);
            glScissor(pass.x, pass.y, pass.width, pass.height);
            {
                AllocCounter::DriverScope driver;
                glClear(mask);
            }
            glDisable(GL_SCISSOR_TEST);
        }
    }

    // Sends nothing itself. Raising the serial makes each program out of date, and Use then sends
    // the stored values to those that are really drawn with. It has to be called before the draws
    // it is meant for.
    void SetFrame(const FrameUniforms& frame) override {
        mFrame = frame;
        ++mFrameSerial;
    }

    // Sets up program, matrix and state once for the casters that follow, up to EndShadowPass. It
    // changes the bound framebuffer and viewport, so a BeginPass has to follow before anything is
    // drawn to the screen.
    void BeginShadowPass(const glm::mat4& lightViewProjection, int size) override {
        ++stats.passes;
        EnsureShadowMap(size);
        glBindFramebuffer(GL_FRAMEBUFFER, mShadowFbo);
        glViewport(0, 0, size, size);
        SetDepthWrite(true);
        {
            AllocCounter::DriverScope driver;
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // Set through the tracked setters, so the next material drawn sees the true state and
        // switches blending or culling back if it needs to.
        SetBlend(BlendMode::Opaque);
        SetCull(CullMode::Back);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the light, more on slopes, so that a surface does not
        // shadow itself through rounding. It works together with the bias in the lit shader:
        // lowering one puts more on the other.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(mDepth.id);
        glUniformMatrix4fv(mDepth.viewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
        // Recorded so that the next Use sees a different program and switches to its own.
        mCurrentProgram = &mDepth;
    }

    // Relies on the program and state from BeginShadowPass, so it is valid only between that call
    // and EndShadowPass. Materials do not matter for depth, so the submeshes are drawn together as
    // one range over the whole index list.
    void DrawShadowCasters(const Mesh& mesh, std::span<const InstanceData> instances) override {
        if (instances.empty()) return;
        GpuMesh* gm = Upload(mesh);
        // Null means the mesh has mismatched arrays or no indices, and there is nothing to draw.
        if (!gm) return;
        glBindVertexArray(gm->vao);
        BindInstances(instances.data(), instances.size_bytes());
        const Mesh::SubMesh range{0, static_cast<std::uint32_t>(mesh.indices.size())};
        {
            AllocCounter::DriverScope driver;
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_SHORT,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.first * 2)),
                static_cast<GLsizei>(instances.size()));
        }
        Count(range.count / 3, instances.size());
    }

    // The map stays bound on its unit for the lit draws that follow. Unit 0 is made active again
    // because TextureId uploads on whichever unit is active, and would otherwise replace the
    // shadow map there.
    void EndShadowPass() override {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, mShadowTexture);
        glActiveTexture(GL_TEXTURE0);
    }

    // Draws one submesh with one material for a run of instances in a single call. The GPU copies
    // are brought up to date first, then program and state, then the instance data, which must be
    // last because it writes into the bound vertex array object.
    void DrawMesh(const Mesh& mesh, std::size_t submesh, const Material& material,
                  std::span<const InstanceData> instances) override {
        if (instances.empty()) return;
        GpuMesh* gm = Upload(mesh);
        if (!gm) return;
        Use(material);
        // glVertexAttribPointer records into the bound vertex array object, so this mesh's must be
        // bound before BindInstances.
        glBindVertexArray(gm->vao);
        BindInstances(instances.data(), instances.size_bytes());
        // The range counts in indices of two bytes each, so one that starts at index 300 starts at
        // byte 600.
        const Mesh::SubMesh range = mesh.SubMeshRange(submesh);
        {
            AllocCounter::DriverScope driver;
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_SHORT,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.first * 2)),
                static_cast<GLsizei>(instances.size()));
        }
        Count(range.count / 3, instances.size());
    }

    // Draws the one shared quad once per particle, in the order given. Nothing here sorts them, so
    // with alpha blending that order decides what covers what.
    void DrawParticles(const Material& material, std::span<const ParticleInstance> particles) override {
        if (particles.empty()) return;
        Program& p = Use(material);
        // Set on each call because blended and additive materials share this program, and a
        // uniform keeps its last value.
        if (p.additive >= 0) glUniform1f(p.additive, material.blend == BlendMode::Additive ? 1.0f : 0.0f);
        glBindVertexArray(mQuadVao);
        const GLintptr offset = Stream(particles.data(), particles.size_bytes());
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
        const GLsizei stride = sizeof(ParticleInstance);
        // Three vec4s in a row: centre and size, tint, rotation. ParticleInstance must begin with
        // them in this order, since the offsets are counted and not taken from its fields.
        for (GLuint i = 0; i < 3; ++i) {
            glVertexAttribPointer(
                4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(offset + static_cast<GLintptr>(i * sizeof(glm::vec4))));
        }
        {
            AllocCounter::DriverScope driver;
            glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(particles.size()));
        }
        Count(2, particles.size());
    }

    // Draws the commands in order over the current pass, later ones on top, as depth testing is
    // off. Positions are in pixels of the pass and the indices are 32 bits wide, unlike a mesh's.
    void Draw2D(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices,
                std::span<const Draw2DCommand> commands) override {
        if (vertices.empty() || indices.empty() || commands.empty()) return;
        glUseProgram(mOverlayProgram);
        // The overlay program is not one Use knows about. Without this, a material whose program
        // was current before would find it recorded as current and draw with the overlay's shader.
        mCurrentProgram = nullptr;
        // The shader divides by these, so a pass of zero size is taken as 1.
        glUniform2f(mOverlayScreen, static_cast<float>(std::max(mPassWidth, 1)),
                    static_cast<float>(std::max(mPassHeight, 1)));
        glUniform1i(mOverlayTexture, 0);
        glBindVertexArray(mOverlayVao);
        // The buffers grow to the largest frame seen and are then rewritten in place.
        glBindBuffer(GL_ARRAY_BUFFER, mOverlayVbo);
        const auto vbytes = static_cast<GLsizeiptr>(vertices.size_bytes());
        if (vbytes > mOverlayVboBytes) {
            // Doubling keeps slow growth from reallocating each frame: with 1000 bytes of room, a
            // request for 1200 gets 2000 and one for 5000 gets 5000.
            mOverlayVboBytes = std::max<GLsizeiptr>(vbytes, mOverlayVboBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, mOverlayVboBytes, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, vertices.data());
        // The overlay's vertex array object is bound, and the element buffer binding is part of
        // it, so this changes no mesh.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mOverlayIbo);
        const auto ibytes = static_cast<GLsizeiptr>(indices.size_bytes());
        if (ibytes > mOverlayIboBytes) {
            mOverlayIboBytes = std::max<GLsizeiptr>(ibytes, mOverlayIboBytes * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, mOverlayIboBytes, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, indices.data());

        glDisable(GL_DEPTH_TEST);
        SetDepthWrite(false);
        SetCull(CullMode::Off);
        SetBlend(BlendMode::Alpha);
        glActiveTexture(GL_TEXTURE0);
        const Texture* bound = nullptr;
        bool first = true;
        for (const Draw2DCommand& c : commands) {
            if (c.indexCount == 0) continue;
            // A command without a texture takes plain white, which leaves its vertex colours as
            // they are.
            const Texture* tex = c.texture ? c.texture : mWhite.get();
            if (first || tex != bound) {
                glBindTexture(GL_TEXTURE_2D, TextureId(*tex));
                bound = tex;
                first = false;
            }
            if (c.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // GL measures the scissor box from the bottom and the commands from the top. In a
                // pass 600 high, a clip at y 100 with height 50 starts at 600 - 100 - 50 = 450.
                // Negative sizes would be a GL error, so they become 0 and draw nothing.
                glScissor(c.clipX, mPassHeight - c.clipY - c.clipHeight, std::max(c.clipWidth, 0),
                          std::max(c.clipHeight, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            {
                AllocCounter::DriverScope driver;
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * 4));
            }
            Count(c.indexCount / 3, 1);
        }
        glDisable(GL_SCISSOR_TEST);
        // Materials do not set the depth test, so it has to be turned back on here. Blend, cull
        // and depth writes were changed through the tracked setters and need no restoring.
        glEnable(GL_DEPTH_TEST);
        glBindVertexArray(0);
    }

    // Fills rgba with four bytes a pixel, bottom row first as GL stores them, so 2 x 2 pixels give
    // 16 bytes. A null source reads the default framebuffer. The source stays bound afterwards, so
    // drawing has to begin with a new pass.
    bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                    std::vector<std::uint8_t>& rgba) override {
        if (width <= 0 || height <= 0) return false;
        GLuint fbo = source ? TargetFbo(*source) : 0;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        {
            AllocCounter::DriverScope driver;
            glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        return glGetError() == GL_NO_ERROR;
    }

    void Finish() override {
        AllocCounter::DriverScope driver;
        glFinish();
    }

    // gpuSlot counts from one, which leaves 0 for a mesh with no GPU copy. The freed index goes on
    // the free list, from which Upload takes the next new mesh's slot.
    void ReleaseMesh(Mesh& mesh) override {
        if (mesh.gpuSlot == 0 || mesh.gpuSlot > mMeshes.size()) return;
        FreeMesh(mMeshes[mesh.gpuSlot - 1]);
        mFreeMeshes.push_back(mesh.gpuSlot - 1);
    }

    // Works as ReleaseMesh does. Freeing a render target's slot also deletes its framebuffer and
    // depth buffer.
    void ReleaseTexture(Texture& texture) override {
        if (texture.gpuSlot == 0 || texture.gpuSlot > mTextures.size()) return;
        FreeTexture(mTextures[texture.gpuSlot - 1]);
        mFreeTextures.push_back(texture.gpuSlot - 1);
    }

  private:
    bool InitOverlay() {
        mOverlayProgram = Link(kOverlayVertex, kOverlayFragment);
        if (!mOverlayProgram) return false;
        mOverlayScreen = glGetUniformLocation(mOverlayProgram, "uScreen");
        mOverlayTexture = glGetUniformLocation(mOverlayProgram, "uTexture");
        glGenVertexArrays(1, &mOverlayVao);
        glGenBuffers(1, &mOverlayVbo);
        glGenBuffers(1, &mOverlayIbo);
        // Bound first because the vertex array object records the element buffer and the attribute
        // setup that follow; Draw2D then only has to bind it.
        glBindVertexArray(mOverlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, mOverlayVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mOverlayIbo);
        const GLsizei stride = sizeof(Vertex2D);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex2D, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex2D, u)));
        glEnableVertexAttribArray(2);
        // Normalised, so a byte of 255 reaches the shader as 1.0 and the colour takes four bytes a
        // vertex instead of sixteen.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex2D, rgba)));
        glBindVertexArray(0);
        mWhite = Texture::White();
        return true;
    }

    // The triangles are those of one instance: 12 triangles drawn for 10 instances count as one
    // call and 120 triangles.
    void Count(std::uint64_t triangles, std::size_t instances) {
        ++stats.drawCalls;
        stats.instances += instances;
        stats.triangles += triangles * instances;
    }

    static void FreeMesh(GpuMesh& m) {
        if (!m.used) return;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        // Clears the used flag with the names and sizes, so a second call does nothing and a
        // reused slot starts with no room and no layout.
        m = {};
    }

    static void FreeTexture(GpuTexture& t) {
        if (!t.used) return;
        glDeleteTextures(1, &t.texture);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t = {};
    }

    // Writes bytes into the instance ring and returns their offset.
    GLintptr Stream(const void* data, std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
        const auto size = static_cast<GLsizeiptr>(bytes);
        if (mInstanceOffset + size > mInstanceBytes) {
            // The buffer grows only when one piece is larger than the whole of it. If just the
            // rest is too short, the same size is kept and writing starts over.
            if (size > mInstanceBytes) mInstanceBytes = std::max<GLsizeiptr>(mInstanceBytes * 2, size);
            // Orphaning hands the old storage to the driver instead of waiting for the GPU.
            glBufferData(GL_ARRAY_BUFFER, mInstanceBytes, nullptr, GL_STREAM_DRAW);
            mInstanceOffset = 0;
        }
        const GLintptr offset = mInstanceOffset;
        glBufferSubData(GL_ARRAY_BUFFER, offset, size, data);
        // Rounds up to the next multiple of 256, so 300 bytes move the offset by 512 and 256 bytes
        // by 256. The offset may pass the end of the buffer; the test above then starts over
        // before the next write. Moving on without rewriting a range leaves data that earlier
        // draws may still be reading untouched.
        mInstanceOffset += (size + 255) & ~GLsizeiptr(255);
        return offset;
    }

    // Points the bound mesh's instance attributes at data just written to the ring. This is
    // repeated for each draw because the offset differs each time, and the pointers last set in
    // the vertex array object belong to an earlier draw.
    void BindInstances(const void* data, std::size_t bytes) {
        const GLintptr offset = Stream(data, bytes);
        const GLsizei stride = sizeof(InstanceData);
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttribPointer(
                kInstanceBinding + i, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(offset + static_cast<GLintptr>(i * sizeof(glm::vec4))));
        }
        // Each row takes the space of a vec4, so the step is 16 bytes, but the shader reads only
        // its first three floats.
        for (GLuint i = 0; i < 3; ++i) {
            glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(
                                      offset + static_cast<GLintptr>(offsetof(InstanceData, normalRows) +
                                                                     i * sizeof(glm::vec4))));
        }
        glVertexAttribPointer(
            11, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + static_cast<GLintptr>(offsetof(InstanceData, tint))));
        glVertexAttribPointer(
            12, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + static_cast<GLintptr>(offsetof(InstanceData, emission))));
    }

    // The vertex arrays of the bound vertex array object, from the bound buffer: 12 floats a
    // vertex, a batch stream's 19 with its surfaces, or a shadow shape's 3.
    static void SetupVertexAttributes(int floats) {
        const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
        const auto at = [](int offset) { return reinterpret_cast<const void*>(offset * sizeof(float)); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        // The shadow shape has positions alone. The same slot may have held a fuller layout
        // before, and an array left on would still read with the old stride, past the end of the
        // smaller buffer.
        if (floats == kShapeVertexFloats) {
            for (GLuint i : {1u, 2u, 3u, 13u, 14u}) glDisableVertexAttribArray(i);
            return;
        }
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(6));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(8));
        if (floats == kStreamVertexFloats) {
            glEnableVertexAttribArray(13);
            glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, at(12));
            glEnableVertexAttribArray(14);
            glVertexAttribPointer(14, 3, GL_FLOAT, GL_FALSE, stride, at(16));
        } else {
            // Off, they read the constant set at start: w = 0, the material's surface.
            glDisableVertexAttribArray(13);
            glDisableVertexAttribArray(14);
        }
    }

    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. The
    // pointers are not set here: BindInstances must do that before a draw.
    static void SetupInstanceAttributes() {
        for (GLuint i = 4; i <= 12; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
    }

    // Returns the mesh's GPU copy, made or refreshed if needed, or null if there is nothing to
    // draw. The pointer is into mMeshes, so it holds only until another new mesh makes that vector
    // grow: use it before the next Upload. A refresh leaves the mesh's vertex array object bound.
    GpuMesh* Upload(const Mesh& mesh) {
        Mesh& m = const_cast<Mesh&>(mesh);  // only the GPU bookkeeping fields change
        const std::uint32_t generation = Graphics::Generation();
        // A slot number has meaning only in the generation that gave it out. Under another one it
        // could name a different mesh's buffers, so it is dropped and a new slot is taken.
        if (m.gpuGeneration != generation) {
            m.gpuSlot = 0;
            m.gpuGeneration = generation;
        }
        if (m.gpuSlot == 0) {
            std::size_t index;
            if (!mFreeMeshes.empty()) {
                index = mFreeMeshes.back();
                mFreeMeshes.pop_back();
            } else {
                index = mMeshes.size();
                mMeshes.emplace_back();
            }
            GpuMesh& g = mMeshes[index];
            g.used = true;
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            // The element buffer binding is stored in the vertex array object, so later draws get
            // their indices by binding that object alone.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            SetupInstanceAttributes();
            g.floats = 0;
            m.gpuSlot = static_cast<std::uint32_t>(index + 1);
            // The new buffers are empty, so a version noted for an earlier copy must not pass the
            // comparison below.
            m.gpuVersion = 0;
        }
        GpuMesh& g = mMeshes[m.gpuSlot - 1];
        if (m.gpuVersion != m.Version()) {
            if (!m.IsValid()) {
                Log::Error("mesh has mismatched arrays; not drawn");
                // Noting the version logs the error once for each change of the mesh and not on
                // each draw. With iboBytes at 0, later calls return null too, and a repaired mesh
                // gets its index storage allocated afresh.
                m.gpuVersion = m.Version();
                g.iboBytes = 0;
                return nullptr;
            }
            const std::size_t n = m.positions.size();
            const bool surfaces = !m.surfaces.empty();
            const bool shape = m.PositionsOnly();
            // Positions alone win over surfaces. A mesh of 100 vertices packs into 300, 1900 or
            // 1200 floats for the three cases.
            const int floats = shape ? kShapeVertexFloats : surfaces ? kStreamVertexFloats : kVertexFloats;
            mVertexScratch.resize(n * floats);
            // Positions without other data already lie as three floats a vertex, so they are
            // copied in one piece and the loop below does not run.
            if (shape) std::memcpy(mVertexScratch.data(), m.positions.data(), n * sizeof(glm::vec3));
            for (std::size_t i = 0; i < n && !shape; ++i) {
                float* v = &mVertexScratch[i * floats];
                // Without vertex colours white is written, so the tint passes through the shader's
                // product unchanged.
                const glm::vec4 c = m.colors.empty() ? glm::vec4(1.0f) : m.colors[i];
                v[0] = m.positions[i].x, v[1] = m.positions[i].y, v[2] = m.positions[i].z;
                v[3] = m.normals[i].x, v[4] = m.normals[i].y, v[5] = m.normals[i].z;
                v[6] = m.uvs[i].x, v[7] = m.uvs[i].y;
                v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
                if (surfaces) {
                    const glm::vec4& sr = m.surfaces[i];
                    const glm::vec3& e = m.emissions[i];
                    v[12] = sr.x, v[13] = sr.y, v[14] = sr.z, v[15] = sr.w;
                    v[16] = e.r, v[17] = e.g, v[18] = e.b;
                }
            }
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            // The pointers refer to the buffer object and not to its storage, so they stay valid
            // when glBufferData reallocates it. They are set again only when the layout changes.
            if (g.floats != floats) {
                g.floats = floats;
                SetupVertexAttributes(floats);
            }
            // A buffer takes the room the mesh has reserved, so a mesh refilled every frame (a
            // batch stream, a trail) does not grow it again as it fills up.
            const auto vbytes = static_cast<GLsizeiptr>(mVertexScratch.size() * sizeof(float));
            if (vbytes > g.vboBytes) {
                // For example, 100 plain vertices with room reserved for 400 need 4800 bytes now
                // but take 19200, and the buffer then stays as it is while the mesh fills up.
                g.vboBytes = std::max(
                    vbytes, static_cast<GLsizeiptr>(m.positions.capacity() * floats * sizeof(float)));
                glBufferData(GL_ARRAY_BUFFER, g.vboBytes, nullptr, GL_DYNAMIC_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, mVertexScratch.data());
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            const auto ibytes = static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint16_t));
            if (ibytes > g.iboBytes) {
                g.iboBytes =
                    std::max(ibytes, static_cast<GLsizeiptr>(m.indices.capacity() * sizeof(std::uint16_t)));
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, g.iboBytes, nullptr, GL_DYNAMIC_DRAW);
            }
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, m.indices.data());
            m.gpuVersion = m.Version();
        }
        // No index storage means the mesh was refused above or has never had an index.
        return g.iboBytes > 0 ? &g : nullptr;
    }

    // Finds or makes the texture's slot without sending any pixels, which is left to TextureId.
    // The reference is into mTextures and holds only until a new texture makes that vector grow.
    GpuTexture& TextureSlot(const Texture& texture) {
        Texture& t = const_cast<Texture&>(texture);  // only the GPU bookkeeping fields change
        const std::uint32_t generation = Graphics::Generation();
        if (t.gpuGeneration != generation) {
            t.gpuSlot = 0;
            t.gpuGeneration = generation;
        }
        if (t.gpuSlot == 0) {
            std::size_t index;
            if (!mFreeTextures.empty()) {
                index = mFreeTextures.back();
                mFreeTextures.pop_back();
            } else {
                index = mTextures.size();
                mTextures.emplace_back();
            }
            mTextures[index].used = true;
            glGenTextures(1, &mTextures[index].texture);
            t.gpuSlot = static_cast<std::uint32_t>(index + 1);
            t.gpuVersion = 0;
        }
        return mTextures[t.gpuSlot - 1];
    }

    // Returns the GL name, uploading first if the version has changed. An upload binds the texture
    // on the active unit, while an unchanged one is not bound at all, so callers bind the result
    // themselves. Wrap and filter are read only during an upload: a change to them takes effect
    // with the next version.
    GLuint TextureId(const Texture& texture) {
        GpuTexture& g = TextureSlot(texture);
        Texture& t = const_cast<Texture&>(texture);
        if (t.gpuVersion == t.Version()) return g.texture;
        glBindTexture(GL_TEXTURE_2D, g.texture);
        // A render target is drawn into after this point, and mip levels made now would not follow
        // its contents. Without mips the minifying filter must not ask for them, or GL treats the
        // texture as incomplete.
        const bool mips = t.filter == TextureFilter::Trilinear && !t.IsRenderTarget();
        const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        t.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
            t.filter == TextureFilter::Nearest ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
        {
            AllocCounter::DriverScope driver;
            if (t.IsRenderTarget()) {
                // A render target gets storage without pixels; its contents are undefined until a
                // pass clears or draws it.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             nullptr);
            } else if (t.Format() == TextureFormat::R8) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.Width(), t.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                             t.Pixels().data());
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             t.Pixels().data());
            }
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        }
        t.gpuVersion = t.Version();
        return g.texture;
    }

    GLuint TargetFbo(const RenderTexture& target) {
        // Called first so that the texture has storage before it is attached. It may also add a
        // slot, so the reference below is taken after it.
        const GLuint colour = TextureId(target);
        GpuTexture& g = TextureSlot(target);
        // Made once per slot and reused. The attachment names the texture object, so it stays
        // valid if that texture's storage is specified again.
        if (g.fbo) return g.fbo;
        glGenFramebuffers(1, &g.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (target.DepthBits() > 0) {
            glGenRenderbuffers(1, &g.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER,
                                  target.DepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                                  target.Width(), target.Height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("render texture {}x{} is not complete", target.Width(), target.Height());
        }
        return g.fbo;
    }

    // Reuses the map while the size stays the same. Another size replaces the texture but keeps
    // the framebuffer, to which the new texture is then attached.
    void EnsureShadowMap(int size) {
        if (mShadowTexture && mShadowSize == size) return;
        if (mShadowTexture) glDeleteTextures(1, &mShadowTexture);
        if (!mShadowFbo) glGenFramebuffers(1, &mShadowFbo);
        glGenTextures(1, &mShadowTexture);
        glBindTexture(GL_TEXTURE_2D, mShadowTexture);
        {
            AllocCounter::DriverScope driver;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_INT, nullptr);
        }
        // With comparison on, linear filtering blends the results of four compares and not four
        // depths. This gives the bilinear compares that both of the lit shader's filters build on.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A sampler2DShadow needs the comparison turned on. It gives 1 where the point's depth is
        // at most the stored one, which the lit shader takes as lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, mShadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mShadowTexture, 0);
        const GLenum none = GL_NONE;
        // The framebuffer holds depth alone, so colour writes and reads are switched off. The
        // setting is stored with the framebuffer object and need not be repeated for each pass.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        mShadowSize = size;
    }

    void MakeParticleQuad() {
        // A unit square around the origin, so it turns about its centre and a size of 2 spans -1
        // to 1. It uses the mesh's 12-float layout, of which only position and UV are read.
        const float v[] = {-0.5f, -0.5f, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,  //
                           0.5f,  -0.5f, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1,  //
                           0.5f,  0.5f,  0, 0, 0, 0, 1, 1, 1, 1, 1, 1,  //
                           -0.5f, 0.5f,  0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
        // Both triangles run counter-clockwise, the winding Init sets as the front.
        const std::uint16_t idx[] = {0, 1, 2, 0, 2, 3};
        glGenVertexArrays(1, &mQuadVao);
        glGenBuffers(1, &mQuadVbo);
        glGenBuffers(1, &mQuadIbo);
        glBindVertexArray(mQuadVao);
        glBindBuffer(GL_ARRAY_BUFFER, mQuadVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, nullptr);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mQuadIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STATIC_DRAW);
        // Centre and size, tint and rotation advance once per particle. DrawParticles sets their
        // pointers.
        for (GLuint i = 4; i <= 6; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
    }

    // Skips the GL calls when the mode is already set. This holds only while blending is changed
    // nowhere else.
    void SetBlend(BlendMode mode) {
        if (mode == mBlend) return;
        mBlend = mode;
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        switch (mode) {
            case BlendMode::Alpha:
                // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5
                // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour's factors it would be 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                // Adds light and leaves the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Premultiplied:
                // The colour already contains its alpha, so it is not multiplied by it again.
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Opaque:
                break;
        }
    }

    void SetCull(CullMode mode) {
        if (mode == mCull) return;
        mCull = mode;
        if (mode == CullMode::Off) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }

    // Also governs glClear, which is why the passes turn writing on before they clear depth.
    void SetDepthWrite(bool on) {
        if (on == mDepthWrite) return;
        mDepthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }

    // Lit materials take the program with or without the texture read, and with the frame's
    // shadow filter.
    [[nodiscard]] std::size_t ProgramIndex(const Material& material) const {
        const ShaderKind kind = material.GetShader().Kind();
        // For kinds other than lit, the enum value is the index into mPrograms.
        if (kind != ShaderKind::Lit) return static_cast<std::size_t>(kind);
        bool textured = false;
        for (const MaterialProperty& mp : material.Properties()) {
            // The property must hold a texture: one that is set but null counts as untextured and
            // takes the cheaper program.
            if (mp.type == PropertyType::Texture && mp.id == Material::kMainTexId && mp.texture) {
                textured = true;
                break;
            }
        }
        // The frame's filter decides here, so SetFrame has to come before the draws; with the wide
        // filter a textured material takes program 5 and a plain one 6.
        if (mFrame.shadowWideFilter) return textured ? kWideLit : kWideLit + 1;
        return textured ? static_cast<std::size_t>(kind) : kPlainLit;
    }

    // Makes the material's program current and sets what its draw depends on: frame values if they
    // are out of date, fixed state, uniforms, then textures. Texture unit 0 is active on return,
    // and the program is handed back so that the caller can set uniforms of its own.
    Program& Use(const Material& material) {
        Program& p = mPrograms[ProgramIndex(material)];
        if (mCurrentProgram != &p) {
            glUseProgram(p.id);
            mCurrentProgram = &p;
        }
        // Done once per program and SetFrame. Global properties are sent in the same step, so one
        // changed after a program's first draw reaches that program only after the next SetFrame.
        if (p.frameSerial != mFrameSerial) {
            p.frameSerial = mFrameSerial;
            const FrameUniforms& f = mFrame;
            if (p.viewProjection >= 0)
                glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
            if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(f.view));
            if (p.shadowMatrix >= 0)
                glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
            if (p.cameraPosition >= 0) glUniform3fv(p.cameraPosition, 1, glm::value_ptr(f.cameraPosition));
            if (p.toLight >= 0) glUniform3fv(p.toLight, 1, glm::value_ptr(f.toLight));
            if (p.lightColor >= 0) glUniform3fv(p.lightColor, 1, glm::value_ptr(f.lightColor));
            if (p.ambientSky >= 0) glUniform3fv(p.ambientSky, 1, glm::value_ptr(f.ambientSky));
            if (p.ambientGround >= 0) glUniform3fv(p.ambientGround, 1, glm::value_ptr(f.ambientGround));
            if (p.fogColor >= 0) glUniform3fv(p.fogColor, 1, glm::value_ptr(f.fogColor));
            if (p.fog >= 0) glUniform2f(p.fog, f.fogStart, f.fogEnd);
            if (p.shadowStrength >= 0) glUniform1f(p.shadowStrength, f.shadowStrength);
            if (p.shadowTexel >= 0) glUniform1f(p.shadowTexel, f.shadowTexel);
            for (const auto& [id, value] : Shader::GlobalProperties()) {
                const GLint l = p.LocationOf(id);
                if (l >= 0) glUniform4fv(l, 1, glm::value_ptr(value));
            }
        }
        SetBlend(material.blend);
        SetCull(material.cull);
        SetDepthWrite(material.depthWrite);
        if (p.receiveFog >= 0) glUniform1f(p.receiveFog, material.receiveFog ? 1.0f : 0.0f);

        const auto& props = material.Properties();
        // A uniform keeps its value from one draw to the next. Without the fallback, a material
        // that sets no _Color would be drawn in the colour of the material before it.
        for (const StandardUniform& s : p.standard) {
            glm::vec4 v = s.fallback;
            for (const MaterialProperty& mp : props) {
                if (mp.id == s.id) {
                    v = mp.value;
                    break;
                }
            }
            if (s.isFloat)
                glUniform1f(s.location, v.x);
            else
                glUniform4fv(s.location, 1, glm::value_ptr(v));
        }
        bool mainBound = false;
        GLint unit = 1;
        for (const MaterialProperty& mp : props) {
            if (mp.type == PropertyType::Texture) {
                // A property with a null texture takes plain white, so the sampler never reads
                // what an earlier draw left bound.
                const Texture* tex = mp.texture ? mp.texture.get() : Texture::White().get();
                if (mp.id == Material::kMainTexId) {
                    // The unit is chosen before TextureId runs, since an upload binds on the
                    // active unit.
                    glActiveTexture(GL_TEXTURE0);
                    glBindTexture(GL_TEXTURE_2D, TextureId(*tex));
                    // For a texture property the value holds its offset in xy and its scale in zw.
                    if (p.mainTexST >= 0) glUniform4fv(p.mainTexST, 1, glm::value_ptr(mp.value));
                    mainBound = true;
                } else if (unit < kShadowUnit) {
                    const GLint l = p.LocationOf(mp.id);
                    // The shader has no such sampler, so no unit is spent on it.
                    if (l < 0) continue;
                    glActiveTexture(GL_TEXTURE0 + unit);
                    glBindTexture(GL_TEXTURE_2D, TextureId(*tex));
                    glUniform1i(l, unit);
                    ++unit;
                }
                continue;
            }
            bool standard = false;
            for (const StandardUniform& s : p.standard) standard = standard || s.id == mp.id;
            // Sent already in the loop over the standard uniforms.
            if (standard) continue;
            const GLint l = p.LocationOf(mp.id);
            if (l < 0) continue;
            if (mp.type == PropertyType::Float)
                glUniform1f(l, mp.value.x);
            else
                glUniform4fv(l, 1, glm::value_ptr(mp.value));
        }
        // The samplers still read unit 0, so a material without a main texture gets white there
        // instead of the previous material's. Offset 0, 0 and scale 1, 1 leave the UVs as they
        // are.
        if (!mainBound) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureId(*Texture::White()));
            if (p.mainTexST >= 0) glUniform4f(p.mainTexST, 0.0f, 0.0f, 1.0f, 1.0f);
        }
        // Later uploads outside this method bind on the active unit and must not disturb the extra
        // textures.
        glActiveTexture(GL_TEXTURE0);
        return p;
    }

    // One program a shader kind, and the lit one again for materials without a texture: a
    // texture read fewer a pixel.
    static constexpr std::size_t kPlainLit = 4;
    static constexpr std::size_t kWideLit = 5;  // textured, then plain
    std::array<Program, 7> mPrograms;
    Program mDepth;
    // Null when GL's program is not one of these, as at the start and after Draw2D; the next Use
    // then sets it in any case.
    Program* mCurrentProgram = nullptr;
    std::vector<GpuMesh> mMeshes;
    // Indices of released slots, taken last in, first out before the vector above grows.
    std::vector<std::size_t> mFreeMeshes;
    std::vector<GpuTexture> mTextures;
    std::vector<std::size_t> mFreeTextures;
    // Packing space shared by the uploads, kept so that refilling a mesh does not allocate each
    // time.
    std::vector<float> mVertexScratch;
    GLuint mInstanceBuffer = 0;
    GLsizeiptr mInstanceBytes = 0;
    // Where the next piece is written: a multiple of 256, and back to 0 when the storage is
    // replaced.
    GLintptr mInstanceOffset = 0;
    GLuint mQuadVao = 0, mQuadVbo = 0, mQuadIbo = 0;
    GLuint mShadowFbo = 0, mShadowTexture = 0;
    int mShadowSize = 0;
    int mPassWidth = 0, mPassHeight = 0;
    FrameUniforms mFrame;
    // Starts above the 0 in Program::frameSerial, so no program counts as up to date before its
    // first use.
    std::uint64_t mFrameSerial = 1;
    // These three must start at GL's own defaults: blending off, culling off, depth writes on.
    // Otherwise the first setter call could be skipped while GL is in another state.
    BlendMode mBlend = BlendMode::Opaque;
    CullMode mCull = CullMode::Off;
    bool mDepthWrite = true;
    GLuint mOverlayProgram = 0, mOverlayVao = 0, mOverlayVbo = 0, mOverlayIbo = 0;
    GLint mOverlayScreen = -1, mOverlayTexture = -1;
    // Room allocated in the overlay's buffers, which does not shrink.
    GLsizeiptr mOverlayVboBytes = 0, mOverlayIboBytes = 0;
    std::shared_ptr<Texture> mWhite;
};

}  // namespace

// Needs a current GL context. Returns null if a shader does not compile or link, and the
// half-built backend is destroyed on the way out, which frees what it had made.
std::unique_ptr<RenderBackend> CreateGlBackend() {
    auto backend = std::make_unique<GlBackend>();
    if (!backend->Init()) return nullptr;
    return backend;
}

}  // namespace engine
