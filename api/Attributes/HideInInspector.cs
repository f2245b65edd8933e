using System;

namespace NexilEngine
{
    // A serialized field the inspector does not show; the engine looks this class up by name.
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class HideInInspector : Attribute
    {
    }
}
