using System;
using System.Collections.Generic;

namespace NexilEngine
{
    // The engine's questions about a script class's attributes.
    internal static class AttributeHelperEngine
    {
        // The nearest class of the hierarchy, up to MonoBehaviour, that declares
        // DisallowMultipleComponent itself; null when none does.
        public static Type GetParentTypeDisallowingMultipleInclusion(Type type)
        {
            Type found = null;
            for (Type current = type; current != null && current != typeof(MonoBehaviour); current = current.BaseType)
            {
                if (current.GetCustomAttributes(typeof(DisallowMultipleComponent), false).Length != 0)
                    found = current;
            }
            return found;
        }

        // Every type named by the class's RequireComponent attributes; null when there are none.
        public static Type[] GetRequiredComponents(Type klass)
        {
            List<Type> required = null;
            foreach (object attribute in klass.GetCustomAttributes(typeof(RequireComponent), true))
            {
                RequireComponent requirement = (RequireComponent)attribute;
                foreach (Type type in new[] { requirement.m_Type0, requirement.m_Type1, requirement.m_Type2 })
                {
                    if (type == null)
                        continue;
                    if (required == null)
                        required = new List<Type>();
                    required.Add(type);
                }
            }
            return required != null ? required.ToArray() : null;
        }

        // True for classes of the editor's namespaces, which the player never runs.
        public static bool CheckIsEditorScript(Type klass)
        {
            for (Type current = klass; current != null; current = current.BaseType)
            {
                string nameSpace = current.Namespace;
                if (nameSpace != null && nameSpace.StartsWith("NexilEditor", StringComparison.Ordinal))
                    return true;
            }
            return false;
        }
    }
}
