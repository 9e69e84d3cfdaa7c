// A batch request stored as the dialog would store it, then written in its
// format or printed.
#include "app/batch_chart.h"

#include "app/batch_text.h"
#include "app/calendar_file.h"
#include "app/chart_dialog.h"
#include "calendar/month_lookup.h"
#include "chart/printer_chart.h"
#include "chart/request_dates.h"

void storeBatchRequest(ProgramState& state, const BatchRequest& request) {
    loadCalendarTables(state.calendar);
    storeStartDate(state, request.start);
    storeBirthDate(state, request.birth);
    state.daysToDisplay = request.daysToDisplay;
    state.selection = request.selection;
    state.stageName = "batch chart";
}

void writeBatchChart(ProgramState& state, const BatchRequest& request, OutputBuffer& out) {
    storeBatchRequest(state, request);
    switch (request.format) {
        case BatchFormat::Csv: writeCsvChart(state, out); return;
        case BatchFormat::Json: writeJsonChart(state, out); return;
        case BatchFormat::Ics: writeCalendarFile(state, request.timeStamp, request.person, out); return;
        case BatchFormat::Text: break;
        // The pictures are drawn by the picture module, not here.
        case BatchFormat::Svg:
        case BatchFormat::Png:
        case BatchFormat::Pdf: return;
    }
    writeTextChart(state, out);
}

void printBatchChart(ProgramState& state, const BatchRequest& request) {
    storeBatchRequest(state, request);
    // The handler stays out of force: a failure is not offered to an
    // operator but ends the chart at once, its listing given up.
    state.errorHandler.inForce = false;
    writePrinterChart(state);
}
