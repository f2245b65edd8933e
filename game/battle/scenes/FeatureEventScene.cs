using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The small scene of the time-limited offer (FeatureManager538): no units,
// only the objects of its ground's list, driven through scripted steps. The
// first visit plays an introduction tied to tutorial guides; a visit while
// the offer is active goes straight to the idle pose and opens the offer's
// window (198), which then calls the operations below as the player acts.
// Main thread only.
public class FeatureEventScene : BaseScene
{
    public const int OfferWindow = 198;
    public const int ReadySound = 103199;
    public const int ReadyProperty = 0;
    public const int ObjectCount = 10;
    public const string MissingObjectsText = "The offer scene's ground holds fewer objects than it needs: ";

    // The ground list's objects.
    public const int LookTarget = 0;
    public const int Character = 1;
    public const int SwingProp = 2;
    public const int SequenceProp = 3;
    public const int IdleHidden = 4;
    public const int QueuedProp = 5;
    public const int SequenceShown = 6;
    public const int ImpactShown = 7;
    public const int SwingShown = 8;
    public const int FinalShown = 9;

    public const string OpeningClip = "Opening";
    public const string QueuedIdleClip = "Idle";
    public const string QueuedFirstClip = "Open";
    public const string QueuedSecondClip = "Opened";
    public const string SequenceClip = "Turn";
    public const string SwingClip = "Swing";

    public const string IntroGuides = "53801";
    public const string SequenceGuides = "53802";
    public const string SecondSequenceGuides = "53803";

    public static readonly Vector3 SwingScale = new Vector3(0.1f, 0.1f, 0f);
    public static readonly Vector3 SwingStartAngles = new Vector3(0f, -10f, 0f);
    public static readonly Vector3 SwingAmount = new Vector3(0f, 10f, 0f);
    public const float SwingTime = 0.5f;
    public static readonly Vector3 CollapsedScale = new Vector3(0.01f, 0f, 0f);

    public FeatureManager538 featureManager;
    // Told once the sequence the window started has played to its end; a
    // listener removes itself when it no longer wants to hear.
    public readonly List<Action> completionCallbacks = new List<Action>();
    public SpriteAnimator mainAnimator;
    public SpriteAnimator propAnimator;
    // The ground's list holds every object the steps use; without it the
    // scene stands still rather than failing on each step.
    private bool m_HasObjects;

    private static BattleSceneOutput Output
    {
        get { return BattleSceneHooks.Output ?? new BattleSceneOutput(); }
    }

    // The scene file's object list, held by the scene's ground.
    private GameObject[] Objects
    {
        get
        {
            BattleGround ground = View as BattleGround;
            return ground != null ? ground.pieces : null;
        }
    }

    private GameObject Piece(int index)
    {
        return Objects[index];
    }

    private static SpriteAnimator AnimatorOf(GameObject holder)
    {
        return holder != null ? holder.GetComponent<SpriteAnimator>() : null;
    }

    private static Animation AnimationOf(GameObject holder)
    {
        return holder != null ? holder.GetComponent<Animation>() : null;
    }

    // ---- start ----

    protected override void OnStart()
    {
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager538>();
        AddProperty(ReadyProperty, false);
        GameObject[] objects = Objects;
        m_HasObjects = objects != null && objects.Length >= ObjectCount;
        if (!m_HasObjects)
        {
            LogUtil.LogError(MissingObjectsText + (objects != null ? objects.Length : 0).ToString(CultureInfo.InvariantCulture));
            base.OnStart();
            return;
        }
        propAnimator = AnimatorOf(Piece(SwingProp));
        if (featureManager != null && featureManager.IsActive())
        {
            mainAnimator = AnimatorOf(Piece(Character));
            FaceTheLookTarget();
            ShowOpeningsEnd();
            GameUtil.SetActive(Piece(IdleHidden), false);
            GameUtil.SetActive(Piece(ImpactShown), false);
            Output.OpenWindow(OfferWindow, true, new object[0]);
            StartSwing();
        }
        else
        {
            StartGuides(IntroGuides, OnIntroGuideDone);
        }
        PlayIdle();
        base.OnStart();
    }

    // The character in the opening clip's last pose.
    private void ShowOpeningsEnd()
    {
        Animation animation = AnimationOf(Piece(Character));
        AnimationState state = animation != null ? animation[OpeningClip] : null;
        if (state != null)
            state.time = state.length;
        if (mainAnimator != null)
            mainAnimator.Play(OpeningClip);
    }

    private void PlayIdle()
    {
        Animation animation = AnimationOf(Piece(QueuedProp));
        if (animation != null)
            animation.Play(QueuedIdleClip);
    }

    private void FaceTheLookTarget()
    {
        GameObject character = Piece(Character);
        GameObject target = Piece(LookTarget);
        if (character != null && target != null)
            character.transform.LookAt(target.transform);
    }

    protected override void OnSceneReadyHook()
    {
        Output.PlaySound(ReadySound);
    }

    public override void UpdateScene(float deltaTime)
    {
        if (m_HasObjects)
            FaceTheLookTarget();
        base.UpdateScene(deltaTime);
    }

