using System.Collections.Generic;
using System.Text;
using NexilEngine;

// The base of every effect-script component: one time source, the shared
// root object under which detached and pooled effect objects live, helpers
// that create, attach, activate and destroy objects (none of which creates
// anything once the application quits), the objects made on the
// component's behalf (destroyed with it), and the operations over a whole
// effect hierarchy.
public class KxEffectBase : MonoBehaviour
{
    public const string RootObjectName = "KxEffectRoot";
    // The colour properties of the effect shaders, in the order tried.
    public static readonly string[] ColorPropertyNames = { "_TintColor", "_Color", "_MainColor" };
    public const string PrefabLoopWarning = "An effect prefab spawns itself: ";
    public const string PrefabLoopSeparator = " > ";

    private MeshFilter meshFilterCache;
    private List<Object> createdObjects;

    private static bool isQuitting;
    private static GameObject rootObject;

    public KxEffectBase()
    {
        meshFilterCache = null;
    }

    // The object's mesh filter once looked up (or made) for this component.
    public MeshFilter CachedMeshFilter
    {
        get { return meshFilterCache; }
        set { meshFilterCache = value; }
    }

    // ---- what the components override ----

    // Records the values that later speed and scale changes start from.
    public virtual void CaptureBaseValues()
    {
    }

    // Makes the component run rate times as fast.
    public virtual void ApplySpeedRate(float rate, bool includeSpawned)
    {
    }

    public virtual void OnDestroy()
    {
        if (createdObjects == null)
            return;
        using (List<Object>.Enumerator made = createdObjects.GetEnumerator())
        {
            while (made.MoveNext())
                if (made.Current != null)
                    Destroy(made.Current);
        }
        createdObjects = null;
    }

    // 1 while playing, 0 or -1 otherwise; -1 means the component reports no state.
    public virtual int GetPlayState()
    {
        return -1;
    }

    // ---- time ----

    public static float GetEngineTime()
    {
        return KxEffectTimer.GetEngineTime();
    }

    public static float GetDeltaTime()
    {
        return KxEffectTimer.GetDeltaTime();
    }

    // ---- the application's end ----

    public static bool CanCreateObjects()
    {
        return !isQuitting;
    }

    public void OnApplicationQuit()
    {
        isQuitting = true;
    }

    // Once the application quits there is no way back; only tests that quit
    // start again.
    internal static void ForgetQuitting()
    {
        isQuitting = false;
    }

    // The shared root: found by name or made on first use; a destroyed root
    // is found or made again on the next call.
    public static GameObject GetRootObject()
    {
        if (isQuitting)
            return null;
        if (rootObject == null)
        {
            rootObject = GameObject.Find(RootObjectName);
            if (rootObject == null)
                rootObject = new GameObject(RootObjectName);
        }
        return rootObject;
    }

    // ---- activation ----

    public static void SetObjectActive(GameObject go, bool active)
    {
        go.SetActive(active);
    }

    // Children before their parent, last child first; the child count is read
    // again at every step, since a switched child may change the hierarchy.
    public static void SetActiveRecursively(GameObject go, bool active)
    {
        Transform t = go.transform;
        for (int i = t.childCount - 1; i >= 0; i--)
        {
            if (i >= t.childCount)
                continue;
            SetActiveRecursively(t.GetChild(i).gameObject, active);
        }
        SetObjectActive(go, active);
    }

    public static void DeactivateRecursively(GameObject go)
    {
        SetActiveRecursively(go, false);
    }

    public static bool IsActive(GameObject go)
    {
        return go.activeInHierarchy && go.activeSelf;
    }

    public static void DestroyChildren(GameObject go, bool immediate)
    {
        Transform t = go.transform;
        for (int i = t.childCount - 1; i >= 0; i--)
        {
            if (i >= t.childCount)
                continue;
            GameObject child = t.GetChild(i).gameObject;
            if (immediate)
                DestroyImmediate(child);
            else
                Destroy(child);
        }
    }

