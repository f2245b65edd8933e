/*
 * Hands the scripting bridge the registration function of each engine script class and gives it
 * the function that numbers property names. Nothing is registered while InstallCoreBindings runs:
 * it passes on function addresses, and the bridge calls them later, when the runtime starts. A
 * registrar in turn adds the internal calls of its class or classes, which scripts then reach by
 * class and method name. So a new binding needs a registrar, its declaration in a header and a
 * line in the list below, and the whole list has to be installed before the runtime starts.
 */
#include "bindings/CoreBindings.h"
#include "bindings/GUIBindings.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingPropertyName.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "bindings/MathBindings.h"

namespace
{
// Builds a temporary FastPropertyName from the text and returns only its index, so the result is a
// plain number that does not depend on the temporary. It is a free function with a simple
// signature because SetPropertyNameToID takes its address.
int ShaderPropertyNameToID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}
} // namespace

// The order of the lines is the order in which registrars are added. A registrar that is declared
// and defined but not listed here still compiles; its class then lacks its natives, and the gap
// shows only when a script calls one.
void InstallCoreBindings()
{
    // The math value types go in ahead of the classes; their registrar comes from MathBindings.h.
    AddInternalCallRegistrar(&RegisterMathBindings);
    AddInternalCallRegistrar(&RegisterTextAssetBindings);
    // This class belongs to the game and is registered by its bare name, without a namespace.
    AddInternalCallRegistrar(&RegisterDesCbcDecryptorBindings);
    AddInternalCallRegistrar(&RegisterConfigCryptoBindings);
    AddInternalCallRegistrar(&RegisterMeshBindings);
    AddInternalCallRegistrar(&RegisterStaticBatchingUtilityBindings);
    AddInternalCallRegistrar(&RegisterTexture2DBindings);
    AddInternalCallRegistrar(&RegisterTextureBindings);
    AddInternalCallRegistrar(&RegisterShaderBindings);
    AddInternalCallRegistrar(&RegisterMaterialBindings);
    AddInternalCallRegistrar(&RegisterMeshFilterBindings);
    // Scripts name shader and material properties by the shader language's numbering.
    SetPropertyNameToID(&ShaderPropertyNameToID);
    AddInternalCallRegistrar(&RegisterLightBindings);
    AddInternalCallRegistrar(&RegisterCameraBindings);
    AddInternalCallRegistrar(&RegisterDisplayBindings);
    AddInternalCallRegistrar(&RegisterRendererBindings);
    AddInternalCallRegistrar(&RegisterSkinnedMeshRendererBindings);
    AddInternalCallRegistrar(&RegisterRenderSettingsBindings);
    AddInternalCallRegistrar(&RegisterScreenBindings);
    AddInternalCallRegistrar(&RegisterGizmosBindings);
    AddInternalCallRegistrar(&RegisterFontBindings);
    AddInternalCallRegistrar(&RegisterTextGeneratorBindings);
    AddInternalCallRegistrar(&RegisterGUIElementBindings);
    AddInternalCallRegistrar(&RegisterGraphicsBindings);
    AddInternalCallRegistrar(&RegisterParticleSystemBindings);
    AddInternalCallRegistrar(&RegisterLegacyParticleBindings);
    AddInternalCallRegistrar(&RegisterAudioBindings);
    AddInternalCallRegistrar(&RegisterAudioFilterBindings);
    AddInternalCallRegistrar(&RegisterPhysics2DBindings);
    AddInternalCallRegistrar(&RegisterPhysicsBindings);
    AddInternalCallRegistrar(&RegisterRigidbodyBindings);
    AddInternalCallRegistrar(&RegisterColliderBindings);
    AddInternalCallRegistrar(&RegisterCharacterControllerBindings);
    AddInternalCallRegistrar(&RegisterBehaviourBindings);
    // One registrar can cover several managed classes: this one also adds the console log writer
    // and the unhandled exception handler.
    AddInternalCallRegistrar(&RegisterDebugBindings);
    AddInternalCallRegistrar(&RegisterMonoBehaviourBindings);
    AddInternalCallRegistrar(&RegisterObjectBindings);
    AddInternalCallRegistrar(&RegisterScriptableObjectBindings);
    AddInternalCallRegistrar(&RegisterComponentBindings);
    AddInternalCallRegistrar(&RegisterGameObjectBindings);
    AddInternalCallRegistrar(&RegisterGameObjectPrimitiveBindings);
    AddInternalCallRegistrar(&RegisterTransformBindings);
    AddInternalCallRegistrar(&RegisterPlayerPrefsBindings);
    AddInternalCallRegistrar(&RegisterApplicationBindings);
    AddInternalCallRegistrar(&RegisterTimeBindings);
    AddInternalCallRegistrar(&RegisterRandomBindings);
    AddInternalCallRegistrar(&RegisterInputBindings);
    AddInternalCallRegistrar(&RegisterTouchScreenKeyboardBindings);
    AddInternalCallRegistrar(&RegisteriPhoneBindings);
    AddInternalCallRegistrar(&RegisterAsyncOperationBindings);
    AddInternalCallRegistrar(&RegisterWWWBindings);
    AddInternalCallRegistrar(&RegisterAssetBundleCreateRequestBindings);
    AddInternalCallRegistrar(&RegisterAssetBundleBindings);
    AddInternalCallRegistrar(&RegisterResourcesBindings);
    AddInternalCallRegistrar(&RegisterLayerMaskBindings);
    AddInternalCallRegistrar(&RegisterQualitySettingsBindings);
    AddInternalCallRegistrar(&RegisterSystemInfoBindings);
    AddInternalCallRegistrar(&RegisterAnimationCurveBindings);
    AddInternalCallRegistrar(&RegisterAnimationEventBindings);
    AddInternalCallRegistrar(&RegisterAnimationBindings);
    AddInternalCallRegistrar(&RegisterAnimationClipBindings);
    AddInternalCallRegistrar(&RegisterAnimationStateBindings);
    AddInternalCallRegistrar(&RegisterAnimationInfoBindings);
    AddInternalCallRegistrar(&RegisterGradientBindings);
    AddInternalCallRegistrar(&RegisterRectOffsetBindings);
    AddInternalCallRegistrar(&RegisterGUIStyleBindings);
    AddInternalCallRegistrar(&RegisterGUIStyleStateBindings);
    // The managed immediate-mode GUI.
    AddInternalCallRegistrar(&RegisterEventBindings);
    // These registrars, like the event one above, are not declared in CoreBindings.h;
    // GUIBindings.h is included for them.
    AddInternalCallRegistrar(&RegisterGUIBindings);
    AddInternalCallRegistrar(&RegisterGUISettingsBindings);
    AddInternalCallRegistrar(&RegisterGUIUtilityBindings);
    AddInternalCallRegistrar(&RegisterGUILayoutUtilityBindings);
    AddInternalCallRegistrar(&RegisterGUIClipBindings);
    // Stays last, as the header asks; new registrars go above it.
    AddInternalCallRegistrar(&RegisterWWWAssetBundleBindings);
}
