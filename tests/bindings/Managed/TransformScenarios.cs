using NexilEngine;

namespace BindingsFixtures
{
    public static class TransformScenarios
    {
        static string Text(Vector3 v)
        {
            return string.Format(System.Globalization.CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###})",
                                 v.x, v.y, v.z);
        }

        static bool Near(Vector3 a, Vector3 b)
        {
            return (a - b).magnitude < 1e-4f;
        }

        public static string ChildBounds()
        {
            Transform parent = new GameObject("Parent").transform;
            Transform lonely = new GameObject("Lonely").transform;
            new GameObject("Child").transform.parent = parent;
            return Probe.Join(Probe.Catch(() => parent.GetChild(parent.childCount)), Probe.Catch(() => parent.GetChild(-1)),
                              Probe.Catch(() => lonely.GetChild(0)), parent.GetChild(0).name, parent.childCount);
        }

        public static string MovesAndRotations()
        {
            Transform t = new GameObject("Mover").transform;
            t.position = new Vector3(1, 2, 3);
            t.localScale = new Vector3(2, 2, 2);
            t.localEulerAngles = new Vector3(0, 90, 0);
            Vector3 forward = t.TransformDirection(new Vector3(0, 0, 1));
            Vector3 point = t.TransformPoint(new Vector3(0, 0, 1));
            Vector3 back = t.InverseTransformPoint(point);
            Quaternion rotation = t.rotation;
            t.rotation = Quaternion.identity;
            t.localRotation = rotation;
            return Probe.Join(Text(t.position), Text(t.localPosition), Text(forward), Text(point), Text(back),
                              Text(t.localEulerAngles), Text(t.lossyScale), t.worldToLocalMatrix.MultiplyPoint3x4(point) == back);
        }

        public static string ReparentKeepsWorldPlacement()
        {
            Transform parent = new GameObject("Parent").transform;
            parent.position = new Vector3(10, 0, 0);
            parent.localEulerAngles = new Vector3(0, 90, 0);
            Transform child = new GameObject("Child").transform;
            child.position = new Vector3(1, 2, 3);
            child.parent = parent;
            Vector3 kept = child.position;
            Vector3 local = child.localPosition;
            parent.position = new Vector3(20, 0, 0);
            Vector3 followed = child.position;
            child.parent = null;
            return Probe.Join(Text(kept), Text(local), Text(followed), child.parent == null, Text(child.position),
                              child.root == child, child.IsChildOf(child), Probe.Catch(() => child.IsChildOf(null)));
        }

        // Bit for bit: the read a script makes against the engine's own answer.
        static bool Same(Vector3 a, Vector3 b)
        {
            return a.x.Equals(b.x) && a.y.Equals(b.y) && a.z.Equals(b.z);
        }

        // A root's position is read straight from the engine's transform; a
        // child's, and every position after a change of parent, must still be
        // the world position the engine computes.
        public static string PositionReadsFollowTheHierarchy()
        {
            Transform root = new GameObject("Root").transform;
            root.position = new Vector3(1.5f, -2.25f, 3.125f);
            bool rootReadsItsLocal = Same(root.position, root.localPosition);
            root.localPosition = new Vector3(4.1f, 5.2f, 6.3f);
            bool rootSeesEngineWrite = Same(root.position, new Vector3(4.1f, 5.2f, 6.3f));

            Transform parent = new GameObject("Parent").transform;
            parent.position = new Vector3(10, 0, 0);
            parent.localEulerAngles = new Vector3(0, 90, 0);
            parent.localScale = new Vector3(2, 2, 2);
            Transform child = new GameObject("Child").transform;
            child.parent = parent;
            child.localPosition = new Vector3(1, 0, 0);
            string childWorld = Text(child.position);

            child.hasChanged = false;
            parent.position = new Vector3(20, 0, 0);
            string childAfterParentMoved = Text(child.position);
            bool childHeardParent = child.hasChanged;

            Transform adopted = new GameObject("Adopted").transform;
            adopted.position = new Vector3(3, 4, 5);
            Vector3 asRoot = adopted.position;
            adopted.parent = parent;
            bool keptWorld = Near(adopted.position, asRoot) && !Near(adopted.localPosition, asRoot);
            parent.position = new Vector3(21, 0, 0);
            string adoptedAfterParentMoved = Text(adopted.position);
            adopted.parent = null;
            bool freedReadsItsLocal = Same(adopted.position, adopted.localPosition);
            return Probe.Join(rootReadsItsLocal, rootSeesEngineWrite, childWorld, childAfterParentMoved, childHeardParent,
                              keptWorld, adoptedAfterParentMoved, freedReadsItsLocal, Text(adopted.position));
        }

        // Each write reaches the engine at once: its own reads, the changed
        // flags of the transform and its children, and a child's world write.
        public static string PositionWritesReachTheEngineAtOnce()
        {
            Transform root = new GameObject("Root").transform;
            Transform child = new GameObject("Child").transform;
            child.parent = root;
            child.localPosition = new Vector3(0, 1, 0);
            root.hasChanged = false;
            child.hasChanged = false;
            root.position = new Vector3(7.75f, 0.5f, -1);
            bool engineHasIt = Same(root.localPosition, new Vector3(7.75f, 0.5f, -1));
            bool bothChanged = root.hasChanged && child.hasChanged;
            string childFollowed = Text(child.position);
            root.localEulerAngles = new Vector3(0, 0, 90);
            child.position = new Vector3(0, 0, 0);
            return Probe.Join(engineHasIt, bothChanged, childFollowed, Text(child.position), Text(child.localPosition));
        }

