using System;
using System.Collections.Generic;

// What the event managers hand the hero-draw manager: the kind of the next
// draw, the draw's results and the official events' pack counters. The
// hero-draw manager implements it when it arrives.
public interface IHeroDrawReceiver
{
    void SetBuyHeroType(int buyHeroType);

    void OnDrawResult(List<BasePrototype> obtained);

    void ApplyPackCounters(Dictionary<string, object> section);
}

// What the event managers reach of features that arrive later. Each entry
// is null until its feature installs it; the null behaviour is per entry.
public static class EventStateHooks
{
    // Null: draws set no kind and their results go nowhere.
    public static IHeroDrawReceiver HeroDraws;

    // The recharge manager's answer handler, which the recharge action's
    // answer goes to. Null: the answer is dropped.
    public static Action<Notification> RechargeAnswer;

    public static void Reset()
    {
        HeroDraws = null;
        RechargeAnswer = null;
    }
}
