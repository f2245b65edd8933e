using NexilEngine;

// A role's model on the role-creation stage: it rests in its idle clip and,
// when its role is chosen or the model is tapped, plays its presentation
// clip with its effects and the chosen role's voice.
public class RoleCreateModel : MonoBehaviour
{
    public const string ShowClip = "show";
    public const string IdleClip = "idle";
    public const string EffectFolder = "Effects/Role/";
    public static readonly string[] EffectNames = { "RoleShow1", "RoleShow2", "RoleAura2" };
    public static readonly Vector3 FirstTurn = new Vector3(0f, 180f, 0f);
    // The effects live until the model replaces them.
    public const float EffectLifetime = EffectSpawner.KeepLifetime;

    // The model's own legacy animation, found at start.
    public new Animation animation;
    public string effectFolder = EffectFolder;
    public string effectName1 = EffectNames[0];
    public string effectName2 = EffectNames[1];
    public string effectName3 = EffectNames[2];
    public int[] voiceIds = { 103197, 103198 };
    public GameObject effect1;
    public GameObject effect2a;
    public GameObject effect2b;
    public GameObject effect2c;
    public int mode = RoleCreateWindow.FirstRole;

    private bool m_Observing;

    private void Start()
    {
        animation = GetComponent<Animation>();
        NotificationCenter.Instance.AddObserver(RoleCreateWindow.RoleChosenNotification, OnRoleChosen);
        m_Observing = true;
    }

    private void OnDestroy()
    {
        if (m_Observing)
            NotificationCenter.Instance.RemoveObserver(RoleCreateWindow.RoleChosenNotification, OnRoleChosen);
        m_Observing = false;
    }

    // Back to the idle clip whenever neither clip plays.
    private void Update()
    {
        if (animation == null || animation.IsPlaying(ShowClip) || animation.IsPlaying(IdleClip))
            return;
        animation.Play(IdleClip);
    }

    public void SetMode(int role)
    {
        mode = role;
    }

    // The engine's mouse events: the stage's camera sees the model, and the
    // tap hits its box collider.
    public void OnMouseUpAsButton()
    {
        Present();
    }

    public void OnRoleChosen(Notification notification)
    {
        if (notification != null && notification.Data is int && (int)notification.Data == mode)
            Present();
    }

    private void Present()
    {
        if (mode == RoleCreateWindow.FirstRole)
            PlayShow1();
        else if (mode == RoleCreateWindow.SecondRole)
            PlayShow2();
    }

    public void PlayShow1()
    {
        PlayShowClip();
        Destroy(ref effect1);
        RoleCreateStage stage = RoleCreateStage.Instance;
        effect1 = PlayEffect(effectName1, FirstTurn, stage != null ? stage.effectAnchor1 : null);
        PlayVoice();
    }

    public void PlayShow2()
    {
        PlayShowClip();
        Destroy(ref effect2a);
        Destroy(ref effect2b);
        Destroy(ref effect2c);
        RoleCreateStage stage = RoleCreateStage.Instance;
        effect2a = PlayEffect(effectName2, Vector3.zero, stage != null ? stage.effectAnchor2a : null);
        effect2b = PlayEffect(effectName2, Vector3.zero, stage != null ? stage.effectAnchor2b : null);
        effect2c = PlayEffect(effectName3, Vector3.zero, stage != null ? stage.effectAnchor2c : null);
        PlayVoice();
    }

    private void PlayShowClip()
    {
        if (animation == null)
            return;
        animation.Stop();
        AnimationState show = animation[ShowClip];
        if (show != null)
            show.wrapMode = WrapMode.Once;
        animation.Play(ShowClip);
    }

    private static void Destroy(ref GameObject effect)
    {
        if (effect != null)
            NexilEngine.Object.Destroy(effect);
        effect = null;
    }

    // On the model's layer, under its anchor.
    private GameObject PlayEffect(string name, Vector3 turn, GameObject anchor)
    {
        GameObject effect = EffectSpawner.Instance.PlayEffectAt(effectFolder + name, Vector3.zero, turn, new EffectParams(),
                                                                EffectLifetime);
        if (effect == null)
            return null;
        GameUtil.SetLayerRecursively(effect, RoleCreateStage.ModelLayer);
        if (anchor != null)
            effect.transform.parent = anchor.transform;
        effect.transform.localPosition = Vector3.zero;
        return effect;
    }

    private void PlayVoice()
    {
        int index = RoleCreateWindow.selectedRoleIndex;
        if (index >= 0 && index < voiceIds.Length && FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(voiceIds[index]);
    }
}
