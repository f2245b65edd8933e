/*
 * Declares the table of managed class and method pointers that native code reads as plain named
 * fields, with the functions that clear and fill it. The same memory is seen in two ways: users go
 * through the member names, while the fill and GetSlot go through an index multiplied by the
 * pointer size. Member order, the kSlots rows and the index comments therefore have to agree. The
 * assertions after the struct check its total size and the place of its last member.
 */
#pragma once

#include "Runtime/Mono/ScriptingMethodHandle.h"

#include <cstddef>

// A forward declaration is enough, as the manager is only taken by reference here.
class MonoManager;

// The managed classes and methods native code needs by name, resolved once
// after the assemblies load. 129 pointer-sized slots in a fixed order; a
// missing entry stays null and its users test it. Zeroed when assemblies are
// reloaded and when the engine assembly fails to load. Read without a lock:
// it changes only during the reload, on the main thread.
struct EngineScriptingTypes
{
    // The position of a member is its slot index. Swapping two class members passes both
    // assertions below, yet each would then receive the other's class, so a move here needs the
    // same move in kSlots.
    ScriptingClassPtr monoBehaviour;                                    // 0
    ScriptingClassPtr component;                                        // 1
    ScriptingClassPtr scriptableObject;                                 // 2
    ScriptingClassPtr vector2;                                          // 3
    ScriptingClassPtr vector3;                                          // 4
    ScriptingClassPtr vector4;                                          // 5
    ScriptingClassPtr rect;                                             // 6
    ScriptingClassPtr rectOffset;                                       // 7
    ScriptingClassPtr quaternion;                                       // 8
    ScriptingClassPtr matrix4x4;                                        // 9
    ScriptingClassPtr bounds;                                           // 10
    ScriptingClassPtr resolution;                                       // 11
    ScriptingClassPtr particle;                                         // 12
    ScriptingClassPtr color;                                            // 13
    ScriptingClassPtr color32;                                          // 14
    // Slots 15 to 18 are optional: when the class is missing they are null and nothing has been
    // logged.
    ScriptingClassPtr raycastHit;                                       // 15
    ScriptingClassPtr raycastHit2D;                                     // 16
    ScriptingClassPtr animationState;                                   // 17
    ScriptingClassPtr collider;                                         // 18
    ScriptingClassPtr camera;                                           // 19
    ScriptingClassPtr renderTexture;                                    // 20
    ScriptingClassPtr layerMask;                                        // 21
    // Resolved after slots 51 and 50, so its message does not follow that of slot 21.
    ScriptingClassPtr serializeField;                                   // 22
    // Comes from mono_get_enum_class, not from a search by name.
    ScriptingClassPtr systemEnum;                                       // 23
    // Slots 24 to 35 are required classes from mscorlib.dll. This one is in System.Collections,
    // the others in System.
    ScriptingClassPtr iEnumerator;                                      // 24
    // System.Object, the root of managed classes; the engine's own Object class is in slot 51.
    ScriptingClassPtr systemObject;                                     // 25
    ScriptingClassPtr intPtr;                                           // 26
    ScriptingClassPtr uInt16;                                           // 27
    ScriptingClassPtr uInt32;                                           // 28
    ScriptingClassPtr int16;                                            // 29
    ScriptingClassPtr multicastDelegate;                                // 30
    ScriptingClassPtr byteClass;                                        // 31
    ScriptingClassPtr int32;                                            // 32
    ScriptingClassPtr string;                                           // 33
    // System.Single, the managed float. Slot 109 is built from it, so it must be resolved first.
    ScriptingClassPtr floatSingle;                                      // 34
    // System.Double, despite the prefix it shares with the slot before.
    ScriptingClassPtr floatDouble;                                      // 35
    ScriptingClassPtr waitForSeconds;                                   // 36
    ScriptingClassPtr waitForFixedUpdate;                               // 37
    ScriptingClassPtr waitForEndOfFrame;                                // 38
    ScriptingClassPtr characterInfo;                                    // 39
    // The managed method's name ends in _Internal, which the member name drops. Method handles sit
    // among the class slots freely because both are one pointer wide.
    ScriptingMethodHandle* font_InvokeFontTextureRebuildCallback;       // 40
    // Required, but resolved late, between slots 91 and 92.
    ScriptingClassPtr assetBundleCreateRequest;                         // 41
    // This slot and the next are optional, as are 45 to 49; the coroutine class between them is
    // required.
    ScriptingClassPtr www;                                              // 42
    ScriptingClassPtr mesh;                                             // 43
    ScriptingClassPtr coroutine;                                        // 44
    ScriptingClassPtr collision;                                        // 45
    ScriptingClassPtr contactPoint;                                     // 46
    ScriptingClassPtr controllerColliderHit;                            // 47
    ScriptingClassPtr collision2D;                                      // 48
    ScriptingClassPtr contactPoint2D;                                   // 49
    // Resolved just after slot 51, the reverse of their order here.
    ScriptingClassPtr event;                                            // 50
    // NexilEngine.Object, not System.Object, which is slot 25.
    ScriptingClassPtr engineObject;                                     // 51
    // This slot and the next are resolved by MonoManager::GetEngineClass from the class name
    // alone.
    ScriptingClassPtr hideInInspector;                                  // 52
    ScriptingClassPtr serializePrivateVariables;                        // 53
    ScriptingClassPtr iSerializationCallbackReceiver;                   // 54
    // Found by interface and method name, not through the class pointer in slot 54.
    ScriptingMethodHandle* iSerializationCallbackReceiver_OnBeforeSerialize; // 55
    ScriptingMethodHandle* iSerializationCallbackReceiver_OnAfterDeserialize; // 56
    // Slots 57 to 62 are optional, so code that uses one must expect null without any error in the
    // log.
    ScriptingClassPtr rpc;                                              // 57
    ScriptingClassPtr hostData;                                         // 58
    ScriptingClassPtr bitStream;                                        // 59
    ScriptingClassPtr networkPlayer;                                    // 60
    ScriptingClassPtr networkViewID;                                    // 61
    ScriptingClassPtr networkMessageInfo;                               // 62
    ScriptingClassPtr guiStyle;                                         // 63
    ScriptingClassPtr textGenerator;                                    // 64
    ScriptingClassPtr animationCurve;                                   // 65
    // Resolved between slots 93 and 94, apart from the animation curve class next to it.
    ScriptingClassPtr keyframe;                                         // 66
    ScriptingClassPtr boneWeight;                                       // 67
    // SetupCoroutine has no class slot; only its two methods are kept. Slots 68 to 82 are all
    // required methods.
    ScriptingMethodHandle* setupCoroutine_InvokeMember;                 // 68
    ScriptingMethodHandle* setupCoroutine_InvokeStatic;                 // 69
    ScriptingMethodHandle* attributeHelper_CheckIsEditorScript;         // 70
    ScriptingMethodHandle* stackTraceUtility_ExtractStackTrace;         // 71
    ScriptingMethodHandle* stackTraceUtility_ExtractStringFromExceptionInternal; // 72
    ScriptingMethodHandle* stackTraceUtility_PostprocessStacktrace;     // 73
    // This slot and 76 are methods of System.Collections.IEnumerator, and 77 belongs to
    // System.IDisposable. All three are looked up in mscorlib.dll, unlike the engine methods
    // around them.
    ScriptingMethodHandle* iEnumerator_MoveNext;                        // 74
    ScriptingMethodHandle* application_CallLogCallback;                 // 75
    // The getter of the Current property, which the runtime knows by the name get_Current.
    ScriptingMethodHandle* iEnumerator_get_Current;                     // 76
    ScriptingMethodHandle* iDisposable_Dispose;                         // 77
    ScriptingMethodHandle* attributeHelper_GetRequiredComponents;       // 78
    ScriptingMethodHandle* attributeHelper_GetParentTypeDisallowingMultipleInclusion; // 79
    ScriptingMethodHandle* guiUtility_BeginGUI;                         // 80
    ScriptingMethodHandle* guiUtility_EndGUI;                           // 81
    ScriptingMethodHandle* gui_CallWindowDelegate;                      // 82
    // Slots 83 to 87 are optional; the required ones resume at 88.
    ScriptingClassPtr terrain;                                          // 83
    ScriptingClassPtr detailPrototype;                                  // 84
    ScriptingClassPtr treePrototype;                                    // 85
    ScriptingClassPtr treeInstance;                                     // 86
    ScriptingClassPtr splatPrototype;                                   // 87
    ScriptingClassPtr animationEvent;                                   // 88
    ScriptingClassPtr assetBundleRequest;                               // 89
    ScriptingClassPtr resourceRequest;                                  // 90
    ScriptingClassPtr asyncOperation;                                   // 91
    ScriptingClassPtr cacheIndex;                                       // 92
    // Optional, although the cache class before it is required.
    ScriptingClassPtr cachedFile;                                       // 93
    // The same NexilEngine.Event lookup as slot 50, made a second time. If the class is missing,
    // both slots are null and the error is logged twice.
    ScriptingClassPtr eventSecond;                                      // 94
    // This slot and the next are optional.
    ScriptingClassPtr imageEffectOpaque;                                // 95
    ScriptingClassPtr imageEffectTransformsToLDR;                       // 96
    ScriptingMethodHandle* event_Internal_MakeMasterEventCurrent;       // 97
    ScriptingMethodHandle* sendMouseEvents_DoSendMouseEvents;           // 98
    ScriptingMethodHandle* stackTraceUtility_SetProjectFolder;          // 99
    // These two members keep their place in the layout: without them gradient would move from slot
    // 102 to 100, and each later member would no longer match its row in kSlots.
    void* unused100;                                                    // 100, never filled
    void* unused101;                                                    // 101, never filled
    ScriptingClassPtr gradient;                                         // 102
    ScriptingClassPtr gradientColorKey;                                 // 103
    ScriptingClassPtr gradientAlphaKey;                                 // 104
    // The only optional slot from 102 to 108.
    ScriptingClassPtr proceduralPropertyDescription;                    // 105
    ScriptingClassPtr animatorStateInfo;                                // 106
    ScriptingClassPtr animatorTransitionInfo;                           // 107
    ScriptingClassPtr animationInfo;                                    // 108
    // The class of float[], made from floatSingle with rank 1. It is null whenever floatSingle is.
    ScriptingClassPtr floatSingleArray;                                 // 109
    ScriptingClassPtr skeletonBone;                                     // 110
    ScriptingClassPtr humanBone;                                        // 111
    ScriptingClassPtr uiVertex;                                         // 112
    ScriptingClassPtr uiCharInfo;                                       // 113
    ScriptingClassPtr uiLineInfo;                                       // 114
    // Slots 115 to 119 live in the namespace NexilEngine.SocialPlatforms.GameCenter and are
    // resolved by MonoManager::GetScriptingClass.
    ScriptingClassPtr gameCenterPlatform;                               // 115
    // Resolved after slots 117 and 118.
    ScriptingClassPtr gcScoreData;                                      // 116
    ScriptingClassPtr gcAchievementData;                                // 117
    ScriptingClassPtr gcAchievementDescriptionData;                     // 118
    ScriptingClassPtr gcUserProfileData;                                // 119
    // Optional, while the display class and its two methods after it are required.
    ScriptingClassPtr webCamDevice;                                     // 120
    ScriptingClassPtr display;                                          // 121
    ScriptingMethodHandle* display_RecreateDisplayList;                 // 122
    ScriptingMethodHandle* display_FireDisplaysUpdated;                 // 123
    // From here to the end everything is optional, methods included, so a missing class or
    // callback leaves null and logs nothing.
    ScriptingClassPtr adBannerView;                                     // 124
    ScriptingClassPtr adInterstitialAd;                                 // 125
    ScriptingMethodHandle* adBannerView_FireBannerWasClicked;           // 126
    ScriptingMethodHandle* adBannerView_FireBannerWasLoaded;            // 127
    ScriptingMethodHandle* adInterstitialAd_FireInterstitialWasLoaded;  // 128

    // Sizes kSlots, bounds GetSlot and sets the expected length of kFillOrder. A slot added at the
    // end needs a member, a row in kSlots, an index in kFillOrder, a higher count and an updated
    // offset assertion below.
    static constexpr int kSlotCount = 129;

    // The slot at an index, for tables and tests.
    void* GetSlot(int index) const;
};

// Holds only while each member is exactly one pointer wide with no padding, which the index
// arithmetic relies on. With 8-byte pointers the size is 129 * 8 = 1032 bytes.
static_assert(sizeof(EngineScriptingTypes) == EngineScriptingTypes::kSlotCount * sizeof(void*));
// Catches a member inserted earlier even when the count was raised to match, because the last
// member would then sit at index 129.
static_assert(offsetof(EngineScriptingTypes, adInterstitialAd_FireInterstitialWasLoaded) == 128 * sizeof(void*));

// Sets every slot to null.
void ClearEngineScriptingTypes(EngineScriptingTypes& table);

// Fills every slot in the fixed order, logging each missing required entry
// once; never stops early. The manager's type and method caches and its
// class lookups do the resolving.
void FillEngineScriptingTypes(EngineScriptingTypes& table, MonoManager& manager);
