/*
 * Records the shape of an object's serialized fields as a tree of nodes, without storing the
 * fields' values. Opening a node adds it under the open one and moves m_ActiveFather down; closing
 * it moves m_ActiveFather back up and folds the node's size and alignment flag into its parent.
 * Sizes thus flow from the leaves to the root, where -1 stands for a length that varies.
 */
#include "Runtime/serialize/TypeTreeTransfer.h"

#include "Runtime/objects/Object.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& tree, int flags, void* objectBase, int objectSize)
    : TransferBase(flags), m_TypeTree(tree), m_ObjectBase(static_cast<char*>(objectBase)), m_ObjectSize(objectSize)
{
}

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeName, void* data, int metaFlags)
{
    TypeTree* node;
    if (m_ActiveFather != nullptr)
    {
        m_ActiveFather->children.emplace_back();
        node = &m_ActiveFather->children.back();
        node->parent = m_ActiveFather;
        // Flags pass down from father to child, except the any-child bit: it tells of the father's
        // own children and would be wrong on a new leaf.
        node->metaFlags = (m_ActiveFather->metaFlags | metaFlags) & ~kAnyChildUsesAlignBytesFlag;
    }
    else
    {
        node = &m_TypeTree;
        node->parent = nullptr;
        node->metaFlags = metaFlags;
    }
    node->name = name;
    node->type = typeName;
    node->byteSize = 0;

    // A node left out of the numbering uses up no index, so the others stay numbered without gaps
    // in opening order.
    if ((node->metaFlags & kDebugPropertyMask) != 0 && (m_Flags & kIgnoreDebugPropertiesForIndex) != 0)
        node->index = -1;
    else
        node->index = m_NextIndex++;

    if (data != nullptr && m_ObjectBase != nullptr)
    {
        const ptrdiff_t offset = static_cast<char*>(data) - m_ObjectBase;
        // An address outside the object, such as that of a local array element, leaves byteOffset
        // untouched. With an object size of 0 no offset passes.
        if (offset >= 0 && offset < m_ObjectSize)
            node->byteOffset = SInt32(offset);
    }
    node->dataPointer = data;
    m_ActiveFather = node;
}

void TypeTreeTransfer::EndTransfer()
{
    TypeTree* child = m_ActiveFather;
    TypeTree* father = child->parent;
    m_ActiveFather = father;
    if (father == nullptr)
        return;
    // Children of 4 and 4 bytes give 8, but a single -1 child turns each ancestor to -1 as the
    // nodes close.
    if (child->byteSize == -1 || father->byteSize == -1)
        father->byteSize = -1;
    else
        father->byteSize += child->byteSize;
    if ((child->metaFlags & kAnyChildUsesAlignBytesFlag) != 0)
        father->metaFlags |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeName, SInt32& size, int metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_ActiveFather->isArray = 1;
    BeginTransfer("size", "int", &size, 0);
    m_ActiveFather->byteSize = 4;
    EndTransfer();
}

void TypeTreeTransfer::EndArrayTransfer()
{
    // Replaces the sum of the size field and one element, which would pass for a fixed length.
    m_ActiveFather->byteSize = -1;
    EndTransfer();
}

void TypeTreeTransfer::SetVersion(int version)
{
    m_ActiveFather->version = version;
}

void TypeTreeTransfer::Align()
{
    if (m_ActiveFather == nullptr || m_ActiveFather->children.empty())
        return;
    m_ActiveFather->children.back().metaFlags |= kAlignBytesFlag;
    m_ActiveFather->metaFlags |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::TransferTypelessData(UInt32, const char* name, int metaFlags)
{
    SInt32 size = 0;
    BeginTransfer(name, "TypelessData", nullptr, metaFlags);
    m_ActiveFather->isArray = 1;
    BeginTransfer("size", "int", &size, 0);
    m_ActiveFather->byteSize = 4;
    EndTransfer();
    BeginTransfer("data", "UInt8", nullptr, metaFlags);
    m_ActiveFather->byteSize = 1;
    EndTransfer();
    m_ActiveFather->byteSize = -1;
    EndTransfer();
    // Comes after the array node is closed, so that node gets the flag and not its "data" child.
    Align();
}

void TypeTreeTransfer::TransferPPtr(SInt32& instanceID)
{
    // Both halves are "int"; the data pointer of the pair is the instance ID's place.
    BeginTransfer("m_FileID", "int", &instanceID, kHideInEditorMask);
    m_ActiveFather->byteSize = 4;
    EndTransfer();
    BeginTransfer("m_PathID", "int", nullptr, kHideInEditorMask);
    m_ActiveFather->byteSize = 4;
    EndTransfer();
}

void GenerateTypeTree(Object& object, TypeTree& tree, int flags)
{
    // Opening the root keeps any children already there, so a reused tree has to be emptied first.
    tree = TypeTree();
    const Object::ClassInfo* info = Object::GetClassInfo(object.GetClassID());
    TypeTreeTransfer transfer(tree, flags, &object, info != nullptr ? info->size : 0);
    object.VirtualRedirectTransfer(transfer);
}
