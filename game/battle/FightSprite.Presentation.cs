using NexilEngine;

// The visible side of a unit on the ground: what it hangs on its model, how
// it refuses clips once it is falling, how it dies, how it is hidden and
// shown with its bar, how a fallen unit is marked, how its model is swapped
// during a battle and how it comes back for the next wave.
public partial class FightSprite
{
    public const string ShadowPrefab = "Prefabs/Battle/UnitShadow";
    public const string FallenMarkerPrefab = "Prefabs/Battle/FallenMarker";
    // The engine's clamp-forever wrap mode: the dying clip holds its last pose.
    public const int WrapClampForever = 8;
    public const float ShadowHeight = 0.01f;

    // The model's mount objects, the model flag and its shadow, from the
    // model's mount-point settings; a model without them gets none.
    protected virtual void OnModelReady()
    {
        GameObject model = GameObject;
        SpriteMountPoints points = model != null ? model.GetComponent<SpriteMountPoints>() : null;
        if (points == null)
            return;
        mountObject1 = points.GetMountPoint(1);
        mountObject0 = points.GetMountPoint(0);
        if (points.raisesModelFlag)
            RaiseNotify(EnumSpriteNotifyType.ModelFlag, null);
        if (!points.visible)
            return;
        Object prefab = ResourceLoader.Instance.Load(ShadowPrefab);
        shadow = prefab != null ? Object.Instantiate(prefab) as GameObject : null;
        if (shadow == null)
            return;
        Transform placed = shadow.transform;
        placed.parent = model.transform;
        placed.localPosition = new Vector3(0f, ShadowHeight, 0f);
        Vector3 size = placed.localScale;
        placed.localScale = new Vector3(size.x * points.scale.x, 1f, size.z * points.scale.y);
    }

    // A falling or fallen unit plays nothing more.
    public override void PlayAnimation(string clipName, float duration, int wrapMode, bool crossFade)
    {
        if (IsDefeated())
            return;
        base.PlayAnimation(clipName, duration, wrapMode, crossFade);
    }

    // Dying (1) starts the dying clip while the unit still counts as alive,
    // gives the death at least the delay, ends its channelled skill and drops
    // its energy effect and statuses; every state is stored.
    public virtual void SetLifeState(int state)
    {
        if (state == 1)
        {
            SoundManager.Instance.PlaySound(FallSound);
            PlayAnimation(DyingClip, 0f, WrapClampForever, false);
            SpriteAnimator animator = Animation as SpriteAnimator;
            float length = animator != null ? animator.GetClipLength(DyingClip) : 0f;
            deathTimer += Mathf.Max(length, DeathDelay);
            if (channelledAction != null && BattleHooks.SkillManager != null)
                BattleHooks.SkillManager.StopAction(channelledAction);
            DropEnergyEffect();
            if (Effects != null)
                RemoveAllEffects();
        }
        lifeState = state;
    }

    private void DropEnergyEffect()
    {
        if (energyEffect != null)
            Object.Destroy(energyEffect);
        energyEffect = null;
    }

    public void Hide()
    {
        if (GameObject != null)
            GameObject.SetActive(false);
        if (headBar != null)
            headBar.Hide();
    }

    public void Show()
    {
        if (GameObject != null)
            GameObject.SetActive(true);
        if (headBar != null)
            headBar.Show();
    }

    public void HideHeadBar()
    {
        if (headBar != null && !IsDefeated())
            headBar.Hide();
    }

    public void ShowHeadBar()
    {
        if (headBar != null && !IsDefeated())
            headBar.Show();
    }

    public void ShowNameLabel()
    {
        if (headBar != null && !IsDefeated())
            headBar.ShowLabel();
    }

    public void HideNameLabel()
    {
        if (headBar != null && !IsDefeated())
            headBar.HideLabel();
    }

    public void AttachHeadBar(SpriteHeadBar bar)
    {
        headBar = bar;
        if (bar == null)
            return;
        bar.Init(this);
        bar.Hide();
    }

