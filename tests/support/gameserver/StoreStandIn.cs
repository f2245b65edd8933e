using System;
using System.Collections.Generic;
using System.Globalization;

// The project's stand-in for a store channel, served by the game server on
// its own address: the desktop player's payment hands an order to it
// ("GET /store/pay?order=<id>&amount=<hundredths>"), and it reports the
// order paid to the world, as a store channel tells its game server. No
// money is taken. It answers "paid", or "refused" (402) for an order the
// world does not know, one paid already or an amount that is not the
// order's price; anything else under the path is a 404.
internal static class StoreStandIn
{
    public const string PathPrefix = "/store/";
    public const string PayPath = "/store/pay";
    public const string OrderParam = "order";
    public const string AmountParam = "amount";

    // The status line and the body of the answer to a GET of the path.
    public static KeyValuePair<string, string> Answer(GameWorld world, string path)
    {
        int query = path.IndexOf('?');
        string route = query >= 0 ? path.Substring(0, query) : path;
        if (route != PayPath || world == null)
            return new KeyValuePair<string, string>("404 Not Found", "not found");
        Dictionary<string, string> values = Query(query >= 0 ? path.Substring(query + 1) : string.Empty);
        string order;
        string amountText;
        long amount;
        if (values.TryGetValue(OrderParam, out order) && values.TryGetValue(AmountParam, out amountText) &&
            long.TryParse(amountText, NumberStyles.None, CultureInfo.InvariantCulture, out amount) &&
            world.StorePaid(order, amount))
            return new KeyValuePair<string, string>("200 OK", "paid");
        return new KeyValuePair<string, string>("402 Payment Required", "refused");
    }

    private static Dictionary<string, string> Query(string text)
    {
        Dictionary<string, string> values = new Dictionary<string, string>(StringComparer.Ordinal);
        foreach (string pair in text.Split('&'))
        {
            int equals = pair.IndexOf('=');
            if (equals > 0)
                values[Uri.UnescapeDataString(pair.Substring(0, equals))] = Uri.UnescapeDataString(pair.Substring(equals + 1));
        }
        return values;
    }
}
