// getopt_long over the arguments, with the messages written here (opterr off)
// so that they name the program as "tripulsarium" however it was started.
#include "app/command_line.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <getopt.h>
#include <string_view>

#include "app/option_values.h"
#include "calendar/chart_span.h"
#include "calendar/month_lookup.h"
#include "chart/picture_limits.h"
#include "console/message_quoting.h"
#include "console/number_format.h"

namespace {

// Codes from 256 up lie above the character codes, so they cannot meet a short option's letter.
// The order matters: parseCommandLine takes each code from OPTION_START on as a batch option, so a
// new one goes after it and any other before it. OPTION_OUTPUT, being 'o' (111), falls below that
// bound and is tested by name.
enum OptionCode {
    OPTION_HELP = 'h',
    OPTION_VERSION = 'V',
    OPTION_PRINTER = 256,
    OPTION_COLOR,
    OPTION_CHART,
    OPTION_TODAY,
    OPTION_START,
    OPTION_BIRTH,
    OPTION_DAYS,
    OPTION_CYCLES,
    OPTION_FORMAT,
    OPTION_SIZE,
    OPTION_WHO,
    OPTION_OUTPUT = 'o',
};

// With a null flag, getopt_long returns the code in the last column. color and colour share one
// code, so both spellings act alike. The row of nulls ends the table for getopt_long and for the
// loop in refusedOption.
constexpr option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, OPTION_HELP},
    {"version", no_argument, nullptr, OPTION_VERSION},
    {"printer", required_argument, nullptr, OPTION_PRINTER},
    {"color", optional_argument, nullptr, OPTION_COLOR},
    {"colour", optional_argument, nullptr, OPTION_COLOR},
    {"chart", no_argument, nullptr, OPTION_CHART},
    {"today", no_argument, nullptr, OPTION_TODAY},
    {"start", required_argument, nullptr, OPTION_START},
    {"birth", required_argument, nullptr, OPTION_BIRTH},
    {"days", required_argument, nullptr, OPTION_DAYS},
    {"cycles", required_argument, nullptr, OPTION_CYCLES},
    {"format", required_argument, nullptr, OPTION_FORMAT},
    {"size", required_argument, nullptr, OPTION_SIZE},
    {"who", required_argument, nullptr, OPTION_WHO},
    {"output", required_argument, nullptr, OPTION_OUTPUT},
    {nullptr, 0, nullptr, 0},
};
// The leading colon makes a missing argument come back as ':' instead of '?', which
// parseCommandLine tells apart; the colon after o says that -o takes an argument.
constexpr const char* SHORT_OPTIONS = ":hVo:";

// What the user typed is quoted, so that no control byte of it
// reaches the terminal raw.
std::string quoted(std::string_view typed) { return quoteForMessage(typed, Quoting::Always); }

// What getopt_long refused, said the way GNU programs say it. optopt is 0
// for a long option it does not know, the option's code for one given an
// argument it does not take, and the character for an unknown short option.
std::string refusedOption(const char* argument, int shortOption) {
    const bool longOption = shortOption == 0 || shortOption >= OPTION_PRINTER || shortOption == OPTION_HELP ||
                            shortOption == OPTION_VERSION || shortOption == OPTION_OUTPUT;
    if (!longOption) return "invalid option -- " + quoted(std::string(1, static_cast<char>(shortOption)));
    const std::string written = argument;
    if (shortOption != 0) {
        return "option " + quoted(written.substr(0, written.find('='))) + " doesn't allow an argument";
    }
    // For --foo=1 the '=' is at 5, so three characters from 2 on give foo. Without '=', npos - 2
    // is still beyond the end and substr takes the rest.
    const std::string name = written.substr(2, written.find('=') - 2);
    // getopt_long reports an ambiguous abbreviation and an unknown name alike, with optopt 0, so
    // the table is searched again: --c begins color, colour, chart and cycles and is ambiguous,
    // --x begins none.
    int matches = 0;
    for (const option* o = LONG_OPTIONS; o->name; ++o) {
        if (!name.empty() && std::strncmp(o->name, name.c_str(), name.size()) == 0) ++matches;
    }
    if (matches > 1) return "option " + quoted("--" + name) + " is ambiguous";
    return "unrecognized option " + quoted(written);
}

