// Lasts its record delay; blocking, it holds the script for that time.
public class WaitAction : BaseSkillAction
{
}
