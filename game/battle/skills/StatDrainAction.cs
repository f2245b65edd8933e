// Takes the caster's attack from the hit points of every unit of the runner's
// list, once each, and finishes at once. Both values are whole numbers; the
// hit points keep the type they are stored with, so the unit still reads them.
public class StatDrainAction : BaseSkillAction
{
    protected override void OnStart()
    {
        int drain = System.Convert.ToInt32(caster.GetProperty(BattleUnitKeys.Attack).Value);
        if (targetList != null)
        {
            for (int i = 0; i < targetList.Count; i++)
            {
                PropertyItem health = targetList[i].GetProperty(BattleUnitKeys.Health);
                int left = System.Convert.ToInt32(health.Value) - drain;
                health.SetValue(health.Value is float ? (object)(float)left : left);
            }
        }
        base.OnStart();
        FinishNow();
    }
}