// A picture too long for its format: what is wrong and what would fit, or
// nothing when it fits.
std::string pictureTooLong(const BatchRequest& batch) {
    // A fraction of a day takes no pixel: 900.5 days count as 900 and fit a width of 900. The
    // width must be set by now, as against a width of 0 a chart of one day would be too long.
    const double days = std::floor(static_cast<double>(batch.daysToDisplay));
    const std::string pdfRoom = std::to_string(static_cast<long>(PDF_MAX_DAYS));
    if (batch.format == BatchFormat::Pdf) {
        if (days <= PDF_MAX_DAYS) return "";
        return "a pdf chart holds at most " + pdfRoom + " days (a hundred years)";
    }
    if (days <= batch.width) return "";
    const std::string name = batch.format == BatchFormat::Svg ? "svg" : "png";
    return "a " + std::to_string(batch.width) + "x" + std::to_string(batch.height) + " " + name +
           " chart holds at most " + std::to_string(batch.width) + " days (a day a pixel of width); " +
           "--size=" + std::to_string(PICTURE_MAX_SIDE) + "x" + std::to_string(batch.height) + " holds " +
           std::to_string(PICTURE_MAX_SIDE) + ", --format=pdf " + pdfRoom;
}

// Starts from a fresh record, so nothing read before the refusal is kept in it; withHint stays
// true unless the caller clears it.
CommandLine refuse(std::string why) {
    CommandLine line;
    line.action = CommandAction::Refuse;
    line.refusal = std::move(why);
    return line;
}

// A refused value of the file: its place, the line, and why; no hint to
// --help, which cannot mend it.
CommandLine refuseSetting(const Settings& settings, const SettingLine& setting, const std::string& why) {
    CommandLine refused = refuse(settingPlace(settings, setting) + setting.key + " = " +
                                 quoteForMessage(setting.value, Quoting::WhereNeeded) + ": " + why);
    refused.withHint = false;
    return refused;
}

// What the options did not say, from the file: the birth date (of the person
// --who names), the cycles and the format. Every value of the file is read,
// used or not, so that a bad one is found the first time. False and the
// refusal in line when something is wrong.
bool takeSettings(CommandLine& line, const Settings& settings, bool haveBirth, bool haveCycles, bool haveFormat) {
    // The file's values are gathered apart from line, so that a value given as an option is not
    // overwritten while the file's is still checked.
    BatchRequest fromFile;
    bool fileBirth = false;
    for (const SettingLine& setting : settings.lines) {
        std::string why;
        bool accepted = true;
        const char* value = setting.value.c_str();
        if (setting.key == "cycles") {
            accepted = readCycles(value, fromFile.selection, why);
        } else if (setting.key == "format") {
            accepted = readFormat(value, fromFile.format, why);
        } else if (setting.key == "printer") {
            line.settingsPrinter = setting.value;
        } else {
            // Only birth and birth.NAME are left, since readSettings lets no other key through. A
            // key added there needs a branch of its own here, or its value would be read as a
            // date.
            ChartDate birth;
            accepted = readDate(value, birth, why);
            // With --who=kid the key looked for is birth.kid, and a plain birth line is checked
            // but not used; without --who it is the other way round.
            const bool chosen =
                setting.key == (line.who.empty() ? std::string("birth") : PERSON_BIRTH_PREFIX + line.who);
            if (chosen) {
                fromFile.birth = birth;
                fileBirth = true;
            }
        }
        if (!accepted) {
            line = refuseSetting(settings, setting, why);
            return false;
        }
    }
    if (!line.who.empty() && !fileBirth) {
        const std::string file = settings.path.empty() ? std::string("the configuration file")
                                                       : quoteForMessage(settings.path, Quoting::WhereNeeded, PATH_MAX);
        line = refuse("--who=" + line.who + ": no " + PERSON_BIRTH_PREFIX + line.who + " in " + file);
        line.withHint = false;
        return false;
    }
    if (!haveBirth && fileBirth) line.batch.birth = fromFile.birth;
    line.birthFromFile = !haveBirth && fileBirth;
    if (!haveCycles && findSetting(settings, "cycles")) line.batch.selection = fromFile.selection;
    if (!haveFormat && findSetting(settings, "format")) line.batch.format = fromFile.format;
    return true;
}

}  // namespace

