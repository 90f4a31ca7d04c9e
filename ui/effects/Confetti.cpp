/*
 * Throws a burst of paper pieces and animates them by stepping each one's velocity, position and
 * phase every frame. Burst fills the pool, gives every piece a fresh random start and restarts the
 * shared clock; Update moves, turns and fades the pieces until mDuration has passed, then
 * deactivates them for the next burst. Nothing moves until Burst has found a RectTransform on this
 * object.
 */
#include "ui/effects/Confetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/RectTransform.h"

#include <array>
#include <cmath>
#include <string>

namespace game
{

using namespace engine;

namespace
{

/// The look's camp, coin and accent colours, so the burst belongs to the game.
constexpr std::array<Color, 6> kColours{{
    {0x2F / 255.0f, 0x80 / 255.0f, 0xED / 255.0f, 1.0f},
    {0xF2 / 255.0f, 0xC9 / 255.0f, 0x4C / 255.0f, 1.0f},
    {0xEB / 255.0f, 0x57 / 255.0f, 0x57 / 255.0f, 1.0f},
    {0x27 / 255.0f, 0xAE / 255.0f, 0x60 / 255.0f, 1.0f},
    {0x8A / 255.0f, 0xB8 / 255.0f, 0xF7 / 255.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
}};

// Subtracted from the upward velocity: a piece that starts at -80 reaches the -340 limit in Update
// after (340 - 80) / 520 = 0.5 s.
constexpr float kGravity = 520.0f; // canvas units per second squared, damped by the air below
constexpr float kFadeSeconds = 0.6f;

} // namespace

void Confetti::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mCount", mCount);
    pVisitor.Field("mDuration", mDuration);
}

void Confetti::Burst()
{
    auto* area = GetComponent<RectTransform>();
    if (area == nullptr)
    {
        return;
    }
    const Rect box = area->GetRect();
    // Pieces from earlier bursts are kept and reused, so only the shortfall is created here.
    while (static_cast<int>(mPieces.size()) < mCount)
    {
        GameObject* object = GameObject::Create("Piece" + std::to_string(mPieces.size()), GetTransform());
        object->SetLayer(GetGameObject().Layer());
        object->AddComponent<RectTransform>();
        Image* image = object->AddComponent<Image>();
        image->mRaycastTarget = false;
        mPieces.push_back(Piece{Handle<Image>(image)});
    }
    for (Piece& piece : mPieces)
    {
        // Spread over the full width and staggered in height: for a box 1000 units high, a piece
        // starts 10 to 350 units above the top edge.
        piece.mPosition = {mRandom.Range(box.mX, box.mX + box.mWidth),
                           box.mY + box.mHeight + mRandom.Range(10.0f, box.mHeight * 0.35f)};
        piece.mVelocity = {mRandom.Range(-160.0f, 160.0f), mRandom.Range(-420.0f, -80.0f)};
        piece.mSize = {mRandom.Range(14.0f, 26.0f), mRandom.Range(22.0f, 38.0f)};
        piece.mPhase = mRandom.Range(0.0f, 6.2831853f);
        piece.mSpin = mRandom.Range(4.0f, 11.0f);
        if (Image* image = piece.mImage.Get())
        {
            image->mColor =
                kColours[static_cast<std::size_t>(mRandom.Range(0, static_cast<int>(kColours.size())))];
            image->GetGameObject().SetActive(true);
        }
    }
    mElapsed = 0.0f;
    mRunning = true;
    // Places the pieces in this same call, so a reactivated one does not show where the last burst
    // left it.
    Update();
}

int Confetti::FallingCount() const
{
    int count = 0;
    for (const Piece& piece : mPieces)
    {
        const Image* image = piece.mImage.Get();
        // The whole && chain is the condition of the ?:, so a piece adds 1 only when all three
        // tests hold.
        count += mRunning && image != nullptr && image->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return count;
}

void Confetti::Update()
{
    if (!mRunning)
    {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    mElapsed += dt;
    // Stays at 1 until the last 0.6 s: with a duration of 3.2 s the fade starts at 2.6 s and is at
    // one half at 2.9 s.
    const float alpha = mathf::Clamp01((mDuration - mElapsed) / kFadeSeconds);
    for (Piece& piece : mPieces)
    {
        Image* image = piece.mImage.Get();
        if (image == nullptr)
        {
            continue;
        }
        // Paper falls fast at first, then drifts at the speed the air allows, swaying as it turns.
        piece.mVelocity.y = std::max(piece.mVelocity.y - kGravity * dt, -340.0f);
        // Exponential decay makes the slowdown independent of the frame rate: about 30 percent of
        // the sideways speed is left after one second, however many steps it took.
        piece.mVelocity.x *= std::exp(-1.2f * dt);
        piece.mPhase += piece.mSpin * dt;
        piece.mPosition += (piece.mVelocity + Vector2(std::sin(piece.mPhase) * 90.0f, 0.0f)) * dt;
        if (auto* rect = image->GetComponent<RectTransform>())
        {
            rect->mAnchoredPosition = piece.mPosition;
            // A turning piece shows its narrow edge now and then.
            rect->mSizeDelta = {piece.mSize.x * (0.25f + 0.75f * std::fabs(std::cos(piece.mPhase))),
                                piece.mSize.y};
        }
        image->mColor.a = alpha;
        if (mElapsed >= mDuration)
        {
            image->GetGameObject().SetActive(false);
        }
    }
    if (mElapsed >= mDuration)
    {
        mRunning = false;
    }
}

} // namespace game
