using System;

namespace NexilEngine
{
    // On a script's OnRenderImage: it writes a low dynamic range picture, so
    // the filters after it in an HDR camera work in LDR textures.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectTransformsToLDR : Attribute
    {
    }
}
