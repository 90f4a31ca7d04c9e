#pragma once
/// The renderer's shaders, in the GLSL that desktop 3.3 core and ES 3.0 share; GlProgram::Build puts
/// the #version line in front.
///
/// Meshes: one draw per mesh and look, one instance per object (its matrix and colour as attributes);
/// one program per look (lit, textured, masked), so unused terms cost nothing per fragment.
/// Flat shading takes each face's normal from the screen-space derivatives of the world position, so
/// meshes need no normals and non-uniform scales need no normal matrix; the normal is turned toward the
/// camera, since windings differ between mesh builders.

namespace engine::glsl
{

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uBounds; // xy: lower corner of the mesh, zw: 1 / size, for texture coordinates
#if defined(LIT) || defined(GRAIN)
out vec3 vWorld;
#endif
flat out vec4 vColor;
#if defined(USE_TEXTURE) || defined(USE_MASK)
out vec2 vUv;
#endif
void main()
{
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
#if defined(LIT) || defined(GRAIN)
    vWorld = world.xyz;
#endif
    vColor = aColor;
#if defined(USE_TEXTURE) || defined(USE_MASK)
    vUv = (aPosition.xy - uBounds.xy) * uBounds.zw;
#endif
    gl_Position = uViewProjection * world;
}
)";

/// Built once per look: GlRenderer puts "#define LIT", "#define USE_TEXTURE" and "#define USE_MASK"
/// lines in front as the draw needs, so that a software rasterizer shades and samples only what is shown.
/// "#define GRAIN" adds two octaves of value noise keyed by the world position: ground keeps its patches
/// where they lie however its meshes are cut and rebuilt, and the colour stays within a few percent.
inline constexpr const char* kMeshFragment = R"(
#if defined(LIT) || defined(GRAIN)
in vec3 vWorld;
#endif
#ifdef GRAIN
float GrainHash(vec2 pCell)
{
    return fract(sin(dot(pCell, vec2(127.1, 311.7))) * 43758.5453);
}
float GrainNoise(vec2 pAt)
{
    vec2 cell = floor(pAt);
    vec2 f = fract(pAt);
    f = f * f * (3.0 - 2.0 * f);
    float low = mix(GrainHash(cell), GrainHash(cell + vec2(1.0, 0.0)), f.x);
    float high = mix(GrainHash(cell + vec2(0.0, 1.0)), GrainHash(cell + vec2(1.0, 1.0)), f.x);
    return mix(low, high, f.y);
}
#endif
flat in vec4 vColor;
#if defined(USE_TEXTURE) || defined(USE_MASK)
in vec2 vUv;
#endif
uniform vec3 uToLight;
uniform float uAmbient;
uniform vec3 uCamera;
uniform sampler2D uTexture;
uniform sampler2D uMask;
out vec4 oColor;
void main()
{
#ifdef USE_MASK
    if (texture(uMask, vUv).g > 0.5)
    {
        discard;
    }
#endif
    vec4 color = vColor;
#ifdef USE_TEXTURE
    color *= texture(uTexture, vUv);
#endif
#ifdef LIT
    vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(normal, uCamera - vWorld) < 0.0)
    {
        normal = -normal;
    }
    float diffuse = max(dot(normal, uToLight), 0.0);
    color.rgb *= uAmbient + (1.0 - uAmbient) * diffuse;
#endif
#ifdef GRAIN
    float grain = 0.65 * GrainNoise(vWorld.xy * 1.7) + 0.35 * GrainNoise(vWorld.xy * 5.3 + vec2(17.0, 3.0));
    color.rgb *= 0.92 + 0.16 * grain;
#endif
    oColor = color;
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main()
{
    oColor = vColor * texture(uTexture, vUv);
}
)";

} // namespace engine::glsl
