using System.Collections.Generic;

namespace GameTests.Battle
{
    // A battle's turn order over the battle data without a scene: every round
    // the passive uses return to 1; twelve turns alternate side and place
    // (1-0, 0-0, 1-1, 0-1, ...), an empty place using its turn; fallen units
    // leave the grid after each turn; the battle ends when a side is empty or
    // after the last round. The running battle record gets a fight a round
    // and an action a turn, as from the scene.
    public class TestBattleDriver
    {
        public readonly SpriteBattleData[][] Sides = { new SpriteBattleData[6], new SpriteBattleData[6] };
        public int Turns;
        public int Rounds;

        public void Place(SpriteBattleData unit)
        {
            Sides[unit.side][unit.index] = unit;
        }

        // 1 when the player's side won, 0 when the enemies did, -1 when the rounds ran out.
        public int Run(int maxRounds)
        {
            BattleRecordManager record = BattleRecordManager.Find();
            for (Rounds = 0; Rounds < maxRounds; Rounds++)
            {
                ResetPassives();
                if (record != null)
                    record.StartRecord();
                int outcome = RunRound(record);
                if (record != null)
                    record.EndRecord();
                if (outcome >= 0)
                    return outcome;
            }
            return -1;
        }

        private int RunRound(BattleRecordManager record)
        {
            for (int turn = 0; turn < 12; turn++)
            {
                SpriteBattleData unit = Sides[1 - turn % 2][turn / 2];
                if (unit != null && !unit.IsDead())
                {
                    if (record != null)
                    {
                        record.StartAction();
                        record.SetActor(unit);
                    }
                    unit.TakeTurn();
                    if (record != null)
                        record.EndAction();
                    Turns++;
                }
                int outcome = RemoveFallen();
                if (outcome >= 0)
                    return outcome;
            }
            return -1;
        }

        private void ResetPassives()
        {
            foreach (SpriteBattleData[] side in Sides)
                foreach (SpriteBattleData unit in side)
                    if (unit != null)
                    {
                        unit.GetProperty(BattleUnitKeys.Slot3Uses).SetValueSilently(BattleUnitKeys.OneUse);
                        unit.GetProperty(BattleUnitKeys.Slot4Uses).SetValueSilently(BattleUnitKeys.OneUse);
                    }
        }

        // Takes the fallen off the grid; then 1 when side 0 is empty, else 0
        // when side 1 is, else -1. One pass a side finds both: this runs after
        // every turn.
        private int RemoveFallen()
        {
            bool standing0 = RemoveFallen(Sides[0]);
            bool standing1 = RemoveFallen(Sides[1]);
            return !standing0 ? 1 : !standing1 ? 0 : -1;
        }

        // Whether a unit of the side still stands.
        private static bool RemoveFallen(SpriteBattleData[] side)
        {
            bool standing = false;
            for (int i = 0; i < side.Length; i++)
            {
                SpriteBattleData unit = side[i];
                if (unit == null)
                    continue;
                if (unit.IsDead())
                    side[i] = null;
                else
                    standing = true;
            }
            return standing;
        }
    }
}
