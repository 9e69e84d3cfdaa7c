// A batch request made in one call, and the bytes a batch writer gives for
// one, for the tests of the batch chart's formats and of the glance.
#pragma once
#include <string>

#include "app/command_line.h"
#include "state/output_buffer_record.h"
#include "state/program_state.h"

BatchRequest batchRequest(ChartDate start, ChartDate birth, float days, BatchFormat format,
                          CycleSelection selection = CycleSelection::All);

// What a batch writer (writeBatchChart, writeTodayGlance) writes for the
// request, in a fresh state.
using BatchWriter = void (*)(ProgramState& state, const BatchRequest& request, OutputBuffer& out);
std::string writtenBy(BatchWriter write, const BatchRequest& request);
// What writeBatchChart writes for the request, in a fresh state.
std::string writtenBatchChart(const BatchRequest& request);
