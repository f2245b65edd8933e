#pragma once

// Transfer flags: one word per transfer, set by whoever starts it.
enum TransferInstructionFlags : int
{
    kNoTransferInstructionFlags = 0,
    // References are stored as (file ID, path ID) of the file being written or read.
    kReadWriteFromSerializedFile = 0x1,
    // Type-tree building: a field with kDebugPropertyMask gets index -1 and takes no index.
    kIgnoreDebugPropertiesForIndex = 0x20,
    // Set on every object read from a serialized file.
    kLoadedFromSerializedFile = 0x100,
    // The data is in the other byte order.
    kSwapEndianess = 0x200,
    // In-memory copy (cloning, CopySerialized): a component leaves out its game-object link.
    kSerializeForInMemoryCopy = 0x4000,
    // The object is being read on a loading thread.
    kThreadedSerialization = 0x800000,
    // The object comes from a built-in resources file.
    kIsBuiltinResourcesFile = 0x1000000,
};

// Meta flags: one word per field, given by the class body and kept in its type-tree node.
enum TransferMetaFlags : int
{
    kNoTransferFlags = 0,
    kHideInEditorMask = 0x1,
    kNotEditableMask = 0x10,
    // A UInt8 field that animation drives as a bool.
    kTreatIntegerValueAsBoolean = 0x100,
    // A strong reference: dependency collection follows it.
    kStrongPPtrMask = 0x40,
    // With kIgnoreDebugPropertiesForIndex the node gets index -1.
    kDebugPropertyMask = 0x1000,
    // The stream is aligned to 4 bytes after this field.
    kAlignBytesFlag = 0x4000,
    // Some descendant of this node is followed by alignment; never inherited downwards.
    kAnyChildUsesAlignBytesFlag = 0x8000,
    // An inline vector value (Vector2f, Vector3f, Vector4f, Quaternionf).
    kTransferAsInlineVector = 0x200000,
    // A float or bool field that animation curves never bind.
    kDontAnimate = 0x800000,
};
