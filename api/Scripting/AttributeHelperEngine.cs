using System;
using System.Collections.Generic;

namespace NexilEngine
{
    // The engine's questions about a script class's attributes. Every walk up
    // the class chain stops before MonoBehaviour, and each class is asked only
    // for the attributes it declares itself.
    internal static class AttributeHelperEngine
    {
        // The class nearest the behaviour base that declares DisallowMultipleComponent;
        // null when none does.
        public static Type GetParentTypeDisallowingMultipleInclusion(Type type)
        {
            Stack<Type> chain = new Stack<Type>();
            for (Type current = type; current != null && current != typeof(MonoBehaviour); current = current.BaseType)
                chain.Push(current);
            while (chain.Count > 0)
            {
                Type candidate = chain.Pop();
                if (candidate.GetCustomAttributes(typeof(DisallowMultipleComponent), false).Length != 0)
                    return candidate;
            }
            return null;
        }

        // The types named by RequireComponent attributes, the most derived class's
        // first, duplicates kept; null when there are none. A class directly below
        // the behaviour base with a single attribute answers that attribute's three
        // slots as they are, nulls included.
        public static Type[] GetRequiredComponents(Type klass)
        {
            List<Type> required = null;
            for (Type current = klass; current != null && current != typeof(MonoBehaviour); current = current.BaseType)
            {
                object[] attributes = current.GetCustomAttributes(typeof(RequireComponent), false);
                foreach (object attribute in attributes)
                {
                    RequireComponent requirement = (RequireComponent)attribute;
                    if (required == null && attributes.Length == 1 && current.BaseType == typeof(MonoBehaviour))
                        return new Type[] { requirement.m_Type0, requirement.m_Type1, requirement.m_Type2 };
                    if (required == null)
                        required = new List<Type>();
                    if (requirement.m_Type0 != null)
                        required.Add(requirement.m_Type0);
                    if (requirement.m_Type1 != null)
                        required.Add(requirement.m_Type1);
                    if (requirement.m_Type2 != null)
                        required.Add(requirement.m_Type2);
                }
            }
            return required != null ? required.ToArray() : null;
        }

        // True when a class of the chain declares EditModeScriptAttribute.
        public static bool CheckIsEditorScript(Type klass)
        {
            for (Type current = klass; current != null && current != typeof(MonoBehaviour); current = current.BaseType)
            {
                if (current.GetCustomAttributes(typeof(EditModeScriptAttribute), false).Length != 0)
                    return true;
            }
            return false;
        }
    }
}
