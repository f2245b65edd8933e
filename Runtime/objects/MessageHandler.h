#pragma once

#include "Runtime/objects/DynamicBitset.h"
#include "Runtime/objects/MessageIdentifier.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/ScriptingHooks.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The payload handed to every handler.
struct MessageData
{
    // The parameter class of the payload; 0 for none.
    int type = 0;
    // A scalar (int, bool, float bits) or a pointer; an Object* for an engine class ID.
    uintptr_t data = 0;
    // A managed object, with type MessageIdentifier::kScriptObjectParameter.
    ScriptingObjectPtr scriptObject = nullptr;
};

using MessageCallback = void (*)(Object* receiver, int messageID, MessageData& data);
using CanHandleMessageCallback = bool (*)(Object* receiver, int messageID, MessageData& data);

// The handlers of one class, indexed by message ID.
class MessageForwarder
{
public:
    void RegisterMessageCallback(int messageID, MessageCallback handler, int parameterClassID);
    void RegisterAllMessagesCallback(MessageCallback generalHandler, CanHandleMessageCallback canHandle);

    // The handler at the message ID, else the general handler.
    void HandleMessage(Object* receiver, int messageID, MessageData& data) const;
    // A handler at the message ID, or a general handler for a script-visible message.
    bool HasMessageCallback(const MessageIdentifier& identifier) const;
    bool CanHandleMessage(Object* receiver, const MessageIdentifier& identifier) const;
    // Fills what this class lacks from an ancestor's forwarder; filled entries stay.
    void AddBaseMessages(const MessageForwarder& base);

    MessageCallback GetHandler(int messageID) const;
    // 0 when the class declared none at the message ID.
    int GetExpectedParameter(int messageID) const;
    MessageCallback GetGeneralHandler() const { return m_GeneralHandler; }

private:
    std::vector<MessageCallback> m_Handlers;
    std::vector<int> m_SupportedParameters;
    MessageCallback m_GeneralHandler = nullptr;
    CanHandleMessageCallback m_CanHandleGeneralMessage = nullptr;
};

// The process-wide message tables: one support bit per (class, message), so a
// send costs one bit test and one indirect call. Main thread only.
class MessageHandler
{
public:
    // Declarations made by class initialisation callbacks, after numbering and
    // before Initialize. A second registration for the same pair replaces the first.
    static void RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageCallback handler,
                                        int parameterClassID);
    static void RegisterAllMessagesCallback(int classID, MessageCallback generalHandler,
                                            CanHandleMessageCallback canHandle);

    // Numbers the messages of the identifier list by name.
    void InitializeMessageIdentifiers();
    // Builds the tables from the declarations; later declarations do not reach dispatch.
    void Initialize();

    bool HasMessageCallback(int classID, int messageID) const
    {
        return size_t(classID) < size_t(m_ClassCount) && size_t(messageID) < size_t(m_MessageCount) &&
               m_SupportedMessages.Test(size_t(classID) + size_t(messageID) * size_t(m_ClassCount));
    }
    void HandleMessage(Object* receiver, int classID, int messageID, MessageData& data) const
    {
        m_Forwarder[size_t(classID)].HandleMessage(receiver, messageID, data);
    }
    bool CanHandleMessage(Object* receiver, int classID, int messageID) const;
    // One support bit, to be set or cleared after Initialize; the pair must be in the table.
    BitsetReference GetSupportBit(int classID, int messageID)
    {
        ++m_SupportChanges;
        return BitsetReference{&m_SupportedMessages, size_t(classID) + size_t(messageID) * size_t(m_ClassCount)};
    }
    // Grows whenever the support table may have changed (it was built, or a
    // bit was handed out to be set), so a walk that counted its receivers
    // knows whether the count still holds.
    uint32_t SupportChangeCount() const { return m_SupportChanges; }

    // Lookups by message ID; an empty name, 0 and a blank identifier for unknown IDs.
    const char* MessageIDToName(int messageID) const;
    int MessageIDToParameterClass(int messageID) const;
    MessageIdentifier GetMessageId(int messageID) const;
    // -1 for a name that takes no part in the tables.
    int MessageNameToIndex(std::string_view name) const;

    int GetClassCount() const { return m_ClassCount; }
    // The number of numbered messages.
    int GetMessageCount() const { return int(m_MessageIdentifiers.size()); }

private:
    void BuildSupportTable(std::vector<MessageForwarder>& forwarders);

    DynamicBitset m_SupportedMessages;
    uint32_t m_SupportChanges = 0;
    std::vector<MessageForwarder> m_Forwarder;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<MessageIdentifier> m_MessageIdentifiers;
    // Looked up by views: a behaviour asks for every message it may handle each
    // time it wakes, and a string made per lookup was most of that.
    std::map<std::string, int, std::less<>> m_MessageNameToIndex;
};

// Creates the handler and the empty declaration table, then numbers the
// messages; runs once at start-up after Object::RegisterAllClasses.
void CreateMessageHandler();
// The class clean-up of game objects removes the handler and the declarations.
void DestroyMessageHandler();
// Null before CreateMessageHandler.
MessageHandler* GetMessageHandlerPointer();
MessageHandler& GetMessageHandler();

// Delivers the message to one object when its class handles it; nothing otherwise.
inline void SendMessageToObject(Object* receiver, const MessageIdentifier& message, MessageData& data)
{
    MessageHandler* handler = GetMessageHandlerPointer();
    const int classID = receiver->GetCachedClassID();
    if (handler != nullptr && handler->HasMessageCallback(classID, message.messageID))
        handler->HandleMessage(receiver, classID, message.messageID, data);
}
