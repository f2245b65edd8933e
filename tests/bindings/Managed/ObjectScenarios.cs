using NexilEngine;

namespace BindingsFixtures
{
    public static class ObjectScenarios
    {
        // The internal search, reached the way the managed API's own wrappers will call it.
        static System.Array Search(GameObject gameObject, System.Type type, bool ofType, bool recursive, bool includeInactive)
        {
            var method = typeof(GameObject).GetMethod("GetComponentsInternal",
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance);
            return (System.Array)method.Invoke(gameObject, new object[] { type, ofType, recursive, includeInactive, false });
        }

        public static string DestroyedGameObject(GameObject gameObject)
        {
            Object.DestroyImmediate(gameObject);
            return Probe.Join(gameObject == null, Probe.Catch(() => { bool unused = gameObject.isStatic; }),
                              Probe.Catch(() => { string unused = gameObject.name; }), gameObject.ToString());
        }

        public static string NullTargets()
        {
            return Probe.Join(Probe.Catch(() => Object.Destroy(null)), Probe.Catch(() => Object.DestroyImmediate(null)),
                              Probe.Catch(() => Object.DestroyObject(null, 1.0f)));
        }

        public static string LiveGameObject(GameObject gameObject)
        {
            return Probe.Join(gameObject == null, gameObject.isStatic, gameObject.ToString(),
                              object.ReferenceEquals(gameObject.transform, gameObject.transform));
        }

        public static string CreatedFromScript()
        {
            var unnamed = new GameObject();
            var named = new GameObject("Spawned");
            Component[] components = unnamed.transform.GetComponents(typeof(Component));
            return Probe.Join(unnamed.name, components.Length, components[0].GetType().Name, named.name,
                              unnamed.activeSelf, unnamed.transform.gameObject == unnamed);
        }

        public static string Tags(GameObject gameObject, GameObject destroyed)
        {
            Object.DestroyImmediate(destroyed);
            string undefined = Probe.Catch(() => gameObject.CompareTag("NoSuch"));
            string undefinedOnDestroyed = Probe.Catch(() => destroyed.CompareTag("NoSuch"));
            string setUndefined = Probe.Catch(() => gameObject.tag = "NoSuch");
            string before = gameObject.tag;
            gameObject.tag = "Enemy";
            GameObject[] first = GameObject.FindGameObjectsWithTag("Enemy");
            GameObject[] second = GameObject.FindGameObjectsWithTag("Player");
            return Probe.Join(undefined, undefinedOnDestroyed, setUndefined, before, gameObject.tag,
                              gameObject.CompareTag("Enemy"), first.Length, second.Length,
                              GameObject.FindGameObjectWithTag("Enemy") == gameObject,
                              object.ReferenceEquals(first, GameObject.FindGameObjectsWithTag("Enemy")));
        }

        public static string Components(GameObject gameObject)
        {
            return Probe.Join(gameObject.GetComponent(typeof(Transform)) == gameObject.transform,
                              gameObject.GetComponent(typeof(Component)) == gameObject.transform,
                              gameObject.GetComponent(typeof(InvokeTarget)) != null,
                              gameObject.GetComponent(typeof(MonoBehaviour)) != null,
                              gameObject.GetComponent(typeof(Behaviour)) != null,
                              Probe.Catch(() => gameObject.GetComponent((System.Type)null)),
                              gameObject.GetComponentByName("Transform") == gameObject.transform,
                              gameObject.GetComponentByName("InvokeTarget") != null,
                              gameObject.GetComponentByName("") == null);
        }

        public static string ComponentsOfInactive(GameObject inactive)
        {
            System.Array excluded = Search(inactive, typeof(Transform), true, false, false);
            System.Array included = Search(inactive, typeof(Transform), true, false, true);
            return Probe.Join(excluded.Length, included.Length, included.GetType().Name,
                              inactive.transform.GetComponents(typeof(Transform)).Length);
        }

        public static string ComponentsInChildren(GameObject root)
        {
            System.Array all = Search(root, typeof(Transform), false, true, true);
            System.Array active = Search(root, typeof(Transform), false, true, false);
            return Probe.Join(all.Length, active.Length, all.GetType().Name);
        }

        public static string Unattached(Component component)
        {
            return Probe.Join(Probe.Catch(() => { Transform unused = component.transform; }), component.gameObject == null,
                              Probe.Catch(() => component.GetComponent(typeof(Transform))),
                              Probe.Catch(() => component.SendMessage("M", null, SendMessageOptions.DontRequireReceiver)));
        }

        // A component keeps its transform between reads; each read still gives
        // what the engine would: the game object's transform while both live,
        // the null-reference error once the component is destroyed with its
        // transform still alive, and once the whole game object is.
        public static string KeptTransform(Component component)
        {
            GameObject gameObject = component.gameObject;
            Transform first = component.transform;
            bool same = object.ReferenceEquals(first, gameObject.transform) &&
                        object.ReferenceEquals(first, component.transform);
            Object.DestroyImmediate(component);
            string destroyedComponent = Probe.Catch(() => { Transform unused = component.transform; });
            bool transformLives = first != null && object.ReferenceEquals(first.transform, first);
            Object.DestroyImmediate(gameObject);
            string destroyedObject = Probe.Catch(() => { Transform unused = first.transform; });
            return Probe.Join(same, destroyedComponent, transformLives, destroyedObject);
        }

        public static string Messages(GameObject gameObject)
        {
            gameObject.SendMessage("NoReceiverHasThis", null, SendMessageOptions.RequireReceiver);
            gameObject.SendMessage("NoReceiverHasThis", null, SendMessageOptions.DontRequireReceiver);
            gameObject.SendMessage("M", null, SendMessageOptions.RequireReceiver);
            gameObject.transform.GetChild(0).gameObject.SendMessageUpwards("Receive", 7, SendMessageOptions.RequireReceiver);
            gameObject.BroadcastMessage("Receive", "down", SendMessageOptions.RequireReceiver);
            return "sent";
        }

        public static string Enabled(Behaviour behaviour)
        {
            bool before = behaviour.enabled;
            behaviour.enabled = false;
            bool after = behaviour.enabled;
            behaviour.enabled = true;
            return Probe.Join(before, after, behaviour.enabled);
        }

        public static string Layers(GameObject gameObject)
        {
            gameObject.layer = 5;
            gameObject.layer = 32;
            gameObject.SetActive(false);
            bool selfAfterOff = gameObject.activeSelf;
            gameObject.SetActive(true);
            return Probe.Join(gameObject.layer, selfAfterOff, gameObject.activeInHierarchy);
        }

        public static string Names(GameObject gameObject)
        {
            gameObject.name = "Renamed";
            gameObject.name = null;
            string afterNull = gameObject.name;
            gameObject.name = "Final";
            return Probe.Join(afterNull == "", gameObject.name, GameObject.Find("Final") == gameObject,
                              GameObject.Find("Nobody") == null);
        }
    }
}
