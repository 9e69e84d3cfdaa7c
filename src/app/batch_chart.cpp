#include "app/batch_chart.h"

#include "app/batch_text.h"
#include "app/chart_dialog.h"
#include "calendar/month_lookup.h"

void writeBatchChart(ProgramState& state, const BatchRequest& request, ByteSink sink) {
    loadCalendarTables(state.calendar);
    storeStartDate(state, request.start);
    storeBirthDate(state, request.birth);
    state.daysToDisplay = request.daysToDisplay;
    state.selection = request.selection;
    state.stageName = "batch chart";
    switch (request.format) {
        case BatchFormat::Csv: writeCsvChart(state, sink); return;
        case BatchFormat::Json: writeJsonChart(state, sink); return;
        case BatchFormat::Text: break;
    }
    writeTextChart(state, sink);
}
