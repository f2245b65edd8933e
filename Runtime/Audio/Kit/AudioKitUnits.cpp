/*
 * Shapes blocks of interleaved stereo floats with effect units and sums the groups' mixes into the
 * output. SetParameter only stores a value and marks the unit dirty; Process turns the values into
 * coefficients and delay lengths at the start of its next block. MixThroughUnits mixes channels
 * into groups, runs each group's units through RunUnit and adds the result to the parent. Zone
 * reverbs go another way: UpdateZoneReverb picks one zone by listener distance and loads it into a
 * shared reverb unit, which MixZoneReverb runs on a send buffer. Units released while a block is
 * mixed are deleted later.
 */
#include "Runtime/Audio/Kit/AudioKit.h"

#include <algorithm>
#include <cmath>

// The kit's effect units and the mixing through the group tree that runs
// them. Units are only touched under the system's lock: the setters on the
// caller's thread, Process on the mixer's; a custom unit's read callback
// alone runs with the lock let go (System::RunUnit).
namespace audiokit
{
namespace
{
constexpr float kUnitPi = 3.14159265358979f;

bool UnitParameterFinite(float v)
{
    return std::isfinite(v);
}

// A flag of a unit or reverb, written or read under the system's lock.
template <class T> int StoreLocked(std::mutex& lock, T& field, T value)
{
    std::lock_guard<std::mutex> guard(lock);
    field = value;
    return kKitOK;
}

template <class T> int LoadLocked(std::mutex& lock, const T& field, T* value)
{
    // A null target is accepted and still reports success, unlike DSP::GetParameter, which refuses
    // one.
    std::lock_guard<std::mutex> guard(lock);
    if (value != nullptr)
        *value = field;
    return kKitOK;
}

// Turns hundredths of a decibel into a linear factor: 0 gives 1 and -2000 gives 0.1. At -10000 and
// below the result is exactly 0, so a level can be switched off fully instead of leaving 0.00001.
float MilliBelToGain(float mB)
{
    return mB <= -10000.0f ? 0.0f : std::pow(10.0f, mB / 2000.0f);
}

// A circular stereo delay line.
struct DelayLine
{
    std::vector<float> samples; // interleaved stereo
    size_t write = 0;
    void Resize(size_t frames)
    {
        frames = std::max<size_t>(frames, 1);
        // An unchanged length keeps the stored samples, so a parameter change that does not affect
        // the length leaves the tail sounding. A new length clears the line and starts at frame 0.
        // The minimum of one frame keeps the modulo by Frames() from dividing by zero.
        if (samples.size() != frames * 2)
        {
            samples.assign(frames * 2, 0.0f);
            write = 0;
        }
    }
    size_t Frames() const { return samples.size() / 2; }
    // The sample `delay` frames before the write position (delay in 1..Frames()).
    float Tap(size_t channel, double delay) const
    {
        const size_t n = Frames();
        // Adding n keeps the position from going negative, and a fractional delay blends two
        // neighbouring frames. With n = 4, write = 2 and delay = 1.5, the position is 4.5, so
        // frames 0 and 1 count half each: those are the frames two and one before the write
        // position.
        const double at = double(write) + double(n) - delay;
        const size_t i0 = size_t(at) % n;
        const size_t i1 = (i0 + 1) % n;
        const float t = float(at - std::floor(at));
        return samples[i0 * 2 + channel] * (1.0f - t) + samples[i1 * 2 + channel] * t;
    }
};

// The slot order is a contract: Process reads the same indices for each type, and UpdateZoneReverb
// lays out its reverb array in the order used here. Changing one means changing all of them.
void DefaultParameters(int type, float* p)
{
    switch (type)
    {
    case kDSPTypeLowPass:
    case kDSPTypeHighPass:
        p[0] = 5000.0f;
        p[1] = 1.0f;
        break;
    case kDSPTypeEcho:
        p[0] = 500.0f;
        p[1] = 0.5f;
        p[2] = 0.0f;
        p[3] = 1.0f;
        p[4] = 1.0f;
        break;
    case kDSPTypeDistortion:
        p[0] = 0.5f;
        break;
    case kDSPTypeChorus:
        p[0] = p[1] = p[2] = p[3] = 0.5f;
        p[4] = 40.0f;
        p[5] = 0.8f;
        p[6] = 0.03f;
        break;
    case kDSPTypeReverb:
        p[0] = 0.0f;
        p[1] = -1000.0f;
        p[2] = -100.0f;
        p[3] = 1.49f;
        p[4] = 0.83f;
        p[5] = -2602.0f;
        p[6] = 0.007f;
        p[7] = 200.0f;
        p[8] = 0.011f;
        p[9] = 100.0f;
        p[10] = 100.0f;
        p[11] = 5000.0f;
        p[12] = 0.0f;
        p[13] = 250.0f;
        break;
    default:
        break;
    }
}

bool KnownType(int type)
{
    return type == kDSPTypeCustom || type == kDSPTypeLowPass || type == kDSPTypeHighPass || type == kDSPTypeEcho ||
           type == kDSPTypeDistortion || type == kDSPTypeChorus || type == kDSPTypeReverb;
}
} // namespace

struct DSP::State
{
    // Biquad (direct form I) coefficients and per-channel history.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs of each channel. They carry over from block to block;
    // starting each block from zero would put a jump at every block edge.
    float x1[2] = {}, x2[2] = {}, y1[2] = {}, y2[2] = {};
    DelayLine line;
    double phase = 0.0;
    // Reverb: four feedback combs and two allpasses per channel, after a
    // pre-delay; each comb has a one-pole damping filter in its loop.
    static constexpr int kCombs = 4;
    DelayLine combs[kCombs];
    float combFeedback[kCombs] = {};
    // One filter memory per comb and channel, at index comb * 2 + channel.
    float combDamp[2 * kCombs] = {};
    DelayLine allpass[2];
    float damping = 0.0f;
    float dry = 1.0f, wet = 0.0f, reflections = 0.0f;
    size_t preDelay = 1, reflectionsDelay = 1;
    // Custom units: the block as mixed, handed to the read callback.
    std::vector<float> input;
};

DSP::DSP(System* system, int type) : m_System(system), m_Type(type), m_State(std::make_unique<State>())
{
    DefaultParameters(type, m_Parameters);
}

DSP::~DSP() = default;

int DSP::Release()
{
    // Copied because the member is gone after "delete this", while the lock on the stack still has
    // to unlock the system's mutex on return.
    System* system = m_System;
    std::unique_lock<std::mutex> lock(system->m_Lock);
    // After this returns the read callback runs no more, so the caller may
    // free what its user data points at.
    system->WaitForCallback(lock, this);
    system->DetachUnit(this);
    // A channel playing this unit as its source would be left with a dangling pointer, so such
    // channels are freed before the unit goes.
    for (auto& channel : system->m_Channels)
        if (channel->inUse && channel->unit == this)
            system->FreeChannel(*channel);
    system->m_Units.erase(std::remove(system->m_Units.begin(), system->m_Units.end(), this), system->m_Units.end());
    // During a block the mixer may still hold this pointer, for instance in m_UnitsToRun. The unit
    // is then only marked and queued, and both RunUnit and MixThroughUnits pass over a marked
    // unit.
    if (system->m_Mixing)
    {
        m_Released = true;
        system->m_DeferredUnits.push_back(this);
    }
    else
        delete this;
    return kKitOK;
}

int DSP::Remove()
{
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    m_System->DetachUnit(this);
    return kKitOK;
}

int DSP::SetParameter(int index, float value)
{
    // A NaN or an infinity is refused because it would enter the feedback paths in Process and
    // stay in their history from then on.
    if (index < 0 || index >= kMaxParameters || !UnitParameterFinite(value))
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    m_Parameters[index] = value;
    m_Dirty = true;
    return kKitOK;
}

int DSP::GetParameter(int index, float* value) const
{
    if (index < 0 || index >= kMaxParameters || value == nullptr)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    *value = m_Parameters[index];
    return kKitOK;
}

int DSP::SetBypass(bool bypass)
{
    return StoreLocked(m_System->m_Lock, m_Bypass, bypass);
}

int DSP::GetBypass(bool* bypass) const
{
    return LoadLocked(m_System->m_Lock, m_Bypass, bypass);
}

int DSP::SetActive(bool active)
{
    return StoreLocked(m_System->m_Lock, m_Active, active);
}

int DSP::GetActive(bool* active) const
{
    return LoadLocked(m_System->m_Lock, m_Active, active);
}

void DSP::Process(float* buffer, size_t frames, int sampleRate)
{
    State& s = *m_State;
    const float* p = m_Parameters;
    const float rate = float(sampleRate);
    // Lengths and coefficients are worked out here, and not in SetParameter, because they depend
    // on the sample rate and because resizing a delay line must not happen in the middle of a
    // block. Several changes between two blocks cost one recalculation.
    if (m_Dirty)
    {
        m_Dirty = false;
        if (m_Type == kDSPTypeLowPass || m_Type == kDSPTypeHighPass)
        {
            // The RBJ cookbook's second-order low- and high-pass.
            const float cutoff = std::clamp(p[0], 10.0f, rate * 0.49f);
            // The lower bound keeps alpha finite for a q of zero or less. The cutoff is likewise
            // held between 10 Hz and just under half the sample rate, 23520 Hz at 48000, where the
            // formulas still give a usable filter.
            const float q = std::max(p[1], 0.1f);
            const float w0 = 2.0f * kUnitPi * cutoff / rate;
            const float alpha = std::sin(w0) / (2.0f * q);
            const float cosw = std::cos(w0);
            const float a0 = 1.0f + alpha;
            const float low = m_Type == kDSPTypeLowPass;
            // Dividing by a0 here saves a division per sample. For the low-pass b0 + b1 + b2
            // equals 1 + a1 + a2, so a constant signal passes at gain 1; for the high-pass the b
            // terms add up to 0 and a constant signal is removed.
            s.b0 = (low ? (1.0f - cosw) : (1.0f + cosw)) / 2.0f / a0;
            s.b1 = (low ? (1.0f - cosw) : -(1.0f + cosw)) / a0;
            s.b2 = s.b0;
            s.a1 = -2.0f * cosw / a0;
            s.a2 = (1.0f - alpha) / a0;
        }
        else if (m_Type == kDSPTypeEcho)
            s.line.Resize(size_t(std::llround(double(std::max(p[0], 1.0f)) * sampleRate / 1000.0)));
        else if (m_Type == kDSPTypeChorus)
            s.line.Resize(size_t(0.25 * sampleRate) + 2);
        else if (m_Type == kDSPTypeReverb)
        {
            static constexpr float kCombSeconds[State::kCombs] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
            const float density = std::clamp(p[10], 0.0f, 100.0f) / 100.0f;
            const float decay = std::max(p[3], 0.1f);
            for (int i = 0; i < State::kCombs; ++i)
            {
                // Density scales the loops between half and full length. At density 100 and 48000
                // Hz the first comb is 1425 frames long; with a decay of 1.49 s its feedback is
                // 10^(-3 * 0.0297 / 1.49), about 0.87. Longer combs get less feedback, so all four
                // fade at the same pace.
                const float seconds = kCombSeconds[i] * (0.5f + 0.5f * density);
                s.combs[i].Resize(size_t(seconds * rate));
                // Each pass loses 60 dB over the decay time.
                s.combFeedback[i] = std::pow(10.0f, -3.0f * seconds / decay);
            }
            s.allpass[0].Resize(size_t(0.005f * rate));
            s.allpass[1].Resize(size_t(0.0017f * rate));
            // 0 leaves the comb loops undamped, and values towards 0.95 dull each pass more. With
            // the defaults, 0.83 gives 0.585 and -100 gives a gain of about 0.891, so the result
            // is 0.585 * 0.109, about 0.064. A p[2] of 0 turns damping off whatever p[4] says.
            s.damping = std::clamp(1.0f - std::clamp(p[4], 0.1f, 2.0f) / 2.0f, 0.0f, 0.95f) *
                        (1.0f - MilliBelToGain(p[2]));
            s.dry = MilliBelToGain(p[0]);
            const float room = MilliBelToGain(p[1]);
            // The factor 0.25 evens out the sum of the four combs.
            s.wet = room * MilliBelToGain(p[7]) * 0.25f;
            s.reflections = room * MilliBelToGain(p[5]);
            s.reflectionsDelay = std::max<size_t>(1, size_t(std::max(p[6], 0.0f) * rate));
            // The late reverb is timed from the first reflections, so the two delays add up: 0.007
            // s and 0.011 s at 48000 Hz come to about 864 frames. Both are at least 1, the
            // smallest delay Tap accepts.
            s.preDelay = std::max<size_t>(1, size_t(std::max(p[8], 0.0f) * rate) + s.reflectionsDelay);
            s.line.Resize(std::max(s.preDelay, s.reflectionsDelay) + 1);
        }
    }
    switch (m_Type)
    {
    case kDSPTypeLowPass:
    case kDSPTypeHighPass:
        for (size_t i = 0; i < frames; ++i)
            for (size_t c = 0; c < 2; ++c)
            {
                const float x = buffer[i * 2 + c];
                const float y = s.b0 * x + s.b1 * s.x1[c] + s.b2 * s.x2[c] - s.a1 * s.y1[c] - s.a2 * s.y2[c];
                // The older value moves on before the newer one replaces it; the other order would
                // leave the same sample in both slots.
                s.x2[c] = s.x1[c];
                s.x1[c] = x;
                s.y2[c] = s.y1[c];
                s.y1[c] = y;
                buffer[i * 2 + c] = y;
            }
        break;
    case kDSPTypeEcho:
    {
        // The line holds what comes back after one delay: the input and the
        // echoes so far, each pass scaled by the decay.
        const size_t n = s.line.Frames();
        for (size_t i = 0; i < frames; ++i)
        {
            for (size_t c = 0; c < 2; ++c)
            {
                const float x = buffer[i * 2 + c];
                // The slot about to be overwritten holds what was written one full line ago, so
                // the line's length is the delay and the read has to come before the write. With a
                // decay of 0.5 a single 1.0 comes back as 0.5, 0.25, 0.125 and so on, each scaled
                // by p[4].
                const float delayed = s.line.samples[s.line.write * 2 + c];
                s.line.samples[s.line.write * 2 + c] = (x + delayed) * p[1];
                buffer[i * 2 + c] = x * p[3] + delayed * p[4];
            }
            s.line.write = (s.line.write + 1) % n;
        }
        break;
    }
    case kDSPTypeDistortion:
    {
        // A soft clip whose knee hardens with the level.
        const float level = std::clamp(p[0], 0.0f, 0.999f);
        const float k = 2.0f * level / (1.0f - level);
        for (size_t i = 0; i < frames * 2; ++i)
        {
            const float x = buffer[i];
            buffer[i] = (1.0f + k) * x / (1.0f + k * std::fabs(x));
        }
        break;
    }
    case kDSPTypeChorus:
    {
        // Three taps around the delay, their modulations a third of a cycle apart.
        const double base = std::clamp(double(p[4]), 0.1, 100.0) * sampleRate / 1000.0;
        // The depth is a share of the base delay: 40 ms at 48000 Hz is 1920 frames, and a depth of
        // 0.03 swings it by about 58 frames either way. The longest swing, 100 ms at depth 1,
        // reaches 200 ms and fits the line of 250 ms.
        const double depth = std::clamp(double(p[6]), 0.0, 1.0);
        const double step = 2.0 * double(kUnitPi) * std::max(double(p[5]), 0.0) / sampleRate;
        const size_t n = s.line.Frames();
        for (size_t i = 0; i < frames; ++i)
        {
            for (size_t c = 0; c < 2; ++c)
                s.line.samples[s.line.write * 2 + c] = buffer[i * 2 + c];
            // Advancing before the taps are read makes a delay of 1 mean the frame just stored.
            s.line.write = (s.line.write + 1) % n;
            for (size_t c = 0; c < 2; ++c)
            {
                float wet = 0.0f;
                for (int tap = 0; tap < 3; ++tap)
                {
                    const double delay =
                        std::clamp(base * (1.0 + depth * std::sin(s.phase + tap * 2.0 * kUnitPi / 3.0)), 1.0,
                                   double(n - 1));
                    wet += p[1 + tap] * s.line.Tap(c, delay);
                }
                buffer[i * 2 + c] = buffer[i * 2 + c] * p[0] + wet;
            }
            // The phase moves once per frame, so both channels share one modulation. Wrapping it
            // at a full turn keeps its precision over long playback.
            s.phase = std::fmod(s.phase + step, 2.0 * kUnitPi);
        }
        break;
    }
    case kDSPTypeReverb:
    {
        const size_t n = s.line.Frames();
        for (size_t i = 0; i < frames; ++i)
        {
            for (size_t c = 0; c < 2; ++c)
                s.line.samples[s.line.write * 2 + c] = buffer[i * 2 + c];
            s.line.write = (s.line.write + 1) % n;
            for (size_t c = 0; c < 2; ++c)
            {
                // The late sound starts here: the delayed input feeds the four combs side by side,
                // and their sum then passes through the two allpasses in turn.
                const float x = s.line.Tap(c, double(s.preDelay));
                float sum = 0.0f;
                for (int k = 0; k < State::kCombs; ++k)
                {
                    DelayLine& comb = s.combs[k];
                    const float out = comb.samples[comb.write * 2 + c];
                    float& damp = s.combDamp[k * 2 + c];
                    // A one-pole low-pass on what the comb feeds back, so high frequencies die
                    // sooner than low ones. The undamped value goes into the sum; damping shows
                    // from the next pass on.
                    damp = out * (1.0f - s.damping) + damp * s.damping;
                    comb.samples[comb.write * 2 + c] = x + damp * s.combFeedback[k];
                    sum += out;
                }
                for (DelayLine& ap : s.allpass)
                {
                    const float delayed = ap.samples[ap.write * 2 + c];
                    const float in = sum + delayed * 0.5f;
                    ap.samples[ap.write * 2 + c] = in;
                    // Feeding 0.5 forward with the opposite sign to the feedback makes this an
                    // allpass: it spreads echoes in time without favouring any frequency.
                    sum = delayed - in * 0.5f;
                }
                buffer[i * 2 + c] = buffer[i * 2 + c] * s.dry + sum * s.wet +
                                    s.line.Tap(c, double(s.reflectionsDelay)) * s.reflections;
            }
            // Both channels share one write position per line, so the positions move only after
            // left and right are done.
            for (DelayLine& comb : s.combs)
                comb.write = (comb.write + 1) % comb.Frames();
            for (DelayLine& ap : s.allpass)
                ap.write = (ap.write + 1) % ap.Frames();
        }
        break;
    }
    default:
        break;
    }
}

int ChannelGroup::AddDSP(DSP* unit)
{
    if (unit == nullptr || unit->m_System != m_System)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    // Detaching first keeps a unit in at most one group. Adding it again to the same group moves
    // it to the end of the run order, and m_AttachedUnits stays right because DetachUnit has
    // already taken one off.
    m_System->DetachUnit(unit);
    m_Units.push_back(unit);
    unit->m_Group = this;
    ++m_System->m_AttachedUnits;
    return kKitOK;
}

int System::CreateDSPByType(int type, DSP** unit)
{
    if (unit == nullptr || !KnownType(type))
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    *unit = new DSP(this, type);
    m_Units.push_back(*unit);
    return kKitOK;
}

void System::RunUnit(std::unique_lock<std::mutex>& lock, DSP* unit, float* buffer, size_t frames)
{
    if (unit->m_Released)
        return;
    // Built-in units work in place with the lock held throughout. A custom unit with no read
    // callback leaves the block as it is.
    if (unit->m_Type != kDSPTypeCustom)
    {
        unit->Process(buffer, frames, m_SampleRate);
        return;
    }
    if (unit->m_Read == nullptr)
        return;
    // The callback reads the block as mixed and writes the block that goes
    // on: buffers of the mixer's own, which no operation of the kit touches,
    // and the unit itself is deleted only after the block.
    std::vector<float>& input = unit->m_State->input;
    input.assign(buffer, buffer + frames * 2);
    // Read while the lock is still held, since the unit's fields may only be touched under it.
    // EnterCallback and LeaveCallback have to stay paired around the call, as the mixer goes on
    // under the lock afterwards.
    const DSPReadCallback read = unit->m_Read;
    EnterCallback(lock, unit);
    read(unit, input.data(), buffer, unsigned(frames), 2, 2);
    LeaveCallback(lock);
}

int System::CreateDSP(const DSPDescription* description, DSP** unit)
{
    if (unit == nullptr || description == nullptr)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    *unit = new DSP(this, kDSPTypeCustom);
    (*unit)->m_Read = description->read;
    (*unit)->m_UserData = description->userData;
    m_Units.push_back(*unit);
    return kKitOK;
}

// 3D reverbs

int System::CreateReverb(Reverb3D** reverb)
{
    if (reverb == nullptr)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    *reverb = new Reverb3D(this);
    m_Reverbs.push_back(*reverb);
    return kKitOK;
}

int Reverb3D::Release()
{
    System* system = m_System;
    std::lock_guard<std::mutex> lock(system->m_Lock);
    system->m_Reverbs.erase(std::remove(system->m_Reverbs.begin(), system->m_Reverbs.end(), this),
                            system->m_Reverbs.end());
    delete this;
    return kKitOK;
}

int Reverb3D::Set3DAttributes(const Vector3* position, float minDistance, float maxDistance)
{
    // Equal distances are allowed and make a zone with a hard edge; WeightAt depends on the
    // maximum never being below the minimum.
    if (!UnitParameterFinite(minDistance) || !UnitParameterFinite(maxDistance) || minDistance < 0.0f ||
        maxDistance < minDistance)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    if (position != nullptr)
        m_Position = *position;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return kKitOK;
}

int Reverb3D::Get3DAttributes(Vector3* position, float* minDistance, float* maxDistance) const
{
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    if (position != nullptr)
        *position = m_Position;
    if (minDistance != nullptr)
        *minDistance = m_MinDistance;
    if (maxDistance != nullptr)
        *maxDistance = m_MaxDistance;
    return kKitOK;
}

int Reverb3D::SetProperties(const ReverbProperties& properties)
{
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    m_Properties = properties;
    return kKitOK;
}

int Reverb3D::GetProperties(ReverbProperties* properties) const
{
    if (properties == nullptr)
        return kKitErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->m_Lock);
    *properties = m_Properties;
    return kKitOK;
}