// Works in two steps: the loop reads the options into line and a few flags, then the checks after
// it pick the action. --help wins over --version, and both over the rest, but only once the whole
// line has parsed: a bad option before or after --help is refused. Both leave out takeSettings, so
// a faulty configuration file cannot keep the help from showing. With no action option the action
// stays RunProgram, and the file is still checked.
CommandLine parseCommandLine(int argc, char** argv, const Settings& settings) {
    CommandLine line;
    bool help = false, version = false, chart = false, today = false, haveBirth = false, haveCycles = false,
         haveFormat = false, haveDays = false;
    const char* batchOption = nullptr;  // the first batch option seen
    opterr = 0;
    optind = 0;  // a full reset, so that the parser can run more than once
    for (;;) {
        // getopt_long sets index only for a long option; it stays -1 for -h, -V and -o.
        int index = -1;
        const int code = getopt_long(argc, argv, SHORT_OPTIONS, LONG_OPTIONS, &index);
        if (code == -1) break;
        std::string why;
        bool accepted = true;
        const char* name = index >= 0 ? LONG_OPTIONS[index].name : nullptr;
        switch (code) {
            case OPTION_HELP: help = true; break;
            case OPTION_VERSION: version = true; break;
            case OPTION_PRINTER:
                line.printerTarget = optarg;
                if (line.printerTarget.empty()) {
                    accepted = false;
                    why = "the printer must not be empty";
                }
                break;
            case OPTION_COLOR: accepted = readColour(optarg, line.colour, why); break;
            case OPTION_CHART: chart = true; break;
            case OPTION_TODAY: today = true; break;
            case OPTION_START:
                accepted = readDate(optarg, line.batch.start, why);
                line.batch.startToday = false;
                break;
            case OPTION_BIRTH:
                accepted = readDate(optarg, line.batch.birth, why);
                haveBirth = true;
                break;
            case OPTION_DAYS:
                accepted = readDays(optarg, line.batch.daysToDisplay, why);
                haveDays = true;
                break;
            case OPTION_CYCLES:
                accepted = readCycles(optarg, line.batch.selection, why);
                haveCycles = true;
                break;
            case OPTION_FORMAT:
                accepted = readFormat(optarg, line.batch.format, why);
                haveFormat = true;
                break;
            case OPTION_WHO:
                line.who = optarg;
                if (!readPersonName(line.who, why)) accepted = false;
                break;
            case OPTION_SIZE: accepted = readSize(optarg, line.batch.width, line.batch.height, why); break;
            case OPTION_OUTPUT:
                line.batch.outputPath = optarg;
                if (line.batch.outputPath.empty()) {
                    accepted = false;
                    why = "the file name must not be empty";
                }
                break;
            // optind has already moved past the option that lacks its argument, so the option
            // itself is one back.
            case ':': return refuse("option " + quoted(argv[optind - 1]) + " requires an argument");
            default: return refuse(refusedOption(argv[optind - 1], optopt));
        }
        if (!accepted) {
            // Of the short options only -o takes a value that can be refused, so a missing name
            // means output. A long option is named in full even when it was typed short: --da is
            // reported as --days.
            if (name == nullptr) name = "output";  // -o
            CommandLine refused =
                refuse("--" + std::string(name) + "=" + quoteForMessage(optarg, Quoting::WhereNeeded) + ": " + why);
            refused.withHint = false;
            return refused;
        }
        // Kept for the message when neither --chart nor --today is given. --printer and --color do
        // not count, as they are accepted without --chart too.
        if ((code >= OPTION_START || code == OPTION_OUTPUT) && !batchOption) batchOption = name ? name : "output";
    }
    if (optind < argc) return refuse("unexpected argument " + quoted(argv[optind]));
    if (help) {
        line.action = CommandAction::ShowHelp;
    } else if (version) {
        line.action = CommandAction::ShowVersion;
    } else if (chart && today) {
        return refuse("--chart and --today cannot both be given");
    } else if (today) {
        // Comes before takeSettings, which would otherwise complain first about a person missing
        // from the file.
        if (haveBirth && !line.who.empty()) return refuse("--birth and --who cannot both be given");
        // The file's format is the chart's: today has only two.
        if (!takeSettings(line, settings, haveBirth, haveCycles, true)) return line;
        if (!haveBirth && !line.birthFromFile) {
            return refuse("--today needs --birth=DATE, or birth = DATE in the configuration file");
        }
        if (line.batch.format != BatchFormat::Text && line.batch.format != BatchFormat::Json) {
            return refuse("--today writes the text and json formats only");
        }
        // A day count of 31 could be the default or typed, so haveDays tells them apart; a width
        // of 0 already means that no size was given.
        if (haveDays || line.batch.width != 0) return refuse("--days and --size are for --chart, not --today");
        // Only --printer is refused here: a printer set in the file is left in settingsPrinter and
        // does not stop --today.
        if (!line.printerTarget.empty()) return refuse("--today is not printed: -o FILE writes it to a file");
        line.action = CommandAction::ShowToday;
        line.batch.person = line.who;
    } else if (chart) {
        if (haveBirth && !line.who.empty()) return refuse("--birth and --who cannot both be given");
        if (!takeSettings(line, settings, haveBirth, haveCycles, haveFormat)) return line;
        if (!haveBirth && !line.birthFromFile) {
            return refuse("--chart needs --birth=DATE, or birth = DATE in the configuration file");
        }
        // The printer takes the listing, which is the text format, or the
        // PDF as a job of its own on a spooler destination.
        if (!line.printerTarget.empty()) {
            // takeSettings has run by now, so a format set in the file is held to this as well as
            // one given with --format.
            if (line.batch.format != BatchFormat::Text && line.batch.format != BatchFormat::Pdf) {
                return refuse("--printer prints the text and pdf formats only");
            }
            if (line.batch.format == BatchFormat::Pdf && line.printerTarget.front() == '/') {
                return refuse("--printer with --format=pdf needs a spooler destination (-o FILE writes a file)");
            }
            if (!line.batch.outputPath.empty()) return refuse("--printer and -o cannot both be given");
        }
        line.action = CommandAction::WriteBatchChart;
        line.batch.person = line.who;
        // Without --start the first day is not known yet, so the span cannot be judged here; that
        // is left to whoever fills in the start date.
        if (line.batch.format == BatchFormat::Ics && !line.batch.startToday) {
            const std::string span = calendarSpanRefusal(line.batch);
            if (!span.empty()) return refuse(span);
        }
        // A size is the image's: a PDF has its paper.
        const bool image = line.batch.format == BatchFormat::Svg || line.batch.format == BatchFormat::Png;
        // Has to stand before the default size is filled in: a PDF gets that default too, and its
        // width would then look like a given --size.
        if (line.batch.width != 0 && !image) return refuse("--size is for --format=svg and --format=png");
        if (isPictureFormat(line.batch.format)) {
            if (line.batch.width == 0) {
                line.batch.width = PICTURE_DEFAULT_WIDTH;
                line.batch.height = PICTURE_DEFAULT_HEIGHT;
            }
            const std::string tooLong = pictureTooLong(line.batch);
            if (!tooLong.empty()) {
                CommandLine refused = refuse("--days=" + bareNumberText(line.batch.daysToDisplay) + ": " + tooLong);
                refused.withHint = false;
                return refused;
            }
        }
    } else if (batchOption) {
        return refuse("option '--" + std::string(batchOption) + "' needs --chart");
    } else if (!takeSettings(line, settings, haveBirth, haveCycles, haveFormat)) {
        return line;
    }
    return line;
}

std::string calendarSpanRefusal(const BatchRequest& batch) {
    const auto whole = [](float value, float low, float high) {
        return value >= low && value <= high && value == std::floor(value);
    };
    const ChartDate& start = batch.start;
    const bool wholeStart = whole(start.month, 1, 12) && whole(start.day, 1, 31) && whole(start.year, 1, 9999);
    CalendarTables tables;
    loadCalendarTables(tables);
    // spanEndDate is only asked about a whole start date; otherwise an empty date stands in and
    // the test below refuses by wholeStart alone. 31 days from 9999-12-15 end in the year 10000
    // and are refused.
    const ChartDate end =
        wholeStart ? spanEndDate(tables, start.month, start.day, start.year, batch.daysToDisplay) : ChartDate{};
    if (wholeStart && whole(end.year, 1, 9999)) return "";
    return "--format=ics: an iCalendar date is a whole day of the years 1 to 9999; the chart must start on one "
           "and end by 9999-12-31";
}

bool isPictureFormat(BatchFormat format) {
    return format == BatchFormat::Svg || format == BatchFormat::Png || format == BatchFormat::Pdf;
}

bool isBinaryFormat(BatchFormat format) { return format == BatchFormat::Png || format == BatchFormat::Pdf; }
