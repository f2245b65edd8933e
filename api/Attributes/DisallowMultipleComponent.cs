using System;

namespace NexilEngine
{
    // A script class of which a game object may hold only one.
    [AttributeUsage(AttributeTargets.Class, Inherited = false)]
    public sealed class DisallowMultipleComponent : Attribute
    {
    }
}
