#pragma once
/// UserAgreementPanel: the consent screen shown before the game is first entered. It shows the user
/// agreement with links to the agreement and privacy pages and an age-rating badge that opens an age
/// notice; declining asks once more, declining again quits. Acceptance is kept in the preference store, so
/// later starts go straight into the game. A screen of its own, loaded from resources; Open is its entry.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): the publisher's names of members and handlers.
class UserAgreementPanel : public engine::Component
{
    ENGINE_COMPONENT(UserAgreementPanel)
public:
    /// The age ratings the badge can show.
    enum class AgeType : std::int32_t
    {
        Age8 = 0,
        Age12 = 1,
        Age16 = 2,
        Age18 = 3,
    };
    /// The views of the screen.
    enum class ViewType : std::int32_t
    {
        AgreementView = 0,
        QuitView = 1,
        AgeTipsView = 2,
    };

    /// The screen resource Open loads.
    static constexpr std::string_view kPrefabPath = "CommonView/UI/Prefabs/UserAgreement";
    /// Name of the screen object Open makes.
    static constexpr std::string_view kObjectName = "UserAgreement";
    /// The preference int that records acceptance (1), without the publisher's key prefix.
    static constexpr std::string_view kAgreeKey = "HasAgreeFlg";

    /// What the screen shares while it is shown (one screen at a time, per engine).
    struct Shared
    {
        /// The view "content/AgreementView".
        engine::Handle<engine::GameObject> AgreementView;
        /// The view "content/QuitView".
        engine::Handle<engine::GameObject> QuitView;
        /// The view "content/AgeTipsView".
        engine::Handle<engine::GameObject> AgeTipsView;
        /// The button "content/AgreementView/OKButton".
        engine::Handle<engine::Button> agreementview_okbtn;
        /// The button "content/AgreementView/CancelButton".
        engine::Handle<engine::Button> agreementview_cancelbtn;
        /// The button "content/AgreementView/AgeButton".
        engine::Handle<engine::Button> agreementview_agebtn;
        /// The button "content/AgreementView/Url01Button".
        engine::Handle<engine::Button> agreementview_url01btn;
        /// The button "content/AgreementView/Url02Button".
        engine::Handle<engine::Button> agreementview_url02btn;
        /// The button "content/QuitView/OKButton".
        engine::Handle<engine::Button> quitview_okbtn;
        /// The button "content/QuitView/CancelButton".
        engine::Handle<engine::Button> quitview_cancenbtn;
        /// The button "content/QuitView/Url01Button".
        engine::Handle<engine::Button> quitview_url01btn;
        /// The button "content/QuitView/Url02Button".
        engine::Handle<engine::Button> quitview_url02btn;
        /// The button "content/QuitView/Url03Button".
        engine::Handle<engine::Button> quitview_url03btn;
        /// The button "content/AgeTipsView/CloseButton".
        engine::Handle<engine::Button> agetipsview_closebtn;
        /// The 8+ badge on the age button.
        engine::Handle<engine::GameObject> imageAge8;
        /// The 12+ badge on the age button.
        engine::Handle<engine::GameObject> imageAge12;
        /// The 16+ badge on the age button.
        engine::Handle<engine::GameObject> imageAge16;
        /// The 18+ badge on the age button.
        engine::Handle<engine::GameObject> imageAge18;
        /// The 8+ age notice.
        engine::Handle<engine::GameObject> bgAgeTips8;
        /// The 12+ age notice.
        engine::Handle<engine::GameObject> bgAgeTips12;
        /// The 16+ age notice.
        engine::Handle<engine::GameObject> bgAgeTips16;
        /// The 18+ age notice.
        engine::Handle<engine::GameObject> bgAgeTips18;
        /// Enters the game; run once, on acceptance.
        std::function<void()> enterGameCallback;
        /// The rating shown.
        AgeType ageType = AgeType::Age8;
        /// The screen shown, or empty.
        engine::Handle<UserAgreementPanel> userAgreementPanel;
        /// Set for runs that nobody answers (headless, autoplay, a chosen level).
        bool mUnattended = false;
    };

    /// The current engine's shared state.
    static Shared& Current();

    /// The address of the publisher's user-agreement page; taken from the account settings on waking.
    std::string url01Str;
    /// The address of the publisher's privacy-policy page; taken from the account settings on waking.
    std::string url02Str;

    /// The entry: after acceptance runs _enterGameCallback at once; otherwise shows the screen (one at a
    /// time) with _ageType's badge and keeps _enterGameCallback for the acceptance (a later call replaces
    /// both). In an unattended run it enters at once and stores nothing.
    static void Open(AgeType _ageType, std::function<void()> _enterGameCallback);
    /// Hides the three views, shows _viewId's, then ShowAgeType.
    static void ShowView(ViewType _viewId);
    /// Hides the eight rating images, then shows the badge and the notice of the shared rating.
    static void ShowAgeType();
    /// Called by the program for runs nobody answers: Open then enters the game without showing anything
    /// and without storing acceptance.
    static void SetUnattended(bool pUnattended) { Current().mUnattended = pUnattended; }
    /// Whether acceptance is stored.
    static bool HasAgreed();

    /// Called on waking: takes the two page addresses from the account settings.
    void Awake() override;
    /// Called whenever the screen object becomes active: GetUI, then Init.
    void OnEnable() override;

    /// Finds the views, buttons and images by their child paths.
    void GetUI();
    /// Attaches the click handlers (replacing earlier ones) and shows the agreement view.
    void Init();
    /// Clears the current screen and destroys this one's object.
    void hide();
    /// Acceptance: enters the game, stores the flag (saved at the store's next flush), ends the screen.
    void agreeEnterGame();

    /// Agreement view OK: accept.
    void OnButton_agreementview_okbtn();
    /// Agreement view Cancel: the quit view.
    void OnButton_agreementview_cancelbtn();
    /// The age badge: the age notice over the current view.
    void OnButton_agreementview_agebtn();
    /// Quit view OK: accept.
    void OnButton_quitview_okbtn();
    /// Quit view Cancel: quits the application.
    void OnButton_quitview_cancenbtn();
    /// Opens the user-agreement page.
    void OnButton_OpenUrl01();
    /// Opens the privacy-policy page.
    void OnButton_OpenUrl02();
    /// Age notice Close: hides only the notice.
    void OnButton_agetipsview_closebtn();
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
