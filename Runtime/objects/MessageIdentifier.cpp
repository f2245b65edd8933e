/*
 * Keeps the process-wide list of message identifiers. An identifier built from a name appends its
 * own address, and its destructor takes it out again. The list is created on first use, so static
 * identifiers can register in whatever order they are constructed.
 */
#include "Runtime/objects/MessageIdentifier.h"

#include <algorithm>

namespace
{
// Written by static construction and at shut-down, on the main thread.
MessageIdentifierList* s_MessageIdentifierList = nullptr;
} // namespace

MessageIdentifier::MessageIdentifier(const char* name, int options_, int parameterClassID,
                                     const char* scriptParameterTypeName)
    : messageName(name), scriptParameterName(scriptParameterTypeName), messageID(-1),
      parameterClassId(parameterClassID), options(options_)
{
    GetMessageIdentifierList().push_back(this);
}

MessageIdentifier::~MessageIdentifier()
{
    // Static identifiers may be destroyed after ClearMessageIdList; going through
    // GetMessageIdentifierList here would create a new list.
    if (s_MessageIdentifierList == nullptr)
        return;
    MessageIdentifierList& list = *s_MessageIdentifierList;
    const auto it = std::find(list.begin(), list.end(), this);
    // A copy never appended its address, so its destruction removes nothing.
    if (it != list.end())
        list.erase(it);
}

MessageIdentifierList& GetMessageIdentifierList()
{
    if (s_MessageIdentifierList == nullptr)
        s_MessageIdentifierList = new MessageIdentifierList();
    return *s_MessageIdentifierList;
}

void ClearMessageIdList()
{
    delete s_MessageIdentifierList;
    s_MessageIdentifierList = nullptr;
}
