#pragma once

// The number of processors the process may run on (its affinity; the online
// count where that cannot be read); 0 when the query fails.
int GetProcessorCount();

// The query behind GetProcessorCount. The application shell installs its own;
// tests install fixed answers. Null restores the platform's own query.
using ProcessorCountQuery = int (*)();
void SetProcessorCountQuery(ProcessorCountQuery query);
