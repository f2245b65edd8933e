using System.Collections;
using System.Globalization;
using NexilEngine;

// The store behind the store-channel plugin. The plugin's account client
// has no channel service on this system, so the order it was shown is
// handed to the store at ServerConfig.StoreAddress (the project's stand-in
// beside the game server, which takes no money) with its price in
// hundredths, and the store's answer comes back as the plugin's payment
// result does, to the callback receiver: paid, or an error. Without a
// receiver (no game object to run the exchange on) the order is only
// logged.
public static class ChannelStore
{
    public const string PayPath = "pay";
    public const string PaidAnswer = "paid";
    public const string NoReceiverText = "No receiver for the store's answer; the order stays unpaid: ";
    public const string RefusedText = "The store refused the order: ";

    public static string PayUrl(string orderId, int amount)
    {
        return ServerConfig.StoreAddress + PayPath + "?order=" + System.Uri.EscapeDataString(orderId ?? string.Empty) + "&amount=" +
               amount.ToString(CultureInfo.InvariantCulture);
    }

    public static void Pay(string orderId, int amount)
    {
        SdkCallbackReceiver receiver = SdkCallbackReceiver.Instance;
        if ((object)receiver == null)
        {
            LogUtil.LogWarning(NoReceiverText + orderId);
            return;
        }
        receiver.StartCoroutine(Exchange(receiver, orderId, amount));
    }

    private static IEnumerator Exchange(SdkCallbackReceiver receiver, string orderId, int amount)
    {
        WWW request = new WWW(PayUrl(orderId, amount));
        while (!request.isDone && string.IsNullOrEmpty(request.error))
            yield return null;
        byte[] answer = string.IsNullOrEmpty(request.error) ? request.bytes : null;
        bool paid = answer != null && System.Text.Encoding.UTF8.GetString(answer) == PaidAnswer;
        if (!paid)
            LogUtil.LogWarning(RefusedText + orderId);
        request.Dispose();
        if ((object)receiver == null)
            yield break;
        if (paid)
            receiver.PayResultSuccessProductId(orderId);
        else
            receiver.PayResultServerReturnError(orderId);
    }
}