    public static string FindColorPropertyName(Material m)
    {
        if (m == null)
            return null;
        for (int i = 0; i < ColorPropertyNames.Length; i++)
            if (m.HasProperty(ColorPropertyNames[i]))
                return ColorPropertyNames[i];
        return null;
    }

    // ---- creation ----

    public void RegisterCreatedObject(Object o)
    {
        if (createdObjects == null)
            createdObjects = new List<Object>();
        if (!createdObjects.Contains(o))
            createdObjects.Add(o);
    }

    // The objects made for this component that it will destroy; empty when none.
    public int CreatedObjectCount
    {
        get { return createdObjects != null ? createdObjects.Count : 0; }
    }

    public GameObject CreateGameObject(string name)
    {
        return isQuitting ? null : new GameObject(name);
    }

    public GameObject InstantiatePrefab(GameObject prefab)
    {
        return isQuitting ? null : (GameObject)Instantiate(prefab);
    }

    public GameObject InstantiatePrefab(GameObject prefab, Vector3 position, Quaternion rotation)
    {
        return isQuitting ? null : (GameObject)Instantiate(prefab, position, rotation);
    }

    public GameObject CreateChild(GameObject parent, GameObject prefab)
    {
        return CreateChild(parent, null, prefab);
    }

    public GameObject CreateChild(GameObject parent, Transform reference, GameObject prefab)
    {
        if (isQuitting)
            return null;
        GameObject clone = InstantiatePrefab(prefab);
        if (parent != null)
            AttachToParent(parent.transform, clone.transform, true, reference);
        return clone;
    }

    // With keepLocalPose the child keeps the local pose it was authored with,
    // now relative to the new parent (plus the reference's world pose when one
    // is given); without it the engine keeps its world pose.
    public void AttachToParent(Transform parent, Transform child, bool keepLocalPose, Transform reference)
    {
        KxTransformSnapshot pose = null;
        if (keepLocalPose)
        {
            pose = new KxTransformSnapshot(child);
            if (reference != null)
                pose.AddWorld(reference);
        }
        child.parent = parent;
        if (!keepLocalPose)
            return;
        pose.ApplyLocal(child);
        MonoBehaviour[] behaviours = child.GetComponentsInChildren<MonoBehaviour>(false);
        for (int i = 0; i < behaviours.Length; i++)
        {
            IKxAttachRefresh refresh = behaviours[i] as IKxAttachRefresh;
            if (refresh != null)
                refresh.Refresh();
        }
    }

    // ---- a whole effect ----

    // Every spawning component of this object and its descendants, inactive
    // ones included, stops spawning; every particle system and older emitter
    // stops emitting.
    public void StopEmission()
    {
        List<IKxPrefabSource> sources = PrefabSources(gameObject);
        for (int i = 0; i < sources.Count; i++)
            sources[i].StopSpawning();
        ParticleSystem[] systems = GetComponentsInChildren<ParticleSystem>(true);
        for (int i = 0; i < systems.Length; i++)
            systems[i].enableEmission = false;
        ParticleEmitter[] emitters = GetComponentsInChildren<ParticleEmitter>(true);
        for (int i = 0; i < emitters.Length; i++)
            emitters[i].emit = false;
    }

    // Every vertex of the object's own mesh copy in the colour; the shared
    // mesh asset is never changed.
    public void SetMeshColor(Color color)
    {
        if (meshFilterCache == null)
            meshFilterCache = (MeshFilter)GetComponent(typeof(MeshFilter));
        if (meshFilterCache == null || meshFilterCache.sharedMesh == null)
            return;
        Mesh own = meshFilterCache.mesh;
        if (own == null)
            return;
        Color[] colors = new Color[own.vertexCount];
        for (int i = 0; i < colors.Length; i++)
            colors[i] = color;
        own.colors = colors;
    }

