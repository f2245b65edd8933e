using System;

namespace NexilEngine
{
    // A node of the scene graph: a named, tagged, layered holder of components,
    // always with a Transform first. The searches below count a destroyed
    // component, transform or parent as absent, because every presence test is
    // the engine-object comparison against null.
    public sealed partial class GameObject : Object
    {
        public GameObject(string name)
        {
            Internal_CreateGameObject(this, name);
        }

        // Named "New Game Object" by the engine.
        public GameObject()
        {
            Internal_CreateGameObject(this, null);
        }

        // The components are added after the Transform, in array order; one that
        // cannot be added is logged by the engine and the others still are.
        public GameObject(string name, params Type[] components)
        {
            Internal_CreateGameObject(this, name);
            foreach (Type type in components)
                AddComponent(type);
        }

        public T GetComponent<T>() where T : Component
        {
            return GetComponent(typeof(T)) as T;
        }

        public Component GetComponent(string type)
        {
            return GetComponentByName(type);
        }

        // Depth first, this object before its children. An inactive object is
        // skipped itself, and so is everything below it, which is inactive too.
        public Component GetComponentInChildren(Type type)
        {
            if (activeInHierarchy)
            {
                Component component = GetComponent(type);
                if (component != null)
                    return component;
            }
            Transform self = transform;
            if (self != null)
            {
                int count = self.childCount;
                for (int i = 0; i < count; ++i)
                {
                    Transform child = self.GetChild(i);
                    Component found = child.gameObject.GetComponentInChildren(type);
                    if (found != null)
                        return found;
                }
            }
            return null;
        }

        public T GetComponentInChildren<T>() where T : Component
        {
            return GetComponentInChildren(typeof(T)) as T;
        }

        // This object, then each ancestor up to the root; inactive ones are
        // passed over but their parents are still searched.
        public Component GetComponentInParent(Type type)
        {
            if (activeInHierarchy)
            {
                Component component = GetComponent(type);
                if (component != null)
                    return component;
            }
            Transform parent = transform.parent;
            while (parent != null)
            {
                GameObject holder = parent.gameObject;
                if (holder.activeInHierarchy)
                {
                    Component component = holder.GetComponent(type);
                    if (component != null)
                        return component;
                }
                parent = parent.parent;
            }
            return null;
        }

        public T GetComponentInParent<T>() where T : Component
        {
            return GetComponentInParent(typeof(T)) as T;
        }

        // This object's own components, also while it is inactive.
        public Component[] GetComponents(Type type)
        {
            return (Component[])GetComponentsInternal(type, false, false, true, false);
        }

        public T[] GetComponents<T>() where T : Component
        {
            return GetComponentsInternal(typeof(T), true, false, true, false) as T[];
        }

        public Component[] GetComponentsInChildren(Type type)
        {
            return GetComponentsInChildren(type, false);
        }

        public Component[] GetComponentsInChildren(Type type, bool includeInactive)
        {
            return (Component[])GetComponentsInternal(type, false, true, includeInactive, false);
        }

        public T[] GetComponentsInChildren<T>(bool includeInactive) where T : Component
        {
            return GetComponentsInternal(typeof(T), true, true, includeInactive, false) as T[];
        }

        public T[] GetComponentsInChildren<T>() where T : Component
        {
            return GetComponentsInChildren<T>(false);
        }

        // GetComponentsInChildren<T> into an array the caller keeps: the
        // matching components are its first entries, in the same order.
        internal int GetComponentsInChildrenNonAlloc<T>(bool includeInactive, ref T[] buffer) where T : Component
        {
            Array array = buffer;
            int count = GetComponentsIntoBuffer(typeof(T), true, includeInactive, ref array);
            buffer = (T[])array;
            return count;
        }

        public Component[] GetComponentsInParent(Type type)
        {
            return GetComponentsInParent(type, false);
        }

        public Component[] GetComponentsInParent(Type type, bool includeInactive)
        {
            return (Component[])GetComponentsInternal(type, false, true, includeInactive, true);
        }

        public T[] GetComponentsInParent<T>(bool includeInactive) where T : Component
        {
            return GetComponentsInternal(typeof(T), true, true, includeInactive, true) as T[];
        }

        public T[] GetComponentsInParent<T>() where T : Component
        {
            return GetComponentsInParent<T>(false);
        }

        public static GameObject FindWithTag(string tag)
        {
            return FindGameObjectWithTag(tag);
        }

        public void SendMessageUpwards(string methodName, object value)
        {
            SendMessageUpwards(methodName, value, SendMessageOptions.RequireReceiver);
        }

        public void SendMessageUpwards(string methodName)
        {
            SendMessageUpwards(methodName, null, SendMessageOptions.RequireReceiver);
        }

        public void SendMessageUpwards(string methodName, SendMessageOptions options)
        {
            SendMessageUpwards(methodName, null, options);
        }

        public void SendMessage(string methodName, object value)
        {
            SendMessage(methodName, value, SendMessageOptions.RequireReceiver);
        }

        public void SendMessage(string methodName)
        {
            SendMessage(methodName, null, SendMessageOptions.RequireReceiver);
        }

        public void SendMessage(string methodName, SendMessageOptions options)
        {
            SendMessage(methodName, null, options);
        }

        public void BroadcastMessage(string methodName, object parameter)
        {
            BroadcastMessage(methodName, parameter, SendMessageOptions.RequireReceiver);
        }

        public void BroadcastMessage(string methodName)
        {
            BroadcastMessage(methodName, null, SendMessageOptions.RequireReceiver);
        }

        public void BroadcastMessage(string methodName, SendMessageOptions options)
        {
            BroadcastMessage(methodName, null, options);
        }

        public Component AddComponent(Type componentType)
        {
            return Internal_AddComponentWithType(componentType);
        }

        public T AddComponent<T>() where T : Component
        {
            return AddComponent(typeof(T)) as T;
        }
    }
}
