#pragma once

#include "Runtime/serialize/GenerateIDFunctor.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TransferBase.h"

#include <utility>
#include <vector>

// Visits every object reference of a transfer body and hands it to a functor,
// which may replace it (cloning) or only note it (dependency collection).
class ReferenceRemapTransfer : public TransferBase
{
public:
    // With writeBack the functor's answer replaces each reference.
    ReferenceRemapTransfer(int flags, bool writeBack);

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }

    // Pushes flag OR the current flags.
    void PushMetaFlag(int flag);
    void PopMetaFlag();
    int GetCurrentMetaFlags() const { return m_MetaFlags.back(); }
    size_t GetMetaFlagDepth() const { return m_MetaFlags.size(); }
    bool WritesBack() const { return m_WriteBack; }

    // A field with meta flags puts them in force for everything inside it.
    template <class T> void Transfer(T& data, const char* /*name*/, int metaFlags = 0)
    {
        if constexpr (SerializeTraits<T>::kMightContainPPtr)
        {
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }
    template <class T> void TransferWithTypeString(T& data, const char* name, const char*, int metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }
    template <class T> void TransferBasicData(T&) {}
    void TransferPPtr(SInt32& instanceID)
    {
        if (m_Functor == nullptr)
            return;
        const SInt32 remapped = m_Functor->RemapID(instanceID, GetCurrentMetaFlags());
        if (m_WriteBack)
            instanceID = remapped;
    }

    template <class Container> void TransferSTLStyleArray(Container& data, int = 0)
    {
        if constexpr (SerializeTraits<typename Container::value_type>::kMightContainPPtr)
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }
    // Set elements are keys: remapped copies replace them when writing back.
    template <class Container> void TransferSTLStyleSet(Container& data, int = 0)
    {
        using Element = typename Container::value_type;
        if constexpr (SerializeTraits<Element>::kMightContainPPtr)
        {
            Container remapped;
            for (const Element& element : data)
            {
                Element copy = element;
                Transfer(copy, "data");
                remapped.insert(std::move(copy));
            }
            if (m_WriteBack)
                data.swap(remapped);
        }
    }
    template <class Map> void TransferSTLStyleMap(Map& data, int = 0)
    {
        using Key = typename Map::key_type;
        using Value = typename Map::mapped_type;
        if constexpr (SerializeTraits<Key>::kMightContainPPtr || SerializeTraits<Value>::kMightContainPPtr)
        {
            Map remapped;
            for (auto& entry : data)
            {
                std::pair<Key, Value> copy(entry.first, entry.second);
                Transfer(copy.first, "first");
                Transfer(copy.second, "second");
                remapped.insert(std::move(copy));
            }
            if (m_WriteBack)
                data.swap(remapped);
        }
    }
    template <class ByteContainer> void TransferByteArray(ByteContainer&, const char*, int = 0) {}

    void Align() {}
    void SetVersion(int) {}
    void TransferTypelessDataHeader(UInt32) {}
    void TransferTypelessData(UInt32, const void*) {}

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return true; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

private:
    GenerateIDFunctor* m_Functor = nullptr;
    // The top is the meta flags in force; starts as [0] and must end so.
    std::vector<int> m_MetaFlags;
    bool m_WriteBack;
};
