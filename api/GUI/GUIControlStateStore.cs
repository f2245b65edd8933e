using System;
using System.Collections.Generic;

namespace NexilEngine
{
    // State objects of controls (scroll views, editors) by control ID, kept for the run.
    internal static class GUIControlStateStore
    {
        private static readonly Dictionary<int, object> s_States = new Dictionary<int, object>();

        // The stored object when its class is exactly the type; else a new one replaces it.
        internal static object GetStateObject(Type type, int controlID)
        {
            object found;
            if (s_States.TryGetValue(controlID, out found) && found != null && found.GetType() == type)
                return found;
            object made = Activator.CreateInstance(type);
            s_States[controlID] = made;
            return made;
        }

        // The stored object when it is of the type or derives from it, else null;
        // KeyNotFoundException for an ID with nothing stored.
        internal static object QueryStateObject(Type type, int controlID)
        {
            object found = s_States[controlID];
            return type.IsInstanceOfType(found) ? found : null;
        }
    }
}
