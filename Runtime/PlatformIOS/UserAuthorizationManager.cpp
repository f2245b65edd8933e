/*
 * Handles one authorization request at a time, from RequestUserAuthorization to the reply that
 * records the grant and resumes the waiting coroutine. The pending operation marks a request as
 * open, and the manager holds a reference to it until a reply, Reset or destruction. The dialog
 * object follows that state: GetAuthorizationDialog creates it while a request is open and
 * destroys it when called afterwards.
 */
#include "Runtime/PlatformIOS/UserAuthorizationManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"

namespace
{
// Kept out of the scene's saving and hierarchy.
constexpr int kDialogHideFlags = 1;
// The list ends with a null pointer, so new component names go before it.
const char* const kDialogComponents[] = {"Transform", "UserAuthorizationDialog", nullptr};
} // namespace

UserAuthorizationManager::~UserAuthorizationManager()
{
    if (m_PendingOperation != nullptr)
        m_PendingOperation->Release();
}

UserAuthorizationAsyncOperation* UserAuthorizationManager::RequestUserAuthorization(int32_t mode)
{
    if (m_PendingOperation != nullptr)
    {
        ErrorString("A RequestUserAuthorization is already pending.");
        return new UserAuthorizationManagerErrorOperation();
    }
    // Modes already granted need no dialog, so no request is opened and the manager keeps no
    // reference to the returned operation.
    if (HasUserAuthorization(mode))
        return new UserAuthorizationManagerErrorOperation();
    m_RequestedModes = mode;
    auto* operation = new UserAuthorizationManagerOperation(*this);
    // The manager's own reference, balanced by the Release in the reply, in Reset or in the
    // destructor.
    operation->Retain();
    m_PendingOperation = operation;
    return operation;
}

void UserAuthorizationManager::ReplyToUserAuthorizationRequest(bool granted, bool)
{
    if (granted)
        m_GrantedModes |= m_RequestedModes;
    m_RequestedModes = 0;
    if (m_PendingOperation != nullptr)
    {
        UserAuthorizationManagerOperation* operation = m_PendingOperation;
        // Cleared before the coroutine runs, so code resumed by it can open a new request without
        // being refused as pending or having its operation overwritten here. The grant is already
        // recorded by then.
        m_PendingOperation = nullptr;
        operation->InvokeCoroutine();
        operation->Release();
    }
}

Component* UserAuthorizationManager::GetAuthorizationDialog()
{
    GameObject* dialog = m_Dialog;
    if (m_PendingOperation == nullptr)
    {
        if (dialog != nullptr)
            DestroyObjectWithChecks(dialog);
        m_Dialog = PPtr<GameObject>();
        return nullptr;
    }
    if (dialog == nullptr)
    {
        dialog = CreateGameObject("", kDialogComponents);
        if (dialog == nullptr)
            return nullptr;
        m_Dialog = dialog;
        dialog->SetHideFlags(kDialogHideFlags);
    }
    // Picks the script component by its base class, since the Transform in the list is not a
    // MonoBehaviour.
    return dialog->QueryComponentDerived(kMonoBehaviourClassID);
}

GameObject* UserAuthorizationManager::GetDialogObject() const
{
    return m_Dialog;
}

// Drops an open request without resuming its coroutine, and forgets the dialog object without
// destroying it.
void UserAuthorizationManager::Reset()
{
    if (m_PendingOperation != nullptr)
        m_PendingOperation->Release();
    m_PendingOperation = nullptr;
    m_GrantedModes = kInitiallyGrantedModes;
    m_RequestedModes = 0;
    m_Dialog = PPtr<GameObject>();
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager manager;
    return manager;
}
