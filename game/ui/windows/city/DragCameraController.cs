using NexilEngine;

// Pans the city camera by dragging, on real time: a drag moves the camera
// against the finger and builds up momentum, which carries the camera on
// and dies away after the release; the camera springs back into its bounds.
// While a finger is down the bounds are wider (elastic), the more so the
// faster the drag was.
public class DragCameraController : UIRealTimeBehaviour
{
    public const float MomentumDecay = 9f;
    public const float ScrollDecay = 20f;
    public const float SpringStrength = 13f;
    public const float ElasticMargin = 10f;
    public const float ElasticPerMomentum = 8f;

    public Camera cam;
    public Transform trans;
    public Vector2 scale = new Vector2(1f, 1f);
    public bool smoothDragStart = true;
    public bool dragStarted;
    public float momentumAmount = 35f;
    public float maxX = 25f;
    public float minX = -25f;
    public float maxY = 70f;
    public float minY = 30f;
    public bool pressed;
    public Vector2 momentum = Vector2.zero;
    public Bounds bounds;
    public float scroll;
    public Vector3 momentum3 = Vector3.zero;

    void Awake()
    {
        cam = GetComponent<Camera>();
        trans = transform;
        UsePlainBounds();
    }

    public void UsePlainBounds()
    {
        bounds.SetMinMax(new Vector3(minX, minY, 0f), new Vector3(maxX, maxY, 0f));
    }

    public void UseElasticBounds()
    {
        float widen = ElasticMargin + ElasticPerMomentum * momentum3.sqrMagnitude;
        bounds.SetMinMax(new Vector3(minX - widen, minY - widen, 0f), new Vector3(maxX + widen, maxY + widen, 0f));
    }

    // How far the camera's view lies outside the bounds, in world units.
    public Vector3 CalculateConstrainOffset()
    {
        if (cam == null)
            return Vector3.zero;
        Rect rect = cam.rect;
        float width = Screen.width;
        float height = Screen.height;
        Vector3 viewMin = cam.ScreenToWorldPoint(new Vector3(rect.x * width, rect.y * height, 0f));
        Vector3 viewMax = cam.ScreenToWorldPoint(new Vector3((rect.x + rect.width) * width,
                                                             (rect.y + rect.height) * height, 0f));
        Vector2 back = UIMathUtil.OffsetIntoArea(new Vector2(viewMin.x, viewMin.y), new Vector2(viewMax.x, viewMax.y),
                                                 new Vector2(bounds.min.x, bounds.min.y),
                                                 new Vector2(bounds.max.x, bounds.max.y));
        return new Vector3(-back.x, -back.y, 0f);
    }

    // True when the view was outside the bounds: at once it is put back,
    // otherwise a spring brings it back.
    public bool ConstrainToBounds(bool immediate)
    {
        if (trans == null)
            return false;
        Vector3 offset = CalculateConstrainOffset();
        if (offset.magnitude <= 0f)
            return false;
        if (immediate)
        {
            trans.position = trans.position - offset;
        }
        else
        {
            SpringPosition spring = SpringPosition.Begin(gameObject, trans.position - offset, SpringStrength);
            spring.worldSpace = true;
            spring.ignoreTimeScale = true;
        }
        return true;
    }

    public void Press(bool down)
    {
        if (down)
            dragStarted = false;
        pressed = down;
        if (!down)
        {
            UsePlainBounds();
            ConstrainToBounds(false);
            return;
        }
        UseElasticBounds();
        momentum = Vector2.zero;
        scroll = 0f;
        momentum3 = Vector3.zero;
        StopSpring();
    }

    public void Drag(Vector2 delta)
    {
        if (smoothDragStart && !dragStarted)
        {
            dragStarted = true;
            return;
        }
        Vector2 offset = Vector2.Scale(delta, -scale);
        trans.localPosition = trans.localPosition + new Vector3(offset.x, offset.y, 0f);
        momentum = Vector2.Lerp(momentum, momentum + offset * (0.01f * momentumAmount), 0.67f);
        momentum3 = momentum;
        if (ConstrainToBounds(true))
        {
            momentum = Vector2.zero;
            scroll = 0f;
        }
    }

    void Update()
    {
        Step(StepClock());
    }

    // One frame of the given real seconds: held while pressed, else the
    // momentum carries the camera on and dies away.
    public void Step(float delta)
    {
        if (pressed)
        {
            StopSpring();
            scroll = 0f;
        }
        else
        {
            momentum += scale * (scroll * 20f);
            scroll = UIMathUtil.SpringStep(scroll, 0f, ScrollDecay, delta);
            if (momentum.magnitude > 0.01f)
            {
                Vector2 travel = UIMathUtil.DampVelocity(ref momentum, MomentumDecay, delta);
                trans.localPosition = trans.localPosition + new Vector3(travel.x, travel.y, 0f);
                if (!ConstrainToBounds(false))
                    StopSpring();
            }
            else
            {
                scroll = 0f;
                momentum3 = momentum;
            }
        }
        UIMathUtil.DampVelocity(ref momentum, MomentumDecay, delta);
    }

    private void StopSpring()
    {
        SpringPosition.Stop(gameObject);
    }
}
