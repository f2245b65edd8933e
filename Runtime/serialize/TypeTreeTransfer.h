#pragma once

#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TransferBase.h"
#include "Runtime/serialize/TypeTree.h"

// Builds a TypeTree from a transfer body. Begin/End pairs must balance; after
// the root closes no node is open again.
class TypeTreeTransfer : public TransferBase
{
public:
    // objectBase and objectSize locate fields inside the object (byteOffset).
    TypeTreeTransfer(TypeTree& tree, int flags, void* objectBase, int objectSize);

    // Opens a child of the open node (the root when none is open) and makes it current.
    void BeginTransfer(const char* name, const char* typeName, void* data, int metaFlags);
    void EndTransfer();
    // Opens an array node and writes its "size" child; the body transfers the element next.
    void BeginArrayTransfer(const char* name, const char* typeName, SInt32& size, int metaFlags);
    void EndArrayTransfer();
    void SetVersion(int version);
    // Records alignment after the last closed child.
    void Align();
    // A "TypelessData" array of bytes, followed by alignment.
    void TransferTypelessData(UInt32 byteCount, const char* name, int metaFlags);
    void EndTypelessData() {}

    // The open node: leaf transfers set its byte size and may add meta flags.
    TypeTree& GetActiveNode() { return *m_ActiveFather; }

    template <class T> void Transfer(T& data, const char* name, int metaFlags = 0)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(&data), metaFlags);
    }
    template <class T> void TransferWithTypeString(T& data, const char* name, const char* typeName, int metaFlags = 0)
    {
        BeginTransfer(name, typeName, &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }
    template <class T> void TransferBasicData(T&) { m_ActiveFather->byteSize = SInt32(sizeof(T)); }
    void TransferPPtr(SInt32& instanceID);

    template <class Container> void TransferSTLStyleArray(Container& data, int metaFlags = 0)
    {
        SInt32 size = SInt32(data.size());
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        typename Container::value_type element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }
    template <class Container> void TransferSTLStyleSet(Container& data, int metaFlags = 0)
    {
        SInt32 size = SInt32(data.size());
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        typename Container::value_type element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }
    template <class Map> void TransferSTLStyleMap(Map& data, int metaFlags = 0)
    {
        SInt32 size = SInt32(data.size());
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        std::pair<typename Map::key_type, typename Map::mapped_type> element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }
    // The same node shape as any byte container.
    template <class ByteContainer> void TransferByteArray(ByteContainer& data, const char* name, int metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return true; }

private:
    TypeTree& m_TypeTree;
    // The open node; null before the root opens and after it closes.
    TypeTree* m_ActiveFather = nullptr;
    char* m_ObjectBase;
    int m_ObjectSize;
    int m_NextIndex = 0;
};

class Object;

// The object's layout, from its type-tree transfer: the root is "Base" with the class name as type.
void GenerateTypeTree(Object& object, TypeTree& tree, int flags);
