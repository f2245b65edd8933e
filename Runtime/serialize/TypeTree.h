#pragma once

#include "Runtime/serialize/SerializationTypes.h"

#include <list>
#include <string>

// The description of a serialized layout: one node per field, in transfer
// order. Type trees live in memory only; files neither hold nor need them.
class TypeTree
{
public:
    using TypeTreeList = std::list<TypeTree>;

    TypeTree() = default;
    // Deep copies: the copied children's parent is the new node.
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);

    // The child reached by following the dot-separated names from this node;
    // null when some name matches no child.
    const TypeTree* FindChildByPath(const char* path) const;
    TypeTree* FindChildByPath(const char* path);

    // Children in transfer order, owned; list nodes keep their addresses, so parent links stay valid.
    TypeTreeList children;
    TypeTree* parent = nullptr;
    // A basic type ("int", "UInt8", ...), "string", "Array", "TypelessData", a
    // reference type ("PPtr<Mesh>"), a structure's type name, or the class name at the root.
    std::string type;
    // "Base" at the root; "size" and "data" inside arrays.
    std::string name;
    // Fixed size including all children, without alignment padding; -1 = variable.
    SInt32 byteSize = -1;
    // Pre-order number of the field; -1 = none.
    SInt32 index = -1;
    SInt32 isArray = 0;
    SInt32 version = 1;
    SInt32 metaFlags = 0;
    // Offset of the field's data inside the object when it lies within the instance; else -1.
    SInt32 byteOffset = -1;
    // Where the field's data was when the tree was built; null when the field has none.
    void* dataPointer = nullptr;

private:
    void CopyFrom(const TypeTree& other);
};

// Equal byte sizes, names, types, versions and kAlignBytesFlag bits, and
// pairwise equal children in order.
bool CompareTypeTrees(const TypeTree& a, const TypeTree& b);