int Reverb3D::SetActive(bool active)
{
    return StoreLocked(m_System->m_Lock, m_Active, active);
}

int Reverb3D::GetActive(bool* active) const
{
    return LoadLocked(m_System->m_Lock, m_Active, active);
}

float Reverb3D::WeightAt(const Vector3& listener) const
{
    const float dx = listener.x - m_Position.x, dy = listener.y - m_Position.y, dz = listener.z - m_Position.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Full weight inside the minimum, none beyond the maximum, a straight line between: with 10
    // and 30, a listener at 20 gets 0.5. When both distances are equal one of the two early
    // returns applies, so the division never sees zero.
    if (distance <= m_MinDistance)
        return 1.0f;
    if (distance >= m_MaxDistance)
        return 0.0f;
    return (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance);
}

float System::GetZoneReverbWeight() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_ZoneWeight;
}

void System::UpdateZoneReverb()
{
    const Reverb3D* heard = nullptr;
    float weight = 0.0f;
    for (const Reverb3D* reverb : m_Reverbs)
        if (reverb->m_Active)
        {
            const float w = reverb->WeightAt(m_ListenerPosition);
            // Zones are not blended: the one with the greatest weight wins. The strict comparison
            // lets the earlier zone in m_Reverbs win a tie and keeps a zone of weight 0 from being
            // chosen.
            if (w > weight)
            {
                weight = w;
                heard = reverb;
            }
        }
    m_ZoneWeight = weight;
    if (heard == nullptr)
        return;
    if (m_ZoneUnit == nullptr)
    {
        // Made when a zone is first heard and then reused. It is put into m_Units but into no
        // group, so it runs through MixZoneReverb and not with a group's units.
        m_ZoneUnit = new DSP(this, kDSPTypeReverb);
        m_Units.push_back(m_ZoneUnit);
    }
    // The environment's record as the reverb unit's parameters; the send
    // carries no dry signal back.
    const ReverbProperties& p = heard->m_Properties;
    const float parameters[14] = {-10000.0f,
                                  float(p.room),
                                  float(p.roomHF),
                                  std::max(p.decayTime, 0.1f),
                                  p.decayHFRatio,
                                  float(p.reflections),
                                  p.reflectionsDelay,
                                  float(p.reverb),
                                  p.reverbDelay,
                                  p.diffusion,
                                  p.density,
                                  p.hfReference,
                                  float(p.roomLF),
                                  p.lfReference};
    // Only real changes mark the unit dirty, so an unchanged zone costs no recalculation per call.
    // SetProperties stores its record unchecked, so a value that is not finite is dropped here and
    // the slot keeps its earlier one.
    for (int i = 0; i < 14; ++i)
        if (UnitParameterFinite(parameters[i]) && m_ZoneUnit->m_Parameters[i] != parameters[i])
        {
            m_ZoneUnit->m_Parameters[i] = parameters[i];
            m_ZoneUnit->m_Dirty = true;
        }
}

