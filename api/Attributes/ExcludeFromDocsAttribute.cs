using System;

namespace NexilEngine.Internal
{
    // Marks an overload that documentation tools leave out.
    [Serializable]
    public class ExcludeFromDocsAttribute : Attribute
    {
        public ExcludeFromDocsAttribute()
        {
        }
    }
}
