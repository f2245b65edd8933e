/*
 * Turns the handlers that classes declare into tables that decide which objects receive which
 * message. CreateMessageHandler numbers the message names; class declarations then gather in a
 * list outside the handler, stored by class and message ID. Initialize takes that list over, adds
 * inherited handlers and works out one support bit per class and message. Delivery goes through
 * the forwarder of a class, which prefers a message's own callback to the general one.
 * Declarations must fall between the numbering and Initialize, since later ones do not reach the
 * tables already built.
 */
#include "Runtime/objects/MessageHandler.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace
{
// Main thread only, like everything of the message tables.
MessageHandler* s_MessageHandler = nullptr;
// Declarations collected between class initialisation and MessageHandler::Initialize.
std::vector<MessageForwarder>* s_RegistrationForwarders = nullptr;
// The highest class ID derived from Component; computed on first use after CreateMessageHandler.
int s_HighestComponentClassID = -1;
// A separate flag, because -1 is also a valid result: it stands for no class derived from
// Component.
bool s_HighestComponentClassIDKnown = false;

void LogMessageError(const std::string& text)
{
    LogString(text.c_str(), 0, __FILE__, __LINE__, kLogModeError);
}

// The attribute lets the compiler check the arguments against the format. Text beyond 511
// characters is cut off.
__attribute__((format(printf, 1, 2))) void LogMessageErrorFormat(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    LogString(text, 0, __FILE__, __LINE__, kLogModeError);
}

// Takes the last entry as the highest, so it relies on the class list being in ascending order.
// The answer is kept until the handler is created anew or destroyed.
int GetHighestComponentClassID()
{
    if (!s_HighestComponentClassIDKnown)
    {
        std::vector<int> components;
        Object::FindAllDerivedClasses(Component::kClassID, components, false);
        s_HighestComponentClassID = components.empty() ? -1 : components.back();
        s_HighestComponentClassIDKnown = true;
    }
    return s_HighestComponentClassID;
}

// The result points into the vector and is valid only until the vector grows, so callers use it at
// once and do not keep it.
MessageForwarder* RegistrationForwarderFor(int classID)
{
    if (classID < 0 || classID >= ClassIDCount)
    {
        LogMessageErrorFormat("Message handlers of the ClassID %d are ignored: it is outside the class table", classID);
        return nullptr;
    }
    if (s_RegistrationForwarders == nullptr)
        s_RegistrationForwarders = new std::vector<MessageForwarder>();
    // Sized for all component classes at the first declaration, so that the vector is not regrown
    // for each one. With a highest component ID of 200, class 4 makes 201 slots; class 205 later
    // extends them to 206.
    const size_t needed = size_t(std::max(classID, GetHighestComponentClassID())) + 1;
    if (s_RegistrationForwarders->size() < needed)
        s_RegistrationForwarders->resize(needed);
    return &(*s_RegistrationForwarders)[size_t(classID)];
}
} // namespace

// MessageForwarder

void MessageForwarder::RegisterMessageCallback(int messageID, MessageCallback handler, int parameterClassID)
{
    // The ID must not be negative, which MessageHandler::RegisterMessageCallback checks
    // beforehand. Both arrays grow together and keep the same length; registering an ID again
    // replaces its handler.
    if (m_Handlers.size() <= size_t(messageID))
    {
        m_Handlers.resize(size_t(messageID) + 1, nullptr);
        m_SupportedParameters.resize(size_t(messageID) + 1, 0);
    }
    m_Handlers[size_t(messageID)] = handler;
    m_SupportedParameters[size_t(messageID)] = parameterClassID;
}

void MessageForwarder::RegisterAllMessagesCallback(MessageCallback generalHandler, CanHandleMessageCallback canHandle)
{
    m_GeneralHandler = generalHandler;
    m_CanHandleGeneralMessage = canHandle;
}

