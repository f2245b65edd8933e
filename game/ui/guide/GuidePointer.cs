using NexilEngine;

// The pointer of the guide window's two templates. As the dialogue pointer
// (mode 1) it shows a speaker's portrait, name and text on one of two sides.
// As the unit pointer (mode 3) it marks a battle unit and keeps the main
// camera turned to the unit's slot until the player taps it; the tap pops
// the speech bubble in with the dialogue's first text. Its companion, a
// second copy of the unit pointer, follows the unit's top every frame.
public class GuidePointer : MonoBehaviour
{
    public const int SpeakerMode = 1;
    public const int UnitMode = 3;
    public const int LeadSpeaker = -2;
    public const float PopInSeconds = 0.1f;
    public static readonly Vector3 BubbleScale = new Vector3(260f, 90f, 0f);
    public const string TurnMethod = "TurnCamera";
    public const string NoSpeakerText = "GuidePointer: no hero record for the speaker ";
    public const string BadSideText = "GuidePointer: no side ";

    public string[] bubbleSprites =
    {
        "guide_bubble_a", "guide_bubble_b", "guide_bubble_c", "guide_bubble_a", "guide_bubble_b", "guide_bubble_c",
        "guide_bubble_d", "guide_bubble_e", "guide_bubble_f", "guide_bubble_d", "guide_bubble_e", "guide_bubble_f",
    };
    public Vector3[] companionOffsets =
    {
        new Vector3(35f, 35f, 0f), new Vector3(35f, 35f, 0f), new Vector3(-35f, 35f, 0f),
        new Vector3(35f, 35f, 0f), new Vector3(35f, 35f, 0f), new Vector3(-35f, 35f, 0f),
        new Vector3(35f, 35f, 0f), new Vector3(35f, 35f, 0f), new Vector3(-35f, 35f, 0f),
        new Vector3(35f, 35f, 0f), new Vector3(35f, 35f, 0f), new Vector3(-35f, 35f, 0f),
    };
    public Vector3[] textOffsets = { new Vector3(0f, 5.7f, 0f), new Vector3(0f, -5.7f, 0f) };
    public Vector3[] cameraAngles =
    {
        new Vector3(30f, 359f, 0f), new Vector3(30f, 0f, 0f), new Vector3(30f, 1f, 0f),
        new Vector3(31f, 358f, 0f), new Vector3(31f, 0f, 0f), new Vector3(29f, 2f, 0f),
        new Vector3(28f, 358f, 0f), new Vector3(28f, 0f, 0f), new Vector3(28f, 2f, 0f),
        new Vector3(26f, 358f, 0f), new Vector3(26f, 0f, 0f), new Vector3(26f, 2f, 0f),
    };
    public UITextWidget[] nameLabels = new UITextWidget[2];
    public UITextWidget[] textLabels = new UITextWidget[0];
    public UISpriteWidget[] sprites = new UISpriteWidget[2];
    public UIWidget[] sideObjectsA = new UIWidget[2];
    public UIWidget[] sideObjectsB = new UIWidget[2];
    public GameObject companion;
    public GuidePointer companionPointer;
    public string text;
    public CameraEffect cameraEffect;
    public GameObject target;
    public Camera mainCamera;
    public Camera uiCamera;
    public Collider targetCollider;
    public float cameraTurnTime = 9f;
    public float cameraDelay = 0.05f;
    public int slot;
    public int mode;
    public bool introStarted;
    public bool bubbleReady;

    private UIScaleTween m_PopIn;

    public void SetTarget(GameObject go)
    {
        target = go;
        targetCollider = go != null ? go.transform.GetComponent<Collider>() : null;
    }

    public void ShowText(string t, int index)
    {
        foreach (UITextWidget label in textLabels)
            SetActive(label, false);
        UITextWidget shown = At(textLabels, index);
        if (shown == null)
            return;
        shown.gameObject.SetActive(true);
        shown.text = t ?? string.Empty;
    }

