using System.Collections.Generic;
using NexilEngine;

// The draw scene's presentation of a draw result: per hero an opening
// effect, 0.3 s later the hero's model with the reveal and grade effects and
// its card on the draw window, 0.1 s later the next hero; after the last one
// the window's result panel. A ten-draw reveals its heroes in list order at
// the ten slots, any other draw its one hero at the single slot. The scene
// makes it from its prefab; the managers reach the live one through Instance.
public class HeroDrawStage : MonoBehaviour
{
    public const string PrefabPath = WindowScene545.StagePrefabPath;
    // The draw's pool: the presentation fills it when the result arrives,
    // the stage spawns its models and effects from it.
    public const string PoolName = HeroDrawPresentation.PoolName;
    public const string EffectPrefix = HeroDrawPresentation.EffectPrefix;
    public const string IdleClip = "idle";
    public const float IdleSpeed = 0.5f;
    public const float OpenEffectLifetime = 2000f;
    public const float RevealDelay = 0.3f;
    public const float NextDelay = 0.1f;
    public const int OpenSound = 1031205;
    public const int GuideWindow = 194;
    public static readonly int[] GuideIds = { 1105002, 1105004 };
    public static readonly Vector3 GradeEffectRise = new Vector3(0f, 0.2f, 0f);
    public static readonly Vector3 ModelTurn = new Vector3(0f, 180f, 0f);
    public const string RevealStep = "PlayHeroReveal";
    public const string AdvanceStep = "AdvanceOrFinish";

    // Index 0 the opening, 1 the reveal, a grade's own from 2 on: the names
    // the draw manager's presentation plan gives its pieces.
    public static readonly string[] EffectNames =
    {
        HeroDrawManager.DrawTexts[0], HeroDrawManager.DrawTexts[1], HeroDrawManager.GradeTexts[2],
        HeroDrawManager.GradeTexts[3], HeroDrawManager.GradeTexts[4], HeroDrawManager.GradeTexts[5],
        HeroDrawManager.GradeTexts[6],
    };

    public static HeroDrawStage Instance;

    public HeroDrawManager chargeManager;
    public OfficialEventsManager eventsManager;
    public GameObject singleStage;
    public GameObject tenStage;
    public GameObject[] tenSlots = new GameObject[0];
    public GameObject singleSlot;
    public List<GameObject> spawned;
    public BuyHeroWindow window;
    public BasePrototype currentHero;
    public GameObject currentSlot;
    public int index;

    private NotificationHandler m_OnRepeatDraw;

    public static string EffectPath(string name)
    {
        return HeroDrawPresentation.EffectPath(name);
    }

    private void Awake()
    {
        Instance = this;
        // A repeat draw's answer shows on the live stage, not on one a later
        // stage replaced.
        m_OnRepeatDraw = delegate
        {
            if (Instance == this)
                ShowResult();
        };
        NotificationCenter.Instance.AddObserver(HeroDrawManager.RepeatDrawAnswered, m_OnRepeatDraw);
        chargeManager = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        eventsManager = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        spawned = new List<GameObject>();
        switch (BuyType)
        {
            case 4:
                GameUtil.SetActive(singleStage, false);
                break;
            case 7:
                break;
            default:
                GameUtil.SetActive(tenStage, false);
                break;
        }
    }

    private void Start()
    {
        window = UIManager.Instance.GetWindow<BuyHeroWindow>(BuyHeroWindow.WindowType);
        if (window == null)
        {
            UIManager.Instance.OpenWindow(true, BuyHeroWindow.WindowType, new object[0]);
            window = UIManager.Instance.GetWindow<BuyHeroWindow>(BuyHeroWindow.WindowType);
        }
        ShowResult();
    }

    public int BuyType
    {
        get { return chargeManager != null ? chargeManager.lastDrawKind : 0; }
    }

    // The draw manager's list: the activity draws' managers hand it their
    // heroes too.
    public List<BasePrototype> Drawn
    {
        get { return chargeManager != null && chargeManager.drawnHeroes != null
                         ? chargeManager.drawnHeroes : new List<BasePrototype>(); }
    }

    public void ShowResult()
    {
        CancelInvoke(RevealStep);
        CancelInvoke(AdvanceStep);
        // A repeat draw starts on an empty stage: the last draw's models go.
        ClearSpawned();
        index = 0;
        // The draw's panel, and its way out of the scene, from the first
        // card on: a person need not wait out ten reveals to leave.
        if (window != null)
        {
            window.ResetView();
            window.ShowResultPanel();
        }
        List<BasePrototype> drawn = Drawn;
        if (BuyType == (int)EnumBuyHeroType.Kind4)
        {
            GameUtil.SetActive(singleStage, false);
            GameUtil.SetActive(tenStage, true);
            currentSlot = tenSlots.Length > 0 ? tenSlots[0] : null;
        }
        else
        {
            GameUtil.SetActive(singleStage, true);
            GameUtil.SetActive(tenStage, false);
            currentSlot = singleSlot;
        }
        // An empty result has nothing to reveal: its panel shows at once.
        if (drawn.Count == 0)
        {
            currentHero = null;
            Finish();
            return;
        }
        currentHero = drawn[0];
        PlayOpenEffect();
    }

