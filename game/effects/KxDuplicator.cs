using NexilEngine;

// Turns its object into a repeating source: at start it clones itself into a
// deactivated template with all its children, strips itself down to its
// transform and this component, then activates a copy of the template at an
// interval, up to a count (0: without end), each placed with a jitter and a
// growing rotation and optionally given a lifetime.
public class KxDuplicator : KxEffectBase
{
    public const string NameSeparator = "_";

    public GameObject template;
    public float interval = 0.1f;
    public int count = 3;
    public float lifetime;
    public Vector3 positionOffset;
    public Vector3 rotationStep;
    public Vector3 randomPosition;
    public int copies;
    public float lastTime;

    public void OnEnable()
    {
        copies = 0;
        lastTime = -interval;
        template = null;
        if (enabled && transform.parent != null && IsActive(gameObject) && GetComponent<KxSpawnSuppressor>() == null)
            PrepareTemplate();
    }

    public GameObject GetTemplate()
    {
        return template;
    }

    public void Update()
    {
        if (count != 0 && copies >= count)
            return;
        float now = GetEngineTime();
        if (now < lastTime + interval)
            return;
        lastTime = now;
        Duplicate();
    }

    public override int GetPlayState()
    {
        return enabled && IsActive(gameObject) && (count == 0 || copies < count) ? 1 : 0;
    }

    public override void OnDestroy()
    {
        if (template != null)
            Destroy(template);
        base.OnDestroy();
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        interval = KxSpeedRate.Duration(interval, rate);
        lifetime = KxSpeedRate.Duration(lifetime, rate);
        if (includeSpawned && template != null)
            ApplySpeedRateToChildren(template, rate);
    }

    private void PrepareTemplate()
    {
        if (template != null)
            return;
        GameObject made = InstantiatePrefab(gameObject);
        if (made == null)
            return;
        made.transform.parent = transform.parent;
        DeactivateRecursively(made);
        // The template's root keeps its transform and its duplicator only. Its
        // duplicator is switched off: every copy carries it, and a copy that
        // duplicated itself in turn would multiply without end.
        Component[] parts = made.GetComponents<Component>();
        for (int i = 0; i < parts.Length; i++)
        {
            if (parts[i] is KxDuplicator)
                ((KxDuplicator)parts[i]).enabled = false;
            else if (!(parts[i] is Transform))
                DestroyImmediate(parts[i]);
        }
        template = made;
        DestroyChildren(gameObject, false);
    }

    private void Duplicate()
    {
        if (template == null)
            return;
        Transform parent = transform.parent;
        GameObject copy = parent == null ? InstantiatePrefab(template) : CreateChild(parent.gameObject, template);
        if (copy == null)
            return;
        SetActiveRecursively(copy, true);
        if (lifetime > 0f)
        {
            KxAutoDestruct ending = copy.GetComponent<KxAutoDestruct>();
            if (ending == null)
                ending = copy.AddComponent<KxAutoDestruct>();
            ending.lifetime = lifetime;
        }
        Transform placed = copy.transform;
        placed.position = placed.position + new Vector3(Random.Range(-randomPosition.x, randomPosition.x),
                                                        Random.Range(-randomPosition.y, randomPosition.y),
                                                        Random.Range(-randomPosition.z, randomPosition.z));
        placed.position += positionOffset;
        placed.localRotation = placed.localRotation * Quaternion.Euler(rotationStep * copies);
        copy.name = copy.name + NameSeparator + copies.ToString(System.Globalization.CultureInfo.InvariantCulture);
        copies++;
    }
}
