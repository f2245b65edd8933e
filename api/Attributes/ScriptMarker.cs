using System;

namespace NexilEngine
{
    // A marker for script classes; the engine reads nothing from it.
    public sealed class ScriptMarker : Attribute
    {
    }
}
