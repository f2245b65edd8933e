using NexilEngine;

// The toolkit's position and alpha tweens as the framework's small effects
// play them: added to the target, started from the first value, played
// forward once.
public interface IUIWidgetTweens
{
    // Moves the target's local position from one point to another with
    // linear easing.
    void PlayPosition(GameObject target, Vector3 from, Vector3 to, float delay, float duration);

    // Fades the alpha of the target's widgets from one value to another.
    void PlayAlpha(GameObject target, float from, float to, float delay, float duration);
}
