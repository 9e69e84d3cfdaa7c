/*
 * Fills batch requests from plain arguments and runs a batch writer on a new ProgramState,
 * collecting its bytes in a string, so no state carries over from one call to the next.
 */
#include "support/batch_output.h"

#include "app/batch_chart.h"
#include "console/output_buffer.h"
#include "support/string_output.h"

BatchRequest batchRequest(ChartDate start, ChartDate birth, float days, BatchFormat format, CycleSelection selection) {
    BatchRequest request;
    request.startToday = false;
    request.start = start;
    request.birth = birth;
    request.daysToDisplay = days;
    request.format = format;
    request.selection = selection;
    return request;
}

std::string writtenBy(BatchWriter write, const BatchRequest& request) {
    ProgramState state;
    std::string out;
    OutputBuffer buffer = stringOutput(out);
    write(state, request, buffer);
    // Bytes may still sit in the buffer when the writer returns; without this flush the string
    // could lack the end.
    flushOutput(buffer);
    return out;
}

std::string writtenBatchChart(const BatchRequest& request) { return writtenBy(writeBatchChart, request); }
