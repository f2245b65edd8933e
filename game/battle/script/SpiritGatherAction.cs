using System.Collections.Generic;
using NexilEngine;

// The spirits of the acting unit's lineup gather into it: one model per
// lineup id (at most five) appears on a circle 1.2 units around the unit,
// each after a spawn effect, turns to the unit and flies into it. The action
// ends when every spirit has arrived; the delay is not used.
public class SpiritGatherAction : ScriptAction
{
    public const int MaxSpirits = 5;
    public const float Radius = 1.2f;
    public const float SlotAngle = 72f;
    public const float Speed = 3f;
    public const float Arrival = 0.05f;
    public const float EffectInterval = 0.1f;
    public const float SpawnInterval = 0.2f;
    public const float SpiritScale = 0.8f;
    public const float EffectLifetime = 10000f;
    public const int FirstDefaultId = 10021;
    public const string SpawnEffectName = "Effects/SpiritGatherSpawn";
    public const string GatherClip = "gather";
    public const string SpiritMaterialPath = "Materials/SpiritGather";
    public const string NoCasterText = "A spirit gather has no acting unit and ends at once";
    public const string NoModelText = "A spirit has no model to show: ";
    // The circle's slots in the order they are placed: behind the unit first.
    private static readonly int[] s_PlacingOrder = { 2, 1, 0, 4, 3 };

    // Entry n - 1: the circle slots that n spirits take, in spawn order.
    public readonly List<int[]> patterns = new List<int[]>
    {
        new[] { 2 }, new[] { 1, 3 }, new[] { 0, 2, 4 }, new[] { 0, 1, 3, 4 }, new[] { 2, 1, 3, 0, 4 },
    };
    public readonly Vector3[] slotPositions = new Vector3[MaxSpirits];
    public int[] slotsInUse;
    public List<int> lineupIds = new List<int>();
    public readonly List<int> defaultIds = new List<int>();
    public FightSprite caster;
    // Spawned spirits by spawn index; null where a spirit could not be shown.
    public readonly List<GameObject> spawned = new List<GameObject>();
    public readonly List<float> lastDistance = new List<float>();
    public readonly List<bool> arrived = new List<bool>();
    public int count;
    public float effectTimer = EffectInterval;
    public int effectsPlayed;
    public float spawnTimer;
    public int objectsSpawned;

    public override void Init(System.Xml.XmlElement element)
    {
        for (int k = 0; k < MaxSpirits; k++)
            defaultIds.Add(FirstDefaultId + 2 * k);
        base.Init(element);
    }

    // The lineup of a side: the player's own for side 1, the opponent's for
    // side 0; any other side has none and gathers the default spirits.
    public static List<int> SideLineup(int side)
    {
        FeatureManager517 lineup = null;
        if (side == 1)
            lineup = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        else if (side == 0)
            lineup = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        return lineup != null ? lineup.GetLineupPrototypeIds() : null;
    }

    protected override void OnStart()
    {
        caster = ScriptUnits.ActingUnit(owner);
        if (caster == null || caster.GameObject == null)
        {
            LogUtil.LogWarning(NoCasterText);
            Unregister();
            Finish();
            return;
        }
        lineupIds = new List<int>();
        List<int> lineup = SideLineup(caster.Side);
        if (lineup != null)
            foreach (int id in lineup)
                if (id != -1 && lineupIds.Count < MaxSpirits)
                    lineupIds.Add(id);
        count = lineupIds.Count;
        if (count == 0)
        {
            lineupIds = new List<int>(defaultIds);
            count = MaxSpirits;
        }
        Transform unit = caster.Transform;
        Vector3 d = unit.forward * -1f;
        Quaternion turn = Quaternion.Euler(0f, SlotAngle, 0f);
        foreach (int slot in s_PlacingOrder)
        {
            slotPositions[slot] = d * Radius + unit.position;
            d = turn * d;
        }
        slotsInUse = patterns[count - 1];
        arrived.Clear();
        for (int i = 0; i < count; i++)
            arrived.Add(false);
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        effectTimer -= Time.deltaTime;
        spawnTimer -= Time.deltaTime;
        if (effectTimer <= 0f && effectsPlayed < count)
        {
            PlaySpawnEffect(effectsPlayed);
            effectsPlayed++;
            effectTimer = EffectInterval;
        }
        if (spawnTimer <= 0f && objectsSpawned < count)
        {
            Spawn(objectsSpawned);
            objectsSpawned++;
            spawnTimer = SpawnInterval;
        }
        if (spawned.Count == 0)
            return;
        Vector3 target = caster.Transform.position;
        for (int i = 0; i < spawned.Count; i++)
        {
            if (arrived[i])
                continue;
            Transform spirit = spawned[i].transform;
            spirit.position += spirit.forward * (deltaTime * Speed);
            float distance = Vector3.Distance(spirit.position, target);
            // Within reach, or further than a step before: it went past.
            if (distance < Arrival || lastDistance[i] < distance)
            {
                spawned[i].SetActive(false);
                arrived[i] = true;
            }
            lastDistance[i] = distance;
        }
        if (arrived.Contains(false))
            return;
        Unregister();
        Finish();
    }

    private void PlaySpawnEffect(int index)
    {
        EffectParams effectParams = new EffectParams();
        effectParams.Reset();
        EffectSpawner.Instance.PlayEffectAt(SpawnEffectName, slotPositions[slotsInUse[index]], Vector3.zero, effectParams,
                                            EffectLifetime);
    }

    private void Spawn(int index)
    {
        Vector3 at = slotPositions[slotsInUse[index]];
        HeroPrototype record = PrototypeManager.Instance.GetPrototype<HeroPrototype>(lineupIds[index]);
        string path = record != null ? record.ModelName : null;
        GameObject spirit = string.IsNullOrEmpty(path) || ResourceLoader.Instance.Load(path) == null
                                ? null
                                : ResourceLoader.Instance.LoadGameObjectAt(path, at, Quaternion.identity);
        if (spirit == null)
        {
            // The gather must still end: a spirit that cannot be shown has
            // arrived already.
            LogUtil.LogError(NoModelText + lineupIds[index].ToString(System.Globalization.CultureInfo.InvariantCulture));
            spawned.Add(null);
            lastDistance.Add(0f);
            arrived[index] = true;
            return;
        }
        spirit.transform.localScale = new Vector3(SpiritScale, SpiritScale, SpiritScale);
        GameUtil.SetLayerRecursively(spirit, LayerMask.NameToLayer(CloseUpView.UnitLayerName));
        SpriteAnimator animator = spirit.GetComponent<SpriteAnimator>();
        if (animator != null)
            animator.Play(GatherClip, 0f, 0.4f, 2, false);
        spirit.transform.LookAt(caster.Transform);
        Material material = Resources.Load(SpiritMaterialPath) as Material;
        if (material != null)
            foreach (Renderer part in spirit.GetComponentsInChildren<Renderer>())
                if (part != null)
                    part.material = new Material(material);
        spawned.Add(spirit);
        lastDistance.Add(Vector3.Distance(spirit.transform.position, caster.Transform.position));
    }
}
