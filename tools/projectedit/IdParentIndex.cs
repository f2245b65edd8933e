using System;
using System.Collections.Generic;

namespace NexilEditor.ProjectEdit
{
    // From a build file or child identifier to the identifier of the build
    // phase or group that lists it.
    public class IdParentIndex : Dictionary<string, string>
    {
        public IdParentIndex() : base(StringComparer.Ordinal)
        {
        }
    }
}
