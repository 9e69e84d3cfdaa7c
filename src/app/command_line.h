// The command line: -h, -V, --printer and the batch chart's options, read
// with getopt_long into one record; a refused line carries its message.
#pragma once
#include <string>

#include "app/config_settings.h"
#include "calendar/date_walk.h"
#include "state/devices.h"
#include "state/program_state.h"

enum class CommandAction { RunProgram, ShowHelp, ShowVersion, WriteBatchChart, ShowToday, Refuse };
// GCC takes the scoped enumerator Text for a shadow of the type Text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class BatchFormat { Text, Csv, Json, Ics, Svg, Png, Pdf };
#pragma GCC diagnostic pop

struct BatchRequest {
    // Without --start the chart starts today: the caller fills in start
    // from the local date.
    bool startToday = true;
    ChartDate start;
    ChartDate birth;
    float daysToDisplay = 31;
    CycleSelection selection = CycleSelection::All;
    BatchFormat format = BatchFormat::Text;
    // The picture's size in pixels (SVG and PNG); 0 for the default.
    int width = 0, height = 0;
    // -o FILE: where the chart goes instead of standard output; empty for none.
    std::string outputPath;
    // For ics: when the file is made, as its DTSTAMP (YYYYMMDDTHHMMSSZ, UTC).
    std::string timeStamp;
    // The person whose birth date it is, as --who named them; empty for none.
    std::string person;
};

// SVG, PNG and PDF, drawn by the picture module.
bool isPictureFormat(BatchFormat format);
// PNG and PDF, which a terminal cannot show.
bool isBinaryFormat(BatchFormat format);

struct CommandLine {
    CommandAction action = CommandAction::RunProgram;
    // The printer that "LPT1" names, empty when none is given.
    std::string printerTarget;
    // --color: whether the screen chart's letters are coloured.
    ColourChoice colour = ColourChoice::Auto;
    BatchRequest batch;
    // For Refuse: the one line that says what is wrong (without the program
    // name and without a line end).
    std::string refusal;
    // The hint to --help follows a refused option, not a refused value.
    bool withHint = true;
    // --who=NAME: the birth date is the file's birth.NAME; empty for none.
    std::string who;
    // The birth date came from the configuration file.
    bool birthFromFile = false;
    // The file's printer, which "LPT1" names when neither --printer nor the
    // environment does; empty for none.
    std::string settingsPrinter;
};

constexpr int EXIT_BAD_COMMAND_LINE = 2;

// What is wrong with an ics chart whose days are not all whole dates of
// years 1 to 9999, which an iCalendar date cannot hold; "" when they are.
std::string calendarSpanRefusal(const BatchRequest& batch);

// Reads the arguments (argv[0] is the program's name and not looked at),
// then the settings of the configuration file under them: the options win
// over the file, the file over the built-in defaults. Every value of the
// file is checked as the option's value is, used or not (not for --help and
// --version). Leaves argv in getopt_long's order.
CommandLine parseCommandLine(int argc, char** argv, const Settings& settings);
