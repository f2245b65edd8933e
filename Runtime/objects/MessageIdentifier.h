#pragma once

#include "Runtime/foundation/memory/STLAllocator.h"

#include <vector>

// One engine message: a static instance per message, numbered at start-up.
class MessageIdentifier
{
public:
    enum Options : int
    {
        kSendToScripts = 1,   // also delivered to script components through their general handler
        kNoMessageTable = 2,  // takes no part in the message tables; keeps ID -1
        kOnlyWhenEnabled = 4, // script components receive it only while enabled
    };

    // Pseudo parameter classes, above every engine class ID.
    enum ParameterClass : int
    {
        kNoParameter = 0,
        kIntParameter = 100000,
        kBoolParameter = 100001,
        kFloatParameter = 100002,
        kScriptObjectParameter = 100003,
        kCollisionParameter = 100004,
        kVelocityParameter = 100005,
        kRootMotionParameter = 100006,
        kCollision2DParameter = 100007,
    };

    // Appends itself to the process-wide identifier list.
    MessageIdentifier(const char* name, int options, int parameterClassID = 0,
                      const char* scriptParameterTypeName = nullptr);
    // Leaves the list, so that an identifier made for a while (in a test) does
    // not dangle in it. Copies (the handler's tables) are never in the list.
    ~MessageIdentifier();
    MessageIdentifier(const MessageIdentifier&) = default;
    MessageIdentifier& operator=(const MessageIdentifier&) = default;

    // The message's name and the name of the script method that receives it.
    const char* messageName;
    // When set, a script method for this message must take the managed type of this name.
    const char* scriptParameterName;
    // -1 until numbered, then the index in the message tables.
    int messageID;
    int parameterClassId;
    int options;
};

using MessageIdentifierList = std::vector<MessageIdentifier*, stl_allocator<MessageIdentifier*, kMemPermanent>>;

// In construction order. Created on first use.
MessageIdentifierList& GetMessageIdentifierList();
// Frees the list at engine shut-down; identifiers made later start a new list.
void ClearMessageIdList();
