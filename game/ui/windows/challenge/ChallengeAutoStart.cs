using System.Collections;
using NexilEngine;

// The start of a challenge run, made by the challenge window's start button:
// it checks the runs left, plays its opening clip with the window's marker
// shown, then starts the current floor's battle from the main behaviour (the
// scene change outlives the window). With no run left it offers to buy more.
// It goes once it has started the run or refused it.
public class ChallengeAutoStart : MonoBehaviour
{
    public const string OpeningClip = "Open";
    public const float ClipMargin = 0.2f;
    public const int RunsOverText = 20103;
    public const int AutoRunningText = 20110;
    public const int NoPurchaseLeftText = 30057;
    public const int BuyRunsText = 30162;
    public const int RunPriceId = 103970;
    public const int StartSound = 1031377;
    public const int StartEffect = 10948;

    public GameObject animatedObject;
    public FeatureManager534 stageManager;
    public FeatureManager536 priceManager;
    public float delay = -1f;
    public bool started;

    void Start()
    {
        stageManager = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        priceManager = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        GuideNotice.Post(this, EnumGuideEvent.ChallengeRunOpened);
        FeatureManager534State state = stageManager != null ? stageManager.state : null;
        if (state == null)
        {
            Destroy(gameObject);
            return;
        }
        UIManager ui = UIManager.Instance;
        if (state.RunEnded)
        {
            ui.ShowTip(WindowText.Text(RunsOverText));
        }
        else if (state.RemainingRuns > 0)
        {
            if (state.AutoRunning)
                ui.ShowTip(WindowText.Text(AutoRunningText));
            else
                BeginOpening();
        }
        else if (state.RunsBought >= state.PurchaseLimit)
        {
            ui.ShowTip(WindowText.Text(NoPurchaseLeftText));
        }
        else
        {
            int price = priceManager != null ? priceManager.GetPrice(RunPriceId, state.RunsBought + 1) : 0;
            ui.ShowConfirmBox(WindowText.FormatText(BuyRunsText, price), OnBuyConfirmed, null);
        }
        if (!started)
            Destroy(gameObject);
    }

    // A gate without its animation, or without the opening clip, plays for
    // no time: the run starts after the margin alone.
    private void BeginOpening()
    {
        float length = 0f;
        IUIAnimations animations = UIControlHooks.animations ?? EngineAnimations.instance;
        Behaviour animation = animatedObject != null ? animations.Find(animatedObject) : null;
        if (animation != null)
        {
            animations.Play(animation, OpeningClip);
            for (int i = 0; i < animations.StateCount(animation); i++)
            {
                if (animations.StateName(animation, i) == OpeningClip)
                    length = animations.GetLength(animation, i);
            }
        }
        delay = length + ClipMargin;
        started = true;
        ShowWindowMarker(true);
    }

    // The run starts once, when the opening has played.
    void Update()
    {
        if (!started)
            return;
        delay -= Time.deltaTime;
        if (delay > 0f)
            return;
        started = false;
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(StartSound);
        EffectManager.Instance.PlayEffect(StartEffect, null);
        IGameHost main = GameHost.Current;
        if (main != null)
            main.StartCoroutine(StartRun(stageManager));
        Destroy(gameObject);
    }

    // One frame on, outside the window that made the starter.
    private static IEnumerator StartRun(FeatureManager534 manager)
    {
        yield return null;
        if (manager != null && manager.stage != null)
            manager.EnterCurrentStage();
    }

    private static void ShowWindowMarker(bool shown)
    {
        ChallengeWindow window = UIManager.Instance.GetWindow<ChallengeWindow>(ChallengeWindow.WindowType);
        if (window == null)
            return;
        GameUtil.SetActive(window.runMarker, shown);
        if (window.modelController != null)
            window.modelController.busy = shown;
    }

    public static void OnBuyConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager534 manager = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        if (manager != null)
            manager.BuyRuns();
    }
}
