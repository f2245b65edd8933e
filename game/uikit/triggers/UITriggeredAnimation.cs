using NexilEngine;

// Plays an engine animation through the animation player when its trigger
// fires. Without an animation set, the one on this object is used.
public class UITriggeredAnimation : UITriggeredPlayer
{
    // The engine animation component.
    public Behaviour targetAnimation;
    // None plays every clip.
    public string clipName;
    public GameObject finishedTarget;
    public string finishedMessage;
    public ActiveAnimation.FinishedHandler finished;
    // 1 forwards, -1 backwards, 0 toggles, for a forward firing.
    public int direction = 1;
    public bool rewindFirst;
    // The UI selection is cleared first when it is this object.
    public bool deselectFirst;
    public ActiveAnimation.ActivationRule activation;
    public ActiveAnimation.DeactivationRule deactivation;

    public override void Play(bool forward)
    {
        if (targetAnimation == null)
        {
            targetAnimation = UIControlHooks.Animations.Find(gameObject);
            if (targetAnimation == null)
                return;
        }
        if (deselectFirst && UICamera.selectedObject == gameObject)
            UICamera.selectedObject = null;
        int d = forward ? direction : -direction;
        ActiveAnimation player = ActiveAnimation.Launch(targetAnimation, clipName, (ActiveAnimation.PlayDirection)d,
                                                        activation, deactivation);
        if (player == null)
            return;
        if (rewindFirst)
            player.Rewind();
        player.finished = finished;
        if (finishedTarget != null && !string.IsNullOrEmpty(finishedMessage))
        {
            player.notifyTarget = finishedTarget;
            player.notifyMessage = finishedMessage;
        }
        else
        {
            player.notifyTarget = null;
        }
    }
}
