#pragma once
/// GlRenderTargets: the GL side of render targets (RenderTexture.h). Each target gets a framebuffer with
/// a colour texture of its size and a depth renderbuffer, made when something is first drawn into it and
/// made again when its size changes. The UI samples a target through its Texture(); ColorOf names the GL
/// texture that holds what was drawn for it. Like the GlObjects it holds, it must go while its context is
/// current.

#include "engine/backends/GlObjects.h"
#include "engine/render/RenderList.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine
{

class GlRenderTargets
{
public:
    /// Called at the start of a frame, before the screen is drawn: for each pass, binds its target (made or
    /// remade at its size first), clears it to the pass's clear colour and depth, and runs pDrawMeshes with
    /// the depth test on and the viewport on the whole target; then binds again the framebuffer that was
    /// bound before. A target GL cannot complete gets one error line and stays blank.
    void Draw(const std::vector<TargetPass>& pPasses,
              const std::function<void(const TargetPass&)>& pDrawMeshes);
    /// The GL texture drawn for the live target whose Texture() is pTexture, or 0 when there is none
    /// (pTexture null included).
    unsigned ColorOf(const Texture2D* pTexture) const;
    /// Called now and then: frees the GL objects of targets that are gone.
    void Sweep();
    /// Number of targets that have GL objects.
    std::size_t Count() const { return mTargets.size(); }

private:
    struct Target
    {
        std::weak_ptr<RenderTexture> mSource;
        int mWidth = 0;
        int mHeight = 0;
        bool mComplete = false;
        GlTexture mColor;
        GlRenderbuffer mDepth;
        GlFramebuffer mFramebuffer;
    };

    /// pSource's entry, made (with no GL objects yet) when it has none.
    Target& Find(const std::shared_ptr<RenderTexture>& pSource);
    /// Gives pTarget GL objects of pSource's size.
    static void Make(Target& pTarget, const RenderTexture& pSource);

    std::vector<Target> mTargets;
};

} // namespace engine
