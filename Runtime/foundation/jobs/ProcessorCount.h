#pragma once

// The number of processors the device offers; 0 when the query fails.
int GetProcessorCount();

// The query behind GetProcessorCount. The application shell installs its own;
// tests install fixed answers. Null restores the platform's own query.
using ProcessorCountQuery = int (*)();
void SetProcessorCountQuery(ProcessorCountQuery query);
