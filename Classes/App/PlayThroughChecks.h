#pragma once

#include "Classes/App/PlayThroughFaults.h"
#include "Classes/App/PlayThroughProbe.h"
#include "Classes/App/PlayThroughReport.h"

#include <set>
#include <string>
#include <vector>

// The player's-eye checks of one run, a road's or the explorer's, and the
// faults they found: each fault is kept once (found again, it is counted),
// named by the step whose screen showed it and matched against the list of
// known faults under the run's name. Main thread only.
namespace PlayThrough
{
class RunFaults
{
public:
    // The name the known faults list the run's faults under, and that list.
    void Start(const std::string& run, KnownFaults known);

    // The checks of the screen as it stands (after a finger's act when
    // acted) and the log since the last check. Returns how many faults were
    // found for the first time.
    size_t Check(bool acted, const std::string& step, const std::string& origin);
    // Whether the checks keep every label they read (LabelsRead), off by default.
    void KeepLabelsRead(bool keep) { m_KeepLabels = keep; }
    // A fault found outside the checks (a step that did not arrive), or by
    // them; true when it is found for the first time.
    bool Add(Fault fault);

    const std::string& Run() const { return m_Run; }
    KnownFaults& Known() { return m_Known; }
    // The windows up at the last check, topmost first, comma-separated.
    const CheckMemory& Memory() const { return m_Memory; }
    const std::vector<FoundFault>& Found() const { return m_Found; }
    // Every window a check has seen up, and (kept) every label a check read,
    // "window<TAB>path".
    const std::set<std::string>& WindowsChecked() const { return m_Checked; }
    const std::set<std::string>& LabelsRead() const { return m_Labels; }

private:
    std::string m_Run;
    KnownFaults m_Known;
    CheckMemory m_Memory;
    std::vector<FoundFault> m_Found;
    std::set<std::string> m_Checked;
    std::set<std::string> m_Labels;
    bool m_KeepLabels = false;
};
} // namespace PlayThrough
