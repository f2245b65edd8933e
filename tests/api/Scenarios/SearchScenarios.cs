using System;
using NexilEngine;

namespace ApiScenarios
{
    // The component searches of GameObject and Component with their flag combinations.
    public static class SearchScenarios
    {
        public static string InChildren(GameObject from)
        {
            return Probe.Holder(from.GetComponentInChildren(typeof(Marker)));
        }

        public static string InParent(GameObject from)
        {
            return Probe.Holder(from.GetComponentInParent(typeof(Marker)));
        }

        public static string AllInChildren(GameObject from, bool includeInactive)
        {
            return Probe.Holders(from.GetComponentsInChildren(typeof(Marker), includeInactive));
        }

        public static string AllInParent(GameObject from, bool includeInactive)
        {
            return Probe.Holders(from.GetComponentsInParent(typeof(Marker), includeInactive));
        }

        // The overloads without the flag must behave as the flag's false.
        public static string DefaultsLeaveInactiveOut(GameObject from)
        {
            return Probe.Join(Probe.Holders(from.GetComponentsInChildren(typeof(Marker))),
                              Probe.Holders(from.GetComponentsInChildren<Marker>()),
                              Probe.Holders(from.GetComponentsInParent(typeof(Marker))),
                              Probe.Holders(from.GetComponentsInParent<Marker>()),
                              Probe.Holders(from.transform.GetComponentsInChildren<Marker>()));
        }

        // The search into a kept array, in four steps: into none, into a longer
        // array that is reused (its old tail cleared), without the inactive, and
        // into a derived type's array, which cannot hold the results.
        public static string IntoKeptArray(GameObject root, GameObject inactive)
        {
            Marker[] buffer = null;
            int all = root.GetComponentsInChildrenNonAlloc<Marker>(true, ref buffer);
            string first = Probe.Join(all, buffer.Length, Probe.Holders(Front(buffer, all)));
            Marker[] kept = buffer;
            int fewer = inactive.GetComponentsInChildrenNonAlloc<Marker>(true, ref buffer);
            string second = Probe.Join(fewer, ReferenceEquals(kept, buffer), Probe.Holders(Front(buffer, fewer)),
                                       buffer[2] == null && buffer[3] == null && buffer[4] == null);
            int active = root.GetComponentsInChildrenNonAlloc<Marker>(false, ref buffer);
            string third = Probe.Join(active, ReferenceEquals(kept, buffer), Probe.Holders(Front(buffer, active)));
            Marker[] derived = new OtherMarker[8];
            int intoDerived = root.GetComponentsInChildrenNonAlloc<Marker>(false, ref derived);
            string fourth = Probe.Join(intoDerived, derived is OtherMarker[], Probe.Holders(Front(derived, intoDerived)));
            return first + " / " + second + " / " + third + " / " + fourth;
        }

        private static Component[] Front(Marker[] found, int count)
        {
            Component[] front = new Component[count];
            Array.Copy(found, front, count);
            return front;
        }

        public static string Own(GameObject target)
        {
            return Probe.Join(Probe.Types(target.GetComponents(typeof(Marker))), Probe.Types(target.GetComponents<Marker>()),
                              Probe.Types(target.transform.GetComponents<Marker>()));
        }

        // The generic forms give arrays of the asked type and type-test single results.
        public static string Generic(GameObject root, GameObject holderOfDerived)
        {
            Array derived = root.GetComponentsInChildren<OtherMarker>(true);
            return Probe.Join(derived is OtherMarker[], derived.Length, root.GetComponents<Marker>() is Marker[],
                              Probe.Holder(holderOfDerived.GetComponent<Marker>()),
                              root.GetComponent<ThirdMarker>() == null,
                              Probe.Holder(root.GetComponentInChildren<OtherMarker>()),
                              Probe.Holder(holderOfDerived.GetComponentInParent<OtherMarker>()),
                              holderOfDerived.GetComponentsInParent<Marker>(true) is Marker[]);
        }

        // The Component members go through the component's game object.
        public static string FromComponent(GameObject root)
        {
            Component transform = root.transform;
            return Probe.Join(Probe.Holder(transform.GetComponentInChildren(typeof(OtherMarker))),
                              Probe.Holder(transform.GetComponentInChildren<OtherMarker>()),
                              Probe.Holders(transform.GetComponentsInChildren<Marker>(true)),
                              Probe.Holder(transform.GetComponent<Marker>()));
        }

        public static string ByName(GameObject target)
        {
            return Probe.Join(Probe.Holder(target.GetComponent("Transform")), Probe.Holder(target.GetComponent("Marker")),
                              Probe.Holder(target.GetComponent("ThirdMarker")));
        }

        public static string CreateWithComponents(string name)
        {
            var created = new GameObject(name, typeof(Marker), typeof(ThirdMarker));
            return Probe.Types(created.GetComponents(typeof(Component)));
        }

        // A component that cannot be added is skipped; the next still is.
        public static string CreateWithRefusedComponent(string name)
        {
            var created = new GameObject(name, typeof(Transform), typeof(Marker));
            return Probe.Types(created.GetComponents(typeof(Component)));
        }

        public static string CreatePlain()
        {
            var unnamed = new GameObject();
            var named = new GameObject("Named");
            return Probe.Join(unnamed.name, Probe.Types(unnamed.GetComponents(typeof(Component))), named.name,
                              Probe.Types(named.GetComponents(typeof(Component))));
        }

        public static string AddGeneric(GameObject target)
        {
            ThirdMarker added = target.AddComponent<ThirdMarker>();
            Transform second = target.AddComponent<Transform>();
            return Probe.Join(Probe.Holder(added), second == null, Probe.Types(target.GetComponents(typeof(Component))));
        }
    }
}
