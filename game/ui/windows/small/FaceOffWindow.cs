using NexilEngine;

// The face-off before a treasure contest (type 202): the player's lead and
// the opponent slide in from the screen's sides, overshoot and settle, a
// highlight plays, then the contest's preview scene is set up (or, without
// one, the game goes to the contest's fight) and the window closes itself.
// No buttons. Open data: the opponent's portrait id.
public class FaceOffWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window202;
    // The portraits are drawn facing one way; this hero's faces the other,
    // so a portrait is turned when it is, or is not, this one.
    public const int FacingPortrait = 10431;

    public const float SlideInSeconds = 0.35f;
    public const float OvershootSeconds = 0.15f;
    public const float SettleSeconds = 0.05f;

    public UISpriteWidget leftPortrait;
    public UISpriteWidget rightPortrait;
    public HeroManager heroManager;
    public FeatureManager503 contestManager;
    public GameObject highlight;
    public int opponentId;
    public bool ready;
    public Vector3 leftRest = new Vector3(-50f, 0f, 0f);
    public Vector3 rightRest = new Vector3(50f, 0f, 0f);
    public Vector3 leftOvershoot = new Vector3(-75f, 0f, 0f);
    public Vector3 rightOvershoot = new Vector3(75f, 0f, 0f);
    public Vector3 leftStart = new Vector3(-200f, 0f, 0f);
    public Vector3 rightStart = new Vector3(200f, 0f, 0f);

    // Set once the highlight has finished and the preview has run.
    public bool handedOver;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void SetShown(object data)
    {
        int id;
        if (OpenData.TryInt(data, 0, out id))
            opponentId = id;
        else if (OpenData.Count(data) > 0)
            LogUtil.LogWarning("FaceOffWindow: the opponent id is not a number: " + OpenData.Text(data, 0));
        base.SetShown(data);
    }

    // One frame after opening.
    protected override void OnShowFinished()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        contestManager = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        GameUtil.SetActive(highlight, false);
        HeroItemData lead = heroManager != null ? heroManager.GetLeadHero() : null;
        if (lead != null && lead.prototype != null && lead.prototype.Id != FacingPortrait)
            TurnAround(leftPortrait);
        if (opponentId == FacingPortrait)
            TurnAround(rightPortrait);
        if (leftPortrait != null)
            leftRest = leftPortrait.transform.localPosition;
        if (rightPortrait != null)
            rightRest = rightPortrait.transform.localPosition;
        ready = true;
    }

    public override void OnUpdate(float deltaTime)
    {
        if (!ready)
            return;
        ready = false;
        Place(leftPortrait, leftStart);
        Place(rightPortrait, rightStart);
        Move(rightPortrait, SlideInSeconds, rightRest);
        Then(Move(leftPortrait, SlideInSeconds, leftRest), OnSlidIn);
    }

    // Without a left portrait there is nothing to wait for.
    private void Then(UITweener tween, System.Action<UITweener> next)
    {
        if (tween != null)
            tween.onFinished = next;
        else
            OnHighlightDone(null);
    }

    // Each step's left tween carries on to the next step when it ends; the
    // right one runs beside it over the same time.
    private void OnSlidIn(UITweener tween)
    {
        Move(rightPortrait, OvershootSeconds, rightOvershoot);
        Then(Move(leftPortrait, OvershootSeconds, leftOvershoot), OnOvershot);
    }

    private void OnOvershot(UITweener tween)
    {
        Move(rightPortrait, SettleSeconds, rightRest);
        Then(Move(leftPortrait, SettleSeconds, leftRest), OnSettled);
    }

    private void OnSettled(UITweener tween)
    {
        GameUtil.SetActive(highlight, true);
        Animation clips = highlight != null ? highlight.GetComponent<Animation>() : null;
        ActiveAnimation player = clips != null ? ActiveAnimation.Launch(clips, ActiveAnimation.PlayDirection.Forward) : null;
        if (player != null)
            player.finished = OnHighlightDone;
        else
            OnHighlightDone(null);
    }

    // A window closed before here never gets here: its object and its
    // tweens are gone.
    private void OnHighlightDone(ActiveAnimation player)
    {
        if (handedOver)
            return;
        handedOver = true;
        // Without a preview to set up, off to the contest's fight.
        if (!FeatureManager503.PreviewContest(opponentId) && contestManager != null)
            contestManager.BeginFight();
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    private static void TurnAround(UISpriteWidget portrait)
    {
        if (portrait != null)
            portrait.transform.localEulerAngles = new Vector3(0f, 180f, 0f);
    }

    private static void Place(UISpriteWidget portrait, Vector3 position)
    {
        if (portrait == null)
            return;
        portrait.transform.localPosition = position;
        portrait.gameObject.SetActive(true);
    }

    private static UIPositionTween Move(UISpriteWidget portrait, float seconds, Vector3 position)
    {
        return portrait != null ? UIPositionTween.Begin(portrait.gameObject, seconds, position) : null;
    }
}
