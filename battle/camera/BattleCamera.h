#pragma once
/// BattleCamera: frames the board for the screen it is shown on. The camera on the same object is a
/// perspective camera tilted toward the top of the board, so forts stand up and tunnel walls read as depth;
/// it is placed so the board fills the screen below the top bar on any portrait (or landscape) window.
/// Everything that maps between the screen and the board (pointer rays, fort labels, the bot's hand, a
/// guide's hand) goes through the engine camera, so it follows the framing without knowing of it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine
{
class Camera;
class FieldVisitor;
} // namespace engine

namespace game
{

/// Where the camera stands and how it turns.
struct CameraPose
{
    engine::Vector3 mPosition{0.0f};
    engine::Quaternion mRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// What the framing keeps in view.
struct BoardFraming
{
    /// Angle between the view direction and straight down, degrees (0 looks straight down).
    float mTiltDegrees = 31.0f;
    /// Vertical field of view, degrees.
    float mFieldOfView = 30.0f;
    /// Half the size of the board on the ground (x, y), centred on the origin.
    engine::Vector2 mBoardHalfSize{6.75f, 11.25f};
    /// The near right corner of what must stay on screen (the near row's outer fort with its side); the
    /// board's own near corners may leave a narrow screen, since only ground lies there.
    engine::Vector2 mContentCorner{6.0f, -10.0f};
    /// Part of the screen height above the board's far edge on a 9:16 screen: the match's top bar and
    /// room for the far forts' labels. Other shapes keep the same room in UI units (see TopInsetFor).
    float mTopInset = 0.25f;
    /// Part of the screen height left below the board.
    float mBottomInset = 0.01f;
};

/// The UI canvas's reference shape (1080 x 1920), which it scales to by width and height half each.
inline constexpr float kReferenceAspect = 9.0f / 16.0f;

/// The part of the screen height above the board's far edge on a screen of aspect pAspect: the canvas
/// draws the top bar at sqrt(aspect / kReferenceAspect) times the share of the height it takes on the
/// reference shape, and the board keeps clear of it on a landscape window as on a phone.
float TopInsetFor(const BoardFraming& pFraming, float pAspect);

/// The pose that shows the board's far edge just below the top inset and its near edge as low as the
/// screen allows: at the bottom inset, or higher when the screen is too narrow for the content width.
/// pAspect is the viewport's width over its height.
CameraPose FrameBoard(const BoardFraming& pFraming, float pAspect);

class BattleCamera : public engine::Component
{
    ENGINE_COMPONENT(BattleCamera)
public:
    /// The framing; set on the battle scene's camera.
    BoardFraming mFraming;

    /// Called by prefab loading and cloning: the framing fields.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// When the camera is created: frames the board before anything maps a point through it.
    void Awake() override;
    /// Every frame: frames again when the screen's shape changed (a resized window).
    void Update() override;

    /// A point on the board (or above it) as screen pixels, origin bottom-left, y up; the guide's and the
    /// bot's way to find where a board point is shown. (0, 0) without a camera.
    engine::Vector2 BoardToScreen(engine::Vector3 pWorld) const;

private:
    /// Places the camera for the current screen.
    void Frame();

    engine::Handle<engine::Camera> mCamera;
    /// The aspect the camera was last framed for.
    float mFramedAspect = 0.0f;
};

} // namespace game
