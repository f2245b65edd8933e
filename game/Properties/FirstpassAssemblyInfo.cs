using System.Reflection;

[assembly: AssemblyTitle("Assembly-CSharp-firstpass")]
[assembly: AssemblyDescription("The self-contained libraries the game carries, below the game's own code")]
