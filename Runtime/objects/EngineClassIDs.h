#pragma once

// Class IDs of engine classes that the object model treats specially but that
// live in libraries above it, so it names them by number instead of through
// their class's kClassID. One definition here keeps every file of the library
// in step (and lets the library's files share a translation unit). Classes of
// the object model itself are named by their own kClassID.
inline constexpr int kCameraClassID = 20;
inline constexpr int kRendererClassID = 25;
inline constexpr int kMeshFilterClassID = 33;
inline constexpr int kMeshClassID = 43;
inline constexpr int kRigidbody2DClassID = 50;
inline constexpr int kCollider2DClassID = 53;
inline constexpr int kRigidbodyClassID = 54;
inline constexpr int kColliderClassID = 56;
inline constexpr int kAnimatorClassID = 95;
inline constexpr int kMonoBehaviourClassID = 114;
inline constexpr int kCapsuleColliderClassID = 136;
inline constexpr int kAssetBundleClassID = 142;
inline constexpr int kTerrainDataClassID = 156;
inline constexpr int kCanvasClassID = 223;
inline constexpr int kRectTransformClassID = 224;