    // Every guide of the ',' list, each completing through the callback.
    public void StartGuides(string idList, Action done)
    {
        BattleScene.StartGuides(idList, null, done);
    }

    // ---- the introduction ----

    private void OnIntroGuideDone()
    {
        mainAnimator = AnimatorOf(Piece(Character));
        if (mainAnimator != null)
            mainAnimator.ClipFinished += OnIntroClipFinished;
        FaceTheLookTarget();
        if (mainAnimator != null)
            mainAnimator.Play(OpeningClip);
        PlayIdle();
    }

    // The window opens once the opening has played through, and only once.
    private void OnIntroClipFinished(object sender, AnimationEventArgs args)
    {
        Output.OpenWindow(OfferWindow, true, new object[0]);
        if (mainAnimator != null)
            mainAnimator.ClipFinished -= OnIntroClipFinished;
    }

    // ---- the window's operations ----

    public void PlayImpact()
    {
        if (!m_HasObjects)
            return;
        GameUtil.SetActive(Piece(IdleHidden), false);
        Tweener.PunchPosition(Piece(Character), Tweener.MakeArgs(Tweener.Key.Amount, new Vector3(0f, 0f, 0.1f),
                                                                  Tweener.Key.Duration, 1f, Tweener.Key.Delay, 0.5f));
        GameUtil.SetActive(Piece(ImpactShown), true);
    }

    public void StartSequence()
    {
        if (!m_HasObjects)
            return;
        Animation animation = AnimationOf(Piece(QueuedProp));
        if (animation != null)
        {
            animation.Stop();
            animation.PlayQueued(QueuedFirstClip, QueueMode.PlayNow);
            animation.PlayQueued(QueuedSecondClip, QueueMode.CompleteOthers);
        }
        StartGuides(SequenceGuides, OnSequenceGuideDone);
    }

    public void ShowFinalObjects()
    {
        if (!m_HasObjects)
            return;
        GameUtil.SetActive(Piece(SwingShown), true);
        GameUtil.SetActive(Piece(FinalShown), true);
    }

    public void StartSwing()
    {
        if (!m_HasObjects)
            return;
        GameObject prop = Piece(SwingProp);
        prop.transform.localScale = SwingScale;
        prop.transform.rotation = Quaternion.Euler(SwingStartAngles);
        GameUtil.SetActive(Piece(SwingShown), true);
        Tweener.RotateAdd(prop, Tweener.MakeArgs(Tweener.Key.Amount, SwingAmount, Tweener.Key.Duration, SwingTime,
                                                 Tweener.Key.Loop, Tweener.LoopKind.BackAndForth,
                                                 Tweener.Key.Easing, Tweener.EaseKind.Linear));
    }

    public void StopSwing()
    {
        if (!m_HasObjects)
            return;
        GameObject prop = Piece(SwingProp);
        prop.transform.localScale = CollapsedScale;
        prop.transform.rotation = Quaternion.Euler(Vector3.zero);
        GameUtil.SetActive(Piece(SwingShown), false);
        Tweener.Stop(prop);
    }

    // ---- the offer window's steps ----

    // The offer was taken: the swing stops and the impact plays.
    public void PlayOpening()
    {
        StopSwing();
        PlayImpact();
    }

    // The opening's follow-up: the sequence, its guides chaining on.
    public void PlayThirdStep()
    {
        StartSequence();
    }

    // The sequence is over and the window shows its way out.
    public void ShowMarkers()
    {
        ShowFinalObjects();
    }

    // The offer closed: the swing stops where it is.
    public void PlayClosing()
    {
        StopSwing();
    }

    // Back to the pose before the offer: the pieces the steps showed are
    // hidden, those they hid shown, and the queued prop idles again.
    public void Reset()
    {
        if (!m_HasObjects)
            return;
        foreach (int shown in new[] { SequenceShown, ImpactShown, SwingShown, FinalShown })
            GameUtil.SetActive(Piece(shown), false);
        GameUtil.SetActive(Piece(IdleHidden), true);
        GameUtil.SetActive(Piece(QueuedProp), true);
        PlayIdle();
    }

    // ---- the sequence ----

    private void OnSequenceGuideDone()
    {
        Tweener.PunchPosition(Piece(Character), new Vector3(0f, 0f, 0.2f), 1f);
        Animation animation = AnimationOf(Piece(SequenceProp));
        if (animation != null)
            animation.Play(SequenceClip);
        StartGuides(SecondSequenceGuides, OnSequenceGuide2Done);
    }

    private void OnSequenceGuide2Done()
    {
        GameUtil.SetActive(Piece(SequenceShown), true);
        GameUtil.SetActive(Piece(QueuedProp), false);
        StartGuides(SequenceGuides, OnSequenceGuide3Done);
    }

    private void OnSequenceGuide3Done()
    {
        if (propAnimator != null)
            propAnimator.Play(SwingClip);
        Tweener.PunchPosition(Piece(Character), Tweener.MakeArgs(Tweener.Key.Amount, new Vector3(0f, 0f, 0.05f),
                                                                  Tweener.Key.Duration, 0.5f, Tweener.Key.Delay, 0.8f));
        // A listener may remove itself while it is told.
        foreach (Action done in completionCallbacks.ToArray())
            done();
    }
}
