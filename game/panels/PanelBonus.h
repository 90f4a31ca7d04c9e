#pragma once
/// PanelBonus: after a win, offers one soldier or fort skin the player does not own for a rewarded video,
/// with a preview of its model.

#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Text.h"
#include "ui/BasePanel.h"
#include "ui/effects/DelayShow.h"
#include "ui/effects/UIAvatarImage.h"

#include <cstdint>
#include <string>

namespace game
{

class PanelBonus : public BasePanel
{
    ENGINE_COMPONENT(PanelBonus)
public:
    /// mSkinType of a soldier skin.
    static constexpr std::int32_t kSoldierSkin = 0;
    /// mSkinType of a fort skin.
    static constexpr std::int32_t kFortSkin = 1;
    /// Seconds before the skip button shows.
    static constexpr float kSkipDelay = 1.5f;
    /// Scale of the fort preview.
    static constexpr float kFortScale = 1.8f;
    /// Level look of the fort preview.
    static constexpr int kFortLevel = 3;
    /// Scale of the soldier preview.
    static constexpr float kSoldierScale = 10.0f;
    /// Rotation of the soldier preview about z, in degrees.
    static constexpr float kSoldierRotationZ = 180.0f;

    /// Called by prefab loading and cloning; lists the buttons, the preview, the text and the skip button's
    /// holder.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the panel first becomes active: wires the get and skip buttons.
    void Awake() override;
    /// A coin flip chooses a fort or a soldier skin the player lacks (the other kind when every skin of the
    /// chosen kind is owned); shows its model and text, sends the kind's ad-shown event, shows the get
    /// button at once and the skip button after kSkipDelay.
    void OnOpen() override;

    /// The get button: the kind's rewarded video; when it pays out, the skin is owned, equipped and saved,
    /// and the get button hides.
    void OnClickGet();
    /// The skip button: the next level.
    void OnClickSkip();

    /// Resource path of the offered skin's blue model.
    std::string ModelPath() const;
    /// Ad placement of the offered kind: "end_building" for forts, "end_army" for soldiers.
    std::string Placement() const;

    /// Asks for the offer's rewarded video.
    engine::Handle<engine::Button> mBtnGet;
    /// Goes on to the next level.
    engine::Handle<engine::Button> mBtnSkip;
    /// Preview of the offered skin.
    engine::Handle<UIAvatarImage> mAVIBonus;
    /// What the offer is ("Watch an ad to get this fort skin!").
    engine::Handle<engine::Text> mTxtDesc;
    /// Shows the skip button after a delay.
    engine::Handle<DelayShow> mDSSkipBtn;
    /// kSoldierSkin or kFortSkin; -1 before the first opening.
    std::int32_t mSkinType = -1;
    /// Id of the offered skin; -1 before the first opening.
    std::int32_t mSkinID = -1;
};

} // namespace game
