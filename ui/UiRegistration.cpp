/*
 * Makes the ui component classes known to the engine's ComponentRegistry, one Register call per
 * class, and then hands the synthesized clips to the clip library. Classes appear here just as
 * template arguments, so each one needs its full definition from the headers included above.
 * SoundPack::Visit looks clips up by name while a scene is read, so RegisterUiComponents has to
 * run before such a scene loads.
 */
#include "ui/UiRegistration.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/BasePanel.h"
#include "ui/PanelTips.h"
#include "ui/ResourceManager.h"
#include "ui/UIListCell.h"
#include "ui/UIManager.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/SynthClips.h"
#include "ui/effects/AutoDestroy.h"
#include "ui/effects/CoinFlight.h"
#include "ui/effects/Confetti.h"
#include "ui/effects/DelayShow.h"
#include "ui/effects/Hole.h"
#include "ui/effects/HoleImage.h"
#include "ui/effects/ParticleDestroy.h"
#include "ui/effects/UIAvatarImage.h"
#include "ui/effects/XAdaptor.h"
#include "ui/widgets/UIToggleSwap.h"

namespace game
{

void RegisterUiComponents()
{
    engine::ComponentRegistry::Register<UIManager>();
    engine::ComponentRegistry::Register<BasePanel>();
    engine::ComponentRegistry::Register<UIListCell>();
    engine::ComponentRegistry::Register<ResourceManager>();
    engine::ComponentRegistry::Register<PanelTips>();
    engine::ComponentRegistry::Register<AutoDestroy>();
    engine::ComponentRegistry::Register<ParticleDestroy>();
    engine::ComponentRegistry::Register<DelayShow>();
    engine::ComponentRegistry::Register<UIAvatarImage>();
    engine::ComponentRegistry::Register<AudioManager>();
    engine::ComponentRegistry::Register<UIToggleSwap>();
    engine::ComponentRegistry::Register<XAdaptor>();
    engine::ComponentRegistry::Register<Hole>();
    engine::ComponentRegistry::Register<HoleImage>();
    engine::ComponentRegistry::Register<Confetti>();
    engine::ComponentRegistry::Register<CoinFlight>();
    // Clips are no components: their names and makers go to AudioClipLibrary, where
    // SoundPack::Visit finds them.
    RegisterSynthClips();
}

} // namespace game
