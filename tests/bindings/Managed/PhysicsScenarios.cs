using System;
using System.Globalization;
using NexilEngine;
using Object = NexilEngine.Object;

namespace BindingsFixtures
{
    // Scripts' physics queries and the physics classes' members against the
    // engine's physics world. The boxes are game objects made here; every ray
    // starts at z = -5 and looks along +z unless it says otherwise.
    public static class PhysicsScenarios
    {
        const float Infinity = float.PositiveInfinity;
        const int AllLayers = -1;
        const int BoxLayer = 5;
        static readonly Vector3 Start = new Vector3(0f, 0f, -5f);

        // -0 reads as 0.
        static string Text(float value)
        {
            return value == 0f ? "0" : value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        static string Text(Vector3 v)
        {
            return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")";
        }

        static string Name(Component component)
        {
            return component == null ? "<null>" : component.gameObject.name;
        }

        static BoxCollider Box(string name, Vector3 position, Vector3 size)
        {
            GameObject made = new GameObject(name);
            made.transform.position = position;
            BoxCollider box = (BoxCollider)made.AddComponent(typeof(BoxCollider));
            box.size = size;
            return box;
        }

        static string Describe(bool hit, RaycastHit info)
        {
            if (!hit)
                return "miss";
            return Name(info.collider) + " at " + Text(info.distance) + " " + Text(info.point) + " normal " +
                   Text(info.normal);
        }

        static string Cast(Vector3 direction, float distance, int layerMask)
        {
            RaycastHit hit;
            bool found = Physics.Raycast(Start, direction, out hit, distance, layerMask);
            return Describe(found, hit);
        }

        // A direction too short to normalise hits nothing and clears the
        // record's collider; the all-hits query gives an empty array.
        public static string ShortDirections()
        {
            Box("box", new Vector3(0f, 0f, 5f), Vector3.one);
            RaycastHit hit;
            bool first = Physics.Raycast(Start, Vector3.forward, out hit, Infinity, AllLayers);
            string before = Name(hit.collider);
            bool zero = Physics.Raycast(Start, Vector3.zero, out hit, Infinity, AllLayers);
            bool cleared = hit.collider == null;
            RaycastHit[] all = Physics.RaycastAll(Start, Vector3.zero, Infinity, AllLayers);
            return Probe.Join(first, before, zero, cleared, Cast(new Vector3(0f, 0f, 0.000005f), Infinity, AllLayers),
                              Cast(new Vector3(float.NaN, 0f, 1f), Infinity, AllLayers),
                              all == null ? "null" : all.Length.ToString(CultureInfo.InvariantCulture));
        }

        // Any direction of a usable length hits as its unit direction does, with
        // distances in world units from the origin; a Ray gives the same hit.
        public static string DirectionLengths()
        {
            Box("box", new Vector3(0f, 0f, 5f), new Vector3(2f, 2f, 2f));
            string lines = "";
            foreach (float length in new[] { 1f, 10f, 0.25f })
            {
                Vector3 direction = new Vector3(0f, 0f, length);
                RaycastHit byRay;
                bool rayHit = Physics.Raycast(new Ray(Start, direction), out byRay, Infinity, AllLayers);
                lines += Cast(direction, Infinity, AllLayers) + " = " + Describe(rayHit, byRay) + "; ";
            }
            return lines;
        }

        // The distance bounds the hit; infinity reaches the far end of the scene.
        public static string Distances()
        {
            Box("far", new Vector3(0f, 0f, 5000f), new Vector3(2f, 2f, 2f));
            return Probe.Join(Cast(Vector3.forward, Infinity, AllLayers), Cast(Vector3.forward, float.MaxValue, AllLayers),
                              Cast(Vector3.forward, 5005f, AllLayers), Cast(Vector3.forward, 5003f, AllLayers),
                              Cast(Vector3.forward, 100f, AllLayers));
        }

        // Bit n of the mask selects layer n; 0 selects nothing, -1 everything.
        public static string LayerMasks()
        {
            BoxCollider box = Box("box", new Vector3(0f, 0f, 5f), new Vector3(2f, 2f, 2f));
            box.gameObject.layer = BoxLayer;
            LayerMask onlyBoxes = 1 << BoxLayer;
            return Probe.Join(Cast(Vector3.forward, Infinity, 0), Cast(Vector3.forward, Infinity, AllLayers),
                              Cast(Vector3.forward, Infinity, onlyBoxes), Cast(Vector3.forward, Infinity, ~(1 << BoxLayer)),
                              Physics.CheckSphere(new Vector3(0f, 0f, 3.5f), 1f, onlyBoxes),
                              Physics.CheckSphere(new Vector3(0f, 0f, 3.5f), 1f, ~(1 << BoxLayer)));
        }

        static string Describe(RaycastHit[] hits)
        {
            RaycastHit[] byDistance = (RaycastHit[])hits.Clone();
            Array.Sort(byDistance, (a, b) => a.distance.CompareTo(b.distance));
            string text = hits.Length.ToString(CultureInfo.InvariantCulture) + ":";
            foreach (RaycastHit hit in byDistance)
                text += " " + Name(hit.collider) + "@" + Text(hit.distance) + " body " + Name(hit.rigidbody);
            return text;
        }

        // Every collider the ray crosses, each a record of its own array with
        // the managed collider and its body; a destroyed collider leaves its
        // record without collider or body.
        public static string AllHits()
        {
            Box("near", new Vector3(0f, 0f, 2f), new Vector3(2f, 2f, 2f));
            GameObject far = new GameObject("far");
            far.transform.position = new Vector3(0f, 0f, 6f);
            far.layer = BoxLayer;
            far.AddComponent(typeof(Rigidbody));
            BoxCollider farBox = (BoxCollider)far.AddComponent(typeof(BoxCollider));
            farBox.size = new Vector3(2f, 2f, 2f);

            RaycastHit[] both = Physics.RaycastAll(new Ray(Start, Vector3.forward), Infinity, AllLayers);
            RaycastHit[] nearOnly = Physics.RaycastAll(Start, Vector3.forward, Infinity, ~(1 << BoxLayer));
            string first = Describe(both);
            // The records hold their colliders through collections.
            GC.Collect();
            string afterCollection = Describe(both);
            Object.DestroyImmediate(farBox);
            return Probe.Join(first, Describe(nearOnly), afterCollection == first, Describe(both),
                              Name(new RaycastHit().rigidbody));
        }

        // True when any collider of the mask's layers overlaps the sphere
        // itself: near a corner, overlapping the sphere's box is not enough.
        public static string Spheres()
        {
            Box("box", Vector3.zero, new Vector3(2f, 2f, 2f));
            return Probe.Join(Physics.CheckSphere(new Vector3(0f, 1.5f, 0f), 1f, AllLayers),
                              Physics.CheckSphere(new Vector3(0f, 3f, 0f), 1f, AllLayers),
                              Physics.CheckSphere(new Vector3(1.3f, 1.3f, 0f), 0.5f, AllLayers),
                              Physics.CheckSphere(new Vector3(1.4f, 1.4f, 0f), 0.5f, AllLayers),
                              Physics.CheckSphere(Vector3.zero, 0.1f, 0));
        }

        // The collider's own members: body, bounds, enabling, the box's centre and size.
        public static string ColliderMembers()
        {
            BoxCollider alone = Box("alone", new Vector3(1f, 2f, 3f), new Vector3(2f, 4f, 6f));
            GameObject body = new GameObject("body");
            body.transform.position = new Vector3(10f, 0f, 0f);
            body.AddComponent(typeof(Rigidbody));
            Collider own = (Collider)body.AddComponent(typeof(BoxCollider));
            GameObject child = new GameObject("child");
            child.transform.parent = body.transform;
            child.transform.localPosition = Vector3.zero;
            Collider childCollider = (Collider)child.AddComponent(typeof(BoxCollider));

            string bodies = Name(alone.attachedRigidbody) + " " + Name(own.attachedRigidbody) + " " +
                            Name(childCollider.attachedRigidbody);
            string bounds = Text(alone.bounds.center) + " " + Text(alone.bounds.extents);
            alone.transform.position = new Vector3(0f, 0f, 5f);
            alone.enabled = false;
            string disabled = alone.enabled + " " + Text(alone.bounds.center) + " " + Text(alone.bounds.extents) + " " +
                              Cast(Vector3.forward, Infinity, AllLayers);
            alone.enabled = true;
            string enabled = alone.enabled + " " + Cast(Vector3.forward, Infinity, AllLayers);
            alone.center = new Vector3(0f, 0f, 1f);
            alone.size = new Vector3(1f, 1f, 1f);
            string resized = Text(alone.center) + " " + Text(alone.size) + " " + Cast(Vector3.forward, Infinity, AllLayers);
            return Probe.Join(bodies, bounds, disabled, enabled, resized);
        }

        // With the physics settings keeping ray casts off triggers.
        public static string Triggers()
        {
            BoxCollider box = Box("box", new Vector3(0f, 0f, 5f), Vector3.one);
            box.isTrigger = true;
            string asTrigger = Cast(Vector3.forward, Infinity, AllLayers);
            box.isTrigger = false;
            return Probe.Join(asTrigger, Cast(Vector3.forward, Infinity, AllLayers));
        }

        // A destroyed physics component refuses every member.
        public static string DestroyedComponents()
        {
            BoxCollider box = Box("box", Vector3.zero, Vector3.one);
            Rigidbody body = (Rigidbody)new GameObject("body").AddComponent(typeof(Rigidbody));
            CharacterController controller =
                (CharacterController)new GameObject("walker").AddComponent(typeof(CharacterController));
            Object.DestroyImmediate(box);
            Object.DestroyImmediate(body);
            Object.DestroyImmediate(controller);
            return Probe.Join(Probe.Catch(() => box.size = Vector3.one), Probe.Catch(() => box.enabled.ToString()),
                              Probe.Catch(() => box.bounds.ToString()),
                              Probe.Catch(() => body.AddForce(Vector3.up, ForceMode.Force)),
                              Probe.Catch(() => body.rotation.ToString()),
                              Probe.Catch(() => controller.Move(Vector3.up)));
        }

        // Forces, a move and a turn handed to two bodies; the test reads what
        // the simulation made of them.
        public static string MoveBodies(Rigidbody dynamicBody, Rigidbody kinematicBody)
        {
            foreach (Rigidbody body in new[] { dynamicBody, kinematicBody })
            {
                body.AddForce(new Vector3(0f, 0f, 3f), ForceMode.VelocityChange);
                body.MovePosition(new Vector3(1f, 2f, 3f));
                body.MoveRotation(Quaternion.Euler(0f, 90f, 0f));
            }
            return Probe.Join(Text(dynamicBody.rotation.eulerAngles), Text(kinematicBody.rotation.eulerAngles));
        }

        // The stored capsule, a move through an empty world, and the refused trigger.
        public static string Controller()
        {
            GameObject walker = new GameObject("walker");
            CharacterController controller = (CharacterController)walker.AddComponent(typeof(CharacterController));
            string created = Text(controller.radius) + " " + Text(controller.height) + " " + Text(controller.center);
            controller.radius = 0.75f;
            CollisionFlags flags = controller.Move(new Vector3(1f, 0f, 0f));
            controller.isTrigger = true;
            return Probe.Join(created, Text(controller.radius), flags, Text(walker.transform.position));
        }

        // 2D queries: the array bounds the count; nothing is written.
        public static string RayIntersections2D()
        {
            Ray ray = new Ray(Start, Vector3.forward);
            RaycastHit2D[] two = new RaycastHit2D[2];
            RaycastHit2D none = new RaycastHit2D();
            return Probe.Join(Physics2D.GetRayIntersectionNonAlloc(ray, null, Infinity, AllLayers),
                              Physics2D.GetRayIntersectionNonAlloc(ray, new RaycastHit2D[0], Infinity, AllLayers),
                              Physics2D.GetRayIntersectionNonAlloc(ray, two, Infinity, AllLayers),
                              two[0].collider == null, none.collider == null, none.rigidbody == null);
        }
    }
}
