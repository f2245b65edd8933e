#pragma once

#include "Runtime/Loading/AsyncOperation.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>

class Component;
class GameObject;

// The operation scripts wait on for an authorization request: an engine
// asynchronous operation (reference counted, one reference at creation for
// the script-side wrapper) whose waiting coroutine resumes at the reply.
class UserAuthorizationAsyncOperation : public AsyncOperation
{
};

// The set of granted authorization modes and at most one pending request.
// While a request is pending a dialog object exists whose script answers
// through ReplyToUserAuthorizationRequest. On this player modes 1 and 2 are
// granted from the start. Main thread only.
class UserAuthorizationManager
{
public:
    static constexpr int32_t kInitiallyGrantedModes = 3;

    class UserAuthorizationManagerOperation : public UserAuthorizationAsyncOperation
    {
    public:
        explicit UserAuthorizationManagerOperation(UserAuthorizationManager& manager) : m_Manager(manager) {}
        // Once nothing is requested any more.
        bool IsDone() override { return m_Manager.GetRequestedModes() == 0; }
        float GetProgress() override { return 0.0f; }

    private:
        UserAuthorizationManager& m_Manager;
    };

    // Done from the start.
    class UserAuthorizationManagerErrorOperation : public UserAuthorizationAsyncOperation
    {
    public:
        bool IsDone() override { return true; }
        float GetProgress() override { return 0.0f; }
    };

    UserAuthorizationManager() = default;
    ~UserAuthorizationManager();
    UserAuthorizationManager(const UserAuthorizationManager&) = delete;
    UserAuthorizationManager& operator=(const UserAuthorizationManager&) = delete;

    // A new operation with one reference for the caller. A second request
    // while one is pending is an error ("A RequestUserAuthorization is
    // already pending.") answered with an operation that is already done; so
    // is a request for modes that are all granted.
    UserAuthorizationAsyncOperation* RequestUserAuthorization(int32_t mode);
    // Every bit of the mode is granted.
    bool HasUserAuthorization(int32_t mode) const { return (m_GrantedModes & mode) == mode; }
    // Grants the requested modes when granted is true, ends the request and
    // completes its operation (its waiting coroutine resumes). The second
    // flag is not used.
    void ReplyToUserAuthorizationRequest(bool granted, bool reserved = false);
    int32_t GetRequestedModes() const { return m_RequestedModes; }
    int32_t GetGrantedModes() const { return m_GrantedModes; }

    // Asked by the GUI every frame: the dialog's script component while a
    // request is pending (the dialog object is made on the first frame of the
    // request and destroyed on the first frame after it), else null.
    Component* GetAuthorizationDialog();
    // The dialog game object, or null.
    GameObject* GetDialogObject() const;

    // Back to the start-up state (granted 3, nothing pending, no dialog).
    void Reset();

private:
    int32_t m_GrantedModes = kInitiallyGrantedModes;
    int32_t m_RequestedModes = 0;
    // The manager's own reference, while a request is pending.
    UserAuthorizationManagerOperation* m_PendingOperation = nullptr;
    PPtr<GameObject> m_Dialog;
};

UserAuthorizationManager& GetUserAuthorizationManager();
