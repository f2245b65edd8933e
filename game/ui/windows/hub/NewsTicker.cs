using System;
using NexilEngine;

// One line of text scrolling from right to left through a clipped panel, one
// unit a frame: the server's pending announcements first, otherwise a
// rotation of twelve tips. A text starts at the panel's right half-width and
// is replaced once it has travelled the panel's width and its own.
public class NewsTicker : MonoBehaviour
{
    // The twelve tips of the rotation, by text id.
    public static readonly int[] TipTexts =
    {
        1000801, 1000802, 1000803, 1000804, 1000805, 1000806, 1000807, 1000808, 1000809, 1000810, 1000811, 1000812,
    };

    public UITextWidget label;
    public UIWidgetPanel clipPanel;
    public int[] tipTextIds = (int[])TipTexts.Clone();
    public float viewWidth;
    public float textWidth;
    public float x;
    public float travelled;
    public int tipIndex;
    public float speed = 1f;

    void Start()
    {
        if (clipPanel != null)
        {
            viewWidth = clipPanel.clipRange.z;
            Transform panel = clipPanel.transform;
            float scale = ScreenAdapter.CurrentScale();
            Vector3 local = panel.localScale;
            panel.localScale = new Vector3(local.x, local.y / scale, local.z / scale);
        }
        NextText();
    }

    // An announcement whose text is empty keeps the label's text; the widths
    // still follow it.
    public void NextText()
    {
        string text = NewsTickerHooks.Announcements != null ? NewsTickerHooks.Announcements() : null;
        if (text == null && tipTextIds != null && tipTextIds.Length > 0)
        {
            text = WindowText.Text(tipTextIds[tipIndex]);
            tipIndex = (tipIndex + 1) % tipTextIds.Length;
        }
        text = text ?? string.Empty;
        textWidth = label != null ? text.Length * label.transform.localScale.x : 0f;
        if (label != null)
            label.lineWidth = (int)textWidth;
        x = viewWidth / 2f;
        travelled = 0f;
        if (label != null && text.Length > 0)
            label.text = text;
    }

    void Update()
    {
        Step();
    }

    public void Step()
    {
        x -= speed;
        travelled += speed;
        if (travelled >= viewWidth + textWidth)
            NextText();
        if (label != null)
            label.transform.localPosition = new Vector3(x, 0f, 0f);
    }
}
