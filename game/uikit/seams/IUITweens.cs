using NexilEngine;

// The toolkit's widget tweens, one seam for every part that plays them: the
// controls' eased-out colour, position and scale tweens and the tweens an
// object carries, handed around as the behaviours they are; the button tints'
// colour tweens; and the framework's small effects' position and alpha
// tweens.
public interface IUITweens
{
    // Eased-out tweens of the object's widget colour, local position and local
    // scale from where they are now (the tween is added when missing).
    void FadeTo(GameObject go, float duration, Color to);

    void MoveTo(GameObject go, float duration, Vector3 localPosition);

    void ScaleTo(GameObject go, float duration, Vector3 localScale);

    // Whether the object's position tween is enabled, that is, still moving it.
    bool IsMoving(GameObject go);

    // The tweens of every kind on the object, and below it with
    // includeChildren; none is an empty array.
    Behaviour[] FindTweens(GameObject go, bool includeChildren);

    int GetGroup(Behaviour tween);

    void Play(Behaviour tween, bool forward);

    // Turns the tween's direction round and plays it.
    void Reverse(Behaviour tween);

    // Back to the start of its direction.
    void Reset(Behaviour tween);

    // 1 forwards, -1 backwards.
    int GetRunDirection(Behaviour tween);

    // What the tween tells when it ends: the callback, and the message to the
    // target (a missing target or message sends none).
    void SetFinished(Behaviour tween, System.Action<Behaviour> finished, GameObject target, string message);

    // The button tints' colour tween: started (added when the target has
    // none) from the target's current colour towards the colour.
    void BeginColor(GameObject target, float duration, Color to);

    // When the target carries a colour tween: puts it at the colour at once
    // and disables it.
    void SettleColor(GameObject target, Color color);

    // Added to the target, started from the first value, played forward
    // once: the local position with linear easing, and the alpha of the
    // target's widgets.
    void PlayPosition(GameObject target, Vector3 from, Vector3 to, float delay, float duration);

    void PlayAlpha(GameObject target, float from, float to, float delay, float duration);

    // A new scale tween added to the target (one more each call), eased in,
    // played forward once from the first scale after the delay.
    void PlayScale(GameObject target, Vector3 from, Vector3 to, float delay, float duration);
}
