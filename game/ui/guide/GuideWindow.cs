using NexilEngine;

// The tutorial's dialogue overlay (type 29). The dialogue action opens it,
// then hands it one dialogue after another; each is laid out as a speaker
// with portrait and name (kind 1), a pointer over a battle unit with a
// speech bubble (kind 3) or a plain text with highlights (kind 4). A tap on
// the full screen shows the next text; after the last one the pointers go
// and the action finishes, while the window stays for the next dialogue.
public class GuideWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window29;
    public const string StepChanged = DialogueAction.StepChanged;
    public const string DialogPointerPath = "UI/Guide/DialogPointer";
    public const string UnitPointerPath = "UI/Guide/UnitPointer";
    public const int SpeakerKind = 1;
    public const int UnitKind = 3;
    public const int FreeTextKind = 4;
    public const int LeadSlot = -2;
    // Only this step's extra button starts more guide steps, once.
    public const int ExtraStepId = 10135;
    public const string ExtraGuideSteps = "10136";
    public const float DialogPointerX = -0.0001285383f;
    public const string MissingPointerText = "GuideWindow: no pointer template at ";
    public const string NoUnitText = "GuideWindow: no battle unit in slot ";
    public const string BadTipText = "GuideWindow: no tip height ";

    public float[] tipHeights = { 195.3232f, 387.6979f, 0f };
    public Vector3[] slotOffsets =
    {
        new Vector3(96.5f, 55f, 0f), new Vector3(0f, 55f, 0f), new Vector3(-102.5f, 55f, 0f),
        new Vector3(106.5f, 55f, 0f), new Vector3(0f, 55f, 0f), new Vector3(-112.5f, 55f, 0f),
        new Vector3(82.5f, -95f, 0f), new Vector3(0f, -95f, 0f), new Vector3(-82.5f, -95f, 0f),
        new Vector3(69.5f, -95f, 0f), new Vector3(0f, -95f, 0f), new Vector3(-69.5f, -95f, 0f),
    };
    public GameObject dialogPointerPrefab;
    public GuidePointer dialogPointer;
    public GameObject unitPointerPrefab;
    public GuidePointer unitPointer;
    public DialogueScript dialogData;
    public DialogueAction dialogAction;
    public GuideStep guideStep;
    public GameObject continueButton;
    public GameObject extraButton;
    public UITextWidget textLabel;
    public UIWidget outsideBattleObject;
    public UIWidget[] highlightObjects;
    public GameObject target;
    public Camera mainCamera;
    public Camera uiCamera;
    public Collider targetCollider;
    public bool extraPending = true;
    public bool extraEnabled;

    private NotificationHandler m_OnStepChanged;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The opener passes [extra button enabled, its guide step].
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0)
        {
            extraEnabled = args[0] is bool && (bool)args[0];
            GameUtil.SetActive(extraButton, false);
            guideStep = args.Length > 1 ? args[1] as GuideStep : null;
        }
        base.SetShown(data);
    }

    public override void Show()
    {
        mainCamera = Camera.main;
        uiCamera = UiCamera(gameObject);
        GameObject root = rootWidget != null ? rootWidget.gameObject : gameObject;
        dialogPointerPrefab = Template(DialogPointerPath);
        unitPointerPrefab = Template(UnitPointerPath);
        dialogPointer = AddPointer(root, dialogPointerPrefab);
        unitPointer = AddPointer(root, unitPointerPrefab);
        GameObject companionTemplate = Template(UnitPointerPath);
        if (unitPointer != null && companionTemplate != null)
        {
            unitPointer.companion = UITools.AddChild(root, companionTemplate);
            unitPointer.companion.SetActive(false);
        }
        ButtonEvent.OnClick(continueButton, OnContinueClicked);
        ButtonEvent.OnClick(extraButton, OnExtraClicked);
        if (m_OnStepChanged == null)
        {
            m_OnStepChanged = OnStepChanged;
            NotificationCenter.Instance.AddObserver(StepChanged, m_OnStepChanged);
        }
        IGameHost main = GameHost.Current;
        bool inBattle = (object)main != null && main.SceneObject is BattleScene;
        if (outsideBattleObject != null)
            outsideBattleObject.gameObject.SetActive(!inBattle);
        base.Show();
    }

    public override void Hide()
    {
        StopListening();
        base.Hide();
    }

    // A window destroyed with all the others is not hidden first.
    protected override void OnDestroy()
    {
        StopListening();
        base.OnDestroy();
    }

    private void StopListening()
    {
        if (m_OnStepChanged == null)
            return;
        NotificationCenter.Instance.RemoveObserver(StepChanged, m_OnStepChanged);
        m_OnStepChanged = null;
    }

    public override void OnUpdate(float deltaTime)
    {
        if (dialogData != null && dialogData.mode == UnitKind && target != null)
            PlaceUnitPointer();
    }

    public void SetTarget(GameObject go)
    {
        target = go;
        targetCollider = go != null ? go.transform.GetComponent<Collider>() : null;
    }

    // The action is taken before the layout, so that a dialogue that cannot
    // be shown can end at once. A notification without a dialogue leaves the
    // one shown.
    public void OnStepChanged(Notification notification)
    {
        DialogueScript script = notification != null ? notification.Data as DialogueScript : null;
        if (script == null)
            return;
        dialogData = script;
        dialogAction = notification.Sender as DialogueAction;
        if (dialogData.unitKey == LeadSlot)
        {
            FightSprite lead = ScriptUnits.Find(CurrentBattle(), LeadSlot);
            if (lead != null && lead.unitInfo != null)
                dialogData.unitKey = lead.unitInfo.slot;
        }
        Layout();
    }

    public void Layout()
    {
        HideParts();
        switch (dialogData.mode)
        {
            case SpeakerKind:
                if (dialogPointer == null)
                    return;
                dialogPointer.transform.localPosition = new Vector3(DialogPointerX, TipHeight(dialogData.optionC), 0f);
                dialogPointer.gameObject.SetActive(true);
                dialogPointer.ShowSpeaker(dialogData.optionB, dialogData.optionA);
                dialogPointer.ShowText(dialogData.NextEntry(), dialogData.optionA);
                dialogPointer.mode = SpeakerKind;
                return;
            case UnitKind:
                LayoutUnit();
                return;
            case FreeTextKind:
                if (highlightObjects != null)
                    foreach (UIWidget highlight in highlightObjects)
                        if (highlight != null)
                            highlight.gameObject.SetActive(true);
                if (textLabel != null)
                {
                    textLabel.gameObject.SetActive(true);
                    textLabel.text = dialogData.NextEntry() ?? string.Empty;
                }
                return;
        }
    }

    // Outside a battle, or with the slot empty, there is nothing to point
    // at: the dialogue ends rather than waiting for a tap that cannot come.
    private void LayoutUnit()
    {
        FightSprite unit = ScriptUnits.Find(CurrentBattle(), dialogData.unitKey);
        SetTarget(unit != null ? unit.GameObject : null);
        if (target == null || unitPointer == null || !ValidSlot(dialogData.unitKey))
        {
            LogUtil.LogWarning(NoUnitText + dialogData.unitKey);
            FinishStep();
            return;
        }
        PlaceUnitPointer();
        unitPointer.slot = dialogData.unitKey;
        unitPointer.gameObject.SetActive(true);
        unitPointer.text = dialogData.NextEntry();
        unitPointer.SetupUnitPointer();
        unitPointer.mode = UnitKind;
    }

    public void OnContinueClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (dialogData == null)
        {
            ToggleExtra();
            return;
        }
        string text = dialogData.NextEntry();
        if (text == null)
            ToggleExtra();
        switch (dialogData.mode)
        {
            case SpeakerKind:
                if (text != null && dialogPointer != null)
                {
                    dialogPointer.ShowText(text, dialogData.optionA);
                    return;
                }
                break;
            case UnitKind:
                if (unitPointer != null && !unitPointer.introStarted)
                {
                    unitPointer.ShowBubbleNow();
                    return;
                }
                // Before the pointer itself was tapped the text is dropped.
                if (unitPointer != null && !unitPointer.bubbleReady)
                    return;
                if (!string.IsNullOrEmpty(text) && unitPointer != null)
                {
                    unitPointer.ShowText(text, dialogData.optionA);
                    return;
                }
                break;
            case FreeTextKind:
                if (text != null && textLabel != null)
                {
                    textLabel.text = text;
                    return;
                }
                break;
            default:
                return;
        }
        FinishStep();
    }

    public void OnExtraClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!extraPending || guideStep == null || guideStep.GetStepId() != ExtraStepId)
            return;
        extraPending = false;
        BaseScene owner = guideStep.GetScene();
        BattleScene.StartGuides(ExtraGuideSteps, owner as BattleScene, null);
        TutorialManager tutorial = TutorialManager.Instance;
        if (tutorial != null)
            tutorial.UpdateSteps(0f, owner);
    }

    // Called by the unit pointer when its own tap has nothing to show.
    public void FinishStep()
    {
        HideParts();
        DialogueAction action = dialogAction;
        if (action != null)
            action.Close();
    }

    private void HideParts()
    {
        if (dialogPointer != null)
            dialogPointer.gameObject.SetActive(false);
        if (unitPointer != null)
            unitPointer.gameObject.SetActive(false);
        if (textLabel != null)
            textLabel.gameObject.SetActive(false);
    }

    private void ToggleExtra()
    {
        if (extraEnabled && extraButton != null)
            extraButton.SetActive(!extraButton.activeSelf);
    }

    private void PlaceUnitPointer()
    {
        if (unitPointer == null || !ValidSlot(dialogData.unitKey))
            return;
        PlaceAbove(unitPointer.transform, target, targetCollider, mainCamera, uiCamera,
                   slotOffsets[dialogData.unitKey - 1]);
    }

    private float TipHeight(int index)
    {
        if (index >= 0 && index < tipHeights.Length)
            return tipHeights[index];
        LogUtil.LogWarning(BadTipText + index);
        return tipHeights[0];
    }

    public static bool ValidSlot(int slot)
    {
        return slot >= 1 && slot <= 12;
    }

    // The pointer over the top of the unit: the top of its collider (its
    // position without one) seen through the main camera, put back into the
    // UI camera's world, then moved by the slot's offset.
    public static void PlaceAbove(Transform pointer, GameObject target, Collider collider, Camera main, Camera ui,
                                  Vector3 offset)
    {
        if (pointer == null || target == null)
            return;
        Vector3 p = target.transform.position;
        Vector3 top = p;
        if (collider != null)
        {
            Bounds bounds = collider.bounds;
            top = new Vector3(p.x, bounds.center.y + bounds.extents.y, p.z);
        }
        Vector3 u = top;
        if (main != null && ui != null)
        {
            Vector3 s = main.WorldToScreenPoint(top);
            s.z = 0f;
            u = ui.ScreenToWorldPoint(s);
        }
        u.z = 0f;
        pointer.position = u;
        pointer.localPosition = pointer.localPosition + offset;
    }

    public static Camera UiCamera(GameObject owner)
    {
        UICamera camera = UICamera.FindCameraForLayer(owner.layer);
        return camera != null ? camera.cachedCamera : UICamera.firstActiveEventCamera;
    }

    private static BattleScene CurrentBattle()
    {
        IGameHost main = GameHost.Current;
        return (object)main != null ? main.SceneObject as BattleScene : null;
    }

    private static GameObject Template(string path)
    {
        GameObject template = ResourceLoader.Instance.Load(path) as GameObject;
        if (template == null)
            LogUtil.LogWarning(MissingPointerText + path);
        return template;
    }

    private static GuidePointer AddPointer(GameObject root, GameObject template)
    {
        if (template == null)
            return null;
        GuidePointer pointer = UITools.AddChild(root, template).GetComponent<GuidePointer>();
        if (pointer != null)
            pointer.gameObject.SetActive(false);
        return pointer;
    }
}
