using System;

namespace NexilEngine
{
    // Marks a parameter the callee writes to.
    [AttributeUsage(AttributeTargets.Parameter)]
    public sealed class WritableAttribute : Attribute
    {
    }
}
