/*
 * Copies, searches and compares trees of layout nodes. Each node owns its children by value, so
 * copying recurses through the copy constructor, and parent links are rebuilt on the way rather
 * than copied.
 */
#include "Runtime/serialize/TypeTree.h"

#include "Runtime/serialize/TransferFlags.h"

#include <cstring>

TypeTree::TypeTree(const TypeTree& other)
{
    CopyFrom(other);
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this != &other)
    {
        // other may be one of this node's descendants.
        TypeTree copy(other);
        children.clear();
        CopyFrom(copy);
    }
    return *this;
}

// Appends to the children, so they must be empty on entry. The node's own parent is left as it
// was, and dataPointer still refers to the source's data.
void TypeTree::CopyFrom(const TypeTree& other)
{
    type = other.type;
    name = other.name;
    byteSize = other.byteSize;
    index = other.index;
    isArray = other.isArray;
    version = other.version;
    metaFlags = other.metaFlags;
    byteOffset = other.byteOffset;
    dataPointer = other.dataPointer;
    for (const TypeTree& child : other.children)
    {
        children.emplace_back(child);
        children.back().parent = this;
    }
}

TypeTree* TypeTree::FindChildByPath(const char* path)
{
    // The cast to const picks the other overload; without it this would call itself forever.
    return const_cast<TypeTree*>(static_cast<const TypeTree*>(this)->FindChildByPath(path));
}

const TypeTree* TypeTree::FindChildByPath(const char* path) const
{
    const TypeTree* node = this;
    const char* component = path;
    while (true)
    {
        const char* dot = std::strchr(component, '.');
        const size_t length = dot != nullptr ? size_t(dot - component) : std::strlen(component);
        const TypeTree* match = nullptr;
        for (const TypeTree& child : node->children)
        {
            // Comparing lengths first keeps "ab" from matching "abc" and memcmp within the name.
            // For "a.bc", length 1 matches "a", then component moves to "bc".
            if (child.name.size() == length && std::memcmp(child.name.data(), component, length) == 0)
            {
                match = &child;
                // The first of several equal names wins, with no going back to try the others.
                break;
            }
        }
        if (match == nullptr)
            return nullptr;
        node = match;
        if (dot == nullptr)
            return node;
        component = dot + 1;
    }
}

bool CompareTypeTrees(const TypeTree& a, const TypeTree& b)
{
    // Only the alignment bit of the flags counts: 0x4040 and 0x4000 match. Equal child counts let
    // the loop below test one iterator.
    if (a.byteSize != b.byteSize || a.name != b.name || a.type != b.type || a.version != b.version ||
        (a.metaFlags & kAlignBytesFlag) != (b.metaFlags & kAlignBytesFlag) || a.children.size() != b.children.size())
        return false;
    auto itA = a.children.begin();
    auto itB = b.children.begin();
    for (; itA != a.children.end(); ++itA, ++itB)
    {
        if (!CompareTypeTrees(*itA, *itB))
            return false;
    }
    return true;
}
