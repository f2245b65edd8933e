using System;

namespace NexilEngine
{
    // Marks a class whose private fields are all serialized; the engine looks
    // this class up by name.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class SerializePrivateVariables : Attribute
    {
    }
}
