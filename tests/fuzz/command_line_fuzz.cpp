// Fuzzes the command line and the batch chart: the input, split at NUL bytes,
// is the argument list. No crash, no undefined behaviour; a refused line says
// why; an accepted batch chart holds values the dialog would take, and a few
// of its days come out in every format.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/batch_chart.h"
#include "app/chart_dialog.h"
#include "app/command_line.h"

namespace {

constexpr std::size_t MOST_ARGUMENTS = 16;
constexpr float MOST_DAYS = 4;

void collect(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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

    const CommandLine line = parseCommandLine(static_cast<int>(words.size()), argv.data());
    if ((line.action == CommandAction::Refuse) == line.refusal.empty()) std::abort();
    if (line.action != CommandAction::WriteBatchChart) return 0;
    BatchRequest request = line.batch;
    // The program starts such a chart today; any date will do here.
    if (request.startToday) request.start = ChartDate{12, 25, 2026};
    if (!passesDateTest(request.start) || !passesDateTest(request.birth) || !(request.daysToDisplay > 0)) {
        std::abort();
    }
    for (BatchFormat format : {BatchFormat::Text, BatchFormat::Csv, BatchFormat::Json}) {
        BatchRequest shorter = request;
        shorter.daysToDisplay = std::min(request.daysToDisplay, MOST_DAYS);
        shorter.format = format;
        ProgramState state;
        std::string out;
        writeBatchChart(state, shorter, ByteSink{&out, collect});
        if (out.empty()) std::abort();
    }
    return 0;
}
