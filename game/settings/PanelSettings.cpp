/*
 * Connects the settings panel's two switches and two buttons to the stored settings, the vibration
 * manager and the UI manager. The buttons are wired once in Awake, while the switches get their
 * listeners and stored values at each opening. A change then runs from the switch through its
 * listener into Settings.
 */
#include "game/settings/PanelSettings.h"

#include "engine/resources/FieldVisitor.h"
#include "game/panels/PanelSupport.h"
#include "publisher/RavloUtils.h"
#include "publisher/VibrateManager.h"
#include "storage/Settings.h"
#include "ui/UIManager.h"

namespace game
{

using namespace engine;

void PanelSettings::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mTglSound", mTglSound);
    pVisitor.Field("mTglVibrate", mTglVibrate);
    pVisitor.Field("mBtnPrivacy", mBtnPrivacy);
    pVisitor.Field("mBtnClose", mBtnClose);
}

void PanelSettings::Awake()
{
    // Click listeners add up, so wiring these in OnOpen instead would make one click run the
    // method once per opening.
    WireClick(mBtnPrivacy, *this, &PanelSettings::OnClickPrivacy);
    WireClick(mBtnClose, *this, &PanelSettings::OnClickClose);
}

void PanelSettings::OnOpen()
{
    const Handle<PanelSettings> self(this);
    UIToggleSwap* sound = mTglSound.Get();
    UIToggleSwap* vibrate = mTglVibrate.Get();
    // One listener each (assigning replaces), so reopening the panel never stores a switch twice.
    if (sound != nullptr)
    {
        sound->OnSwitch = [self](bool pIsOn)
        {
            if (PanelSettings* panel = self.Get())
            {
                panel->OnSwitchSound(pIsOn);
            }
        };
    }
    if (vibrate != nullptr)
    {
        vibrate->OnSwitch = [self](bool pIsOn)
        {
            if (PanelSettings* panel = self.Get())
            {
                panel->OnSwitchVibrate(pIsOn);
            }
        };
    }
    // The values are set after the listeners are in place, since setting a switch runs its
    // listener: the stored vibration value thus also reaches VibrateManager on opening, and both
    // values are written back unchanged.
    const Settings& settings = Settings::Instance();
    if (sound != nullptr)
    {
        sound->SetIsOn(settings.GetBool(SettingKey::Toggle_Sound));
    }
    if (vibrate != nullptr)
    {
        vibrate->SetIsOn(settings.GetBool(SettingKey::Toggle_Vibrate));
    }
}

void PanelSettings::OnSwitchSound(bool pIsOn)
{
    Settings::Instance().SetBool(SettingKey::Toggle_Sound, pIsOn);
}

void PanelSettings::OnSwitchVibrate(bool pIsOn)
{
    Settings::Instance().SetBool(SettingKey::Toggle_Vibrate, pIsOn);
    // Storing alone is not relied on here: the manager is told as well, so the change takes effect
    // at once.
    VibrateManager::Instance().SetVibrateOn(pIsOn);
}

void PanelSettings::OnClickPrivacy()
{
    RavloUtils::OpenPrivacyURL();
}

void PanelSettings::OnClickClose()
{
    if (UIManager* manager = UIManager::Instance())
    {
        manager->CloseUI<PanelSettings>();
    }
}

} // namespace game
