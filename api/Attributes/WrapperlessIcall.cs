using System;

namespace NexilEngine
{
    // Marks an internal call that needs no managed wrapper; the managed runtime
    // recognises it by class name.
    [AttributeUsage(AttributeTargets.Method | AttributeTargets.Constructor | AttributeTargets.Property)]
    internal sealed class WrapperlessIcall : Attribute
    {
    }
}
