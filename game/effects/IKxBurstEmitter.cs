// An effect component that times emission of its own (the particle emission
// driver): the shared effect pool switches it off on the instance it keeps
// for bursts, which emit only on request.
public interface IKxBurstEmitter
{
    // The component is disabled.
    void DisableForPool();
    // Its burst mode is turned off.
    void DisableBursts();
}
