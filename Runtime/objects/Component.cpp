#include "Runtime/objects/Component.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

Component::Component(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

Component::~Component() = default;

void Component::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    (void)m_GameObject.Get();
}

const char* Component::GetName() const
{
    GameObject* gameObject = m_GameObject.Get();
    return gameObject != nullptr ? gameObject->GetName() : GetClassName().c_str();
}

void Component::SetName(const char* name)
{
    GameObject* gameObject = m_GameObject.Get();
    if (gameObject != nullptr)
        gameObject->SetName(name);
}

void Component::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    GameObject* gameObject = m_GameObject.Get();
    if (gameObject != nullptr)
        gameObject->SendMessageAny(message, data);
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* gameObject = m_GameObject.Get();
    if (gameObject == nullptr || gameObject->GetComponentIndex(this) != -1)
        return;
    LogString(FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.",
                           GetClassName().c_str())
                  .c_str(),
              0, __FILE__, __LINE__, kLogModeError, gameObject->GetInstanceID());
    gameObject->AttachComponent(*this);
    // A transform whose entry was lost finds its game object given a new
    // one: it must not become a second transform that the hierarchy and its
    // destruction walk past.
    if (GetCachedClassID() == Transform::kClassID)
        gameObject->KeepOneTransform();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Component)
