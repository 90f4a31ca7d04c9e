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
#ifdef LIT
out vec3 vWorld;
#endif
flat out vec4 vColor;
#if defined(USE_TEXTURE) || defined(USE_MASK)
out vec2 vUv;
#endif
void main()
{
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
#ifdef LIT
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
inline constexpr const char* kMeshFragment = R"(
#ifdef LIT
in vec3 vWorld;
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
