using NexilEngine;

// The overlay guide steps put over the game (type 109): four mask pieces
// frame a hole around what the player is to tap, a bubble with an arrow
// explains it, an effect can mark the hole and a tap area hands the tap to
// the guide. The operation step shows a mask setup (when it opens the
// window, or on the open window); the tap step reopens the window and shows
// a text setup, the bubble over one full mask piece.
public class GuideMaskWindow : BaseWindow, IGuideMask
{
    public const EnumUIType WindowType = EnumUIType.Window109;
    public const int HoleEffectId = 109415;
    // While it is open on a 3:4 screen the top piece sits one unit lower.
    public const EnumUIType LowerTopWindow = EnumUIType.Window18;
    // The setup's scaling modes: divide the content's y scale by the screen
    // scale, or multiply its x scale by it; other values leave it.
    public const int FitHeight = 1;
    public const int FitWidth = 0;

    public UISpriteWidget maskTop;
    public UISpriteWidget maskBottom;
    public UISpriteWidget maskLeft;
    public UISpriteWidget maskRight;
    public UISpriteWidget bubbleBack;
    public UISpriteWidget bubbleArrow;
    public UITextWidget bubbleLabel;
    public GameObject bubbleRoot;
    public GameObject tapArea;
    // Placed at the hole's centre: the hole effect plays on it.
    public GameObject holeMarker;
    public int effectHandle;
    public int stepId;
    public bool tapEnabled;
    public float[] aspectOffsets = new float[4];
    public Color dimColor = new Color(1f, 1f, 1f, 0.6f);
    public static readonly Color Clear = new Color(1f, 1f, 1f, 0f);
    public Vector3 topHome;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.GuideWaiting = true;
        if (maskTop != null)
            topHome = maskTop.transform.localPosition;
        ButtonEvent.OnClick(tapArea, OnTap);
        base.Show();
    }

    // The operation step opens the window with its mask setup first.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0)
            ShowOperationGuide(args[0] as GuideMaskSetup);
        base.SetShown(data);
    }

    public override void Hide()
    {
        StopEffect();
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.GuideShown = false;
        base.Hide();
    }

    public void ShowOperationGuide(GuideMaskSetup setup)
    {
        if (setup == null)
            return;
        if (setup.screenOffsets != null && setup.screenOffsets.Length >= 4)
            aspectOffsets = (float[])setup.screenOffsets.Clone();
        PrepareMask(setup.highlightEffect, setup.dim, setup.markerShown, setup.markerValue);
        AdjustForAspect();
        FitToScreen(setup.scalingMode);
        StopEffect();
        LayOutHole(setup.highlightCentre, setup.highlightSize);
        ShowBubble(setup.textShown);
        effectHandle = 0;
        if (setup.highlightEffect)
            effectHandle = EffectManager.Instance.PlayEffectOn(HoleEffectId, holeMarker, null);
        if (setup.textShown)
            LayOutBubble(setup.textBoxHeight, setup.text, setup.textBoxPosition, setup.secondElementPosition,
                         setup.textFacing);
        MarkShown();
        if (ScreenAdapter.IsAspect3x4() && UIManager.Instance.openTypes.Contains(LowerTopWindow) && maskTop != null)
            Move(maskTop.transform, 0f, -1f);
    }

    // The bubble over the top piece alone: no hole, no effect, no tap.
    public void ShowTapGuide(GuideTextSetup setup)
    {
        if (setup == null)
            return;
        if (maskTop != null)
        {
            maskTop.transform.localPosition = topHome;
            maskTop.gameObject.SetActive(true);
        }
        SetActive(maskBottom, false);
        SetActive(maskLeft, false);
        SetActive(maskRight, false);
        PrepareMask(setup.tapGuide, setup.dim, false, 0);
        ShowBubble(setup.textShown);
        if (setup.textShown)
            LayOutBubble(setup.textBoxHeight, setup.text, setup.textBoxPosition, setup.secondElementPosition,
                         setup.textFacing);
        MarkShown();
    }

    public void PrepareMask(bool keepEffect, bool dim, bool tappable, int id)
    {
        tapEnabled = tappable;
        stepId = id;
        if (tapArea != null)
            tapArea.SetActive(tappable);
        Color tint = dim ? dimColor : Clear;
        foreach (UISpriteWidget piece in new[] { maskTop, maskBottom, maskLeft, maskRight })
        {
            if (piece != null)
                piece.color = tint;
        }
        if (!keepEffect)
            StopEffect();
    }

    // The moves add up while the window stays open.
    private void AdjustForAspect()
    {
        if (rootWidget == null)
            return;
        if (ScreenAdapter.IsAspect3x4())
            Move(rootWidget.transform, aspectOffsets[0], aspectOffsets[1]);
        else if (ScreenAdapter.IsAspect2x3())
            Move(rootWidget.transform, aspectOffsets[2], aspectOffsets[3]);
    }

    private void FitToScreen(int mode)
    {
        ScreenAdapter adapter = GetComponent<ScreenAdapter>();
        if (rootWidget == null || adapter == null)
            return;
        float scale = adapter.GetScale();
        Vector3 local = rootWidget.transform.localScale;
        if (mode == FitHeight)
            local.y /= scale;
        else if (mode == FitWidth)
            local.x *= scale;
        rootWidget.transform.localScale = local;
    }

    // The half sizes round up to whole units; the side pieces are as high
    // as the hole and sit level with its centre.
    private void LayOutHole(Vector3 centre, Vector2 size)
    {
        int halfWidth = Mathf.CeilToInt(size.x * 0.5f);
        int halfHeight = Mathf.CeilToInt(size.y * 0.5f);
        float topY = centre.y + halfHeight;
        if (maskTop != null)
        {
            SetY(maskTop.transform, topY);
            topY = maskTop.transform.localPosition.y;
        }
        if (maskBottom != null)
            SetY(maskBottom.transform, centre.y - halfHeight);
        if (maskLeft != null)
        {
            Transform left = maskLeft.transform;
            Vector3 scale = left.localScale;
            left.localScale = new Vector3(scale.x, 2 * halfHeight, scale.z);
            left.localPosition = new Vector3(centre.x - halfWidth, topY - halfHeight, left.localPosition.z);
            if (maskRight != null)
            {
                Transform right = maskRight.transform;
                right.localScale = new Vector3(left.localScale.x, 2 * halfHeight, left.localScale.z);
                right.localPosition = new Vector3(centre.x + halfWidth, left.localPosition.y, right.localPosition.z);
            }
        }
        if (holeMarker != null)
            holeMarker.transform.localPosition = new Vector3(centre.x, centre.y, centre.z);
    }

    private void ShowBubble(bool shown)
    {
        if (bubbleRoot != null)
            bubbleRoot.SetActive(shown);
        SetActive(bubbleArrow, shown);
    }

    // The label moves by half the change of the background's height, so it
    // keeps its place in the bubble; a bubble facing away is mirrored.
    private void LayOutBubble(float height, string text, Vector2 bubblePosition, Vector2 arrowPosition, bool facing)
    {
        if (bubbleBack != null)
        {
            Transform back = bubbleBack.transform;
            if (bubbleLabel != null)
                Move(bubbleLabel.transform, 0f, (height - back.localScale.y) * 0.5f);
            Vector3 scale = back.localScale;
            back.localScale = new Vector3(scale.x, height, scale.z);
        }
        if (bubbleRoot != null)
            bubbleRoot.transform.localPosition = new Vector3(bubblePosition.x, bubblePosition.y, 0f);
        if (bubbleArrow != null)
            bubbleArrow.transform.localPosition = new Vector3(arrowPosition.x, arrowPosition.y, 0f);
        if (bubbleLabel != null)
            bubbleLabel.text = text ?? string.Empty;
        if (!facing)
        {
            Quaternion mirrored = Quaternion.Euler(0f, 180f, 0f);
            if (bubbleArrow != null)
                bubbleArrow.transform.localRotation = mirrored;
            if (bubbleBack != null)
                bubbleBack.transform.localRotation = mirrored;
        }
    }

    private static void MarkShown()
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.GuideShown = true;
    }

    public void StopEffect()
    {
        if (effectHandle != 0)
            EffectManager.Instance.StopEffect(effectHandle);
    }

    // The tap on the hole is the guide event the step waits for.
    public void OnTap(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!tapEnabled || stepId == 0)
            return;
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.GuideWaiting = false;
        GuideNotice.Post(this, (EnumGuideEvent)stepId);
        if (tapArea != null)
            tapArea.SetActive(false);
    }

    private static void SetActive(Component part, bool active)
    {
        if (part != null)
            part.gameObject.SetActive(active);
    }

    private static void SetY(Transform part, float y)
    {
        Vector3 position = part.localPosition;
        part.localPosition = new Vector3(position.x, y, position.z);
    }

    private static void Move(Transform part, float x, float y)
    {
        Vector3 position = part.localPosition;
        part.localPosition = new Vector3(position.x + x, position.y + y, position.z);
    }
}
