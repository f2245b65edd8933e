using System;
using System.Collections.Generic;

// The log-in gate's other requests and the enter-game steps whose answers
// carry a feature's state. A device registration makes a named account and
// binds the device's guest to it: the guest's next log-in is told which
// account the device belongs to. The account update and the alternate
// log-in carry values no rule of the world can check, so both are refused
// rather than taken on trust. The steps: the VIP state (the player's level,
// no privilege used yet), the tower challenge before its first run, the
// recharge state (the packages bought), the timed offer (open for two days
// from the server's time) and the polling channels' values.
internal sealed partial class GameWorld
{
    public const long TimedOfferLength = 2L * 24 * 3600 * 1000;
    // The tower challenge's runs a day, its resets and the runs a player may buy.
    public const int TowerRuns = 3;
    public const int TowerResets = 3;
    public const int TowerRunPurchases = 5;

    public sealed partial class PlayerState
    {
        // The recharge packages bought, in order.
        public readonly List<int> rechargesBought = new List<int>();
    }

    private void AddLoginFeatures()
    {
        m_GateFeatures[SampleGameContent.DeviceRegisterCode] = DeviceRegister;
        m_GateFeatures[SampleGameContent.AccountUpdateCode] = request => LoopbackReply.Result(NotOfferedResult);
        m_GateFeatures[SampleGameContent.AlternateLoginCode] = request => LoopbackReply.Result(NotOfferedResult);
        m_Features[VipStepCode] = account => Ok(Values(FeatureManager536.StateKey, VipStateOf(account.player)));
        m_Features[SampleGameContent.VipSecondCode] = account => Ok(Values(FeatureManager536.SecondResponseKey, "0"));
        m_Features[TowerStepCode] = account => TowerAnswer(account.player, null);
        m_Features[RechargeStepCode] = account => Ok(RechargeStateOf(account.player));
        m_Features[SampleGameContent.TimedOfferCode] = account => Ok(Values(FeatureManager538.StateKey, TimedOfferOf()));
        m_Features[SampleGameContent.PollCode] = Poll;
        // The reports are taken and kept by nothing of the world.
        m_Features[SampleGameContent.PlayerReportCode] = account => Ok(new Dictionary<string, object>());
        m_Features[SampleGameContent.GameReportCode] = account => Ok(new Dictionary<string, object>());
        m_Features[SampleGameContent.GuideSaveCode] = account => Ok(new Dictionary<string, object>());
    }

    private static readonly int VipStepCode = EnterStepCode(FeatureManager536.StateRequest);
    private static readonly int TowerStepCode = EnterStepCode(FeatureManager534.StateRequest);
    private static readonly int RechargeStepCode = EnterStepCode(RechargeKeys.StateRequest);

    // A named account, with the device's guest bound to it when the device
    // has one: the name must be free and a password given.
    private LoopbackReply DeviceRegister(LoopbackRequest request)
    {
        LoopbackReply registered = Register(request);
        Dictionary<string, object> answer = JsonCodec.Deserialize(registered.body) as Dictionary<string, object>;
        int result;
        if (!NetResponseQueue.TryReadResult(answer, out result) || result != 0)
            return registered;
        Account guest = GuestOf(Text(request, LoginKeys.DeviceIdParam));
        if (guest != null)
        {
            guest.boundTo = Text(request, LoginKeys.AccountNameParam);
            Notify();
        }
        return registered;
    }

    private static Dictionary<string, object> VipStateOf(PlayerState player)
    {
        return new Dictionary<string, object>
        {
            { FeatureManager536State.LevelKey, Number(player.vipLevel) },
            { FeatureManager536State.SecondKey, "0" },
            { FeatureManager536State.ValuesKey, new List<object>() },
            { FeatureManager536State.UseCountsKey, new Dictionary<string, object>() },
        };
    }

    // The tower before its first run: no floor reached, every run of the
    // day left.
    private static Dictionary<string, object> RechargeStateOf(PlayerState player)
    {
        List<object> bought = new List<object>();
        foreach (int item in player.rechargesBought)
            bought.Add(Number(item));
        return Values(RechargeKeys.State, Values(RechargeKeys.StateCounter, Number(player.recharged),
                                                 RechargeKeys.BoughtItems, bought));
    }

    private static Dictionary<string, object> TimedOfferOf()
    {
        return Values(FeatureManager538State.EndTimeKey, Number(ServerTime + TimedOfferLength),
                      FeatureManager538State.ClosedKey, "false", FeatureManager538State.FlagKey, "false");
    }

    // The channel asked for, at its value 0, with what arrived on it (the
    // chat's channels carry the messages written to the player); the
    // game's channels sit at the place of their number.
    private LoopbackReply Poll(Account account)
    {
        int kind = IntParam(PollingManager.ChannelParam);
        string channel = Number(kind);
        return Ok(Values(PollingManager.ChannelParam, channel, PollingManager.SecondKey, channel,
                         PollingManager.ValueParam, "0", PollingManager.ItemsKey, ChatArrivals(account, kind),
                         PollingManager.ServerTimeKey, Number(Now())));
    }
}