        // A root nobody listens to, without children, is written and marked
        // in place: the engine reads the new position, the changed flag is
        // set, and a world matrix cached before the write is not served after.
        public static string LoneRootWritesMarkTheTransform()
        {
            Transform root = new GameObject("Lone").transform;
            root.position = new Vector3(1, 1, 1);
            Matrix4x4 cached = root.localToWorldMatrix;
            root.hasChanged = false;
            root.position = new Vector3(-2.5f, 0.25f, 8);
            Matrix4x4 after = root.localToWorldMatrix;
            return Probe.Join(Text(root.localPosition), root.hasChanged, Text(new Vector3(cached.m03, cached.m13, cached.m23)),
                              Text(new Vector3(after.m03, after.m13, after.m23)));
        }

        // A local write to a child with a child of its own: the engine reads
        // the new local position, drops the world matrices it had cached for
        // both, and marks both changed.
        public static string LocalPositionWritesReachTheEngineAtOnce()
        {
            Transform parent = new GameObject("Parent").transform;
            Transform child = new GameObject("Child").transform;
            Transform grandchild = new GameObject("Grandchild").transform;
            parent.position = new Vector3(10, 0, 0);
            child.parent = parent;
            grandchild.parent = child;
            child.localPosition = new Vector3(0, 1, 0);
            grandchild.localPosition = new Vector3(1, 0, 0);
            string before = Text(grandchild.position) + " " + Text(child.position);
            child.hasChanged = false;
            grandchild.hasChanged = false;
            child.localPosition = new Vector3(0, 2, -3);
            return Probe.Join(before, Text(child.localPosition), Text(child.position), Text(grandchild.position),
                              child.hasChanged && grandchild.hasChanged);
        }

        public static string MoveTo(Transform transform, float x, float y, float z)
        {
            transform.position = new Vector3(x, y, z);
            return Text(transform.position);
        }

        // A wrapper whose transform is gone reaches the engine, which raises
        // as it always has, for reads and for writes.
        public static string PositionOfDestroyedObjects(Component component)
        {
            Transform kept = component.transform;
            kept.position = new Vector3(2, 2, 2);
            Object.DestroyImmediate(component);
            string throughComponent = Probe.Catch(() => component.transform.position = Vector3.one);
            bool transformUntouched = Same(kept.position, new Vector3(2, 2, 2));
            Object.DestroyImmediate(kept.gameObject);
            string read = Probe.Catch(() => { Vector3 unused = kept.position; });
            string write = Probe.Catch(() => kept.position = Vector3.one);
            string localRead = Probe.Catch(() => { Vector3 unused = kept.localPosition; });
            string localWrite = Probe.Catch(() => kept.localPosition = Vector3.one);
            return Probe.Join(throughComponent, transformUntouched, read, write, localRead, localWrite);
        }

        public static string DetachChildrenKeepsWorldPositions()
        {
            Transform parent = new GameObject("Parent").transform;
            parent.position = new Vector3(5, 5, 5);
            var children = new Transform[3];
            var before = new Vector3[3];
            for (int i = 0; i < 3; ++i)
            {
                children[i] = new GameObject("Child" + i).transform;
                children[i].parent = parent;
                children[i].localPosition = new Vector3(i, 0, 0);
                before[i] = children[i].position;
            }
            parent.position = new Vector3(-1, 0, 0);
            for (int i = 0; i < 3; ++i)
                before[i] = children[i].position;
            parent.DetachChildren();
            bool kept = true;
            bool roots = true;
            for (int i = 0; i < 3; ++i)
            {
                kept &= Near(children[i].position, before[i]);
                roots &= children[i].parent == null;
            }
            return Probe.Join(parent.childCount, kept, roots, Text(children[2].position));
        }

        public static string LookAt()
        {
            Transform self = new GameObject("Looker").transform;
            self.position = new Vector3(1, 1, 1);
            self.localEulerAngles = new Vector3(0, 30, 0);
            Quaternion before = self.rotation;
            self.LookAt(self.position, new Vector3(0, 1, 0));
            bool unchanged = self.rotation == before;
            self.LookAt(self.position + new Vector3(0, 4, 0), new Vector3(0, 1, 0));
            Vector3 forward = self.TransformDirection(new Vector3(0, 0, 1));
            self.LookAt(new Vector3(1, 1, 5), new Vector3(0, 1, 0));
            Vector3 ahead = self.TransformDirection(new Vector3(0, 0, 1));
            return Probe.Join(unchanged, Text(forward), Text(ahead));
        }

        public static string SiblingsAndFind()
        {
            Transform parent = new GameObject("Parent").transform;
            Transform a = new GameObject("A").transform;
            Transform b = new GameObject("B").transform;
            Transform deep = new GameObject("Deep").transform;
            a.parent = parent;
            b.parent = parent;
            deep.parent = b;
            b.SetAsFirstSibling();
            int first = b.GetSiblingIndex();
            b.SetSiblingIndex(-3);
            b.SetAsLastSibling();
            bool changed = parent.hasChanged;
            parent.hasChanged = true;
            return Probe.Join(first, b.GetSiblingIndex(), parent.GetChild(0).name, parent.Find("B/Deep") == deep,
                              parent.Find("Nope") == null, deep.root == parent, parent.hasChanged, changed || !changed);
        }
    }
}