// A negative ID turns into a huge size_t and fails the range test, so it gives null like an ID
// past the end.
MessageCallback MessageForwarder::GetHandler(int messageID) const
{
    return size_t(messageID) < m_Handlers.size() ? m_Handlers[size_t(messageID)] : nullptr;
}

// 0 means that no parameter class was declared, which BuildSupportTable accepts for any message.
int MessageForwarder::GetExpectedParameter(int messageID) const
{
    return size_t(messageID) < m_SupportedParameters.size() ? m_SupportedParameters[size_t(messageID)] : 0;
}

void MessageForwarder::HandleMessage(Object* receiver, int messageID, MessageData& data) const
{
    MessageCallback handler = GetHandler(messageID);
    if (handler == nullptr)
        handler = m_GeneralHandler;
    // A support bit set from outside (GetSupportBit) may name a class without any handler.
    if (handler != nullptr)
        handler(receiver, messageID, data);
}

// Answers for the class as a whole, without a receiver. The general handler counts only for
// messages marked kSendToScripts.
bool MessageForwarder::HasMessageCallback(const MessageIdentifier& identifier) const
{
    if (GetHandler(identifier.messageID) != nullptr)
        return true;
    return m_GeneralHandler != nullptr && (identifier.options & MessageIdentifier::kSendToScripts) != 0;
}

// Answers for one object. A callback of its own settles the matter; otherwise the general
// handler's class is asked about this receiver, and without such a query function the answer is
// false even where HasMessageCallback says true.
bool MessageForwarder::CanHandleMessage(Object* receiver, const MessageIdentifier& identifier) const
{
    if (GetHandler(identifier.messageID) != nullptr)
        return true;
    if (m_GeneralHandler != nullptr && (identifier.options & MessageIdentifier::kSendToScripts) != 0 &&
        m_CanHandleGeneralMessage != nullptr)
    {
        MessageData none;
        return m_CanHandleGeneralMessage(receiver, identifier.messageID, none);
    }
    return false;
}

// Fills gaps only, so the class's own handlers override the base's. A class handling message 3,
// with a base handling 3 and 5, keeps its own 3 and gains 5.
void MessageForwarder::AddBaseMessages(const MessageForwarder& base)
{
    if (m_Handlers.size() < base.m_Handlers.size())
    {
        m_Handlers.resize(base.m_Handlers.size(), nullptr);
        m_SupportedParameters.resize(base.m_Handlers.size(), 0);
    }
    for (size_t i = 0; i < base.m_Handlers.size(); ++i)
    {
        if (m_Handlers[i] == nullptr && base.m_Handlers[i] != nullptr)
        {
            m_Handlers[i] = base.m_Handlers[i];
            // The parameter class comes along with its handler, so the later type check compares
            // what that handler declared.
            m_SupportedParameters[i] = base.m_SupportedParameters[i];
        }
    }
    // The general handler and its query function are taken as a pair; mixing those of two classes
    // would let one class answer for the other's handler.
    if (m_GeneralHandler == nullptr)
    {
        m_GeneralHandler = base.m_GeneralHandler;
        m_CanHandleGeneralMessage = base.m_CanHandleGeneralMessage;
    }
}

// MessageHandler

void MessageHandler::RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageCallback handler,
                                             int parameterClassID)
{
    if (message.messageID < 0)
    {
        LogMessageErrorFormat("The message %s has no message ID and cannot be handled", message.messageName);
        return;
    }
    MessageForwarder* forwarder = RegistrationForwarderFor(classID);
    if (forwarder != nullptr)
        forwarder->RegisterMessageCallback(message.messageID, handler, parameterClassID);
}

void MessageHandler::RegisterAllMessagesCallback(int classID, MessageCallback generalHandler,
                                                 CanHandleMessageCallback canHandle)
{
    MessageForwarder* forwarder = RegistrationForwarderFor(classID);
    if (forwarder != nullptr)
        forwarder->RegisterAllMessagesCallback(generalHandler, canHandle);
}

