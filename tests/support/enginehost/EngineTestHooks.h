#pragma once

// Internal calls that only test programs register: hooks into engine state
// that scripts never reach. Their managed side is TestRandom, compiled into
// every scenario assembly with the test support:
//   TestRandom.Seed(uint seconds)  seeds the scripts' random generator as the
//                                  start-up does from the calendar time;
//   TestRandom.SetState(uint x, uint y, uint z, uint w)  sets its state words.
// Battle replays and the random tests start the generator from known values.
void RegisterEngineTestHooks();

// InstallCoreBindings and the hooks above: the natives of a test program
// whose scenarios use both.
void InstallCoreBindingsAndTestHooks();
