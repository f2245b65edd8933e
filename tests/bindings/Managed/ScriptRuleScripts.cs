using System;
using NexilEngine;

namespace BindingsFixtures
{
    // Scripts whose attributes the component rules read.
    [RequireComponent(typeof(Transform))]
    public class RuleHelper : MonoBehaviour
    {
    }

    // Needs the helper (which needs the Transform) and the Transform itself.
    [RequireComponent(typeof(RuleHelper))]
    [RequireComponent(typeof(Transform))]
    public class RuleNeedy : MonoBehaviour
    {
    }

    public class RuleHelperChild : RuleHelper
    {
    }

    // Requires a script that has no script asset in the tests.
    [RequireComponent(typeof(AddedByTypeOnly))]
    public class RuleNeedsAssetless : MonoBehaviour
    {
    }

    [DisallowMultipleComponent]
    public class RuleSingle : MonoBehaviour
    {
    }

    [DisallowMultipleComponent]
    public class RuleSingleChild : RuleSingle
    {
    }

    public abstract class RuleAbstract : MonoBehaviour
    {
    }

    public class RuleGeneric<T> : MonoBehaviour
    {
    }

    // Attribute shapes the engine's helper answers for.
    [RequireComponent(typeof(Transform))]
    public class RuleOneSlot : MonoBehaviour
    {
    }

    [RequireComponent(typeof(RuleHelper))]
    public class RuleTwoLevels : RuleOneSlot
    {
    }

    [EditModeScriptAttribute]
    public class RuleEditMode : RuleTwoLevels
    {
    }

    public static class RuleAttributeScenarios
    {
        static string Names(Type[] types)
        {
            if (types == null)
                return "<null>";
            string[] names = new string[types.Length];
            for (int i = 0; i < types.Length; ++i)
                names[i] = types[i] == null ? "null" : types[i].Name;
            return string.Join(",", names);
        }

        static Type Helper()
        {
            return typeof(MonoBehaviour).Assembly.GetType("NexilEngine.AttributeHelperEngine");
        }

        static object Ask(string method, Type type)
        {
            return Helper().GetMethod(method).Invoke(null, new object[] { type });
        }

        public static string RequiredComponents()
        {
            return Probe.Join(Names((Type[])Ask("GetRequiredComponents", typeof(RuleOneSlot))),
                              Names((Type[])Ask("GetRequiredComponents", typeof(RuleTwoLevels))),
                              Names((Type[])Ask("GetRequiredComponents", typeof(RuleHelperChild))),
                              Names((Type[])Ask("GetRequiredComponents", typeof(RuleSingle))));
        }

        public static string DisallowingParents()
        {
            Type single = (Type)Ask("GetParentTypeDisallowingMultipleInclusion", typeof(RuleSingleChild));
            Type none = (Type)Ask("GetParentTypeDisallowingMultipleInclusion", typeof(RuleHelper));
            return Probe.Join(single == null ? "<null>" : single.Name, none == null ? "<null>" : none.Name);
        }

        public static string EditorScripts()
        {
            return Probe.Join(Ask("CheckIsEditorScript", typeof(RuleEditMode)),
                              Ask("CheckIsEditorScript", typeof(RuleTwoLevels)));
        }

        public static string AddNeedyFromScript(GameObject gameObject)
        {
            Component added = gameObject.AddComponent(typeof(RuleNeedy));
            return Probe.Join(added == null ? "<null>" : added.GetType().Name,
                              gameObject.transform.GetComponents(typeof(MonoBehaviour)).Length);
        }
    }
}

namespace BindingsFixtures
{
    // Destroys itself again while it is told of its destruction.
    public class RuleSelfDestroyer : MonoBehaviour
    {
        void OnDestroy()
        {
            Journal.Write("OnDestroy");
            DestroyImmediate(this);
        }
    }
}
