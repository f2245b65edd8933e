using System.Collections.Generic;
using NexilEngine;

// The battle of stages fought as a sequence of waves between which the
// player arranges the team: a wave is only built when it begins, and its
// fight is computed and started when the player presses start in the
// scene's own battle window (type 24). Between waves the window moves heroes
// to empty places, swaps two and brings back a fallen one: heroes who fall
// are kept, as fallen units of the team, and get battle data again for every
// later wave until the fight starts without them. The team walks on as soon
// as the next wave is built. Main thread only.
public class WaveBattleScene : BattleScene
{
    public const int FormationWindow = 24;
    public const EnumSceneNotifyType HeroPlaced = (EnumSceneNotifyType)15;
    public const float FallenFade = 0.4f;
    public const float FallenClipFade = 0.1f;
    public const float FallenClipDuration = 0.1f;

    // The hero infos of player units that left the battle, in falling order.
    public readonly List<BaseUnitInfo> fallenHeroes = new List<BaseUnitInfo>();
    protected bool startRequested;

    public override EnumUIType PopupWindow
    {
        get { return (EnumUIType)FormationWindow; }
    }

    public override void OpenBattleWindow()
    {
        Output.OpenWindowBeside(FormationWindow, new object[0]);
    }

    public bool StartRequested
    {
        get { return startRequested; }
    }

    // ---- a wave is built when it begins ----

    // The wave's teams and battle data, nothing computed yet: the fight
    // waits for the window's start.
    public override void StartWave()
    {
        BeginWave();
        if (battleRecord != null)
            battleRecord.InitBattle();
        BuildUnits();
        BuildSimGrid();
    }

    public override void BuildUnits()
    {
        if (waveIndex == 0)
        {
            if (StageView != null)
                StageView.PrepareWave();
            units[0] = new FightSprite[Positions];
            units[1] = new FightSprite[Positions];
            foreach (BaseUnitInfo info in WavePlacements(waveIndex))
                BuildUnit(info);
            foreach (BaseUnitInfo info in SideOnePlacements())
            {
                FightSprite hero = BuildUnit(info);
                if (hero.GameObject != null && hero.GameObject.GetComponent<MouseDragMover>() == null)
                    hero.GameObject.AddComponent<MouseDragMover>();
                Notify(HeroPlaced, hero);
            }
            if (StageView != null)
                StageView.SetSideOne(units[1]);
            return;
        }
        foreach (FightSprite hero in units[1])
            if (hero != null)
                hero.ResetForWave();
        if (StageView != null)
            StageView.PrepareWave();
        for (int i = 0; i < Positions; i++)
        {
            if (units[0][i] == null)
                continue;
            RemoveSprite(units[0][i]);
            units[0][i] = null;
        }
        foreach (BaseUnitInfo info in WavePlacements(waveIndex))
            BuildUnit(info);
    }

    // The wave's units, the heroes and (from the second wave on) the fallen
    // heroes, each with battle data.
    public override void BuildSimGrid()
    {
        base.BuildSimGrid();
        if (waveIndex > 0)
            foreach (BaseUnitInfo info in fallenHeroes)
                BuildSimUnit(info);
    }

    // ---- the fight of a wave ----

    // The window's start: the fallen heroes' data goes, the wave is computed
    // and logged, the side bonuses are made or passed on, and the battle
    // waits for its go-ahead.
    public void StartFight()
    {
        startRequested = true;
        foreach (BaseUnitInfo info in fallenHeroes)
        {
            SpriteBattleData data = info.index >= 0 && info.index < Positions ? simGrid[1][info.index] : null;
            if (data == null)
                continue;
            data.Clear();
            simGrid[1][info.index] = null;
        }
        Simulate();
        battleLog = battleRecord != null ? battleRecord.WriteRecord() : string.Empty;
        LogUtil.LogWarning(battleLog);
        ApplySideBonuses();
        HandOverResult();
        Notify(EnumSceneNotifyType.WaveSimulated, waveIndex);
    }

    // On the first wave every living unit makes its side's bonus (the last
    // one made is kept), side 1 first; later waves pass the kept ones on.
    private void ApplySideBonuses()
    {
        foreach (int side in new[] { 1, 0 })
        {
            if (units[side] == null)
                continue;
            foreach (FightSprite unit in units[side])
            {
                if (unit == null || unit.IsDefeated())
                    continue;
                if (waveIndex == 0)
                {
                    unit.CreateSideBonus();
                    if (unit.sideBonus != null)
                        sideControllers[side] = unit.sideBonus;
                }
                else
                {
                    unit.AttachSideBonus(sideControllers[side]);
                }
            }
        }
    }

    // Nothing is reported: the fight goes on at once. A kind that reports
    // waits for the answer's go-ahead instead.
    public override void HandOverResult()
    {
        playing = false;
        NotificationCenter.Instance.PostNotification(BattleNotices.GoAhead, this, null);
    }

    // The go-ahead only lets the battle run; the walk has begun already.
    public override void OnGoAhead()
    {
        playing = true;
    }

    public override void UpdateScene(float deltaTime)
    {
        if (playing && startRequested)
        {
            startRequested = false;
            actorDone = true;
        }
        base.UpdateScene(deltaTime);
    }

    // The team walks to the next point as soon as the next wave is built.
    public override void BeginWaveAdvance()
    {
        waveAdvancing = true;
        if (StageView != null)
            StageView.AdvanceWave();
    }

