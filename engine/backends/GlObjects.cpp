/*
 * Supplies the GL calls behind the owning handles and builds shader programs from two sources.
 * Each Create generates one name and passes it to Adopt, and the matching Reset deletes it.
 * GlProgram::Build compiles both stages through the local Stage class, links them, and hands the
 * program over only once linking succeeded; on an early return the local owners free what was
 * made. All of it needs a current GL context, even the choice of the shader header.
 */
#include "engine/backends/GlObjects.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine
{

template <> GlBuffer GlBuffer::Create()
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    return Adopt(name);
}

template <> void GlBuffer::Reset()
{
    if (mName != 0)
    {
        glDeleteBuffers(1, &mName);
        // Zeroing the name makes a second Reset, or the destructor after an explicit one, do
        // nothing.
        mName = 0;
    }
}

template <> GlVertexArray GlVertexArray::Create()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return Adopt(name);
}

template <> void GlVertexArray::Reset()
{
    if (mName != 0)
    {
        glDeleteVertexArrays(1, &mName);
        mName = 0;
    }
}

template <> GlTexture GlTexture::Create()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return Adopt(name);
}

template <> void GlTexture::Reset()
{
    if (mName != 0)
    {
        glDeleteTextures(1, &mName);
        mName = 0;
    }
}

template <> void GlProgramName::Reset()
{
    if (mName != 0)
    {
        glDeleteProgram(mName);
        mName = 0;
    }
}

template <> GlFramebuffer GlFramebuffer::Create()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return Adopt(name);
}

template <> void GlFramebuffer::Reset()
{
    if (mName != 0)
    {
        glDeleteFramebuffers(1, &mName);
        mName = 0;
    }
}

template <> GlRenderbuffer GlRenderbuffer::Create()
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return Adopt(name);
}

template <> void GlRenderbuffer::Reset()
{
    if (mName != 0)
    {
        glDeleteRenderbuffers(1, &mName);
        mName = 0;
    }
}

namespace
{

/// A compiled shader stage, deleted when it goes (the program keeps what it linked).
class Stage
{
public:
    Stage(GLenum pType, const char* pSource, std::string& pError) : mName(glCreateShader(pType))
    {
        // GLSL wants the #version line before any other code, so the header goes in as a separate
        // string ahead of the source. ES fragment shaders have no default precision for floats,
        // hence the extra line there.
        const char* header =
            epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
        const char* sources[] = {header, pSource};
        glShaderSource(mName, 2, sources, nullptr);
        glCompileShader(mName);
        GLint ok = GL_FALSE;
        glGetShaderiv(mName, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE)
        {
            GLint length = 0;
            glGetShaderiv(mName, GL_INFO_LOG_LENGTH, &length);
            // The reported length includes the terminating zero; when it is 0, a single zero byte
            // still makes log.data() a valid empty string.
            std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
            glGetShaderInfoLog(mName, static_cast<GLsizei>(log.size()), nullptr, log.data());
            pError =
                std::string(pType == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        }
        else
        {
            mCompiled = true;
        }
    }
    ~Stage() { glDeleteShader(mName); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    GLuint Name() const { return mName; }
    bool Compiled() const { return mCompiled; }

private:
    GLuint mName;
    bool mCompiled = false;
};

} // namespace

GlProgram GlProgram::Build(const char* pVertex, const char* pFragment, std::string& pError)
{
    GlProgram program;
    // Both stages are compiled before either is checked, and each failure overwrites pError, so
    // when both fail the fragment shader's message is the one that remains.
    const Stage vertex(GL_VERTEX_SHADER, pVertex, pError);
    const Stage fragment(GL_FRAGMENT_SHADER, pFragment, pError);
    if (!vertex.Compiled() || !fragment.Compiled())
    {
        return program;
    }
    // Adopted at once, so the return after a failed link deletes the program.
    GlProgramName name = GlProgramName::Adopt(glCreateProgram());
    glAttachShader(name.Name(), vertex.Name());
    glAttachShader(name.Name(), fragment.Name());
    glLinkProgram(name.Name());
    GLint ok = GL_FALSE;
    glGetProgramiv(name.Name(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetProgramiv(name.Name(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(name.Name(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        pError = std::string("shader program: ") + log.data();
        return program;
    }
    // A shader still attached to a program is only marked for deletion. Detaching both lets the
    // Stage destructors really free them on return.
    glDetachShader(name.Name(), vertex.Name());
    glDetachShader(name.Name(), fragment.Name());
    program.mName = std::move(name);
    return program;
}

void GlProgram::Use() const
{
    // An empty program has name 0, so calling this on one leaves no program current.
    glUseProgram(mName.Name());
}

int GlProgram::Uniform(const char* pName) const
{
    // Asks GL on every call, as nothing is cached here.
    return glGetUniformLocation(mName.Name(), pName);
}

} // namespace engine
