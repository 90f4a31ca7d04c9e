/*
 * Plays one floating message as a tween sequence: ShowTip resets the text, builds the rise, wait
 * and fade steps and leaves closing the panel to the completion callback.
 */
#include "ui/PanelTips.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/UiTweens.h"

namespace game
{

using namespace engine;

void PanelTips::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mTxtTips", mTxtTips);
    pVisitor.Field("mMoveVal1", mMoveVal1);
    pVisitor.Field("mMoveVal2", mMoveVal2);
}

void PanelTips::ShowTip(std::string pTip)
{
    Text* text = mTxtTips.Get();
    if (text == nullptr)
    {
        Debug::LogError("Target is invalid.");
        return;
    }
    text->mText = std::move(pTip);
    // The UI is drawn in hierarchy order: as the last panel the tip shows over whatever asked for it.
    GetTransform().SetAsLastSibling();
    Transform& t = text->GetTransform();
    const Vector3 local = t.LocalPosition();
    // Must come before y0 is read; otherwise a tip replacing a half-risen one would start from
    // that height.
    t.SetLocalPosition({local.x, 0.0f, local.z});
    text->SetAlpha(0.0f);
    if (mTweenSequence.IsPlaying())
    {
        mTweenSequence.Kill();
    }

    // Both moves count from this start: with the defaults 60 and 120 the text rises 60, then
    // another 60.
    const float y0 = t.Position().y;
    mTweenSequence = Tweens::CreateSequence();
    mTweenSequence.Append(Tweens::MoveY(t, y0 + mMoveVal1, 0.5f))
        .Join(UiTweens::Fade(*text, 1.0f, 0.5f))
        .AppendInterval(1.0f)
        .Append(Tweens::MoveY(t, y0 + mMoveVal2, 0.5f))
        .Join(UiTweens::Fade(*text, 0.0f, 0.5f));
    // The panel may be destroyed before the sequence ends; the handle is then empty and nothing is
    // closed.
    const Handle<PanelTips> self(this);
    mTweenSequence.OnComplete(
        [self]()
        {
            if (PanelTips* panel = self.Get())
            {
                panel->Close();
            }
        });
}

} // namespace game
