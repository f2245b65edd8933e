using System.Collections;
using NexilEngine;

namespace BehaviourFixtures
{
    // The object the liveness tests filter for; Id names it in the reports.
    public class LiveTarget
    {
        public int Id;
        public object Next;

        public LiveTarget(int id)
        {
            Id = id;
        }
    }

    // Marked as a holder class by the test that uses it.
    public class LiveHolder
    {
        public object Other;
    }

    // No references at all.
    public class LivePlain
    {
        public int Value;
    }

    public struct LiveLink
    {
        public int Tag;
        public object Target;
    }

    public class LiveStructOwner
    {
        public LiveLink Link;
    }

    // Builds the graphs the liveness tests walk; the statics are the static roots.
    public static class LivenessGraphs
    {
        public static LiveLink StaticLink;
        public static object[] StaticKeep;
        public static ScriptableObject HeldAsset;
        public static object StaticYoung;
        public static object StaticDropped;

        public static void ClearStatics()
        {
            StaticLink = new LiveLink();
            StaticKeep = null;
            HeldAsset = null;
            StaticYoung = null;
            StaticDropped = null;
        }

        public static void HoldYoung(int id)
        {
            StaticYoung = new LiveTarget(id);
        }

        public static void HoldToDrop(int id)
        {
            StaticDropped = new LiveTarget(id);
        }

        public static void Drop()
        {
            StaticDropped = null;
        }

        public static void FillStatics()
        {
            StaticLink.Target = new LiveTarget(21);
            StaticKeep = new object[] { new LiveTarget(22), "text", 5 };
        }

        public static object NotInStatics()
        {
            return new LiveTarget(23);
        }

        public static void HoldAsset(ScriptableObject asset)
        {
            HeldAsset = asset;
        }

        public static object[] TwoRootsSharing(int root)
        {
            return new object[] { Shared, new LiveTarget(root) };
        }

        static readonly LiveTarget Shared = new LiveTarget(1);

        public static object[] Targets(int count)
        {
            var targets = new object[count];
            for (int i = 0; i < count; ++i)
                targets[i] = new LiveTarget(i);
            return targets;
        }

        public static object[] TargetsWithChildren(int count)
        {
            var targets = new object[count];
            for (int i = 0; i < count; ++i)
                targets[i] = new LiveTarget(i) { Next = new LiveTarget(1000 + i) };
            return targets;
        }

        public static object Mixed()
        {
            return new object[] { new LivePlain(), new LiveHolder(), new LiveTarget(3) };
        }

        public static object StructOwner()
        {
            var owner = new LiveStructOwner();
            owner.Link.Tag = 9;
            owner.Link.Target = new LiveTarget(7);
            return owner;
        }

        public static object StructArray()
        {
            var links = new LiveLink[3];
            links[2].Target = new LiveTarget(8);
            return links;
        }
    }

    // A script object that scripts may hold in their statics.
    public class HeldScriptAsset : ScriptableObject
    {
    }

    // A script whose private field holds a script object.
    public class AssetKeeper : MonoBehaviour
    {
        private ScriptableObject m_Kept;

        public void Keep(ScriptableObject asset)
        {
            m_Kept = asset;
        }

        public bool IsKeeping()
        {
            return m_Kept != null;
        }

        // Holds the asset only in the coroutine's own state until it resumes.
        public IEnumerator HoldWhileRunning(ScriptableObject asset)
        {
            yield return null;
            Keep(asset);
        }
    }
}