    public void AttachMarkerWidget(HudFollower widget)
    {
        markerWidget = widget;
        if (widget == null)
            return;
        widget.SetTarget(GameObject);
        widget.Refresh();
        widget.gameObject.SetActive(false);
    }

    public void ShowFallenMarker()
    {
        // Without its prefab the fallen unit shows unmarked (the loader logs it).
        if (fallenMarker == null && ResourceLoader.Instance.Load(FallenMarkerPrefab) != null)
            fallenMarker = ResourceLoader.Instance.LoadGameObject(FallenMarkerPrefab);
        if (fallenMarker != null && GameObject != null)
        {
            fallenMarker.transform.parent = GameObject.transform;
            fallenMarker.transform.localPosition = Vector3.zero;
        }
        if (markerWidget != null)
            markerWidget.gameObject.SetActive(true);
    }

    public void ClearFallenMarker()
    {
        if (fallenMarker != null)
        {
            fallenMarker.transform.parent = null;
            Object.Destroy(fallenMarker);
            fallenMarker = null;
        }
        if (markerWidget != null)
            markerWidget.gameObject.SetActive(false);
    }

    public void SetAttachedObjectsVisible(bool visible)
    {
        if (energyEffect != null)
            energyEffect.SetActive(visible);
        if (shadow != null)
            shadow.SetActive(visible);
    }

    public void ReturnToIdle()
    {
        PlayAnimation(IdleClip, 0f, SpriteAnimator.WrapLoop, false);
        ShowHeadBar();
    }

    // A new model in the middle of a battle: the new one takes over the clip
    // the old one plays, at its speed, looping; the old model goes.
    public void SwapModel(BaseUnitInfo info)
    {
        unitInfo = info;
        GameObject model = LoadModel(info, info.prototype);
        if (model == null)
            return;
        SpriteAnimator before = Animation as SpriteAnimator;
        string clip = before != null ? before.CurrentClip : null;
        float speed = before != null ? before.GetSpeed() : 0f;
        SetGameObject(model);
        WearSide(model, info.side);
        SpriteAnimator after = Animation as SpriteAnimator;
        if (after == null || clip == null)
            return;
        after.PlayLoop(clip);
        if (speed > 0f)
            after.SetSpeed(speed);
    }

    // Back for the next wave, fallen or not: the fade goes, then the reset.
    public void ReviveForWave()
    {
        SpriteFader fader = GameObject != null ? GameObject.GetComponent<SpriteFader>() : null;
        if (fader != null)
        {
            fader.RestoreMaterials();
            Object.DestroyImmediate(fader);
        }
        ResetUnit();
    }

    // A defeated unit stays as it is.
    public void ResetForWave()
    {
        if (!IsDefeated())
            ResetUnit();
    }

    private void ResetUnit()
    {
        PropertyItem health = GetProperty(BattleUnitKeys.Health);
        health.SetValueSilently(GetProperty(BattleUnitKeys.MaxHealth).Value);
        float start = unitInfo != null ? unitInfo.GetAttribute(BattleUnitKeys.StartEnergy) : 0f;
        GetProperty(BattleUnitKeys.Energy).SetValueSilently(start >= 2f ? Mathf.FloorToInt(start) : 2);
        if (GameObject != null)
            GameObject.SetActive(true);
        if (headBar != null)
            headBar.ResetBar();
        SetLifeState(0);
        PlayAnimation(IdleClip, -1f, SpriteAnimator.WrapLoop, false);
        interrupted = false;
        if (Transform != null)
        {
            PropertyItem home = GetPropertyItem(BattleUnitKeys.HomePosition);
            PropertyItem facing = GetPropertyItem(BattleUnitKeys.HomeFacing);
            if (home != null && home.Value is Vector3)
                Transform.position = (Vector3)home.Value;
            if (facing != null && facing.Value is Vector3)
                Transform.rotation = Quaternion.Euler((Vector3)facing.Value);
        }
        targets.Clear();
        targetGroups.Clear();
        DropEnergyEffect();
    }
}
