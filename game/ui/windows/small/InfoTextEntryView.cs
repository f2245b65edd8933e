using NexilEngine;

// One entry of the info text column: its touch area follows the laid-out
// title and body, so a long body is touchable over its whole height.
public class InfoTextEntryView : MonoBehaviour
{
    // Ends every body so consecutive entries keep a blank line between them.
    public const string LineEnd = "\n";
    public const float ColliderDepth = 3f;

    public TextEntryData data;
    public UITextWidget titleLabel;
    public UITextWidget bodyLabel;
    public BoxCollider touchArea;
    public UITableLayout layout;

    public void Refresh()
    {
        if (data == null || titleLabel == null || bodyLabel == null)
            return;
        touchArea = GetComponent<BoxCollider>();
        layout = GetComponent<UITableLayout>();
        titleLabel.text = data.title;
        bodyLabel.text = data.body;
        bodyLabel.text = bodyLabel.text + LineEnd;
        if (layout != null)
            layout.Arrange();
        if (touchArea == null)
            return;
        Bounds bounds = UIMathUtil.CalculateRelativeBoundsTo(transform, transform);
        touchArea.size = new Vector3(bounds.size.x, bounds.size.y, ColliderDepth);
        touchArea.center = bounds.center;
    }
}
