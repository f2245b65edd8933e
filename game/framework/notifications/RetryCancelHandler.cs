// Called when the player declines to send a failed request again: the retry
// store as sender, and no data.
public delegate void RetryCancelHandler(object sender, object data);
