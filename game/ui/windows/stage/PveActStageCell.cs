using NexilEngine;

// A stage row of the act window: the stage's picture and kind, its number,
// the attempts left of the day and the stars earned. A stage not yet cleared
// turns its marker and pulses its state sprite, frame by frame. A click
// opens the stage, or the stamina refill when the player cannot pay.
public class PveActStageCell : MonoBehaviour
{
    public const string AttemptsSeparator = "/";
    public const string ClearedSprite = "stage_state_cleared";
    public const string OpenSprite = "stage_state_open";
    public const string NumberSpriteFormat = "stage_number_{0}";
    public const float MarkerTurnEnd = 360f;
    public const float MarkerTurnStep = 10f;
    public const float GrowthEnd = 10f;
    public const float GrowthStep = 5f;
    public const float ShrinkStep = 0.7f;

    public GameObject stageButton;
    public GameObject secondButton;
    public UISpriteWidget picture;
    public UISpriteWidget frame;
    public UISpriteWidget kindSprite;
    public UISpriteWidget kindFrame;
    public UITextWidget nameLabel;
    public UISpriteWidget[] starBackgrounds;
    public UISpriteWidget[] earnedStars;
    public UITextWidget attemptsLabel;
    public UISpriteWidget stateSprite;
    public GameObject stateMarker;
    public UISpriteWidget[] numberSprites = new UISpriteWidget[2];

    private FeatureManager468 m_Campaign;
    private PVESmallItemData m_Stage;
    private float m_CounterA;
    private float m_CounterB;
    private float m_CounterC;

    public PVESmallItemData Stage
    {
        get { return m_Stage; }
    }

    protected virtual void Awake()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        if (stageButton != null)
            UIManager.Instance.AddButtonEvent(stageButton, ButtonEvent.Click, OnClick, null, null);
        if (secondButton != null)
            UIManager.Instance.AddButtonEvent(secondButton, ButtonEvent.Click, OnClick, null, null);
    }

    public void SetStage(PVESmallItemData stage)
    {
        m_Stage = stage;
        Refresh();
    }

    public void Refresh()
    {
        DungeonPrototype config = m_Stage != null ? m_Stage.config : null;
        if (config == null)
            return;
        AtlasHelper.SetSprite(picture, config.Icon);
        AtlasHelper.SetSprite(frame, config.SecondIcon);
        int kind = CampaignRecordTraits.KindIndex(config);
        AtlasHelper.SetSprite(kindSprite, Entry(TextConst.stageKindSprites, kind));
        AtlasHelper.SetSprite(kindFrame, Entry(TextConst.stageFrameSprites, kind));
        if (nameLabel != null)
            nameLabel.text = config.Name ?? string.Empty;
        if (attemptsLabel != null)
            attemptsLabel.text = string.Empty + WindowText.Number(m_Stage.remaining) + AttemptsSeparator +
                                 WindowText.Number(CampaignRecordTraits.DailyAttempts(config));
        ShowNumber(m_Stage.id % 100);
        int starMaximum = CampaignRecordTraits.StarMaximum(config);
        ShowStars(starBackgrounds, starMaximum);
        ShowStars(earnedStars, System.Math.Min(starMaximum, m_Stage.grade));
        bool cleared = m_Stage.grade > 0;
        AtlasHelper.SetSprite(stateSprite, cleared ? ClearedSprite : OpenSprite);
        GameUtil.SetActive(stateMarker, !cleared);
    }

    // One digit below 10, two up to 99, none above.
    public void ShowNumber(int n)
    {
        if (numberSprites == null || numberSprites.Length < 2 || n < 0 || n > 99)
            return;
        if (n < 10)
        {
            SetDigit(numberSprites[0], n);
            GameUtil.SetActive(numberSprites[1] != null ? numberSprites[1].gameObject : null, false);
        }
        else
        {
            SetDigit(numberSprites[0], n / 10);
            SetDigit(numberSprites[1], n % 10);
        }
    }

    // One step per frame: the marker turns once round, the state sprite
    // grows, then shrinks until the cycle starts again.
    protected virtual void Update()
    {
        if (m_Stage == null || m_Stage.grade > 0 || stateMarker == null || !stateMarker.activeSelf)
            return;
        Vector3 baseScale = picture != null ? picture.transform.localScale : Vector3.one;
        if (m_CounterA < MarkerTurnEnd)
        {
            m_CounterA += MarkerTurnStep;
            stateMarker.transform.localRotation = Quaternion.Euler(0f, 0f, m_CounterA);
        }
        else if (m_CounterB < GrowthEnd)
        {
            m_CounterB += GrowthStep;
            SetStateScale(baseScale.x + m_CounterB, baseScale.y + m_CounterB);
        }
        else
        {
            m_CounterC += ShrinkStep;
            SetStateScale(baseScale.x - m_CounterC, baseScale.y - m_CounterC);
            if (m_CounterC >= GrowthEnd)
            {
                m_CounterA = 0f;
                m_CounterB = 0f;
                m_CounterC = 0f;
            }
        }
    }

    public void OnClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Stage == null || m_Campaign == null)
            return;
        m_Campaign.SelectStage(m_Stage.id);
        if (m_Stage.grade > 0)
        {
            UIManager.Instance.OpenWindow(false, EnumUIType.Window18, new object[0]);
        }
        else
        {
            float stamina;
            string text = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FirstStamina);
            if (!float.TryParse(text, System.Globalization.NumberStyles.Float,
                                System.Globalization.CultureInfo.InvariantCulture, out stamina))
                stamina = 0f;
            int cost = m_Stage.config != null ? CampaignRecordTraits.StaminaCost(m_Stage.config) : 0;
            if (stamina < cost)
            {
                UIManager.Instance.ShowTip(WindowText.Text(StageTierRow.ShortOfStaminaText));
                UIManager.Instance.OpenWindow(false, EnumUIType.Window149, new object[] { RefillItem.Stamina });
                return;
            }
            BaseScene scene = GameHost.Current != null ? GameHost.Current.SceneObject : null;
            if (scene != null)
                scene.Notify(EnumSceneNotifyType.StageChosen, m_Stage.id);
            if (StageWindowHooks.SceneBusy == null || !StageWindowHooks.SceneBusy())
                UIManager.Instance.OpenWindow(false, EnumUIType.Window18, new object[0]);
        }
        GuideNotice.Post(this, EnumGuideEvent.StageChosen);
    }

    private void SetStateScale(float x, float y)
    {
        if (stateSprite != null)
            stateSprite.transform.localScale = new Vector3(x, y, 1f);
    }

    private static void SetDigit(UISpriteWidget sprite, int digit)
    {
        if (sprite == null)
            return;
        sprite.gameObject.SetActive(true);
        AtlasHelper.SetSprite(sprite, string.Format(System.Globalization.CultureInfo.InvariantCulture, NumberSpriteFormat, digit));
    }

    // Stars at or above the count hide.
    private static void ShowStars(UISpriteWidget[] stars, int count)
    {
        if (stars == null)
            return;
        for (int i = 0; i < stars.Length; i++)
        {
            if (stars[i] != null)
                stars[i].gameObject.SetActive(i < count);
        }
    }

    // An index outside the table names no sprite (and is logged).
    private static string Entry(string[] table, int index)
    {
        if (index >= 0 && index < table.Length)
            return table[index];
        LogUtil.LogWarning("No stage-kind sprite for kind " + index.ToString(System.Globalization.CultureInfo.InvariantCulture));
        return string.Empty;
    }
}
