#pragma once
/// CoinFlight: a handful of coins that fly in an arc from one point of the screen to another (a win's
/// coins to the coin counter), one after another, and tell when the last one lands.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/uikit/Image.h"

#include <functional>
#include <vector>

namespace game
{

class CoinFlight : public engine::Component
{
    ENGINE_COMPONENT(CoinFlight)
public:
    /// Called by prefab loading and cloning; lists the fields below.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called each frame: moves the coins on unscaled time.
    void Update() override;

    /// Starts mCount coins from screen point pFrom to screen point pTo, the first after mDelay seconds;
    /// pDelLanded runs once, when the last coin lands (at once when nothing can fly).
    void Fly(engine::Vector2 pFrom, engine::Vector2 pTo, std::function<void()> pDelLanded);
    /// Whether coins are still on their way.
    bool IsFlying() const { return mFlying; }
    /// Screen centres of the coins now in the air.
    std::vector<engine::Vector2> CoinsInAir() const;

    /// Coins in one flight.
    int mCount = 8;
    /// Seconds before the first coin leaves.
    float mDelay = 0.35f;
    /// Seconds between two coins.
    float mStagger = 0.07f;
    /// Seconds one coin takes.
    float mFlightSeconds = 0.75f;
    /// Side of a coin in canvas units.
    float mCoinSize = 64.0f;

private:
    bool ToLocal(engine::Vector2 pScreen, engine::Vector2& pLocal) const;

    std::vector<engine::Handle<engine::Image>> mCoins;
    engine::Vector2 mFrom{0.0f};
    engine::Vector2 mTo{0.0f};
    float mElapsed = 0.0f;
    bool mFlying = false;
    std::function<void()> mDelLanded;
};

} // namespace game
