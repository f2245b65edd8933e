// A request kept for sending again: a copy taken before it was sent, and the
// callback for the player's refusal (may be null).
public class RetryEntry
{
    public readonly Notification request;
    public readonly RetryCancelHandler onCancel;

    public RetryEntry(Notification request, RetryCancelHandler onCancel)
    {
        this.request = request;
        this.onCancel = onCancel;
    }
}
