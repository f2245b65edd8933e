using NexilEngine;

// The one colour of a tint target: its widget's, else its renderer's
// material's, else its light's.
public static class UIButtonTintColors
{
    public static bool TryRead(GameObject target, out Color color)
    {
        UIWidget widget = target.GetComponent<UIWidget>();
        if (widget != null)
        {
            color = widget.color;
            return true;
        }
        Renderer renderer = target.GetComponent<Renderer>();
        if (renderer != null)
        {
            color = renderer.material.color;
            return true;
        }
        Light light = target.GetComponent<Light>();
        if (light != null)
        {
            color = light.color;
            return true;
        }
        color = new Color(0f, 0f, 0f, 0f);
        return false;
    }
}