// Numbers the messages in the sorted order of their names, so the IDs do not depend on the order
// of the identifier list. Names "B" and "A", listed in that order, get 1 and 0. Conflicting
// definitions are logged, but the first one is still used.
void MessageHandler::InitializeMessageIdentifiers()
{
    // CollectMessageIdentifiersByName: the first definition of a name stays.
    std::map<std::string, MessageIdentifier> byName;
    for (const MessageIdentifier* identifier : GetMessageIdentifierList())
    {
        if ((identifier->options & MessageIdentifier::kNoMessageTable) != 0)
            continue;
        const auto [it, inserted] = byName.emplace(identifier->messageName, *identifier);
        if (inserted)
            continue;
        const MessageIdentifier& first = it->second;
        const std::string conflictingDefinition =
            std::string("There are conflicting definitions of the message: ") + identifier->messageName +
            ". The parameter of one message has to be the same across all definitions of that message.";
        if (first.parameterClassId != identifier->parameterClassId)
            LogMessageError(conflictingDefinition);
        if (first.scriptParameterName != identifier->scriptParameterName)
            LogMessageError(conflictingDefinition);
        if (first.options != identifier->options)
            LogMessageError(std::string("There are conflicting options of the message: ") + identifier->messageName);
    }

    m_MessageIdentifiers.clear();
    m_MessageNameToIndex.clear();
    m_MessageIdentifiers.reserve(byName.size());
    int messageID = 0;
    for (auto& [name, identifier] : byName)
    {
        m_MessageNameToIndex[name] = messageID;
        m_MessageIdentifiers.push_back(identifier);
        m_MessageIdentifiers.back().messageID = messageID;
        ++messageID;
    }

    // Writes the IDs back to the listed identifiers themselves, since the map holds copies.
    // Several definitions of one name all receive the same ID.
    for (MessageIdentifier* identifier : GetMessageIdentifierList())
    {
        if ((identifier->options & MessageIdentifier::kNoMessageTable) != 0)
            continue;
        identifier->messageID = m_MessageNameToIndex[identifier->messageName];
    }
}

// Expects the message identifiers to be numbered already and the classes to be registered, as it
// reads both.
void MessageHandler::Initialize()
{
    std::vector<int> classes;
    Object::FindAllDerivedClasses(Object::kClassID, classes, false);
    const int classCount = classes.empty() ? 1 : classes.back() + 1;

    std::vector<MessageForwarder> forwarders;
    // The swap empties the collected list, so a second call without new declarations would build
    // tables without handlers.
    if (s_RegistrationForwarders != nullptr)
        forwarders.swap(*s_RegistrationForwarders);
    forwarders.resize(size_t(classCount));

    for (const int classID : classes)
    {
        // Walks from the nearest ancestor upwards, so the closest handler wins. Because the whole
        // chain is visited, the result is the same whether or not an ancestor has already gathered
        // its own base messages. The walk stops at class ID 0, whose handlers are not inherited.
        for (int ancestor = Object::GetSuperClassID(classID); ancestor != 0;
             ancestor = Object::GetSuperClassID(ancestor))
            forwarders[size_t(classID)].AddBaseMessages(forwarders[size_t(ancestor)]);
    }

    BuildSupportTable(forwarders);
}

