using NexilEngine;

// Grows a sprite to cover the screen when the screen's shape differs from
// the 768 x 1280 design: snapped to whole pixels, then scaled up (never down)
// by the ratio of the two shapes on the axis that falls short. A sprite that
// fits the screen's width by itself is left to do so.
public class WidgetScreenFit : MonoBehaviour
{
    public float designWidth;
    public float designHeight;
    public float screenWidth;
    public float screenHeight;

    public WidgetScreenFit()
    {
        designWidth = 768f;
        designHeight = 1280f;
    }

    void Start()
    {
        screenWidth = Screen.width;
        screenHeight = Screen.height;
        UISpriteWidget sprite = GetComponent<UISpriteWidget>();
        if (sprite == null || sprite.fitScreenWidth)
            return;
        Fit(sprite);
    }

    public void Fit(UISpriteWidget sprite)
    {
        sprite.SnapToPixels();
        Vector3 scale = transform.localScale;
        float design = designWidth / designHeight;
        float screen = screenWidth / screenHeight;
        float target;
        float current;
        if (design < screen)
        {
            target = screen / design;
            current = scale.x / designWidth;
        }
        else
        {
            target = design / screen;
            current = scale.y / designHeight;
        }
        if (current < target)
            transform.localScale = scale * (target / current);
    }
}