    // The team has arrived: the player may arrange it.
    public override void BeginPlayback()
    {
        Notify(EnumSceneNotifyType.PlaybackBegins, waveIndex);
        for (int side = 0; side < 2; side++)
            if (units[side] != null)
                foreach (FightSprite unit in units[side])
                    if (unit != null)
                        unit.ReturnToIdle();
    }

    // A hero who leaves the battle moves from the team to the fallen.
    public override void OnSimUnitFell(SpriteBattleData unit)
    {
        if (unit.side != 1 || dataSource == null || dataSource.SideOne == null)
            return;
        List<BaseUnitInfo> heroes = dataSource.SideOne;
        int at = heroes.FindIndex(info => info.index == unit.index);
        if (at < 0)
            return;
        fallenHeroes.Add(heroes[at]);
        heroes.RemoveAt(at);
    }

    // ---- the window's arrangement ----

    private BaseUnitInfo InfoAt(int index)
    {
        List<BaseUnitInfo> heroes = dataSource != null ? dataSource.SideOne : null;
        BaseUnitInfo info = heroes != null ? heroes.Find(h => h.side == 1 && h.index == index) : null;
        return info ?? fallenHeroes.Find(h => h.index == index);
    }

    private static void SetPlace(BaseUnitInfo info, int index)
    {
        if (info == null)
            return;
        info.index = index;
        info.slot = index + BattleSetup.FirstHeroSlot;
    }

    private static void SetPlace(SpriteBattleData data, int index)
    {
        if (data == null)
            return;
        data.index = index;
        data.slot = index + BattleSetup.FirstHeroSlot;
    }

    private static void SetPlace(FightSprite unit, int index)
    {
        if (unit == null)
            return;
        unit.unitIndex = index;
        unit.standSlot = index + BattleSetup.FirstHeroSlot;
    }

    // Two heroes exchange their places in info, data and team; their models
    // stay where they stand.
    public void SwapPlayerUnits(FightSprite a, FightSprite b)
    {
        int ia = a.unitIndex, ib = b.unitIndex;
        BaseUnitInfo infoA = InfoAt(ia), infoB = InfoAt(ib);
        SetPlace(infoA, ib);
        SetPlace(infoB, ia);
        SpriteBattleData dataA = simGrid[1][ia], dataB = simGrid[1][ib];
        SetPlace(dataA, ib);
        SetPlace(dataB, ia);
        simGrid[1][ia] = dataB;
        simGrid[1][ib] = dataA;
        SetPlace(a, ib);
        SetPlace(b, ia);
        units[1][ia] = b;
        units[1][ib] = a;
    }

    // A hero goes to an empty place.
    public void MovePlayerUnit(FightSprite unit, int target)
    {
        int from = unit.unitIndex;
        SetPlace(InfoAt(from), target);
        simGrid[1][target] = simGrid[1][from];
        SetPlace(simGrid[1][target], target);
        simGrid[1][from] = null;
        units[1][target] = unit;
        SetPlace(unit, target);
        units[1][from] = null;
    }

    // The first fallen hero of the place rejoins the team; the unit there
    // comes back for the wave in any case.
    public void RestoreFallenUnit(int index)
    {
        int at = fallenHeroes.FindIndex(info => info.index == index);
        if (at >= 0)
        {
            if (dataSource != null && dataSource.SideOne != null)
                dataSource.SideOne.Add(fallenHeroes[at]);
            fallenHeroes.RemoveAt(at);
        }
        FightSprite unit = GetUnit(1, index);
        if (unit == null)
            return;
        unit.ReviveForWave();
        unit.ClearFallenMarker();
    }

    public void SetPlayerCollidersEnabled(bool enabled)
    {
        foreach (FightSprite hero in Heroes())
        {
            Collider collider = hero.GameObject != null ? hero.GameObject.GetComponent<Collider>() : null;
            if (collider != null)
                collider.enabled = enabled;
        }
    }

    public void SetPlayerDragEnabled(bool enabled)
    {
        foreach (FightSprite hero in Heroes())
        {
            if (hero.IsDefeated())
                continue;
            MouseDragMover mover = hero.GameObject != null ? hero.GameObject.GetComponent<MouseDragMover>() : null;
            if (mover != null)
                mover.enabled = enabled;
        }
    }

    // The fallen show faded, in their fallen pose, with their marker.
    public void ShowFallenMarkers()
    {
        foreach (FightSprite hero in Heroes())
        {
            if (!hero.IsDefeated())
                continue;
            SetFade(hero, FallenFade);
            SpriteAnimator animator = hero.Animation as SpriteAnimator;
            if (animator != null)
                animator.Play(FightSprite.DyingClip, FallenClipFade, FallenClipDuration, SpriteAnimator.WrapOnce, false);
            hero.ShowFallenMarker();
        }
    }

    public void ClearFallenMarkers()
    {
        foreach (FightSprite hero in Heroes())
        {
            if (!hero.IsDefeated())
                continue;
            SetFade(hero, 0f);
            hero.ClearFallenMarker();
        }
    }

    private static void SetFade(FightSprite hero, float value)
    {
        if (hero.GameObject == null)
            return;
        SpriteFader fader = hero.GameObject.GetComponent<SpriteFader>() ?? hero.GameObject.AddComponent<SpriteFader>();
        fader.SetFadeValue(value);
    }

    private IEnumerable<FightSprite> Heroes()
    {
        if (units == null || units[1] == null)
            yield break;
        foreach (FightSprite hero in units[1])
            if (hero != null)
                yield return hero;
    }
}
