// Fuzzes the command line and the batch chart: the input, split at NUL bytes,
// is the argument list. No crash, no undefined behaviour; a refused line says
// why; an accepted batch chart holds values the dialog would take, and its
// days come out in every format, a few in each and the whole chart, up to a
// year and a month, in the one it asked for (so that birthday banners and
// month ends come in), with its calendar file where its days are dates
// and today at a glance of its start. An input that starts with a 0xFF byte
// is a request made directly, from single-precision values that the parser
// itself would not give but the dialog would take (fractional months, far
// years).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/batch_chart.h"
#include "app/chart_dialog.h"
#include "app/command_line.h"
#include "app/today_glance.h"
#include "console/output_buffer.h"

namespace {

constexpr std::size_t MOST_ARGUMENTS = 16;
constexpr float FEW_DAYS = 4;
constexpr float MOST_DAYS = 400;
constexpr std::uint8_t DIRECT_REQUEST = 0xFF;
constexpr BatchFormat TEXT_FORMATS[] = {BatchFormat::Text, BatchFormat::Csv, BatchFormat::Json};

void collect(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
}

// The request written by a batch writer (the chart or the glance), in a
// fresh state: something must come out.
void writeInFresh(void (*write)(ProgramState&, const BatchRequest&, OutputBuffer&), const BatchRequest& request) {
    ProgramState state;
    std::string out;
    OutputBuffer buffer = makeOutputBuffer(4096, false, collect, &out);
    write(state, request, buffer);
    flushOutput(buffer);
    if (out.empty()) std::abort();
}

void writeChart(const BatchRequest& request, float days, BatchFormat format) {
    BatchRequest shorter = request;
    shorter.daysToDisplay = std::min(request.daysToDisplay, days);
    shorter.format = format;
    writeInFresh(writeBatchChart, shorter);
}

// Today at a glance of the request's start.
void writeGlance(const BatchRequest& request, BatchFormat format) {
    BatchRequest glance = request;
    glance.format = format;
    writeInFresh(writeTodayGlance, glance);
}

void writeCharts(const BatchRequest& request) {
    for (BatchFormat format : TEXT_FORMATS) writeChart(request, FEW_DAYS, format);
    BatchRequest calendar = request;
    calendar.daysToDisplay = std::min(request.daysToDisplay, FEW_DAYS);
    if (calendarSpanRefusal(calendar).empty()) writeChart(request, FEW_DAYS, BatchFormat::Ics);
    writeGlance(request, BatchFormat::Text);
    if (std::find(std::begin(TEXT_FORMATS), std::end(TEXT_FORMATS), request.format) != std::end(TEXT_FORMATS)) {
        writeChart(request, MOST_DAYS, request.format);
    }
}

// The next single-precision value of the input (zero once it is used up).
float nextFloat(const std::uint8_t*& data, std::size_t& size) {
    float value = 0;
    const std::size_t taken = std::min(size, sizeof value);
    std::memcpy(&value, data, taken);
    data += taken;
    size -= taken;
    return value;
}

// A request of the input's values, where each would pass the dialog.
void writeDirectRequest(const std::uint8_t* data, std::size_t size) {
    BatchRequest request;
    request.startToday = false;
    float values[7];
    for (float& value : values) value = nextFloat(data, size);
    for (float value : values) {
        if (!std::isfinite(value)) return;
    }
    request.start = ChartDate{values[0], values[1], values[2]};
    request.birth = ChartDate{values[3], values[4], values[5]};
    request.daysToDisplay = values[6];
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    constexpr CycleSelection SELECTIONS[] = {CycleSelection::Physical, CycleSelection::Sensitivity,
                                             CycleSelection::Intellectual, CycleSelection::All};
    request.selection = SELECTIONS[choice & 3];
    request.format = TEXT_FORMATS[(choice >> 2) % 3];
    if (!passesDateTest(request.start) || !passesDateTest(request.birth) || !(request.daysToDisplay > 0)) return;
    writeCharts(request);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == DIRECT_REQUEST) {
        writeDirectRequest(data + 1, size - 1);
        return 0;
    }
    std::vector<std::string> words{"tripulsarium"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < MOST_ARGUMENTS; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty() && words.size() < MOST_ARGUMENTS) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const CommandLine line = parseCommandLine(static_cast<int>(words.size()), argv.data(), Settings{});
    if ((line.action == CommandAction::Refuse) == line.refusal.empty()) std::abort();
    if (line.action != CommandAction::WriteBatchChart && line.action != CommandAction::ShowToday) return 0;
    BatchRequest request = line.batch;
    // The program starts such a chart today; any date will do here.
    if (request.startToday) request.start = ChartDate{12, 25, 2026};
    if (!passesDateTest(request.start) || !passesDateTest(request.birth) || !(request.daysToDisplay > 0)) {
        std::abort();
    }
    if (line.action == CommandAction::ShowToday) {
        writeGlance(request, request.format);
        return 0;
    }
    writeCharts(request);
    return 0;
}
