// The texts of --help and --version.
#include "app/usage_text.h"

#ifndef TRIPULSARIUM_VERSION
// Used when the build defines no version. A definition from the build must be a quoted string
// literal, because versionText joins it to its neighbours by placing literals side by side.
#define TRIPULSARIUM_VERSION "0.0.0"
#endif
#ifndef TRIPULSARIUM_COPYRIGHT
#define TRIPULSARIUM_COPYRIGHT "the TRIPULSARIUM developers"
#endif

// The whole text is one literal, joined by the compiler from a piece per line, so each piece needs
// its own "\n" or two lines run together. Nothing ties it to the code it describes: a new name in
// FORMAT_NAMES, another default or another exit status has to be entered here by hand. Some of it
// is deliberately shorter than what is accepted: --color also takes synonyms such as "yes" and
// "tty", which readColour maps to the three words listed. The --today form lists no --days, as the
// glance sets its own number of days.
std::string usageText() {
    return "Usage: tripulsarium [--printer=TARGET] [--color=WHEN]\n"
           "       tripulsarium --chart [--birth=DATE|--who=NAME] [--start=DATE] [--days=N]\n"
           "                    [--cycles=P|S|I|A] [--format=text|csv|json|ics|svg|png|pdf]\n"
           "                    [--size=WxH] [-o FILE] [--printer=TARGET]\n"
           "       tripulsarium --today [--birth=DATE|--who=NAME] [--start=DATE]\n"
           "                    [--cycles=P|S|I|A] [--format=text|json] [-o FILE]\n"
           "Draws biorhythm charts on an 80 x 25 terminal, or prints them.\n"
           "\n"
           "  -h, --help            show this help and exit\n"
           "  -V, --version         show the version and exit\n"
           "      --printer=TARGET  print on TARGET: a spooler destination, or a device\n"
           "                        or file when it starts with '/'\n"
           "      --color[=WHEN]    colour the chart's letters on the screen: always,\n"
           "                        auto (on a terminal with colours, the default), never\n"
           "      --chart           write one chart on standard output, without the screen\n"
           "                        (with --printer: prints its listing on TARGET)\n"
           "      --today           each cycle today: its value, whether it rises or falls,\n"
           "                        its next critical day and peak (--start: another day)\n"
           "      --birth=DATE      the birth date (default: the configuration file's)\n"
           "      --who=NAME        the birth date that the file gives as birth.NAME\n"
           "      --start=DATE      the chart's first day (default today)\n"
           "      --days=N          the number of days (default 31)\n"
           "      --cycles=C        P physical, S sensitivity, I intellectual,\n"
           "                        A all (default)\n"
           "      --format=F        text (the printed listing, default), csv, json,\n"
           "                        ics (the critical days and birthdays as calendar\n"
           "                        events), or a picture: svg, png, pdf (on the\n"
           "                        system's paper)\n"
           "      --size=WxH        the svg or png picture's size (default 1200x600)\n"
           "  -o, --output=FILE     write the chart to FILE ('-': standard output)\n"
           "A DATE is month,day,year (3,5,1989) or YYYY-MM-DD (1989-03-05).\n"
           "The configuration file ~/.config/tripulsarium/config holds defaults:\n"
           "birth = DATE, birth.NAME = DATE, cycles, format, printer.\n"
           "\n"
           "Exit status: 0 on success; 1 when redirected input ends early, the terminal\n"
           "cannot show the screen or a picture cannot be drawn; 2 for a bad command line;\n"
           "73 when the file of -o cannot be created; 74 for a write error; 130 after\n"
           "Ctrl+C; the error number after a fatal error or a failed printer.\n"
           "Full documentation: man tripulsarium\n";
}

// Points to a string literal, which lives as long as the program; callers must not free or change
// it.
const char* programVersion() { return TRIPULSARIUM_VERSION; }

// As GNU programs say it: the name and version, the copyright, the licence.
std::string versionText() {
    // The macros stand between literals and the compiler joins them all before the std::string is
    // made. With the fallback version the first line reads "tripulsarium 0.0.0". The "\n" after
    // each macro is a separate piece, because the macro's text brings no line end.
    return "tripulsarium " TRIPULSARIUM_VERSION
           "\n"
           "Copyright (C) " TRIPULSARIUM_COPYRIGHT
           "\n"
           "License MIT: <https://spdx.org/licenses/MIT.html>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}
