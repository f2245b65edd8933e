using NexilEngine;

// The engine's internet reachability, as the network code asks it.
public static class NetworkState
{
    public const string LocalAreaNetworkName = "wifi";
    public const string CarrierNetworkName = "mobile";
    public const string NoNetworkName = "none";

    public static bool IsReachable()
    {
        return IsReachable(Application.internetReachability);
    }

    public static bool IsReachable(NetworkReachability reachability)
    {
        return reachability == NetworkReachability.ReachableViaCarrierDataNetwork ||
               reachability == NetworkReachability.ReachableViaLocalAreaNetwork;
    }

    public static string GetTypeName()
    {
        return GetTypeName(Application.internetReachability);
    }

    public static string GetTypeName(NetworkReachability reachability)
    {
        switch (reachability)
        {
            case NetworkReachability.ReachableViaLocalAreaNetwork:
                return LocalAreaNetworkName;
            case NetworkReachability.ReachableViaCarrierDataNetwork:
                return CarrierNetworkName;
            default:
                return NoNetworkName;
        }
    }
}
