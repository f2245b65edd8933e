using System;

// Prints every damage case as the bits of its float, one line each, and fails
// when a case with a known value is off. The ahead-of-time check runs it under
// the JIT and fully ahead of time and compares the two prints.
internal static class BattleFormulaCasesMain
{
    private static int Main()
    {
        int failed = 0;
        foreach (BattleFormulaCases.Case item in BattleFormulaCases.All())
        {
            float value = item.Run();
            int bits = BitConverter.ToInt32(BitConverter.GetBytes(value), 0);
            // The same case through the units' attribute slots.
            int slotBits = BitConverter.ToInt32(BitConverter.GetBytes(item.RunThroughSlots()), 0);
            // And through kept numbers alone.
            int keptBits = BitConverter.ToInt32(BitConverter.GetBytes(item.RunThroughKeptSlots()), 0);
            // And between units that own their slots, from kept numbers and
            // after a write.
            int ownedBits = BitConverter.ToInt32(BitConverter.GetBytes(item.RunThroughKeptOwners()), 0);
            int writtenBits = BitConverter.ToInt32(BitConverter.GetBytes(item.RunThroughOwnersAfterAWrite()), 0);
            bool known = !float.IsNaN(item.Expected);
            bool wrong = (known && value != item.Expected) || slotBits != bits || keptBits != bits ||
                         ownedBits != bits || writtenBits != bits;
            if (wrong)
                failed++;
            Console.WriteLine(item.Name + " " + bits.ToString("x8") + " " + slotBits.ToString("x8") + " " +
                              keptBits.ToString("x8") + " " + ownedBits.ToString("x8") + " " +
                              writtenBits.ToString("x8") + (wrong ? " WRONG" : ""));
        }
        return failed == 0 ? 0 : 1;
    }
}
