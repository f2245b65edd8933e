using System.Collections.Generic;
using NexilEngine;

// A ten-second cooldown counted down in the main behaviour's frame: a window
// asks whether it is over and restarts it when it acts, so that action happens
// at most once every ten seconds. It also keeps the hero manager at hand for
// the windows and sets its entry mode before a scene change.
public class FeatureManager530 : BaseObject, ILoginDataHook, IUpdate
{
    public const float CooldownSeconds = 10f;
    public const int HeroEntryMode = 3;

    public FeatureManager530Slot[] slots;
    public HeroManager heroManager;
    public int slotLimit;
    public int unusedValue;
    public float cooldown;

    public FeatureManager530()
    {
        slotLimit = 10;
        SetEnabled(true);
    }

    protected override void OnStart()
    {
        slots = new FeatureManager530Slot[3];
        IUpdateList updates = ManagerRegistry.Instance.UpdateList;
        if (updates != null)
            updates.AddUpdate(this);
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        base.OnStart();
    }

    protected override void OnRelease()
    {
        IUpdateList updates = ManagerRegistry.Instance.UpdateList;
        if (updates != null)
            updates.RemoveUpdate(this);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    // A frame longer than what is left leaves the value below zero for that
    // frame; the next one settles it at zero. A value that is not a number
    // is settled the same way.
    public void Update(float deltaTime)
    {
        if (cooldown > 0f)
            cooldown -= deltaTime;
        else
            cooldown = 0f;
    }

    public void ResetCooldown()
    {
        cooldown = CooldownSeconds;
    }

    public bool IsCooldownOver()
    {
        return Mathf.Approximately(cooldown, 0f);
    }

    public void SetHeroEntryMode()
    {
        if (heroManager != null)
            heroManager.entryMode = HeroEntryMode;
    }

    public int GetPriority()
    {
        return 1;
    }

    public void OnUpdate(float deltaTime)
    {
        Update(deltaTime);
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }
}

// One of the windows' slots; the manager only holds the array.
public class FeatureManager530Slot
{
    public int first;
    public int second;
}
