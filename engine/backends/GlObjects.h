#pragma once
/// Owners of OpenGL objects: each holds one name and deletes it when it goes, so no GL object outlives
/// its owner or leaks on an early return. They must be destroyed while their context is current. The
/// names are plain unsigned integers here so that this header needs no GL header.

#include <string>

namespace engine
{

/// What kind of GL object a GlObject owns.
enum class GlKind
{
    Buffer,
    VertexArray,
    Texture,
    Program,
    Framebuffer,
    Renderbuffer,
};

template <GlKind K> class GlObject
{
public:
    /// Owns nothing.
    GlObject() = default;
    /// Generates a new object of kind K (programs are made by GlProgram::Build instead).
    static GlObject Create();
    /// Takes over pName.
    static GlObject Adopt(unsigned pName)
    {
        GlObject object;
        object.mName = pName;
        return object;
    }
    /// Deletes the object.
    ~GlObject() { Reset(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& pOther) noexcept : mName(pOther.mName) { pOther.mName = 0; }
    GlObject& operator=(GlObject&& pOther) noexcept
    {
        if (this != &pOther)
        {
            Reset();
            mName = pOther.mName;
            pOther.mName = 0;
        }
        return *this;
    }

    /// The GL name (0 when empty).
    unsigned Name() const { return mName; }
    /// Whether an object is owned.
    explicit operator bool() const { return mName != 0; }
    /// Deletes the owned object, if any.
    void Reset();

private:
    unsigned mName = 0;
};

using GlBuffer = GlObject<GlKind::Buffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlTexture = GlObject<GlKind::Texture>;
using GlProgramName = GlObject<GlKind::Program>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;

// Defined for each kind in the source, where the GL calls are.
template <> GlBuffer GlBuffer::Create();
template <> void GlBuffer::Reset();
template <> GlVertexArray GlVertexArray::Create();
template <> void GlVertexArray::Reset();
template <> GlTexture GlTexture::Create();
template <> void GlTexture::Reset();
template <> void GlProgramName::Reset();
template <> GlFramebuffer GlFramebuffer::Create();
template <> void GlFramebuffer::Reset();
template <> GlRenderbuffer GlRenderbuffer::Create();
template <> void GlRenderbuffer::Reset();

/// A linked shader program with its uniform locations looked up by name.
class GlProgram
{
public:
    /// Compiles and links the two stages (each source without its #version line, which is added for the
    /// context: desktop 3.3 core or ES 3.0); an empty program, with pError set, when either fails.
    static GlProgram Build(const char* pVertex, const char* pFragment, std::string& pError);

    /// Makes the program current.
    void Use() const;
    /// Location of uniform pName (-1 when the program has none, which GL ignores when set).
    int Uniform(const char* pName) const;
    /// Whether the program linked.
    explicit operator bool() const { return static_cast<bool>(mName); }

private:
    GlProgramName mName;
};

} // namespace engine
