using System.Collections.Generic;

namespace NexilEditor.ProjectEdit
{
    // An ObjectMap in ascending key order (the default, culture-aware string
    // order, which callers of the sorted tables rely on).
    public class SortedObjectMap : SortedDictionary<string, object>
    {
        // Stores every entry; a key already held is replaced.
        public void Append(ObjectMap other)
        {
            foreach (KeyValuePair<string, object> entry in other)
                this[entry.Key] = entry.Value;
        }

        public void Append<T>(TypedObjectMap<T> other) where T : ProjectObject
        {
            foreach (KeyValuePair<string, T> entry in other)
                this[entry.Key] = entry.Value;
        }
    }
}
