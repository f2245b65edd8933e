using System;

namespace NexilEngine
{
    // On a script's OnRenderImage: the camera runs it right after the opaque
    // queues instead of at the end of its frame.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectOpaque : Attribute
    {
    }
}
