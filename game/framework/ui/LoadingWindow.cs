using System;
using System.Collections;
using NexilEngine;

// The loading level's screen: while it counts, the bar rises by 5 each frame
// (a fixed 20-frame count, not the load's real progress); halfway the game
// frees memory, and at the end the target scene's level is loaded, after
// which the main behaviour's scene-loaded handler runs. It shows a random
// tip and a random picture with its caption; while it exists the game is
// not ready (the game host's Ready flag). It is no window of the window manager,
// which never opens or closes it and has no type for it: its level wakes it
// and the next level's load takes it away.
public class LoadingWindow : MonoBehaviour
{
    public const int ProgressStep = 5;
    public const int FreeMemoryAt = 50;
    public const int FullProgress = 100;
    // The runner's travel along the bar from 0 to 100.
    public const float BarLength = 225f;
    public const int FirstPictureText = 1000726;
    public const int PictureCount = 5;
    public const string PictureSpritePrefix = "loading_picture_";
    // Frames the screen stays at most over a new level whose scene starts
    // late (the scene's start waits for the level switch's collection).
    public const int MostFramesKept = 12;

    // The tips' text ids, as decimal texts.
    public static readonly string[] TipIds =
    {
        "1000731", "1000732", "1000733", "1000734", "1000735", "1000736", "1000737", "1000738", "1000739",
    };

    // The visual root, fitted to the screen as the windows' roots are.
    public Component rootWidget;
    public UISliderControl progressSlider;
    public Transform runner;
    public UITextWidget progressLabel;
    public UITextWidget tipLabel;
    public UITextWidget pictureCaption;
    public UISpriteWidget pictureSprite;
    // Caption text id to sprite name; made on first use.
    public System.Collections.Generic.Dictionary<int, string> pictureTable;
    public Vector3 runnerStart;
    // The draws of the tip and of the picture; the screen makes its own
    // when none is given.
    public System.Random tipRandom;
    public System.Random pictureRandom;

    // Set by the scene change that passes through the loading level.
    public int targetSceneId;
    public AsyncOperation levelLoad;
    public Action<object> loadedCallback;
    // 0 to 100.
    public int progress;
    // The screen counts from its first frame.
    public bool counting = true;
    private int m_WarmUpTarget;

    private void Awake()
    {
        SetReady(false);
        ScreenAdapter.AdaptRoot(gameObject, rootWidget, false);
    }

    private void Start()
    {
        if (runner != null)
            runnerStart = runner.localPosition;
        ShowRandomTip();
        ShowRandomPicture();
    }

    private void Update()
    {
        OnUpdate(Time.deltaTime);
    }

    private void OnDestroy()
    {
        SetReady(true);
    }

    private static void SetReady(bool ready)
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.Ready = ready;
    }

    public void ShowProgress(int value)
    {
        if (progressSlider != null)
            progressSlider.sliderValue = value / 100f;
        if (progressLabel != null)
            progressLabel.text = value.ToString(System.Globalization.CultureInfo.InvariantCulture);
        if (runner != null)
        {
            Vector3 position = runner.localPosition;
            runner.localPosition = new Vector3(runnerStart.x + BarLength / 100f * value, position.y, position.z);
        }
    }

    public void ShowRandomTip()
    {
        if (tipRandom == null)
            tipRandom = new System.Random();
        string tip = TipIds[tipRandom.Next(TipIds.Length)];
        if (tipLabel != null)
            tipLabel.text = TextManager.Instance.GetText(int.Parse(tip, System.Globalization.CultureInfo.InvariantCulture));
    }

    // The picture's draw is seeded from the clock's low 16 bits.
    public int ShowRandomPicture()
    {
        BuildPictureTable();
        if (pictureRandom == null)
            pictureRandom = new System.Random(Environment.TickCount & 0xFFFF);
        int id = FirstPictureText + pictureRandom.Next(PictureCount);
        if (pictureCaption != null)
            pictureCaption.text = TextManager.Instance.GetText(id);
        AtlasHelper.SetSprite(pictureSprite, pictureTable[id]);
        return id;
    }

    public void BuildPictureTable()
    {
        if (pictureTable != null)
            return;
        pictureTable = new System.Collections.Generic.Dictionary<int, string>();
        for (int i = 0; i < PictureCount; i++)
            pictureTable[FirstPictureText + i] = PictureSpritePrefix + (i + 1).ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    public void OnUpdate(float deltaTime)
    {
        if (!counting)
            return;
        int before = progress;
        progress += ProgressStep;
        // The target arrives after the screen's first frames.
        if (targetSceneId != m_WarmUpTarget && FrameworkHooks.BeginSceneWarmUp != null)
        {
            m_WarmUpTarget = targetSceneId;
            FrameworkHooks.BeginSceneWarmUp(targetSceneId);
        }
        bool collecting = before < FreeMemoryAt && progress >= FreeMemoryAt;
        if (collecting)
        {
            IGameHost main = GameHost.Current;
            if (main != null)
                main.CollectUnused();
        }
        else if (FrameworkHooks.StepSceneWarmUp != null)
            FrameworkHooks.StepSceneWarmUp(targetSceneId, before >= FreeMemoryAt);
        if (progress >= FullProgress)
        {
            counting = false;
            if (FrameworkHooks.EndSceneWarmUp != null)
                FrameworkHooks.EndSceneWarmUp();
            IGameHost owner = GameHost.Current;
            if (owner != null)
                owner.StartCoroutine(LoadTargetLevelRoutine());
        }
        ShowProgress(progress);
    }

    // A load that is not done when the routine resumes skips the callback.
    // A scene that starts after its level keeps the screen over the new
    // level until the scene object has started, so that no frame shows the
    // level without its scene.
    public IEnumerator LoadTargetLevelRoutine()
    {
        string levelName = SceneRegistry.Instance.GetResourceName(targetSceneId);
        levelLoad = levelName != null ? Application.LoadLevelAsync(levelName) : null;
        // A level the engine cannot load gives no operation and leaves the
        // screen up in its own level, as it always has. The switch itself
        // comes in a later frame.
        bool kept = levelLoad != null && FrameworkHooks.SceneStartsLate != null &&
                    FrameworkHooks.SceneStartsLate(targetSceneId);
        if (kept)
            NexilEngine.Object.DontDestroyOnLoad(gameObject);
        yield return levelLoad;
        if (levelLoad != null && levelLoad.isDone && loadedCallback != null)
            loadedCallback(targetSceneId);
        if (!kept)
            yield break;
        for (int i = 0; i < MostFramesKept && !SceneStarted(); i++)
            yield return null;
        if (this != null)
            NexilEngine.Object.Destroy(gameObject);
    }

    // The current scene object has started, all of its start done.
    public static bool SceneStarted()
    {
        IGameHost main = GameHost.Current;
        BaseScene scene = main != null ? main.SceneObject : null;
        return scene != null && scene.State != EnumObjectState.Initialized && !scene.StartPending;
    }
}
