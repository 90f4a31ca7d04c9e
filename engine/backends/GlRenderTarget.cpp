/*
 * Keeps a framebuffer with a colour texture and a depth buffer for each render texture that is
 * drawn into. Draw finds or adds the entry of a pass's target, has Make rebuild it when it is new
 * or its size differs, clears it and lets the caller draw. ColorOf later hands out the colour
 * texture for sampling, so Draw has to come first in a frame. Entries hold their source weakly,
 * and Sweep drops those whose source is gone.
 */
#include "engine/backends/GlRenderTarget.h"

#include "engine/log/Debug.h"

#include <epoxy/gl.h>

namespace engine
{

namespace
{

/// Whether pA and pB name the same object (by ownership, so that a new object at a freed address is
/// another one).
bool SameSource(const std::weak_ptr<RenderTexture>& pA, const std::shared_ptr<RenderTexture>& pB)
{
    // Neither owner ordered before the other means that both share one control block; this also
    // works for a weak pointer whose object is gone.
    return !pA.owner_before(pB) && !pB.owner_before(pA);
}

} // namespace

GlRenderTargets::Target& GlRenderTargets::Find(const std::shared_ptr<RenderTexture>& pSource)
{
    for (Target& target : mTargets)
    {
        if (SameSource(target.mSource, pSource))
        {
            return target;
        }
    }
    // The returned reference holds only until the next entry is added, since growing the vector
    // may move the entries.
    Target& target = mTargets.emplace_back();
    target.mSource = pSource;
    return target;
}

// Replaces all three GL objects and leaves the new framebuffer bound, so Draw has to bind the
// earlier one again after its passes.
void GlRenderTargets::Make(Target& pTarget, const RenderTexture& pSource)
{
    pTarget.mWidth = pSource.Width();
    pTarget.mHeight = pSource.Height();
    pTarget.mColor = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, pTarget.mColor.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pTarget.mWidth, pTarget.mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // GL's default minifying filter expects mipmaps; with only level 0 present the texture could
    // not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pTarget.mDepth = GlRenderbuffer::Create();
    glBindRenderbuffer(GL_RENDERBUFFER, pTarget.mDepth.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pTarget.mWidth, pTarget.mHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    pTarget.mFramebuffer = GlFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, pTarget.mFramebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pTarget.mColor.Name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pTarget.mDepth.Name());
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    pTarget.mComplete = status == GL_FRAMEBUFFER_COMPLETE;
    if (!pTarget.mComplete)
    {
        Debug::LogError("Render target {} x {} is incomplete (GL status 0x{:x}).", pTarget.mWidth,
                        pTarget.mHeight, static_cast<unsigned>(status));
    }
}

void GlRenderTargets::Draw(const std::vector<TargetPass>& pPasses,
                           const std::function<void(const TargetPass&)>& pDrawMeshes)
{
    if (pPasses.empty())
    {
        return;
    }
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    // glClear obeys the scissor box and the depth mask, so both are set to let the whole target be
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    for (const TargetPass& pass : pPasses)
    {
        if (!pass.mTarget)
        {
            continue;
        }
        Target& target = Find(pass.mTarget);
        // A new entry has no framebuffer yet. An incomplete target keeps its recorded size, so it
        // is not rebuilt and logged again until that size changes.
        if (!target.mFramebuffer || target.mWidth != pass.mTarget->Width() ||
            target.mHeight != pass.mTarget->Height())
        {
            Make(target, *pass.mTarget);
        }
        if (!target.mComplete)
        {
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.mFramebuffer.Name());
        glViewport(0, 0, target.mWidth, target.mHeight);
        glClearColor(pass.mClearColor.r, pass.mClearColor.g, pass.mClearColor.b, pass.mClearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        pDrawMeshes(pass);
        glDisable(GL_DEPTH_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
}

unsigned GlRenderTargets::ColorOf(const Texture2D* pTexture) const
{
    if (pTexture == nullptr)
    {
        return 0;
    }
    for (const Target& target : mTargets)
    {
        // The lock keeps the source alive while its Texture() is read; entries whose source is
        // gone are passed over until Sweep removes them.
        const std::shared_ptr<RenderTexture> source = target.mSource.lock();
        if (source && target.mComplete && source->Texture().get() == pTexture)
        {
            return target.mColor.Name();
        }
    }
    return 0;
}

void GlRenderTargets::Sweep()
{
    std::erase_if(mTargets, [](const Target& pTarget) { return pTarget.mSource.expired(); });
}

} // namespace engine
