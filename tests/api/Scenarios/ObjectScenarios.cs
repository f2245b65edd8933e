using System;
using NexilEngine;
using Object = NexilEngine.Object;

namespace ApiScenarios
{
    // Identity, instantiation and destruction of engine objects through the managed members.
    public static class ObjectScenarios
    {
        // Every way of asking whether the object is there, then its identity.
        public static string Presence(Object target, int expectedID)
        {
            bool truth = target ? true : false;
            return Probe.Join(target == null, target != null, truth, target.Equals(null), target.Equals("s"),
                              target.Equals(5), target.GetInstanceID() == expectedID,
                              target.GetHashCode() == expectedID, object.ReferenceEquals(target, null));
        }

        public static string DestroyImmediatelyThenPresence(GameObject target)
        {
            int id = target.GetInstanceID();
            Object.DestroyImmediate(target);
            return Presence(target, id);
        }

        // A reference against itself, before and after its object goes, and two null references.
        public static string SelfComparison(GameObject target)
        {
            Object same = target;
            Object none = null;
            Object alsoNone = null;
            string before = Probe.Join(target == same, target != same);
            Object.DestroyImmediate(target);
            return Probe.Join(before, target == same, target != same, none == alsoNone, target == none);
        }

        // Two distinct references naming one engine object.
        public static string SameObject(GameObject first, GameObject second)
        {
            return Probe.Join(object.ReferenceEquals(first, second), first == second, first != second,
                              first.Equals(second), second.Equals(first), first.GetHashCode() == second.GetHashCode());
        }

        // Each side of a comparison in turn: a live wrapper, an unbound one
        // naming the same live object, a destroyed one, and null references,
        // written with null on the left and on the right.
        public static string EitherSide(GameObject live, GameObject unbound, GameObject doomed)
        {
            Object.DestroyImmediate(doomed);
            Object none = null;
            return Probe.Join(Probe.Join(none == live, live == none, none != live, live != none),
                              Probe.Join(none == unbound, unbound == none, unbound ? true : false),
                              Probe.Join(none == doomed, doomed == none, none != doomed, doomed != none),
                              Probe.Join(live == doomed, doomed == live, unbound == live, live == unbound,
                                         unbound == doomed, doomed == unbound));
        }

        public static string InstantiateNull()
        {
            return Probe.Join(Probe.Catch(() => Object.Instantiate(null)),
                              Probe.Catch(() => Object.Instantiate(null, Vector3.zero, Quaternion.identity)));
        }

        public static string InstantiateDestroyed(GameObject target)
        {
            Object.DestroyImmediate(target);
            return Probe.Join(Probe.Catch(() => Object.Instantiate(target)),
                              Probe.Catch(() => Object.Instantiate(target, Vector3.zero, Quaternion.identity)));
        }

        public static string InstantiateCopies(GameObject original)
        {
            var copy = (GameObject)Object.Instantiate(original);
            var placed = (GameObject)Object.Instantiate(original, new Vector3(1, 2, 3), Quaternion.identity);
            return Probe.Join(copy.name, copy != original, placed.name, placed.transform.position.x,
                              placed.transform.position.y, placed.transform.position.z);
        }

        // The one-argument forms; the object is not resolved here.
        public static string Destroy(Object target, string how)
        {
            switch (how)
            {
            case "Destroy":
                Object.Destroy(target);
                break;
            case "DestroyObject":
                Object.DestroyObject(target);
                break;
            case "DestroyImmediate":
                Object.DestroyImmediate(target);
                break;
            }
            return target == null ? "gone" : "present";
        }

        public static string DestroyNothing()
        {
            return Probe.Join(Probe.Catch(() => Object.Destroy(null)), Probe.Catch(() => Object.DestroyImmediate(null)),
                              Probe.Catch(() => Object.DestroyObject(null)));
        }

        public static string FindFirst(string typeName)
        {
            Type type = Type.GetType("ApiScenarios." + typeName);
            return Probe.Holder(Object.FindObjectOfType(type) as Component);
        }
    }
}
