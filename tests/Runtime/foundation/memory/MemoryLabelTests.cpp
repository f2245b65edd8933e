/*
 * Pins the numeric id and the printed name of every memory label, and the name given to ids
 * outside the table. One test walks a hand-written table in step with its index, so a label that
 * is inserted, removed or reordered makes it fail; the other probes ids on both sides of the valid
 * range.
 */
#include "Runtime/foundation/memory/MemoryLabel.h"

#include <gtest/gtest.h>

#include <string>

// The table repeats ids and names as literals instead of deriving them from the enum. A change to
// the enum therefore cannot silently change what the test expects.
TEST(MemoryLabel, EveryLabel_HasItsIdAndName)
{
    struct Entry
    {
        MemoryLabel label;
        int id;
        const char* name;
    };
    // Rows must stay in id order without gaps, because the loop below uses the row index as the
    // expected id. The first row is 0 and the last is 85, which makes 86 rows.
    const Entry labels[] = {
        {kMemDefault, 0, "Default"},
        {kMemPermanent, 1, "Permanent"},
        {kMemNewDelete, 2, "NewDelete"},
        {kMemMallocFree, 3, "MallocFree"},
        {kMemThread, 4, "Thread"},
        {kMemPVS, 5, "PVS"},
        {kMemManager, 6, "Manager"},
        {kMemDynamicGeometry, 7, "DynamicGeometry"},
        {kMemVertexData, 8, "VertexData"},
        {kMemImmediateGeometry, 9, "ImmediateGeometry"},
        {kMemGeometry, 10, "Geometry"},
        {kMemBatchedGeometry, 11, "BatchedGeometry"},
        {kMemParticles, 12, "Particles"},
        {kMemTexture, 13, "Texture"},
        {kMemShader, 14, "Shader"},
        {kMemTextureCache, 15, "TextureCache"},
        {kMemGfxDevice, 16, "GfxDevice"},
        {kMemGfxThread, 17, "GfxThread"},
        {kMemAnimation, 18, "Animation"},
        {kMemAudio, 19, "Audio"},
        {kMemAudioData, 20, "AudioData"},
        {kMemAudioProcessing, 21, "AudioProcessing"},
        {kMemFMOD, 22, "FMOD"},
        {kMemFMODStream, 23, "FMODStream"},
        {kMemFMODSample, 24, "FMODSample"},
        {kMemFMODExtraDSP, 25, "FMODExtraDSP"},
        {kMemFont, 26, "Font"},
        {kMemPhysics, 27, "Physics"},
        {kMemSerialization, 28, "Serialization"},
        {kMemInput, 29, "Input"},
        {kMemIO, 30, "IO"},
        {kMemIO2, 31, "IO2"},
        {kMemThreadStack, 32, "ThreadStack"},
        {kMemTextAsset, 33, "TextAsset"},
        {kMemGarbageCollector, 34, "GarbageCollector"},
        {kMemGLib, 35, "GLib"},
        {kMemGLibImage, 36, "GLibImage"},
        {kMemMono, 37, "Mono"},
        {kMemMonoCode, 38, "MonoCode"},
        {kMemBaseObject, 39, "BaseObject"},
        {kMemResource, 40, "Resource"},
        {kMemRenderer, 41, "Renderer"},
        {kMemTransform, 42, "Transform"},
        {kMemFile, 43, "File"},
        {kMemTempOverflow, 44, "TempOverflow"},
        {kMemNetwork, 45, "Network"},
        {kMemWebCam, 46, "WebCam"},
        {kMemProfiler, 47, "Profiler"},
        {kMemMemoryProfiler, 48, "MemoryProfiler"},
        {kMemMemoryProfilerString, 49, "MemoryProfilerString"},
        {kMemCulling, 50, "Culling"},
        {kMemSkinning, 51, "Skinning"},
        {kMemTerrain, 52, "Terrain"},
        {kMemShadow, 53, "Shadow"},
        {kMemSTL, 54, "STL"},
        {kMemString, 55, "String"},
        {kMemStaticString, 56, "StaticString"},
        {kMemDynamicArray, 57, "DynamicArray"},
        {kMemUTF16String, 58, "UTF16String"},
        {kMemUtility, 59, "Utility"},
        {kMemCurl, 60, "Curl"},
        {kMemPoolAlloc, 61, "PoolAlloc"},
        {kMemNavigation, 62, "Navigation"},
        {kMemAssetServerCache, 63, "AssetServerCache"},
        {kMemTypeTree, 64, "TypeTree"},
        {kMemScriptManager, 65, "ScriptManager"},
        {kMemSubstance, 66, "Substance"},
        {kMemSprites, 67, "Sprites"},
        {kMemClusterRenderer, 68, "ClusterRenderer"},
        {kMemEditorGui, 69, "EditorGui"},
        {kMemEditorUtility, 70, "EditorUtility"},
        {kMemVersionControl, 71, "VersionControl"},
        {kMemUndoBuffer, 72, "UndoBuffer"},
        {kMemUndo, 73, "Undo"},
        {kMemAssetDatabase, 74, "AssetDatabase"},
        {kMemPreviewImage, 75, "PreviewImage"},
        {kMemAssetImporter, 76, "AssetImporter"},
        {kMemFBXImporter, 77, "FBXImporter"},
        {kMemTempAlloc, 78, "TempAlloc"},
        {kMemPS3VideoMemory, 79, "PS3VideoMemory"},
        {kMemPS3RingBuffers, 80, "PS3RingBuffers"},
        {kMemPS3RSXBuffers, 81, "PS3RSXBuffers"},
        {kMemPS3DelayedRelease, 82, "PS3DelayedRelease"},
        {kMemPSP2GXMBuffers, 83, "PSP2GXMBuffers"},
        {kMemPSP2GXMVertexData, 84, "PSP2GXMVertexData"},
        {kMemWinRTTLS, 85, "WinRTTLS"},
    };
    // Stops the build when a label is added without a row here. It compares counts only; a doubled
    // or misplaced row is caught by the id check in the loop.
    static_assert(sizeof(labels) / sizeof(labels[0]) == kMemLabelCount, "every label is listed");
    // Fixes the count itself. A new label needs this number raised as well as a new row.
    EXPECT_EQ(kMemLabelCount, 86);
    for (int i = 0; i < kMemLabelCount; ++i)
    {
        SCOPED_TRACE(labels[i].name);
        EXPECT_EQ(labels[i].id, i) << "labels are listed in id order";
        // Ties the enum value to the literal id: a label inserted at 10, for example, would shift
        // Geometry to 11 and fail here.
        EXPECT_EQ(static_cast<int>(labels[i].label), labels[i].id);
        // Both sides are C strings, so one is wrapped in std::string to compare the text and not
        // the pointers.
        EXPECT_EQ(std::string(GetMemoryLabelName(labels[i].id)), labels[i].name);
    }
}

// An id without a label must still give a usable name, so callers can print any id without
// checking its range first.
TEST(MemoryLabel, IdOutsideTheTable_IsNamedCustom)
{
    // -1 lies just below the first id and 86 just past the last, 85, so both edges of the range
    // check are covered. If a label is added, 86 becomes valid and has to leave this list.
    for (int id : {-1, 86, 90, 1000})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(std::string(GetMemoryLabelName(id)), "Custom");
    }
}