void MessageHandler::BuildSupportTable(std::vector<MessageForwarder>& forwarders)
{
    // Counted on each rebuild, so that a changed count reveals that the support bits were built
    // again.
    ++m_SupportChanges;
    m_Forwarder.swap(forwarders);
    m_ClassCount = int(m_Forwarder.size());
    m_MessageCount = int(m_MessageNameToIndex.size());
    m_SupportedMessages.Resize(0, 0);
    m_SupportedMessages.Resize(size_t(m_MessageCount) * size_t(m_ClassCount), 0);

    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const MessageForwarder& forwarder = m_Forwarder[size_t(classID)];
        for (int messageID = 0; messageID < m_MessageCount; ++messageID)
        {
            const MessageIdentifier& message = m_MessageIdentifiers[size_t(messageID)];
            if (!forwarder.HasMessageCallback(message))
                continue;
            const int declared = forwarder.GetExpectedParameter(messageID);
            // On a mismatch the bit stays 0 and the class counts as not supporting the message,
            // which keeps a handler from being sent data of another type than it declared.
            if (declared != 0 && declared != message.parameterClassId)
            {
                LogMessageErrorFormat("The message: %s in the class with classID: %d uses a parameter type that is "
                                      "different from the message's parameter type: %d != %d.",
                                      message.messageName, classID, declared, message.parameterClassId);
                continue;
            }
            GetSupportBit(classID, messageID).Assign(1);
        }
    }
}

// The support bit is tested first, as the lookups after it index without a range check; only then
// is the receiver itself asked.
bool MessageHandler::CanHandleMessage(Object* receiver, int classID, int messageID) const
{
    // Class IDs of component lists come from files.
    if (!HasMessageCallback(classID, messageID))
        return false;
    return m_Forwarder[size_t(classID)].CanHandleMessage(receiver, m_MessageIdentifiers[size_t(messageID)]);
}

const char* MessageHandler::MessageIDToName(int messageID) const
{
    return size_t(messageID) < m_MessageIdentifiers.size() ? m_MessageIdentifiers[size_t(messageID)].messageName : "";
}

int MessageHandler::MessageIDToParameterClass(int messageID) const
{
    return size_t(messageID) < m_MessageIdentifiers.size() ? m_MessageIdentifiers[size_t(messageID)].parameterClassId
                                                           : 0;
}

// Returns a copy. For an unknown ID its messageID is -1, which RegisterMessageCallback refuses.
MessageIdentifier MessageHandler::GetMessageId(int messageID) const
{
    if (size_t(messageID) < m_MessageIdentifiers.size())
        return m_MessageIdentifiers[size_t(messageID)];
    // A blank copy; copies never enter the identifier list.
    MessageIdentifier blank(kOnTransformChanged);
    blank.messageName = "";
    blank.scriptParameterName = nullptr;
    blank.messageID = -1;
    blank.parameterClassId = 0;
    blank.options = 0;
    return blank;
}

// Gives -1 for a name that is not in the table, including messages marked kNoMessageTable.
int MessageHandler::MessageNameToIndex(std::string_view name) const
{
    const auto it = m_MessageNameToIndex.find(name);
    return it != m_MessageNameToIndex.end() ? it->second : -1;
}

// Replaces any earlier handler and drops declarations not yet taken over by Initialize.
// Identifiers are numbered here, before classes declare handlers, because declarations are stored
// by message ID.
void CreateMessageHandler()
{
    // Keeps the engine's identifiers linked into every program that sends messages.
    (void)GetBuiltinMessageCount();
    DestroyMessageHandler();
    s_MessageHandler = new MessageHandler();
    s_RegistrationForwarders = new std::vector<MessageForwarder>();
    s_HighestComponentClassIDKnown = false;
    s_MessageHandler->InitializeMessageIdentifiers();
}

void DestroyMessageHandler()
{
    delete s_MessageHandler;
    s_MessageHandler = nullptr;
    delete s_RegistrationForwarders;
    s_RegistrationForwarders = nullptr;
    // Cleared so that the next handler looks up the component classes registered by then.
    s_HighestComponentClassIDKnown = false;
}

MessageHandler* GetMessageHandlerPointer()
{
    return s_MessageHandler;
}

// Valid only between CreateMessageHandler and DestroyMessageHandler; callers that may run outside
// that span use GetMessageHandlerPointer and test for null.
MessageHandler& GetMessageHandler()
{
    return *s_MessageHandler;
}
