using System;

namespace NexilEngine
{
    // Marks a script class that also runs outside play mode.
    [AttributeUsage(AttributeTargets.Class, Inherited = false)]
    public sealed class EditModeScriptAttribute : Attribute
    {
    }
}
