#pragma once
/// Confetti: a burst of small coloured paper pieces that fall and flutter across its rect, then fade;
/// laid behind a win panel's card to celebrate. Draws from its own seeded stream, so a burst never
/// changes a match.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/random/RandomSource.h"
#include "engine/uikit/Image.h"

#include <vector>

namespace game
{

class Confetti : public engine::Component
{
    ENGINE_COMPONENT(Confetti)
public:
    /// Called by prefab loading and cloning; lists mCount and mDuration.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called each frame: moves the pieces on unscaled time and hides them once the burst is over.
    void Update() override;

    /// Called when the win shows: mCount pieces start above the top edge and fall for mDuration seconds.
    void Burst();
    /// Pieces still falling.
    int FallingCount() const;

    /// Pieces in one burst.
    int mCount = 70;
    /// Seconds a burst lasts.
    float mDuration = 3.2f;

private:
    struct Piece
    {
        engine::Handle<engine::Image> mImage;
        engine::Vector2 mPosition{0.0f};
        engine::Vector2 mVelocity{0.0f};
        engine::Vector2 mSize{0.0f};
        float mPhase = 0.0f;
        float mSpin = 0.0f;
    };

    std::vector<Piece> mPieces;
    float mElapsed = 0.0f;
    bool mRunning = false;
    engine::RandomSource mRandom{0xC0FE77175ULL};
};

} // namespace game