    public void PlayOpenEffect()
    {
        GameObject opening = EffectSpawner.Instance.PlayEffectAt(EffectPath(EffectNames[0]), Vector3.zero,
                                                                 Vector3.zero, new EffectParams(), OpenEffectLifetime);
        if (opening != null && currentSlot != null)
        {
            opening.transform.parent = currentSlot.transform;
            opening.transform.localPosition = Vector3.zero;
        }
        Invoke(RevealStep, RevealDelay);
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(OpenSound);
    }

    public void PlayHeroReveal()
    {
        Vector3 at = currentSlot != null ? currentSlot.transform.position : Vector3.zero;
        GameObject reveal = EffectSpawner.Instance.PlayEffectAtInPool(PoolName, EffectPath(EffectNames[1]), at,
                                                                      Vector3.zero, new EffectParams(),
                                                                      OpenEffectLifetime);
        if (reveal != null)
            reveal.transform.position = at;
        HeroPrototype hero = currentHero as HeroPrototype;
        // A ten-draw's heroes stand on their cards as pictures: ten models
        // would stand over the cards of the row below.
        string model = hero != null && BuyType != (int)EnumBuyHeroType.Kind4 ? hero.ModelName : null;
        if (!string.IsNullOrEmpty(model) && ResourceLoader.Instance.Load(model) != null)
        {
            // Without the draw's pool (a result the presentation did not
            // ready) the model is a plain copy.
            PoolGroup pool;
            PoolRegistry.Groups.TryGet(PoolName, out pool);
            GameObject shown = ObjectPoolHelper.Instance.SpawnAt(pool, model, Vector3.zero, Quaternion.Euler(ModelTurn));
            if (shown != null)
            {
                shown.transform.position = at;
                Animation clips = shown.GetComponentInChildren<Animation>();
                if (clips != null && clips[IdleClip] != null)
                    clips[IdleClip].speed = IdleSpeed;
                spawned.Add(shown);
            }
        }
        int grade = currentHero != null ? currentHero.Grade : 0;
        if (grade >= 0 && grade < EffectNames.Length)
        {
            GameObject graded = EffectSpawner.Instance.PlayEffectAtInPool(PoolName, EffectPath(EffectNames[grade]),
                                                                          at + GradeEffectRise, Vector3.zero,
                                                                          new EffectParams(),
                                                                          EffectSpawner.KeepLifetime);
            if (graded != null)
                spawned.Add(graded);
        }
        if (window != null)
            window.ShowCard(BuyType, index);
        Invoke(AdvanceStep, NextDelay);
    }

    public void AdvanceOrFinish()
    {
        List<BasePrototype> drawn = Drawn;
        if (BuyType == (int)EnumBuyHeroType.Kind4)
        {
            index++;
            if (index < drawn.Count && index < tenSlots.Length)
            {
                currentHero = drawn[index];
                currentSlot = tenSlots[index];
                PlayOpenEffect();
                return;
            }
        }
        Finish();
    }

    private void Finish()
    {
        if (window != null)
            window.ShowResultPanel();
        CancelInvoke(RevealStep);
        CancelInvoke(AdvanceStep);
        if (BuyType != (int)EnumBuyHeroType.Kind4)
            return;
        FeatureManager420 guide = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        if (guide != null && !guide.Finished && !string.IsNullOrEmpty(guide.Step) &&
            System.Array.IndexOf(GuideIds, guide.GroupId) >= 0)
            UIManager.Instance.OpenWindow(false, (EnumUIType)GuideWindow, new object[0]);
    }

    // The scene goes: the stage's models, the draw's pool and the
    // presentation object under the main behaviour go with it.
    public void Leave()
    {
        GameUtil.SetActive(tenStage, false);
        GameUtil.SetActive(singleStage, false);
        ReleaseDraw();
    }

    // A stage that a later one replaced leaves the later draw's pool alone.
    private void OnDestroy()
    {
        NotificationCenter.Instance.RemoveObserver(HeroDrawManager.RepeatDrawAnswered, m_OnRepeatDraw);
        CancelInvoke();
        ClearSpawned();
        if (Instance != this)
            return;
        ReleaseDraw();
        Instance = null;
    }

    private void ClearSpawned()
    {
        if (spawned == null)
            return;
        foreach (GameObject made in spawned)
        {
            if (made != null)
                ObjectPoolHelper.Instance.Despawn(made);
        }
        spawned.Clear();
    }

    private static void ReleaseDraw()
    {
        HeroDrawPresentation.Release();
    }
}
