#pragma once

// The natives of the engine's core script classes. Each function registers
// one class's internal calls; InstallCoreBindings hands them all to the
// scripting bridge, which runs them when the runtime starts.
void RegisterBehaviourBindings();
void RegisterDebugBindings();
void RegisterMonoBehaviourBindings();
void RegisterObjectBindings();
void RegisterScriptableObjectBindings();
void RegisterComponentBindings();
void RegisterGameObjectBindings();
void RegisterGameObjectPrimitiveBindings();
void RegisterTransformBindings();
void RegisterPlayerPrefsBindings();
void RegisterApplicationBindings();
void RegisterTextAssetBindings();
// The game's configuration-file cipher (DesCbcDecryptor) and its Base64 (ConfigCrypto).
void RegisterDesCbcDecryptorBindings();
void RegisterConfigCryptoBindings();
// Meshes built and changed by scripts.
void RegisterMeshBindings();
// The vertex and index halves of static batching.
void RegisterStaticBatchingUtilityBindings();
// Textures scripts make.
void RegisterTexture2DBindings();
// Texture sizes, shaders, materials and the mesh filter's mesh.
void RegisterTextureBindings();
void RegisterShaderBindings();
void RegisterMaterialBindings();
void RegisterMeshFilterBindings();
// The light colour scripts read and set.
void RegisterLightBindings();
// Cameras, displays, renderers, fonts and the small rendering classes.
void RegisterCameraBindings();
void RegisterDisplayBindings();
void RegisterRendererBindings();
void RegisterSkinnedMeshRendererBindings();
void RegisterRenderSettingsBindings();
void RegisterScreenBindings();
void RegisterGizmosBindings();
void RegisterFontBindings();
void RegisterTextGeneratorBindings();
void RegisterGUIElementBindings();
void RegisterGraphicsBindings();
// Particle systems: start values, emission, particle access and playback.
void RegisterParticleSystemBindings();
void RegisterLegacyParticleBindings();
void RegisterAudioBindings();
// How script-made sounds call their scripts' readers: the table the player
// links the clips with (AudioClipUserSoundLink).
struct AudioClipUserSoundHooks;
AudioClipUserSoundHooks AudioClipUserSoundTable();
// The built-in audio filters' fields.
void RegisterAudioFilterBindings();
// 3D physics: the scene queries, bodies, colliders and the character
// controller; and the 2D ray query and collider.
void RegisterPhysicsBindings();
void RegisterRigidbodyBindings();
void RegisterColliderBindings();
void RegisterCharacterControllerBindings();
void RegisterPhysics2DBindings();
// Engine services: time, random numbers, input and the on-screen keyboard,
// asynchronous operations, web requests, resources, asset bundles and small
// system queries.
void RegisterTimeBindings();
void RegisterRandomBindings();
void RegisterInputBindings();
void RegisterTouchScreenKeyboardBindings();
void RegisteriPhoneBindings();
void RegisterAsyncOperationBindings();
void RegisterWWWBindings();
void RegisterResourcesBindings();
void RegisterAssetBundleBindings();
void RegisterAssetBundleCreateRequestBindings();
// WWW.assetBundle and the cached asset-bundle download's constructor,
// registered last and by themselves: they reach the asset-bundle and
// download-cache layers rather than the request alone.
void RegisterWWWAssetBundleBindings();
void RegisterLayerMaskBindings();
void RegisterQualitySettingsBindings();
void RegisterSystemInfoBindings();
// Pointer-backed value classes: curves, gradients, GUI offsets and styles.
void RegisterAnimationCurveBindings();
void RegisterAnimationEventBindings();
// The legacy animation component, its states and script-made clips.
void RegisterAnimationBindings();
void RegisterAnimationClipBindings();
void RegisterAnimationStateBindings();
// Clips by instance ID and the animator's name hash.
void RegisterAnimationInfoBindings();
void RegisterGradientBindings();
void RegisterRectOffsetBindings();
void RegisterGUIStyleBindings();
void RegisterGUIStyleStateBindings();

// Installs the registrars above (after the math value types) in the engine's
// registration order; before the runtime starts.
void InstallCoreBindings();
