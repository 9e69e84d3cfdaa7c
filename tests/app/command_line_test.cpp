/*
 * Gives argument lists to parseCommandLine and compares the action, the refusal text and the
 * values that come back. The settings are passed in beside the arguments: default ones through
 * parse, or ones read from a text through parseWith, and both go on to parseOver, which builds the
 * argv. The tests therefore open no configuration file themselves. Many run a table of cases and
 * stream the refusal or the arguments into the failure message, as a case is otherwise hard to
 * find. A refused line carries its message in refusal, and withHint tells a mistake in the use of
 * the options from a bad value.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// A macro and not a constant, because the tables join it to the literal before it at compile time.
#define DATE_FORMS "expected M,D,Y or YYYY-MM-DD (for example 3,5,1989 or 1989-03-05)"

// The arguments after the program's name, over the settings.
CommandLine parseOver(const Settings& settings, const std::vector<std::string>& arguments) {
    // The strings own the characters that argv points to, so words must be complete before the
    // pointers are taken and must not change after. The first word stands for the program's name,
    // which is not read as an argument.
    std::vector<std::string> words{"build/tripulsarium"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The closing null follows the convention for main's argv and is not counted in the argument
    // count, which is why words.size() is passed and not argv.size().
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(words.size()), argv.data(), settings);
}

// Default settings stand for a run without a configuration file, so the results do not depend on
// the machine's own.
CommandLine parse(const std::vector<std::string>& arguments) { return parseOver(Settings{}, arguments); }

// Takes the lists made of literals alone. A list with a std::string in it, such as the one in
// SizeBoundsOfEachSide, cannot become const char* and goes to the overload above.
CommandLine parse(std::initializer_list<const char*> arguments) {
    return parse(std::vector<std::string>(arguments.begin(), arguments.end()));
}

// The arguments over the settings of a file of the given text.
CommandLine parseWith(const std::string& file, std::initializer_list<const char*> arguments) {
    Settings settings;
    // The path is set by hand because it appears in the refusals, in front of the line number or
    // after the name that was not found.
    settings.path = "/h/.config/tripulsarium/config";
    // readSettings is expected to accept the text even where a value in it is bad: "cycles = Q"
    // passes here, and parseCommandLine refuses it afterwards. An error at this point means that
    // the test's own text has the wrong form.
    EXPECT_EQ(readSettings(file, settings), "") << file;
    return parseOver(settings, std::vector<std::string>(arguments.begin(), arguments.end()));
}

TEST(CommandLine, ActionsOfTheOptions) {
    // The chart rows give the options in different orders and leave out --start, so neither the
    // order nor a start date may matter. Help is chosen when it is given along with --version.
    const struct {
        std::initializer_list<const char*> arguments;
        CommandAction action;
    } cases[] = {
        {{}, CommandAction::RunProgram},
        {{"-h"}, CommandAction::ShowHelp},
        {{"--help"}, CommandAction::ShowHelp},
        {{"--he"}, CommandAction::ShowHelp},  // an unambiguous abbreviation
        {{"-V"}, CommandAction::ShowVersion},
        {{"--version"}, CommandAction::ShowVersion},
        {{"--version", "--help"}, CommandAction::ShowHelp},
        {{"--printer=/dev/lp1"}, CommandAction::RunProgram},
        {{"--printer", "office"}, CommandAction::RunProgram},
        {{"--chart", "--start=3,5,1989", "--birth=1,12,1988"}, CommandAction::WriteBatchChart},
        {{"--chart", "--birth=1,12,1988"}, CommandAction::WriteBatchChart},  // from today
        {{"--chart", "--birth=1988-01-12", "--start=1989-03-05"}, CommandAction::WriteBatchChart},
        {{"--birth=1,12,1988", "--start=3,5,1989", "--chart"}, CommandAction::WriteBatchChart},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        // An empty list has no first element to print, hence the test of its size.
        EXPECT_EQ(line.action, c.action) << (c.arguments.size() ? *c.arguments.begin() : "(none)");
        EXPECT_EQ(line.refusal, "");
    }
}

TEST(CommandLine, RefusedLinesSayWhatIsWrong) {
    // Several rows give no --birth and still expect the refusal of another value, so a bad value
    // must be reported before the missing birth date. Rows about combinations, such as --printer
    // with -o, give a birth date and otherwise good values, so that the combination is the only
    // thing left to refuse.
    const struct {
        std::initializer_list<const char*> arguments;
        const char* refusal;
        // In this table it is true where the options themselves are wrong: unknown, ambiguous,
        // missing, or not allowed together. It is false where an option is fine and its value is
        // not, as the message then already says what was expected.
        bool withHint;
    } cases[] = {
        {{"--foo"}, "unrecognized option '--foo'", true},
        {{"--foo=bar"}, "unrecognized option '--foo=bar'", true},
        {{"-x"}, "invalid option -- 'x'", true},
        {{"-hx"}, "invalid option -- 'x'", true},
        {{"--help=yes"}, "option '--help' doesn't allow an argument", true},
        {{"--chart=1"}, "option '--chart' doesn't allow an argument", true},
        {{"--c"}, "option '--c' is ambiguous", true},
        {{"--printer"}, "option '--printer' requires an argument", true},
        {{"stray"}, "unexpected argument 'stray'", true},
        {{"--help", "stray"}, "unexpected argument 'stray'", true},
        {{"--printer="}, "--printer='': the printer must not be empty", false},
        {{"--start=3,5,1989"}, "option '--start' needs --chart", true},
        {{"--days=3", "--cycles=P"}, "option '--days' needs --chart", true},
        {{"--chart"}, "--chart needs --birth=DATE, or birth = DATE in the configuration file", true},
        {{"--chart", "--start=3,5,1989"},
         "--chart needs --birth=DATE, or birth = DATE in the configuration file",
         true},
        {{"--chart", "--start=13,1,1989"}, "--start=13,1,1989: the month must be above 0 and at most 12", false},
        {{"--chart", "--start=0,1,1989"}, "--start=0,1,1989: the month must be above 0 and at most 12", false},
        {{"--chart", "--birth=2,32,1989"}, "--birth=2,32,1989: the day must be above 0 and at most 31", false},
        {{"--chart", "--birth=2,3,0"}, "--birth=2,3,0: the year must be above 0", false},
        {{"--chart", "--birth=2,3"}, "--birth=2,3: " DATE_FORMS, false},
        {{"--chart", "--birth=a,b,c"}, "--birth=a,b,c: " DATE_FORMS, false},
        // ISO 8601 dates pass the same checks, and only in their full form.
        {{"--chart", "--start=1989-13-05"}, "--start=1989-13-05: the month must be above 0 and at most 12", false},
        {{"--chart", "--start=1989-00-05"}, "--start=1989-00-05: the month must be above 0 and at most 12", false},
        {{"--chart", "--start=1989-03-32"}, "--start=1989-03-32: the day must be above 0 and at most 31", false},
        {{"--chart", "--start=1989-03-00"}, "--start=1989-03-00: the day must be above 0 and at most 31", false},
        {{"--chart", "--start=0000-03-05"}, "--start=0000-03-05: the year must be above 0", false},
        // ...and name a day of the calendar, leap days by the Gregorian rule.
        {{"--chart", "--start=2027-02-31"},
         "--start=2027-02-31: not a day of the calendar: February 2027 has 28 days",
         false},
        {{"--chart", "--birth=1900-02-29"},
         "--birth=1900-02-29: not a day of the calendar: February 1900 has 28 days",
         false},
        {{"--chart", "--birth=2024-02-30"},
         "--birth=2024-02-30: not a day of the calendar: February 2024 has 29 days",
         false},
        {{"--chart", "--start=1989-04-31"}, "--start=1989-04-31: not a day of the calendar: April has 30 days", false},
        {{"--chart", "--start=1989-11-31"},
         "--start=1989-11-31: not a day of the calendar: November has 30 days",
         false},
        {{"--chart", "--start=1989-3-5"}, "--start=1989-3-5: " DATE_FORMS, false},
        {{"--chart", "--start=89-03-05"}, "--start=89-03-05: " DATE_FORMS, false},
        {{"--chart", "--start=+1989-03-05"}, "--start=+1989-03-05: " DATE_FORMS, false},
        {{"--chart", "--start=1989-03-05T12"}, "--start=1989-03-05T12: " DATE_FORMS, false},
        {{"--chart", "--start=1989/03/05"}, "--start=1989/03/05: " DATE_FORMS, false},
        {{"--chart", "--start=19890305"}, "--start=19890305: " DATE_FORMS, false},
        {{"--chart", "--start= 1989-03-05"}, "--start=' 1989-03-05': " DATE_FORMS, false},
        {{"--chart", "--birth=1,1,1E39"}, "--birth=1,1,1E39: number too large", false},
        {{"--chart", "--days=0"}, "--days=0: the number of days must be above 0", false},
        {{"--chart", "--days=-5"}, "--days=-5: the number of days must be above 0", false},
        {{"--chart", "--days=10,2"}, "--days=10,2: expected one number", false},
        {{"--chart", "--cycles=X"}, "--cycles=X: expected P, S, I or A", false},
        {{"--chart", "--cycles=PI"}, "--cycles=PI: expected P, S, I or A", false},
        {{"--chart", "--cycles="}, "--cycles='': expected P, S, I or A", false},
        {{"--chart", "--birth=1,12,1988", "--format=csv", "--printer=office"},
         "--printer prints the text and pdf formats only",
         true},
        {{"--chart", "--birth=1,12,1988", "--format=svg", "--printer=office"},
         "--printer prints the text and pdf formats only",
         true},
        {{"--chart", "--birth=1,12,1988", "--format=pdf", "--printer=/dev/usb/lp0"},
         "--printer with --format=pdf needs a spooler destination (-o FILE writes a file)",
         true},
        {{"--chart", "--birth=1,12,1988", "--printer=office", "-o", "chart.txt"},
         "--printer and -o cannot both be given",
         true},
        {{"--chart", "--format=xml"}, "--format=xml: expected text, csv, json, ics, svg, png or pdf", false},
        {{"--chart", "--cycles=a b"}, "--cycles='a b': expected P, S, I or A", false},
        // What the user typed never reaches the terminal with its control
        // bytes raw, and a long value is cut short.
        {{"--chart", "--days=\x1b]0;PWNED\a\x1b[2J"},
         "--days=''$'\\033'']0;PWNED'$'\\a\\033''[2J': expected one number",
         false},
        {{"--\x1b[2J"}, "unrecognized option '--'$'\\033''[2J'", true},
        {{"--help=\x1b[2J"}, "option '--help' doesn't allow an argument", true},
        {{"-\a"}, "invalid option -- ''$'\\a'", true},
        {{"\x1b[2J"}, "unexpected argument ''$'\\033''[2J'", true},
        {{"--chart", "--format=text\r\n"},
         "--format='text'$'\\r\\n': expected text, csv, json, ics, svg, png or pdf",
         false},
        {{"--chart", "--days=1111111111111111111111111111111111111111111111111111111111111111111111"},
         "--days=111111111111111111111111111111111111111111111111...: number too large",
         false},
        {{"--chart", "--size=10x10"}, "--size=10x10: each side must be at least 320 and at most 4000 pixels", false},
        {{"--chart", "--size=4001x600"},
         "--size=4001x600: each side must be at least 320 and at most 4000 pixels",
         false},
        {{"--chart", "--size=800x"}, "--size=800x: expected WIDTHxHEIGHT in pixels (for example 1200x600)", false},
        {{"--chart", "--size=800x600x"},
         "--size=800x600x: expected WIDTHxHEIGHT in pixels (for example 1200x600)",
         false},
        {{"--chart", "-o", ""}, "--output='': the file name must not be empty", false},
        {{"--chart", "--birth=1,12,1988", "--format=pdf", "--size=800x400"},
         "--size is for --format=svg and --format=png",
         true},
        {{"--chart", "--birth=1,12,1988", "--size=800x400"}, "--size is for --format=svg and --format=png", true},
        {{"--chart", "--start=3,5,1989", "--birth=1,12,1988", "--days=36601", "--format=pdf"},
         "--days=36601: a pdf chart holds at most 36600 days (a hundred years)",
         false},
        {{"--chart", "--start=3,5,1989", "--birth=1,12,1988", "--days=801", "--format=png", "--size=800x400"},
         "--days=801: a 800x400 png chart holds at most 800 days (a day a pixel of width); --size=4000x400 holds "
         "4000, --format=pdf 36600",
         false},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, CommandAction::Refuse) << c.refusal;
        // The text is compared whole, quoting included. A value with control bytes is shown in the
        // shell's notation: an escape byte followed by [2J becomes ''$'\033''[2J', where 033 is
        // the byte in octal. Plain values stay without quotes and an empty one is shown as ''.
        EXPECT_EQ(line.refusal, c.refusal);
        EXPECT_EQ(line.withHint, c.withHint) << c.refusal;
    }
}

TEST(CommandLine, BatchValuesReadAsTheDialogReadsThem) {
    const CommandLine line =
        parse({"--chart", "--start= 3 , 5.5 , 89 ", "--birth=&HC,1,1988", "--days=0.5", "--cycles=s", "--format=csv"});
    // An assertion, since the values below mean nothing once the line has been refused.
    ASSERT_EQ(line.action, CommandAction::WriteBatchChart);
    EXPECT_EQ(line.batch.start.month, 3);
    // The day keeps its fraction; the ISO form has no way to write one.
    EXPECT_EQ(line.batch.start.day, 5.5f);
    // A year of two digits is taken as it stands, so 89 is the year 89 and not 1989.
    EXPECT_EQ(line.batch.start.year, 89);
    // &HC is hexadecimal for 12, a way of writing numbers that the option shares with the dialog.
    EXPECT_EQ(line.batch.birth.month, 12);
    EXPECT_EQ(line.batch.daysToDisplay, 0.5f);
    // The lower-case s is accepted for S.
    EXPECT_EQ(line.batch.selection, CycleSelection::Sensitivity);
    EXPECT_EQ(line.batch.format, BatchFormat::Csv);
}

// YYYY-MM-DD is another way to write month, day and year: the same
// values, checked as the dialog checks them and a day of the calendar too.
// The dialog's form keeps the dialog's bounds: 2,30,1989 is taken and
// carried into March.
TEST(CommandLine, IsoDatesAreTheirMonthDayAndYear) {
    // The first and last ISO rows are the ends of what four digits can write, from year 1 to 9999.
    // 0088 shows that leading zeros do not change the year, and 2000 is a leap year although 1900,
    // refused in the table above, is not.
    const struct {
        const char* iso;
        ChartDate date;
    } cases[] = {
        {"1989-03-05", {3, 5, 1989}},  {"0001-01-01", {1, 1, 1}},     {"9999-12-31", {12, 31, 9999}},
        {"2000-02-29", {2, 29, 2000}}, {"2024-02-29", {2, 29, 2024}}, {"1989-04-30", {4, 30, 1989}},
        {"0088-10-09", {10, 9, 88}},   {"2,30,1989", {2, 30, 1989}},  {"2,31,2027", {2, 31, 2027}},
    };
    for (const auto& c : cases) {
        // Both options get the same text, so one case checks the reading of each. It also means
        // that a birth on the very day of the start has to be accepted.
        const std::string start = std::string("--start=") + c.iso, birth = std::string("--birth=") + c.iso;
        const CommandLine line = parse({"--chart", start.c_str(), birth.c_str()});
        ASSERT_EQ(line.action, CommandAction::WriteBatchChart) << c.iso << ": " << line.refusal;
        for (const ChartDate& read : {line.batch.start, line.batch.birth}) {
            EXPECT_EQ(read.month, c.date.month) << c.iso;
            EXPECT_EQ(read.day, c.date.day) << c.iso;
            EXPECT_EQ(read.year, c.date.year) << c.iso;
        }
        // Giving a start date must switch off the start from today, whichever form the date has.
        EXPECT_FALSE(line.batch.startToday);
    }
}

TEST(CommandLine, WithoutStartTheChartStartsToday) {
    EXPECT_TRUE(parse({"--chart", "--birth=1,12,1988"}).batch.startToday);
    EXPECT_FALSE(parse({"--chart", "--birth=1,12,1988", "--start=3,5,1989"}).batch.startToday);
}

// The picture formats: the size and its default, the file, and the longest
// charts that each one holds.
TEST(CommandLine, PictureOptionsAndTheLongestChartsThatFit) {
    // The day counts sit exactly on the limits: 1200 days on the default width of 1200 pixels,
    // 4000 on a width of 4000, and 36600 for a pdf. RefusedLinesSayWhatIsWrong has the counts just
    // beyond, such as 801 days on 800 pixels.
    const struct {
        std::vector<std::string> extra;
        BatchFormat format;
        int width, height;
        const char* output;
    } cases[] = {
        {{"--format=png"}, BatchFormat::Png, 1200, 600, ""},
        {{"--format=svg", "--size=800x400", "-o", "chart.svg"}, BatchFormat::Svg, 800, 400, "chart.svg"},
        {{"--format=png", "--days=1200"}, BatchFormat::Png, 1200, 600, ""},
        {{"--format=svg", "--days=4000", "--size=4000x320"}, BatchFormat::Svg, 4000, 320, ""},
        {{"--format=pdf", "--days=36600", "--output=year.pdf"}, BatchFormat::Pdf, 1200, 600, "year.pdf"},
        {{"--format=csv", "-ochart.csv"}, BatchFormat::Csv, 0, 0, "chart.csv"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"--chart", "--start=3,5,1989", "--birth=1,12,1988"};
        words.insert(words.end(), c.extra.begin(), c.extra.end());
        const CommandLine line = parse(words);
        ASSERT_EQ(line.action, CommandAction::WriteBatchChart) << line.refusal;
        EXPECT_EQ(line.batch.format, c.format);
        // The default size is filled in for png and also for pdf, which takes no --size. A csv
        // chart has no size and keeps 0 by 0.
        EXPECT_EQ(line.batch.width, c.width);
        EXPECT_EQ(line.batch.height, c.height);
        // The three ways to name the file, -o with a separate word, -o with the name attached, and
        // --output=, must give the same kind of value.
        EXPECT_EQ(line.batch.outputPath, c.output);
    }
    EXPECT_EQ(parse({"--size=800x400"}).refusal, "option '--size' needs --chart");
    // The option is named by its long form here even when -o was typed. A missing argument, in the
    // next check, names it as it was typed.
    EXPECT_EQ(parse({"-o", "x"}).refusal, "option '--output' needs --chart");
    EXPECT_EQ(parse({"--chart", "-o"}).refusal, "option '-o' requires an argument");
    // "-" (standard output, for the output's opening) in every format.
    for (const char* format : {"--format=text", "--format=csv", "--format=png"}) {
        // A lone "-" after -o must be taken as the option's argument and kept as it is, neither
        // refused as a file name nor read as another option.
        const CommandLine toStandardOutput = parse({"--chart", "--birth=1,12,1988", format, "-o", "-"});
        ASSERT_EQ(toStandardOutput.action, CommandAction::WriteBatchChart) << toStandardOutput.refusal;
        EXPECT_EQ(toStandardOutput.batch.outputPath, "-");
    }
    EXPECT_EQ(parse({"-o", "-"}).refusal, "option '--output' needs --chart");
}

// Each side's bounds, on both sides of each: 320 and 4000 pixels are
// taken, 319 and 4001 are not, for the width and for the height.
TEST(CommandLine, SizeBoundsOfEachSide) {
    for (const bool ofWidth : {true, false}) {
        for (const int side : {319, 320, 4000, 4001}) {
            // The side not under test is 600, well inside the bounds, so that a refusal can only
            // be about the other one.
            const std::string size = ofWidth ? std::to_string(side) + "x600" : "600x" + std::to_string(side);
            // 300 days fit even on the narrowest width of 320 pixels at a day a pixel. With more
            // than 320 days the accepted 320 would be refused for the length of the chart instead.
            const CommandLine line = parse(
                {"--chart", "--start=3,5,1989", "--birth=1,12,1988", "--days=300", "--format=svg", "--size=" + size});
            const bool taken = side == 320 || side == 4000;
            if (taken) {
                ASSERT_EQ(line.action, CommandAction::WriteBatchChart) << size << ": " << line.refusal;
                EXPECT_EQ(ofWidth ? line.batch.width : line.batch.height, side) << size;
                // Also checks the other side, which would reveal a width and a height that were
                // swapped.
                EXPECT_EQ(ofWidth ? line.batch.height : line.batch.width, 600) << size;
            } else {
                EXPECT_EQ(line.action, CommandAction::Refuse) << size;
                EXPECT_EQ(line.refusal, "--size=" + size + ": each side must be at least 320 and at most 4000 pixels");
            }
        }
    }
}

// The options win over the file, the file over the built-in defaults.
TEST(CommandLine, TheFileFillsWhatTheOptionsLeaveOut) {
    // Each value differs from the built-in default, so that a value taken from the file can be
    // told from one that was never set.
    const std::string family =
        "birth = 1988-01-12\nbirth.anna = 2015-06-01\ncycles = s\nformat = json\nprinter = office\n";
    CommandLine line = parseWith(family, {"--chart", "--start=3,5,1989"});
    ASSERT_EQ(line.action, CommandAction::WriteBatchChart) << line.refusal;
    // Records where the birth date came from; it is false again below, where --birth replaces the
    // file's date.
    EXPECT_TRUE(line.birthFromFile);
    EXPECT_EQ(line.batch.birth.month, 1);
    EXPECT_EQ(line.batch.birth.day, 12);
    EXPECT_EQ(line.batch.birth.year, 1988);
    EXPECT_EQ(line.batch.selection, CycleSelection::Sensitivity);
    EXPECT_EQ(line.batch.format, BatchFormat::Json);
    // The file's printer names "LPT1"; it does not make a batch chart print.
    EXPECT_EQ(line.printerTarget, "");
    // The file's printer is kept apart from the --printer option. Were the two merged, the json
    // format in this file would be refused for printing.
    EXPECT_EQ(line.settingsPrinter, "office");

    // The three options stand against three values of the file, and each must win on its own.
    line = parseWith(family, {"--chart", "--birth=2,3,1950", "--cycles=i", "--format=text"});
    ASSERT_EQ(line.action, CommandAction::WriteBatchChart) << line.refusal;
    EXPECT_FALSE(line.birthFromFile);
    EXPECT_EQ(line.batch.birth.year, 1950);
    EXPECT_EQ(line.batch.selection, CycleSelection::Intellectual);
    EXPECT_EQ(line.batch.format, BatchFormat::Text);

    line = parseWith(family, {"--chart", "--who=anna"});
    ASSERT_EQ(line.action, CommandAction::WriteBatchChart) << line.refusal;
    // The file holds a plain birth as well, so the year 2015 shows that --who picks birth.anna and
    // does not fall back to the other.
    EXPECT_EQ(line.batch.birth.year, 2015);
    EXPECT_EQ(line.batch.birth.month, 6);

    // Nothing in the file: the built-in defaults.
    line = parseWith("# nothing\n", {"--chart", "--birth=1,12,1988"});
    // The file's text is a comment line only, so these are the defaults of a line without any
    // settings.
    EXPECT_EQ(line.batch.selection, CycleSelection::All);
    EXPECT_EQ(line.batch.format, BatchFormat::Text);
    EXPECT_EQ(line.settingsPrinter, "");
    // The interactive program takes the file's printer too.
    line = parseWith(family, {});
    EXPECT_EQ(line.action, CommandAction::RunProgram);
    EXPECT_EQ(line.settingsPrinter, "office");
}

TEST(CommandLine, WhatTheFileCannotGive) {
    // Refusals of a file's value begin with the path, the line counted from 1, and the entry as
    // written. The row with "format = xml" has no arguments at all: a bad value also stops the
    // interactive program, which has no use for a format.
    const struct {
        const char* file;
        std::initializer_list<const char*> arguments;
        const char* refusal;
        bool withHint;
    } cases[] = {
        {"birth.anna = 2015-06-01\n",
         {"--chart"},
         "--chart needs --birth=DATE, or birth = DATE in the configuration file",
         true},
        {"birth = 2015-06-01\n",
         {"--chart", "--who=bob"},
         "--who=bob: no birth.bob in /h/.config/tripulsarium/config",
         false},
        {"birth.anna = 2015-06-01\n",
         {"--chart", "--who=anna", "--birth=1,1,1990"},
         "--birth and --who cannot both be given",
         true},
        {"", {"--who=anna"}, "option '--who' needs --chart", true},
        {"", {"--chart", "--who=a b"}, "--who='a b': a name is letters, digits, '-' and '_'", false},
        // Each value of the file is read as the option's, whether it is
        // used or not.
        {"birth = 2027-02-31\n",
         {"--chart", "--birth=1,1,1990"},
         "/h/.config/tripulsarium/config:1: birth = 2027-02-31: not a day of the calendar: February 2027 has 28 days",
         false},
        {"birth = 1,1,1990\nbirth.x = 13,1,1990\n",
         {"--chart"},
         "/h/.config/tripulsarium/config:2: birth.x = 13,1,1990: the month must be above 0 and at most 12",
         false},
        {"cycles = Q\n",
         {"--chart", "--birth=1,1,1990", "--cycles=A"},
         "/h/.config/tripulsarium/config:1: cycles = Q: expected P, S, I or A",
         false},
        {"format = xml\n",
         {},
         "/h/.config/tripulsarium/config:1: format = xml: expected text, csv, json, ics, svg, png or pdf",
         false},
        // A format from the file passes the checks the option does.
        {"birth = 1,1,1990\nformat = csv\n",
         {"--chart", "--printer=office"},
         "--printer prints the text and pdf formats only",
         true},
    };
    for (const auto& c : cases) {
        const CommandLine line = parseWith(c.file, c.arguments);
        EXPECT_EQ(line.action, CommandAction::Refuse) << c.refusal;
        EXPECT_EQ(line.refusal, c.refusal);
        // The hint follows the same rule as for the options: a bad value in the file goes without
        // it, and options that clash or are missing get it.
        EXPECT_EQ(line.withHint, c.withHint) << c.refusal;
    }
}

// --color's words as GNU programs take them; without one, always.
TEST(CommandLine, ColourChoices) {
    // The word after --color is optional and has to be attached with "=". Both spellings, --color
    // and --colour, are taken, and leaving the option out is the same as auto.
    const struct {
        std::initializer_list<const char*> arguments;
        ColourChoice choice;
    } cases[] = {
        {{}, ColourChoice::Auto},
        {{"--color"}, ColourChoice::Always},
        {{"--color=always"}, ColourChoice::Always},
        {{"--color=yes"}, ColourChoice::Always},
        {{"--color=force"}, ColourChoice::Always},
        {{"--colour=never"}, ColourChoice::Never},
        {{"--color=no"}, ColourChoice::Never},
        {{"--color=none"}, ColourChoice::Never},
        {{"--color=auto"}, ColourChoice::Auto},
        {{"--color=tty"}, ColourChoice::Auto},
        {{"--color=if-tty"}, ColourChoice::Auto},
        {{"--color=never", "--color=always"}, ColourChoice::Always},  // the last wins
        {{"--color=never", "--printer=office"}, ColourChoice::Never},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        // The choice of colour alone must not change what the program does, so the action stays
        // the interactive program in each row.
        EXPECT_EQ(line.action, CommandAction::RunProgram) << line.refusal;
        EXPECT_EQ(line.colour, c.choice) << (c.arguments.size() ? *c.arguments.begin() : "(none)");
    }
    // A wrong word is refused with the three main words only, though the synonyms in the table are
    // accepted too.
    EXPECT_EQ(parse({"--color=sometimes"}).refusal, "--color=sometimes: expected always, auto or never");
    EXPECT_EQ(parse({"--color="}).refusal, "--color='': expected always, auto or never");
    // A batch chart has no screen to colour, and takes the option all the same.
    EXPECT_EQ(parse({"--chart", "--birth=1,12,1988", "--color=never"}).action, CommandAction::WriteBatchChart);
}

TEST(CommandLine, TodayAndItsOptions) {
    // Without --start the day is left open and marked by startToday, as for a chart.
    CommandLine line = parse({"--today", "--birth=1988-01-12"});
    ASSERT_EQ(line.action, CommandAction::ShowToday) << line.refusal;
    EXPECT_TRUE(line.batch.startToday);
    EXPECT_EQ(line.batch.format, BatchFormat::Text);
    // An explicit --start replaces today, and json and an output file are allowed. The refused
    // table below holds what --today does not take.
    line = parse({"--today", "--birth=1988-01-12", "--start=2027-01-05", "--cycles=p", "--format=json", "-o", "t"});
    ASSERT_EQ(line.action, CommandAction::ShowToday) << line.refusal;
    EXPECT_EQ(line.batch.start.day, 5);
    EXPECT_EQ(line.batch.selection, CycleSelection::Physical);
    EXPECT_EQ(line.batch.format, BatchFormat::Json);
    EXPECT_EQ(line.batch.outputPath, "t");
    // The file's birth and cycles, not its format (the chart's).
    line = parseWith("birth = 1988-01-12\ncycles = i\nformat = csv\n", {"--today"});
    ASSERT_EQ(line.action, CommandAction::ShowToday) << line.refusal;
    EXPECT_EQ(line.batch.selection, CycleSelection::Intellectual);
    // The csv of the file is passed over and text is used. The same format given as an option is
    // refused in the table below, so the file's format must not go through that check.
    EXPECT_EQ(line.batch.format, BatchFormat::Text);
    // The rows with --days, --size, --printer and --format have a valid birth date, so that the
    // refusal is about the option that does not go with --today.
    const struct {
        std::initializer_list<const char*> arguments;
        const char* refusal;
    } refused[] = {
        {{"--today"}, "--today needs --birth=DATE, or birth = DATE in the configuration file"},
        {{"--today", "--chart", "--birth=1,1,1990"}, "--chart and --today cannot both be given"},
        {{"--today", "--birth=1,1,1990", "--format=csv"}, "--today writes the text and json formats only"},
        {{"--today", "--birth=1,1,1990", "--format=ics"}, "--today writes the text and json formats only"},
        {{"--today", "--birth=1,1,1990", "--days=3"}, "--days and --size are for --chart, not --today"},
        {{"--today", "--birth=1,1,1990", "--size=800x400"}, "--days and --size are for --chart, not --today"},
        {{"--today", "--birth=1,1,1990", "--printer=office"}, "--today is not printed: -o FILE writes it to a file"},
        {{"--today", "--birth=1,1,1990", "--who=anna"}, "--birth and --who cannot both be given"},
    };
    for (const auto& c : refused) {
        line = parse(c.arguments);
        EXPECT_EQ(line.action, CommandAction::Refuse) << c.refusal;
        EXPECT_EQ(line.refusal, c.refusal);
    }
}

// An iCalendar date is a whole day of the years 1 to 9999: the chart must
// start on one and end by 9999-12-31.
TEST(CommandLine, CalendarFilesOfWholeDates) {
    // One message serves for a fractional start, a year out of range and a span that is too long,
    // so a failing row does not tell which check spoke.
    const char* const NOT_WHOLE =
        "--format=ics: an iCalendar date is a whole day of the years 1 to 9999; the chart "
        "must start on one and end by 9999-12-31";
    // The end is start + days - 1: from 1 December 9999, 31 days end on the 31st and are taken,
    // while 32 would reach the year 10000. 2,30,1989 passes because its day is whole, even though
    // it has to be carried into March. 1E30 days must be refused without trouble from the size of
    // the number.
    const struct {
        const char* start;
        const char* days;
        bool taken;
    } cases[] = {
        {"--start=1989-03-05", "--days=10", true},  {"--start=2,30,1989", "--days=10", true},
        {"--start=9999-12-01", "--days=31", true},  {"--start=9999-12-01", "--days=32", false},
        {"--start=3,5.5,1989", "--days=10", false}, {"--start=3,5,10000", "--days=1", false},
        {"--start=0001-01-01", "--days=1", true},   {"--start=3,5,1989", "--days=1E30", false},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse({"--chart", "--birth=1,12,1988", "--format=ics", c.start, c.days});
        EXPECT_EQ(line.action, c.taken ? CommandAction::WriteBatchChart : CommandAction::Refuse)
            << c.start << " " << c.days;
        EXPECT_EQ(line.refusal, c.taken ? "" : NOT_WHOLE) << c.start << " " << c.days;
    }
    // From today, the span is checked once today is known.
    BatchRequest fromToday;
    // Stands for the request after today's date has been filled in, which parseCommandLine alone
    // does not show; calendarSpanRefusal is therefore called directly.
    fromToday.start = {1, 4, 2027};
    fromToday.daysToDisplay = 3e6f;  // some 8,000 years
    // 3,000,000 days are about 8,213 years, and from 2027 that ends beyond 9999. With 365 days the
    // same start is accepted, and an empty string means no refusal.
    EXPECT_EQ(calendarSpanRefusal(fromToday), NOT_WHOLE);
    fromToday.daysToDisplay = 365;
    EXPECT_EQ(calendarSpanRefusal(fromToday), "");
    // The printer is refused for ics because of the format, with the same words as for csv and
    // svg.
    EXPECT_EQ(parse({"--chart", "--birth=1,12,1988", "--format=ics", "--printer=office"}).refusal,
              "--printer prints the text and pdf formats only");
}

TEST(CommandLine, BatchDefaultsAndThePrinterTarget) {
    const CommandLine line = parse({"--chart", "--start=3,5,1989", "--birth=1,12,1988", "--printer=office"});
    // A chart without --days covers 31 days, the first one included.
    EXPECT_EQ(line.batch.daysToDisplay, 31);
    EXPECT_EQ(line.batch.selection, CycleSelection::All);
    EXPECT_EQ(line.batch.format, BatchFormat::Text);
    // A printer given as an option goes into printerTarget, unlike the file's printer, and does
    // make the chart go to the printer; the text format used by default is one that may be
    // printed.
    EXPECT_EQ(line.printerTarget, "office");
}

}  // namespace
