#pragma once

#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "tests/support/ObjectModelFixture.h"

#include <atomic>
#include <string>
#include <type_traits>
#include <vector>

// A small loadable class: a value and a reference, with counters of its awakes.
// Its thread-side awake can be held at a gate, to catch a read in progress.
class LoadedTestObject : public Object
{
    NEXIL_DECLARE_OBJECT_CLASS(LoadedTestObject, Object, 199, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    LoadedTestObject(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) { s_Live.fetch_add(1); }
    ~LoadedTestObject() override { s_Live.fetch_sub(1); }

    void AwakeAfterLoad(int awakeMode) override;
    void AwakeAfterLoadThreaded() override;

    SInt32 m_Value = 0;
    PPtr<Object> m_Link;

    int lastAwakeMode = -1;
    int awakeCount = 0;
    bool threadedAwakeDone = false;

    // While closed, the thread-side awake waits (polling); opened by default.
    static std::atomic<bool> s_GateOpen;
    static std::atomic<int> s_ThreadedAwakesWaiting;
    // Awake calls per instance ID are counted here by the stress tests when set.
    static void (*s_OnAwake)(LoadedTestObject& object);
    // When set, a read asks where this instance ID lies relative to the file being read.
    static SInt32 s_AskDuringRead;
    static LocalSerializedObjectIdentifier s_AnswerDuringRead;
    // When set, a read resolves its reference at once, as a behaviour resolves its script.
    static bool s_ResolveLinkWhileReading;
    // Objects of the class constructed and not yet destroyed, registered or not.
    static std::atomic<int> s_Live;
};

template <class TransferFunction> void LoadedTestObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Link, "m_Link");
    if constexpr (TransferFunction::IsReading())
    {
        if (s_AskDuringRead != 0)
            s_AnswerDuringRead = InstanceIDToLocalIdentifierInFile(s_AskDuringRead);
        if (s_ResolveLinkWhileReading)
            static_cast<void>(static_cast<Object*>(m_Link));
    }
}

// Reads its one array from the resource image of the given kind.
class ImageTestObject : public Object
{
    NEXIL_DECLARE_OBJECT_CLASS(ImageTestObject, Object, 198, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    ImageTestObject(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

    std::vector<UInt8> m_GPUBytes;
    std::vector<UInt8> m_Bytes;
};

template <class TransferFunction> void ImageTestObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        transfer.GetCachedReader().ActivateResourceImage(kResourceImageGPU);
    transfer.Transfer(m_GPUBytes, "m_GPUBytes");
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        transfer.GetCachedReader().ActivateResourceImage(kResourceImage);
    transfer.Transfer(m_Bytes, "m_Bytes");
}

// The stand-in classes, the sample class and LoadedTestObject registered; a
// temporary folder that is the engine's current directory, removed afterwards.
class LoadingFixture : public ObjectModelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A file name inside the temporary folder, as an absolute path.
    std::string PathInFolder(const std::string& name) const;

    std::string m_Folder;
};
