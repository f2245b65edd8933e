#pragma once

// The class IDs of engine classes that code names by number: classes of
// libraries above the one that names them, or that a file looks up without
// including their headers. Every such number of the engine, its tests and
// benchmarks is here, once, under the name of its class, so that no two files
// can disagree about one (a registry test checks each against the class
// registered with it). Classes of the object model itself are named by their
// own kClassID.
inline constexpr int kParticleAnimatorClassID = 12;
inline constexpr int kCameraClassID = 20;
inline constexpr int kMaterialClassID = 21;
inline constexpr int kMeshRendererClassID = 23;
inline constexpr int kRendererClassID = 25;
inline constexpr int kParticleRendererClassID = 26;
inline constexpr int kTextureClassID = 27;
inline constexpr int kTexture2DClassID = 28;
inline constexpr int kMeshFilterClassID = 33;
inline constexpr int kMeshClassID = 43;
inline constexpr int kRigidbody2DClassID = 50;
inline constexpr int kCollider2DClassID = 53;
inline constexpr int kRigidbodyClassID = 54;
inline constexpr int kColliderClassID = 56;
inline constexpr int kMeshColliderClassID = 64;
inline constexpr int kBoxColliderClassID = 65;
inline constexpr int kWorldParticleColliderClassID = 76;
inline constexpr int kMeshParticleEmitterClassID = 87;
inline constexpr int kParticleEmitterClassID = 88;
inline constexpr int kCubemapClassID = 89;
inline constexpr int kAnimatorClassID = 95;
inline constexpr int kTextMeshClassID = 102;
inline constexpr int kAnimationClassID = 111;
inline constexpr int kMonoBehaviourClassID = 114;
inline constexpr int kMonoScriptClassID = 115;
inline constexpr int kCapsuleColliderClassID = 136;
inline constexpr int kSkinnedMeshRendererClassID = 137;
inline constexpr int kRaycastColliderClassID = 140;
inline constexpr int kAssetBundleClassID = 142;
inline constexpr int kResourceManagerClassID = 147;
inline constexpr int kTerrainDataClassID = 156;
inline constexpr int kSubstanceArchiveClassID = 184;
inline constexpr int kProceduralMaterialClassID = 185;
inline constexpr int kProceduralTextureClassID = 186;
inline constexpr int kParticleSystemRendererClassID = 199;
inline constexpr int kSpriteRendererClassID = 212;
inline constexpr int kCanvasClassID = 223;
inline constexpr int kRectTransformClassID = 224;