    public static void ApplySpeedRateToChildren(GameObject root, float rate)
    {
        if (root == null || !KxSpeedRate.IsUsable(rate))
            return;
        KxEffectBase[] effects = root.GetComponentsInChildren<KxEffectBase>(true);
        for (int i = 0; i < effects.Length; i++)
            effects[i].ApplySpeedRate(rate, true);
    }

    // ---- textures an effect can show ----

    public static Texture[] CollectTextures(GameObject go)
    {
        if (go == null)
            return new Texture[0];
        List<GameObject> chain = new List<GameObject>();
        chain.Add(go);
        return CollectTexturesFrom(go, chain);
    }

    public static Texture[] CollectTexturesFrom(GameObject go, List<GameObject> chain)
    {
        if (isQuitting)
            return null;
        List<Texture> found = new List<Texture>();
        Renderer[] renderers = go.GetComponentsInChildren<Renderer>(true);
        for (int r = 0; r < renderers.Length; r++)
        {
            Material[] materials = renderers[r].sharedMaterials;
            if (materials == null)
                continue;
            for (int m = 0; m < materials.Length; m++)
                if (materials[m] != null && materials[m].mainTexture != null)
                    found.Add(materials[m].mainTexture);
        }
        List<IKxPrefabSource> sources = PrefabSources(go);
        for (int s = 0; s < sources.Count; s++)
        {
            IKxPrefabSource source = sources[s];
            bool warn = source.WarnOnPrefabLoop;
            for (int p = 0; p < source.PrefabCount; p++)
            {
                GameObject prefab = source.GetPrefab(p);
                if (prefab == null)
                    continue;
                Texture[] more = CollectPrefabTextures(prefab, chain, warn);
                if (more != null)
                    found.AddRange(more);
                else if (warn)
                    source.ClearPrefab(p);
            }
        }
        return found.ToArray();
    }

    // Null for a prefab already in the chain: a reference loop.
    public static Texture[] CollectPrefabTextures(GameObject prefab, List<GameObject> chain, bool warnOnLoop)
    {
        if (chain.Contains(prefab))
        {
            if (warnOnLoop)
            {
                StringBuilder text = new StringBuilder(PrefabLoopWarning);
                for (int i = 0; i < chain.Count; i++)
                    text.Append(chain[i] != null ? chain[i].name : "null").Append(PrefabLoopSeparator);
                text.Append(prefab.name);
                Debug.LogWarning(text.ToString());
            }
            return null;
        }
        chain.Add(prefab);
        Texture[] found = CollectTexturesFrom(prefab, chain);
        chain.Remove(prefab);
        return found;
    }

    // The first script component on go of the kind (an interface), or null.
    public static T FindOn<T>(GameObject go) where T : class
    {
        MonoBehaviour[] behaviours = go.GetComponents<MonoBehaviour>();
        for (int i = 0; i < behaviours.Length; i++)
        {
            T found = behaviours[i] as T;
            if (found != null)
                return found;
        }
        return null;
    }

    // The spawning components under go, inactive ones included, kind by kind
    // and in hierarchy order within a kind.
    private static List<IKxPrefabSource> PrefabSources(GameObject go)
    {
        MonoBehaviour[] behaviours = go.GetComponentsInChildren<MonoBehaviour>(true);
        List<IKxPrefabSource> sources = new List<IKxPrefabSource>();
        List<int> kinds = new List<int>();
        for (int i = 0; i < behaviours.Length; i++)
        {
            IKxPrefabSource source = behaviours[i] as IKxPrefabSource;
            if (source == null)
                continue;
            // A stable insertion: after every source of the same or a lower kind.
            int kind = source.PrefabSourceKind;
            int at = kinds.Count;
            while (at > 0 && kinds[at - 1] > kind)
                at--;
            sources.Insert(at, source);
            kinds.Insert(at, kind);
        }
        return sources;
    }
}
