using NexilEngine;

// The widget colour tweens as the button tints drive them.
public interface IUIColorTweens
{
    // Starts the target's colour tween (added when it has none) from the
    // target's current colour towards the colour.
    void Begin(GameObject target, float duration, Color to);

    // When the target carries a colour tween: puts it at the colour at once
    // and disables it.
    void Settle(GameObject target, Color color);
}
