using NexilEngine;

namespace GameTests.UI.Welfare
{
    // Per row of a welfare list: "on" claimable, "off" not reached, "done"
    // claimed, "both" a claimed marker beside a button that should be gone.
    internal static class WelfareRowStates
    {
        public static string[] Of(WelfareRewardListWindow window)
        {
            return window.rows.ConvertAll(row =>
            {
                if (row.claimedMarker.activeSelf)
                    return row.claimButton.activeSelf ? "both" : "done";
                return row.claimButton.GetComponent<UIButtonTint>().isEnabled ? "on" : "off";
            }).ToArray();
        }
    }
}
