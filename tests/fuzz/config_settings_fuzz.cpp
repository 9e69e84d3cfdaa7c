// Fuzzes the configuration file: the input is the file's text. No crash, no
// undefined behaviour; a refused file says where and why; an accepted one's
// settings under a command line of --chart (and of --today, and of --who
// for each person it names) are refused with a line that says why, or give
// a request whose values the dialog would take, whose chart and glance are
// written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/batch_chart.h"
#include "app/chart_dialog.h"
#include "app/command_line.h"
#include "app/config_settings.h"
#include "app/today_glance.h"
#include "console/output_buffer.h"

namespace {

void collect(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
}

void run(const Settings& settings, std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const CommandLine line = parseCommandLine(static_cast<int>(words.size()), argv.data(), settings);
    if ((line.action == CommandAction::Refuse) == line.refusal.empty()) std::abort();
    if (line.action != CommandAction::WriteBatchChart && line.action != CommandAction::ShowToday) return;
    BatchRequest request = line.batch;
    request.start = ChartDate{12, 25, 2026};
    request.daysToDisplay = 3;
    if (!passesDateTest(request.birth)) std::abort();
    if (isPictureFormat(request.format)) request.format = BatchFormat::Json;
    ProgramState state;
    std::string out;
    OutputBuffer buffer = makeOutputBuffer(4096, false, collect, &out);
    if (line.action == CommandAction::ShowToday) {
        writeTodayGlance(state, request, buffer);
    } else {
        writeBatchChart(state, request, buffer);
    }
    flushOutput(buffer);
    if (out.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Settings settings;
    settings.path = "/home/u/.config/tripulsarium/config";
    const std::string error = readSettings(std::string(reinterpret_cast<const char*>(data), size), settings);
    if (!error.empty()) {
        if (!error.starts_with(settings.path + ":")) std::abort();
        return 0;
    }
    run(settings, {"tripulsarium", "--chart"});
    run(settings, {"tripulsarium", "--today"});
    run(settings, {"tripulsarium"});
    for (const SettingLine& setting : settings.lines) {
        if (setting.key.starts_with(PERSON_BIRTH_PREFIX)) {
            run(settings, {"tripulsarium", "--chart", "--who=" + setting.key.substr(std::strlen(PERSON_BIRTH_PREFIX))});
        }
    }
    return 0;
}