    public void ShowSpeaker(int speakerId, int side)
    {
        if (side < 0 || side > 1)
        {
            LogUtil.LogWarning(BadSideText + side);
            side = 0;
        }
        for (int i = 0; i < 2; i++)
        {
            SetActive(At(sprites, i), false);
            SetActive(At(sideObjectsA, i), false);
            SetActive(At(nameLabels, i), false);
            SetActive(At(sideObjectsB, i), false);
        }
        UITextWidget name = At(nameLabels, side);
        SetActive(name, true);
        SetActive(At(sideObjectsB, side), true);

        HeroPrototype proto;
        string shownName;
        if (speakerId == LeadSpeaker)
        {
            HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
            HeroItemData lead = heroes != null ? heroes.GetLeadHero() : null;
            proto = lead != null ? lead.prototype : null;
            shownName = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName);
        }
        else
        {
            proto = PrototypeManager.Instance.GetPrototype<HeroPrototype>(speakerId);
            shownName = proto != null ? proto.Name : null;
        }
        // A speaker the tables lack still speaks: without portrait or name.
        if (proto == null)
            LogUtil.LogWarning(NoSpeakerText + speakerId);
        if (name != null)
            name.text = shownName ?? string.Empty;
        UISpriteWidget portrait = At(sprites, side);
        SetActive(portrait, true);
        if (proto != null)
            AtlasHelper.SetSprite(portrait, proto.Icon);
        SetActive(At(sideObjectsA, side), true);
    }

    public void SetupUnitPointer()
    {
        companionPointer = companion != null ? companion.GetComponent<GuidePointer>() : null;
        if (companion != null)
            companion.SetActive(false);
        introStarted = false;
        bubbleReady = false;
        SetActive(At(sprites, 0), false);
        SetActive(At(textLabels, 0), false);
        mainCamera = Camera.main;
        uiCamera = GuideWindow.UiCamera(gameObject);
        IGameHost main = GameHost.Current;
        FightSprite unit = ScriptUnits.Find((object)main != null ? main.SceneObject : null, slot);
        SetTarget(unit != null ? unit.GameObject : null);
        PlaceCompanion();
        StartCameraHold();
    }

    public void StartCameraHold()
    {
        introStarted = true;
        bubbleReady = false;
        Invoke(TurnMethod, cameraDelay);
    }

    // Turns the camera to the slot's angle; when the turn ends, the next one
    // follows after the delay, until the pending call is cancelled.
    public void TurnCamera()
    {
        if (!GuideWindow.ValidSlot(slot))
            return;
        CameraManager cameras = CameraManager.Instance;
        cameraEffect = cameras.RotateToOf(cameras.GetCamera(CameraType.Main), cameraAngles[slot - 1], cameraTurnTime,
                                          0f, OnCameraTurned);
    }

    public void OnCameraTurned()
    {
        cameraEffect = null;
        Invoke(TurnMethod, cameraDelay);
    }

    public void CancelDelayed()
    {
        CancelInvoke();
    }

    // Hidden at the end of a dialogue: the camera hold ends with it.
    protected virtual void OnDisable()
    {
        CancelDelayed();
        StopCameraTurn();
    }

    // The toolkit's click on the pointer itself.
    public void OnClick()
    {
        if (mode != UnitMode)
            return;
        UITextWidget bubbleText = At(textLabels, 0);
        if (bubbleText != null)
            bubbleText.text = string.Empty;
        if (companion != null)
            companion.SetActive(false);
        if (string.IsNullOrEmpty(text))
        {
            OnPopInFinished(null);
            GuideWindow window = UIManager.Instance.GetWindow<GuideWindow>(GuideWindow.WindowType);
            if (window != null)
                window.FinishStep();
            return;
        }
        ShowBubble();
        DestroyTween(companion != null ? companion.GetComponent<UIScaleTween>() : null);
        DestroyTween(m_PopIn);
        m_PopIn = gameObject.AddComponent<UIScaleTween>();
        m_PopIn.from = Vector3.zero;
        m_PopIn.to = Vector3.one;
        m_PopIn.duration = PopInSeconds;
        m_PopIn.method = UITweener.UITweenEasing.EaseIn;
        m_PopIn.onFinished = OnPopInFinished;
        m_PopIn.Play(true);
    }

    public void OnPopInFinished(UITweener finished)
    {
        transform.localScale = Vector3.one;
        DestroyTween(m_PopIn);
        m_PopIn = null;
        UITextWidget bubbleText = At(textLabels, 0);
        if (bubbleText != null)
            bubbleText.text = text;
        introStarted = true;
        bubbleReady = true;
    }

    public void ShowBubbleNow()
    {
        if (companion != null)
        {
            companion.SetActive(false);
            UIScaleTween tween = companion.GetComponent<UIScaleTween>();
            if (tween != null)
            {
                SetActive(At(sprites, 0), true);
                SetActive(At(textLabels, 0), true);
                tween.enabled = false;
                DestroyTween(tween);
                introStarted = true;
                bubbleReady = true;
                transform.localScale = Vector3.one;
                UITextWidget bubbleText = At(textLabels, 0);
                if (bubbleText != null)
                    bubbleText.text = text;
                SetBubbleSprite();
            }
        }
        StopCameraTurn();
    }

    private void Update()
    {
        if (mode == UnitMode && target != null)
            PlaceCompanion();
    }

    private void PlaceCompanion()
    {
        if (companion == null || !GuideWindow.ValidSlot(slot))
            return;
        GuideWindow.PlaceAbove(companion.transform, target, targetCollider, mainCamera, uiCamera,
                               companionOffsets[slot - 1]);
    }

    // The bubble: its sprite by slot, the text above or below its middle.
    private void ShowBubble()
    {
        SetActive(At(sprites, 0), true);
        UITextWidget bubbleText = At(textLabels, 0);
        SetActive(bubbleText, true);
        SetBubbleSprite();
        if (bubbleText != null)
            bubbleText.transform.localPosition = slot < 7 ? textOffsets[0] : textOffsets[1];
    }

    private void SetBubbleSprite()
    {
        UISpriteWidget bubble = At(sprites, 0);
        if (bubble == null || !GuideWindow.ValidSlot(slot))
            return;
        AtlasHelper.SetSprite(bubble, bubbleSprites[slot - 1]);
        bubble.transform.localScale = BubbleScale;
    }

    private void StopCameraTurn()
    {
        if (cameraEffect == null)
            return;
        cameraEffect.Kill();
        cameraEffect = null;
    }

    private static void DestroyTween(UIScaleTween tween)
    {
        if (tween != null)
            Object.Destroy(tween);
    }

    private static T At<T>(T[] items, int index) where T : class
    {
        return items != null && index >= 0 && index < items.Length ? items[index] : null;
    }

    private static void SetActive(Component part, bool active)
    {
        if (part != null)
            part.gameObject.SetActive(active);
    }
}
