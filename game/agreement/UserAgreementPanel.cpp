/*
 * Asks the player for consent and holds back entry into the game until it is given. Open either
 * runs the callback at once or makes the screen from its prefab; activating that screen runs
 * OnEnable, which finds the child objects, attaches the clicks and shows the first view. From then
 * on the buttons drive everything: they switch views, open pages, quit, or end in agreeEnterGame,
 * which runs the kept callback and stores the flag. Handles, rating and callback sit in one Shared
 * per engine, which is how the static methods reach the screen's parts.
 */
#include "game/agreement/UserAgreementPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "publisher/RavloUtils.h"
#include "publisher/StaticStringsKey.h"
#include "ui/ResourceManager.h"

#include <string>
#include <utility>

namespace game
{

using namespace engine;

namespace
{

// Gives null when no child lies at pPath. GetUI turns that into an empty handle, so a screen that
// lacks a part still opens and simply does without it.
GameObject* FindObject(const GameObject& pRoot, std::string_view pPath)
{
    Transform* child = pRoot.GetTransform().Find(pPath);
    return child != nullptr ? &child->GetGameObject() : nullptr;
}

// The handle is empty both when the path is missing and when the object found there has no Button.
Handle<Button> FindButton(const GameObject& pRoot, std::string_view pPath)
{
    GameObject* object = FindObject(pRoot, pPath);
    return Handle<Button>(object != nullptr ? object->GetComponent<Button>() : nullptr);
}

void SetShown(const Handle<GameObject>& pObject, bool pShown)
{
    // An empty handle, from a child that GetUI did not find, is skipped without a message.
    if (GameObject* object = pObject.Get())
    {
        object->SetActive(pShown);
    }
}

/// pButton's click runs pMethod on the screen while it lives; earlier listeners are dropped, so that a
/// screen activated again never answers one click twice.
void Attach(const Handle<Button>& pButton, UserAgreementPanel& pPanel, void (UserAgreementPanel::*pMethod)())
{
    Button* button = pButton.Get();
    if (button == nullptr)
    {
        return;
    }
    // The listener holds a handle and not the reference, because the screen may be gone when the
    // click arrives; the handle then gives null and the click does nothing.
    const Handle<UserAgreementPanel> self(&pPanel);
    button->mOnClick.RemoveAllListeners();
    button->mOnClick.AddListener(
        [self, pMethod]
        {
            if (UserAgreementPanel* panel = self.Get())
            {
                (panel->*pMethod)();
            }
        });
}

} // namespace

UserAgreementPanel::Shared& UserAgreementPanel::Current()
{
    return Engine::Get().State<Shared>();
}

bool UserAgreementPanel::HasAgreed()
{
    // A missing key reads as 0, and only a stored 1 counts as acceptance.
    return PlayerPrefs::GetInt(kAgreeKey, 0) == 1;
}

void UserAgreementPanel::Open(AgeType _ageType, std::function<void()> _enterGameCallback)
{
    Shared& shared = Current();
    // Both cases enter from inside this call and leave the shared state untouched, so no screen or
    // callback is left waiting.
    if (HasAgreed() || shared.mUnattended)
    {
        // Calling an empty std::function throws, so a caller may pass none.
        if (_enterGameCallback)
        {
            _enterGameCallback();
        }
        return;
    }
    // Must be set before Instantiate: OnEnable runs inside it and goes through Init and ShowView
    // to ShowAgeType, which reads this rating. For Age16 the new screen comes up with the 16+
    // badge; set afterwards, it would come up with the previous rating, Age8 on a first call.
    shared.ageType = _ageType;
    // A screen that is already up is kept, so two calls never stack two screens.
    if (!shared.userAgreementPanel)
    {
        const Handle<GameObject> prefab =
            ResourceManager::Instance().LoadRes<GameObject>(std::string(kPrefabPath));
        UserAgreementPanel* panel = nullptr;
        if (prefab)
        {
            // The activation step runs inside Instantiate, with the rating already chosen.
            GameObject* screen = Instantiate(*prefab);
            screen->SetName(std::string(kObjectName));
            panel = screen->GetComponent<UserAgreementPanel>();
        }
        // Null stands for a prefab that did not load as well as for one whose object carries no
        // UserAgreementPanel.
        if (panel == nullptr)
        {
            // Without its screen nobody could ever answer; the game goes on, and nothing is stored.
            Debug::LogError(
                "The user agreement screen \"{}\" could not be made; the game is entered without it.",
                kPrefabPath);
            if (_enterGameCallback)
            {
                _enterGameCallback();
            }
            return;
        }
        shared.userAgreementPanel = Handle<UserAgreementPanel>(panel);
    }
    // Moved only now, because the failure branch above still needs the callback to enter the game.
    shared.enterGameCallback = std::move(_enterGameCallback);
}

void UserAgreementPanel::ShowView(ViewType _viewId)
{
    // Hiding all three first means the views need no knowledge of which one was showing. The
    // handles come from GetUI, so this has no effect on a screen before that has run.
    Shared& shared = Current();
    SetShown(shared.AgreementView, false);
    SetShown(shared.QuitView, false);
    SetShown(shared.AgeTipsView, false);
    switch (_viewId)
    {
    case ViewType::AgreementView:
        SetShown(shared.AgreementView, true);
        break;
    case ViewType::QuitView:
        SetShown(shared.QuitView, true);
        break;
    case ViewType::AgeTipsView:
        SetShown(shared.AgeTipsView, true);
        break;
    }
    // Refreshed with every switch, so the notice already has the right image when the age button
    // shows it without coming through here.
    ShowAgeType();
}

void UserAgreementPanel::ShowAgeType()
{
    Shared& shared = Current();
    // The list holds addresses, so the loop reads the shared handles in place. With Age12, all
    // eight images are hidden here and then imageAge12 and bgAgeTips12 are shown again. A new
    // rating needs its two images in this list and a case below; left out of the list, they would
    // stay visible beside another rating's.
    for (const Handle<GameObject>* image :
         {&shared.imageAge8, &shared.imageAge12, &shared.imageAge16, &shared.imageAge18, &shared.bgAgeTips8,
          &shared.bgAgeTips12, &shared.bgAgeTips16, &shared.bgAgeTips18})
    {
        SetShown(*image, false);
    }
    switch (shared.ageType)
    {
    case AgeType::Age8:
        SetShown(shared.imageAge8, true);
        SetShown(shared.bgAgeTips8, true);
        break;
    case AgeType::Age12:
        SetShown(shared.imageAge12, true);
        SetShown(shared.bgAgeTips12, true);
        break;
    case AgeType::Age16:
        SetShown(shared.imageAge16, true);
        SetShown(shared.bgAgeTips16, true);
        break;
    case AgeType::Age18:
        SetShown(shared.imageAge18, true);
        SetShown(shared.bgAgeTips18, true);
        break;
    }
}

void UserAgreementPanel::Awake()
{
    // The link handlers read these strings at the click, so a changed address would need no new
    // listener.
    url01Str = StaticStringsKey::AGREEMENT_URL();
    url02Str = StaticStringsKey::PRIVACY_URL();
}

void UserAgreementPanel::OnEnable()
{
    // The order matters: Init attaches to the buttons and shows the view through the handles that
    // GetUI stores. Both run on each activation, so a screen switched off and on again starts over
    // at the agreement view.
    GetUI();
    Init();
}

void UserAgreementPanel::GetUI()
{
    Shared& shared = Current();
    const GameObject& root = GetGameObject();
    const auto object = [&root](std::string_view pPath)
    { return Handle<GameObject>(FindObject(root, pPath)); };
    // The paths are relative to the screen's root object and must match the prefab's child names
    // exactly. Renaming a child there leaves its handle empty, and the button or image stops
    // responding without an error.
    shared.AgreementView = object("content/AgreementView");
    shared.QuitView = object("content/QuitView");
    shared.AgeTipsView = object("content/AgeTipsView");
    shared.agreementview_okbtn = FindButton(root, "content/AgreementView/OKButton");
    shared.agreementview_cancelbtn = FindButton(root, "content/AgreementView/CancelButton");
    shared.agreementview_agebtn = FindButton(root, "content/AgreementView/AgeButton");
    shared.agreementview_url01btn = FindButton(root, "content/AgreementView/Url01Button");
    shared.agreementview_url02btn = FindButton(root, "content/AgreementView/Url02Button");
    shared.quitview_okbtn = FindButton(root, "content/QuitView/OKButton");
    shared.quitview_cancenbtn = FindButton(root, "content/QuitView/CancelButton");
    shared.quitview_url01btn = FindButton(root, "content/QuitView/Url01Button");
    shared.quitview_url02btn = FindButton(root, "content/QuitView/Url02Button");
    shared.quitview_url03btn = FindButton(root, "content/QuitView/Url03Button");
    shared.agetipsview_closebtn = FindButton(root, "content/AgeTipsView/CloseButton");
    shared.imageAge8 = object("content/AgreementView/AgeButton/Image8");
    shared.imageAge12 = object("content/AgreementView/AgeButton/Image12");
    shared.imageAge16 = object("content/AgreementView/AgeButton/Image16");
    shared.imageAge18 = object("content/AgreementView/AgeButton/Image18");
    shared.bgAgeTips8 = object("content/AgeTipsView/AgeTips8");
    shared.bgAgeTips12 = object("content/AgeTipsView/AgeTips12");
    shared.bgAgeTips16 = object("content/AgeTipsView/AgeTips16");
    shared.bgAgeTips18 = object("content/AgeTipsView/AgeTips18");
}

void UserAgreementPanel::Init()
{
    Shared& shared = Current();
    Attach(shared.agreementview_okbtn, *this, &UserAgreementPanel::OnButton_agreementview_okbtn);
    Attach(shared.agreementview_cancelbtn, *this, &UserAgreementPanel::OnButton_agreementview_cancelbtn);
    Attach(shared.agreementview_agebtn, *this, &UserAgreementPanel::OnButton_agreementview_agebtn);
    Attach(shared.agreementview_url01btn, *this, &UserAgreementPanel::OnButton_OpenUrl01);
    Attach(shared.agreementview_url02btn, *this, &UserAgreementPanel::OnButton_OpenUrl02);
    Attach(shared.quitview_okbtn, *this, &UserAgreementPanel::OnButton_quitview_okbtn);
    Attach(shared.quitview_cancenbtn, *this, &UserAgreementPanel::OnButton_quitview_cancenbtn);
    Attach(shared.quitview_url01btn, *this, &UserAgreementPanel::OnButton_OpenUrl01);
    Attach(shared.quitview_url02btn, *this, &UserAgreementPanel::OnButton_OpenUrl02);
    // The quit view has three link buttons for two pages: its second and third both open url02Str.
    Attach(shared.quitview_url03btn, *this, &UserAgreementPanel::OnButton_OpenUrl02);
    Attach(shared.agetipsview_closebtn, *this, &UserAgreementPanel::OnButton_agetipsview_closebtn);
    ShowView(ViewType::AgreementView);
}

void UserAgreementPanel::hide()
{
    Shared& shared = Current();
    // Cleared before the object is destroyed, so that a later Open makes a new screen and does not
    // take the ending one for the one on show.
    shared.userAgreementPanel.Reset();
    Object::Destroy(&GetGameObject());
}

void UserAgreementPanel::agreeEnterGame()
{
    Shared& shared = Current();
    // Taken out first: a second accept in the same frame finds nothing to run.
    std::function<void()> enter = std::move(shared.enterGameCallback);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    shared.enterGameCallback = nullptr;
    // Taken before the callback runs, since afterwards this object may no longer exist and its
    // members must not be touched directly.
    const Handle<UserAgreementPanel> self(this);
    if (enter)
    {
        enter();
    }
    // Stored after entering, so HasAgreed still gives false inside the callback on a first
    // acceptance. The call uses no member of the screen and therefore works even if the screen is
    // gone.
    PlayerPrefs::SetInt(kAgreeKey, 1);
    // Entering may have unloaded the scene at once (a load asked for outside a frame): then the screen is
    // gone already and only the record of it is left to clear.
    if (UserAgreementPanel* panel = self.Get())
    {
        panel->hide();
    }
    else
    {
        Current().userAgreementPanel.Reset();
    }
}

void UserAgreementPanel::OnButton_agreementview_okbtn()
{
    agreeEnterGame();
}

void UserAgreementPanel::OnButton_agreementview_cancelbtn()
{
    // Nothing is stored on this first refusal; the player can still accept from the quit view.
    ShowView(ViewType::QuitView);
}

void UserAgreementPanel::OnButton_agreementview_agebtn()
{
    // Bypasses ShowView, which would hide the view underneath; closing the notice then reveals
    // that view unchanged.
    SetShown(Current().AgeTipsView, true);
}

void UserAgreementPanel::OnButton_quitview_okbtn()
{
    agreeEnterGame();
}

void UserAgreementPanel::OnButton_quitview_cancenbtn()
{
    Debug::Log("[UserAgreementPanel] declined twice: quitting");
    // The flag stays unset, so the next attended start asks again.
    Engine::Get().RequestQuit();
}

void UserAgreementPanel::OnButton_OpenUrl01()
{
    RavloUtils::OpenUrl(url01Str);
}

void UserAgreementPanel::OnButton_OpenUrl02()
{
    RavloUtils::OpenUrl(url02Str);
}

void UserAgreementPanel::OnButton_agetipsview_closebtn()
{
    // Does not go through ShowView either: the view below was never hidden and needs no restoring.
    SetShown(Current().AgeTipsView, false);
}

} // namespace game
