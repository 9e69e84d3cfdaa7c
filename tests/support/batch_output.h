// A batch request made in one call, and the bytes a batch writer gives for
// one, for the tests of the batch chart's formats.
#pragma once
#include <string>

#include "app/command_line.h"

BatchRequest batchRequest(ChartDate start, ChartDate birth, float days, BatchFormat format,
                          CycleSelection selection = CycleSelection::All);

// What writeBatchChart writes for the request, in a fresh state.
std::string writtenBatchChart(const BatchRequest& request);
