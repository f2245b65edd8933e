using NexilEngine;

// Three character models over the player's stamina, fight value and two
// currencies (type 45), with a button that starts a ten-second cooldown
// (FeatureManager530's) and the countdown of it, and the way on to window 44.
// The models take touches through a box the size of their capsule.
public class ShowcaseWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window45;
    public const EnumUIType OpenedWindow = EnumUIType.Window44;
    public const string ModelPath = "Models/Showcase";
    public static readonly Vector3 ModelAngles = new Vector3(0f, 180f, 0f);
    public static readonly Vector2 ModelFrame = new Vector2(160f, 200f);
    public static readonly Vector3 ModelFactors = new Vector3(1f, 1f, 0.5f);
    public const string MissingModelText = "The showcase model is not among the resources: ";

    public GameObject openButton;
    public GameObject idleButton1;
    public GameObject idleButton2;
    public GameObject cooldownButton;
    public UITextWidget attributeLabel1;
    public UITextWidget attributeLabel2;
    public UITextWidget attributeLabel3;
    public UITextWidget attributeLabel4;
    public UITextWidget countdownLabel;
    public GameObject anchor1;
    public GameObject anchor2;
    public GameObject anchor3;
    public Component modelParent;
    public FeatureManager530 cooldownManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(openButton, OnOpen);
        ButtonEvent.OnClick(idleButton1, OnIdle);
        ButtonEvent.OnClick(idleButton2, OnIdle);
        ButtonEvent.OnClick(cooldownButton, OnCooldown);
        PlayerAttributeStore store = PlayerAttributeStore.Instance;
        WindowText.SetText(attributeLabel1, store.GetValue(PlayerAttributeStore.SecondStamina));
        WindowText.SetText(attributeLabel2, store.GetValue(PlayerAttributeStore.FightValue));
        WindowText.SetText(attributeLabel3, store.GetValue(PlayerAttributeStore.Coins));
        WindowText.SetText(attributeLabel4, store.GetValue(PlayerAttributeStore.Premium));
        cooldownManager = ManagerRegistry.Instance.GetManager<FeatureManager530>();
        base.Show();
    }

    protected override void OnShowFinished()
    {
        AddModel(anchor1);
        AddModel(anchor2);
        AddModel(anchor3);
    }

    public override void OnUpdate(float deltaTime)
    {
        if (countdownLabel != null && cooldownManager != null)
            countdownLabel.text = TimeHelper.Instance.FormatCountdown((long)Mathf.Floor(cooldownManager.cooldown));
    }

    // A missing model resource leaves its place empty (logged).
    public GameObject AddModel(GameObject anchor)
    {
        if (modelParent == null)
            return null;
        if (!(ResourceLoader.Instance.Load(ModelPath) is GameObject))
        {
            LogUtil.LogWarning(MissingModelText + ModelPath);
            return null;
        }
        GameObject model = GameUtil.LoadModel(GameUtil.FittedModelLayer, modelParent.gameObject, ModelPath,
                                                Vector3.zero, ModelAngles, ModelFrame, ModelFactors, false);
        if (anchor != null)
            model.transform.localPosition = anchor.transform.localPosition;
        model.AddComponent<ButtonScript>();
        CharacterController capsule = model.GetComponent<CharacterController>();
        if (capsule != null)
        {
            BoxCollider box = model.AddComponent<BoxCollider>();
            box.size = new Vector3(2f * capsule.radius, capsule.height, 1f);
            box.center = capsule.center;
        }
        return model;
    }

    public void OnOpen(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, OpenedWindow, new object[0]);
    }

    public void OnIdle(ButtonScript sender, object value, object arg1, object arg2)
    {
    }

    // Only an ended cooldown starts again.
    public void OnCooldown(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (cooldownManager != null && cooldownManager.IsCooldownOver())
            cooldownManager.ResetCooldown();
    }
}
