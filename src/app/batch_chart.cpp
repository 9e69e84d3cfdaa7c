// The text format is the printer chart itself, run on a channel whose device
// passes the bytes on with LF line ends and without the form feed line, so
// that it stays the listing's lines byte for byte.
#include "app/batch_chart.h"

#include <string_view>

#include "app/chart_dialog.h"
#include "calendar/month_lookup.h"
#include "chart/printer_chart.h"

namespace {

constexpr char CARRIAGE_RETURN = '\r';
constexpr char LINE_FEED = '\n';
constexpr char FORM_FEED = '\f';

struct ListingSink {
    ByteSink sink;
    bool afterFormFeed = false;  // the form feed's own line end is dropped too
    std::string bytes;
};

ErrorNumber openListing(void*, const Text&) { return 0; }
ErrorNumber closeListing(void*) { return 0; }

std::size_t writeListing(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    ListingSink& listing = *static_cast<ListingSink*>(context);
    *failure = 0;
    // Most steps are a space or a letter: passed on as they are.
    if (!listing.afterFormFeed && std::string_view(data, size).find_first_of("\r\f") == std::string_view::npos) {
        listing.sink.write(listing.sink.context, data, size);
        return size;
    }
    listing.bytes.clear();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == CARRIAGE_RETURN) continue;
        if (c == FORM_FEED) {
            listing.afterFormFeed = true;
            continue;
        }
        if (c == LINE_FEED && listing.afterFormFeed) {
            listing.afterFormFeed = false;
            continue;
        }
        listing.bytes += c;
    }
    if (!listing.bytes.empty()) listing.sink.write(listing.sink.context, listing.bytes.data(), listing.bytes.size());
    return size;
}

}  // namespace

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
    ListingSink listing;
    listing.sink = sink;
    const PrinterDevice saved = state.printer.device;
    state.printer.device =
        PrinterDevice{.context = &listing, .open = openListing, .writeStep = writeListing, .close = closeListing};
    writePrinterChart(state);
    state.printer.device = saved;
}