void System::MixZoneReverb(float* out, size_t frames)
{
    if (m_ZoneWeight <= 0.0f || m_ZoneUnit == nullptr)
        return;
    // The send is processed in place and comes back as reverb alone, so adding it to the output
    // does not double the direct sound. The zone's weight scales the result.
    m_ZoneUnit->Process(m_ZoneSend.data(), frames, m_SampleRate);
    for (size_t i = 0; i < frames * 2; ++i)
        out[i] += m_ZoneSend[i] * m_ZoneWeight;
}

// Takes no lock itself; callers hold m_Lock. A unit without a group is left alone, so the count
// drops only for units that were attached.
void System::DetachUnit(DSP* unit)
{
    if (ChannelGroup* group = unit->m_Group)
    {
        group->m_Units.erase(std::remove(group->m_Units.begin(), group->m_Units.end(), unit), group->m_Units.end());
        unit->m_Group = nullptr;
        --m_AttachedUnits;
    }
}

void System::MixThroughUnits(std::unique_lock<std::mutex>& lock, float* out, size_t frames)
{
    // Deepest groups first, so each group's mix is complete before its
    // units run and it is added to its parent.
    m_MixOrder.clear();
    for (ChannelGroup* group : m_Groups)
    {
        // The depth is the number of parents above the group. If drums sits under music and music
        // under a root, drums gets 2 and music 1, so drums is finished and added before the units
        // of music run.
        int depth = 0;
        for (const ChannelGroup* g = group->m_Parent; g != nullptr; g = g->m_Parent)
            ++depth;
        m_MixOrder.emplace_back(depth, group);
        group->m_Mix.assign(frames * 2, 0.0f);
    }
    std::stable_sort(m_MixOrder.begin(), m_MixOrder.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // A group's mix, or the output for the master and for a group made or
    // moved while a callback ran (its mix was not laid out for this block).
    auto mixOf = [&](ChannelGroup* group) {
        // The size check catches a group made during this block: its m_Mix is still too short to
        // write to, so its sound goes straight to the output.
        return group != nullptr && group != m_Master && group->m_Mix.size() >= frames * 2 ? group->m_Mix.data()
                                                                                          : out;
    };
    // Walking by index keeps the loop valid if m_Channels grows while MixChannel, which is handed
    // the lock, is running.
    for (size_t i = 0; i < m_Channels.size(); ++i)
        if (m_Channels[i]->inUse)
            MixChannel(lock, *m_Channels[i], mixOf(m_Channels[i]->group), frames);
    // The units as the group holds them now: a callback may add, move or
    // release units, so each is checked again before it runs.
    auto runUnits = [&](ChannelGroup& group, float* buffer) {
        // The loop walks a copy, because a callback that adds or removes units would invalidate
        // iterators into group.m_Units. The group test also skips units that were moved elsewhere
        // in the meantime.
        m_UnitsToRun.assign(group.m_Units.begin(), group.m_Units.end());
        for (DSP* unit : m_UnitsToRun)
            if (!unit->m_Released && unit->m_Group == &group && unit->m_Active && !unit->m_Bypass)
                RunUnit(lock, unit, buffer, frames);
    };
    for (auto& [depth, group] : m_MixOrder)
    {
        runUnits(*group, group->m_Mix.data());
        // The parent is looked up after the group's units have run, so a move made by one of their
        // callbacks already counts for this block.
        float* target = mixOf(group->m_Parent);
        for (size_t i = 0; i < frames * 2; ++i)
            target[i] += group->m_Mix[i];
    }
    // The master's units come last and work on the output itself, once all the groups have been
    // added to it.
    runUnits(*m_Master, out);
}
} // namespace audiokit
