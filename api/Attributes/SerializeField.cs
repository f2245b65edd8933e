using System;

namespace NexilEngine
{
    // Marks a private field to be serialized; the engine looks this class up by name.
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class SerializeField : Attribute
    {
    }
}
