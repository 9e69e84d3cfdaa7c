// Printer faults through the whole program: printer charts whose device fails
// at random places with every class of failure must still leave exactly the
// listing on the paper, with each failed step's accepted characters followed
// by the step run again; a device that never comes back asks again at every
// Enter; a device that does not exist ends the program with the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/driver.h"
#include "support/test_program.h"

namespace {

const std::string NOT_READY = "DEVICE NOT READY. FIX AND PRESS ENTER.";
const std::string BAD_DISK = "BAD DISK. REPALCE AND PRESS ENTER.";
const std::string DISK_FULL = "DISK FULL. REPLACE AND PRESS ENTER.";
const std::string WRITE_PROTECTED = "DISK WRITE PROTECTED. CHANGE AND PRESS ENTER.";

const std::string& operatorMessageFor(ErrorNumber number) {
    switch (number) {
        case 24:
        case 25:
        case 27: return NOT_READY;
        case 67: return DISK_FULL;
        case 70: return WRITE_PROTECTED;
        default: return BAD_DISK;  // 57, and a write taken only in part
    }
}

// One output step of the listing as the chart means it: a fixed text, or a
// move to a column, whose characters depend on where the line stands.
struct ListingStep {
    bool isMove;
    Text text;   // the fixed text
    int column;  // the column a move goes to
};

bool allSpaces(const Text& text) { return !text.empty() && text.find_first_not_of(' ') == Text::npos; }

bool isLineStep(const Text& text) { return text.size() >= 2 && text.find("\r\n") == text.size() - 2; }

bool isLetters(const Text& text, std::size_t count) {
    return text.size() == count && std::all_of(text.begin(), text.end(),
                                               [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool isNumbers(const Text& text) {
    return !text.empty() && text.back() == ' ' && text.find_first_not_of(" 0123456789.E+-") == Text::npos;
}

// Reads the texts of a fault-free chart's output steps back into its steps,
// failing when a text is not exactly one step: the legend and header lines,
// then per day an optional banner and its empty line, weekday, separator,
// month, day and year, the moves to columns 19..66 with the symbols between
// them, and the line end; last the form feed.
std::vector<ListingStep> stepsOfListing(const std::vector<PrinterWrite>& writes) {
    std::vector<ListingStep> steps;
    std::size_t next = 0;
    auto take = [&](auto&& fits, const char* what) -> Text {
        if (next >= writes.size() || !fits(writes[next].data)) {
            ADD_FAILURE() << "write " << next << " is no " << what << " step: \""
                          << (next < writes.size() ? writes[next].data : Text("<none>")) << "\"";
            throw std::runtime_error("listing unreadable");
        }
        steps.push_back({false, writes[next].data, 0});
        return writes[next++].data;
    };
    for (int line = 1; line <= 11; ++line) take(isLineStep, "layout line");
    EXPECT_EQ(steps.front().text, Text(36, ' ') + "SYMBOLS\r\n");
    while (next < writes.size() && writes[next].data != "\f\r\n") {
        if (writes[next].data.find("HAPPY") != Text::npos) {
            take(isLineStep, "banner");
            take([](const Text& t) { return t == "\r\n"; }, "empty line");
        }
        int column = 0;  // zero-based, from the line start
        column += static_cast<int>(take([](const Text& t) { return isLetters(t, 3); }, "weekday").size());
        column += static_cast<int>(take([](const Text& t) { return t == "  "; }, "separator").size());
        column += static_cast<int>(take([](const Text& t) { return isLetters(t, 3); }, "month").size());
        column += static_cast<int>(take(isNumbers, "day and year").size());
        for (int k = 19; k <= 66; ++k) {
            if (column < k - 1) {
                const Text spaces = take(allSpaces, "move");
                EXPECT_EQ(static_cast<int>(spaces.size()), k - 1 - column) << "move to column " << k;
                steps.back() = {true, Text(), k};
                column = k - 1;
            } else {
                EXPECT_EQ(column, k - 1) << "a day line's date part runs past column 18";
                steps.push_back({true, Text(), k});  // the move that sends nothing
            }
            if (k == 66) {
                take([](const Text& t) { return t == "\r\n"; }, "line end");
            } else if (next < writes.size() && writes[next].data.size() == 1 &&
                       Text("PSIX").find(writes[next].data[0]) != Text::npos) {
                take([](const Text&) { return true; }, "symbol");
                column = k;
            }
        }
    }
    take([](const Text& t) { return t == "\f\r\n"; }, "form feed");
    EXPECT_EQ(next, writes.size()) << "writes after the form feed";
    return steps;
}

// The fault-free listing cut into what each of its output steps sends, as
// stepsOfListing reads them (the steps of a day line go to the device in one
// write, so the cuts come from the listing's layout).
std::vector<PrinterWrite> stepTextsOf(const Text& paper) {
    std::vector<PrinterWrite> texts;
    std::size_t at = 0;
    auto take = [&](std::size_t count) {
        texts.push_back({paper.substr(at, count), count});
        at += count;
    };
    auto toLineEnd = [&] { return paper.find("\r\n", at) + 2 - at; };
    for (int line = 1; line <= 11; ++line) take(toLineEnd());
    while (at < paper.size() && paper.compare(at, 3, "\f\r\n") != 0) {
        if (paper.substr(at, toLineEnd()).find("HAPPY") != Text::npos) {
            take(toLineEnd());
            take(2);
        }
        take(3);                  // weekday
        take(2);                  // separator
        take(3);                  // month
        std::size_t numbers = 0;  // day and year: a sign position, characters, a blank, twice
        for (int i = 0; i < 2; ++i) {
            ++numbers;
            while (at + numbers < paper.size() && paper[at + numbers] != ' ') ++numbers;
            ++numbers;
        }
        take(numbers);
        int column = static_cast<int>(8 + numbers);  // zero-based
        for (int k = 19; k <= 66; ++k) {
            if (column < k - 1) {
                take(static_cast<std::size_t>(k - 1 - column));
            } else if (column > k - 1) {
                take(2 + static_cast<std::size_t>(k - 1));  // a line end first
            }
            column = k - 1;
            if (k == 66) {
                take(2);
            } else if (Text("PSIX").find(paper[at]) != Text::npos) {
                take(1);
                column = k;
            }
        }
    }
    take(paper.size() - at);  // the form feed
    return texts;
}

std::uint8_t columnAfter(std::uint8_t column, const Text& characters) {
    for (char c : characters) {
        if (c == '\r') {
            column = 0;
        } else if (static_cast<unsigned char>(c) >= 32) {
            ++column;
        }
    }
    return column;
}

// What a step sends from the given column count.
Text charactersOf(const ListingStep& step, std::uint8_t column) {
    if (!step.isMove) return step.text;
    const int wanted = step.column - 1;
    if (wanted < column) return "\r\n" + Text(static_cast<std::size_t>(wanted), ' ');
    return Text(static_cast<std::size_t>(wanted - column), ' ');
}

// The paper and the write calls that the faults must give: each failed step's
// accepted characters, then the step run again from where the line stands.
struct FaultedListing {
    Text paper;
    std::vector<PrinterWrite> writes;
    std::map<std::string, int> messages;
};

FaultedListing listingWithFaults(const std::vector<ListingStep>& steps, std::deque<PrinterFault> faults,
                                 const std::deque<ErrorNumber>& openFailures) {
    FaultedListing listing;
    for (ErrorNumber number : openFailures) ++listing.messages[operatorMessageFor(number)];
    std::uint8_t column = 0;
    for (const ListingStep& step : steps) {
        for (;;) {
            const Text characters = charactersOf(step, column);
            if (characters.empty()) break;  // nothing reaches the device, nothing can fail
            while (!faults.empty() && faults.front().byteIndex < listing.paper.size()) faults.pop_front();
            const std::size_t start = listing.paper.size();
            if (faults.empty() || faults.front().byteIndex >= start + characters.size()) {
                listing.paper += characters;
                listing.writes.push_back({characters, characters.size()});
                column = columnAfter(column, characters);
                break;
            }
            const std::size_t accepted = faults.front().byteIndex - start;
            ++listing.messages[operatorMessageFor(faults.front().number)];
            faults.pop_front();
            listing.paper += characters.substr(0, accepted);
            listing.writes.push_back({characters, accepted});
            column = columnAfter(column, characters.substr(0, accepted));
        }
    }
    return listing;
}

// Every row the screen showed: scrolled off, wiped by a clear, or there now.
int timesShown(const KeyScript& script, const ConsoleServices& console, const std::string& message) {
    int found = 0;
    auto countIn = [&](const std::string& row) {
        for (std::size_t at = row.find(message); at != std::string::npos; at = row.find(message, at + 1)) ++found;
    };
    for (const std::string& row : script.scrolledOff) countIn(row);
    for (const std::string& row : script.clearedRows) countIn(row);
    for (int row = 1; row <= SCREEN_ROWS; ++row) countIn(trimmedRow(console, row));
    return found;
}

struct ChartRun : TestProgram {
    int status = -1;

    ChartRun(const std::string& answers, std::deque<PrinterFault> faults, std::deque<ErrorNumber> openFailures,
             int enters) {
        printer.faults = std::move(faults);
        printer.openFailures = std::move(openFailures);
        typeKeys(script, " " + answers + "2\n" + std::string(static_cast<std::size_t>(enters), '\n') + "n");
        status = runProgram(state);
    }

    int count(const std::string& message) const { return timesShown(script, state.console, message); }
};

std::string number(int value) { return std::to_string(value); }

TEST(PrinterFaultTest, FaultsAtRandomPlacesLeaveTheListingWithEachFailedStepRepeated) {
    std::mt19937 random(4242);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static constexpr const char* SELECTIONS[] = {"p", "S", "i", "A"};
    static constexpr ErrorNumber WRITE_FAILURES[] = {24, 25, 27, 57, ACCEPTED_IN_PART};
    int charts = 0, faultsMet = 0, partFaults = 0, banners = 0, newLines = 0;
    for (int chart = 0; chart < 250 && !::testing::Test::HasFailure(); ++chart) {
        const int month = pick(1, 12), day = pick(1, 28), year = pick(1900, 2100), days = pick(1, 15);
        // A birth date on one of the chart's days in some charts: a banner.
        const bool birthday = pick(0, 2) == 0;
        const int birthDay = birthday ? std::min(28, day + pick(0, days - 1)) : pick(1, 28);
        const int birthMonth = birthday ? month : pick(1, 12);
        const std::string answers = number(month) + "," + number(day) + "," + number(year) + "\n" + number(birthMonth) +
                                    "," + number(birthDay) + "," + number(year - pick(1, 90)) + "\n" + number(days) +
                                    "\n" + SELECTIONS[pick(0, 3)] + "\n";

        const ChartRun clean(answers, {}, {}, 0);
        ASSERT_EQ(clean.status, 0) << answers;
        std::vector<ListingStep> steps;
        try {
            steps = stepsOfListing(stepTextsOf(clean.printer.received));
        } catch (const std::runtime_error&) {
            FAIL() << "the fault-free listing of " << answers << " cannot be read back into its steps";
        }
        banners += clean.printer.received.find("HAPPY") != Text::npos;
        const FaultedListing same = listingWithFaults(steps, {}, {});
        ASSERT_EQ(same.paper, clean.printer.received) << "the steps read back are not the listing";

        std::deque<PrinterFault> faults;
        std::size_t at = 0;
        for (int i = pick(1, 6); i > 0; --i) {
            // Now and then two faults on the same byte: the repeated step fails again at once.
            at += static_cast<std::size_t>(
                pick(0, 3) == 0 ? 0 : pick(0, static_cast<int>(clean.printer.received.size()) / 3));
            faults.push_back({at, WRITE_FAILURES[pick(0, 4)]});
        }
        std::deque<ErrorNumber> openFailures;
        for (int i = pick(0, 3) == 0 ? pick(1, 2) : 0; i > 0; --i) openFailures.push_back(pick(0, 1) == 0 ? 67 : 70);

        const FaultedListing expected = listingWithFaults(steps, faults, openFailures);
        int messages = 0;
        for (const auto& entry : expected.messages) messages += entry.second;
        const ChartRun faulty(answers, faults, openFailures, messages);
        SCOPED_TRACE("chart " + answers);
        EXPECT_EQ(faulty.status, 0);
        EXPECT_TRUE(faulty.script.keys.empty()) << "the program asked for fewer Enters than there were faults";
        EXPECT_EQ(faulty.printer.received, expected.paper);
        // Every write's refused part is given up: what follows it is a step
        // run again, never the rest of the write.
        std::size_t paperAt = 0;
        for (const PrinterWrite& write : faulty.printer.writes) {
            EXPECT_EQ(faulty.printer.received.compare(paperAt, write.accepted, write.data, 0, write.accepted), 0);
            paperAt += write.accepted;
        }
        for (const std::string* message : {&NOT_READY, &BAD_DISK, &DISK_FULL, &WRITE_PROTECTED}) {
            const auto found = expected.messages.find(*message);
            EXPECT_EQ(faulty.count(*message), found == expected.messages.end() ? 0 : found->second) << *message;
        }
        EXPECT_EQ(faulty.printer.openCount, 1 + static_cast<int>(openFailures.size()));
        EXPECT_EQ(faulty.printer.closeCount, 1);
        ++charts;
        faultsMet += messages;
        for (const PrinterWrite& write : expected.writes) {
            // A move behind a repeated prefix: the line stands past its column.
            newLines += write.data.size() > 2 && write.data.starts_with("\r\n");
        }
        for (std::size_t i = 0; i < faults.size(); ++i) {
            partFaults += faults[i].number == ACCEPTED_IN_PART;
        }
    }
    EXPECT_EQ(charts, 250);
    EXPECT_GT(faultsMet, 500);
    EXPECT_GT(partFaults, 50);
    EXPECT_GT(banners, 30);
    EXPECT_GT(newLines, 10);
}

// A device that never comes back: every Enter brings the message again and
// one more attempt, never an attempt without a key; the end of the input ends
// the program.
TEST(PrinterFaultTest, DeviceThatNeverComesBackAsksAgainAtEveryEnter) {
    struct Case {
        const char* name;
        bool atOpening;
        ErrorNumber number;
        const std::string* message;
    };
    const Case cases[] = {
        {"not ready", false, 24, &NOT_READY},
        {"out of paper", false, 27, &NOT_READY},
        {"taken in part", false, ACCEPTED_IN_PART, &BAD_DISK},
        {"no file handle", true, 67, &DISK_FULL},
        {"locked", true, 70, &WRITE_PROTECTED},
    };
    for (const Case& c : cases) {
        for (int enters : {0, 1, 7, 60}) {
            SCOPED_TRACE(std::string(c.name) + ", Enters: " + std::to_string(enters));
            TestProgram program;
            auto& [state, script, printer] = program;
            if (c.atOpening) {
                printer.everyOpenFails = c.number;
            } else {
                printer.failEveryWrite = true;
                printer.everyWriteNumber = c.number;
            }
            typeKeys(script, " 3,5,1989\n1,12,1988\n10\na\n2\n" + std::string(static_cast<std::size_t>(enters), '\n'));
            EXPECT_EQ(runProgram(state), EXIT_INPUT_ENDED);
            const int attempts = c.atOpening ? printer.openCount : static_cast<int>(printer.writes.size());
            EXPECT_EQ(attempts, enters + 1);
            EXPECT_TRUE(printer.received.empty());
            EXPECT_EQ(timesShown(script, state.console, *c.message), enters + 1);
            if (!c.atOpening) {
                for (const PrinterWrite& write : printer.writes) {
                    EXPECT_EQ(write.data, Text(36, ' ') + "SYMBOLS\r\n");  // always the first step again
                }
            }
        }
    }
}

// A printer that does not exist or cannot be reached ends the program with
// the report and the error's number as the exit status.
TEST(PrinterFaultTest, FatalOpeningEndsTheProgramWithTheReport) {
    struct Case {
        ErrorNumber number;
        const char* text;
    };
    const Case cases[] = {{68, "Device unavailable"}, {75, "Path/File access error"}, {76, "Path not found"}};
    for (const Case& c : cases) {
        for (const char* keysAfter : {"x", ""}) {
            SCOPED_TRACE(std::string(c.text) + (*keysAfter ? ", a key for the report" : ", no key left"));
            TestProgram program;
            auto& [state, script, printer] = program;
            printer.openFailures = {c.number};
            typeKeys(script, std::string(" 3,5,1989\n1,12,1988\n10\na\n2\n") + keysAfter);
            EXPECT_EQ(runProgram(state), c.number);
            EXPECT_TRUE(script.keys.empty());
            const std::string screen = screenText(state.console);
            EXPECT_NE(screen.find(std::string(c.text) + " in printer chart"), std::string::npos) << screen;
            EXPECT_NE(screen.find("Hit any key to return to system"), std::string::npos) << screen;
            EXPECT_EQ(printer.openCount, 1);
            EXPECT_TRUE(writeSizes(printer).empty());
            EXPECT_EQ(screen.find("PRESS ENTER"), std::string::npos) << "no operator message for a fatal number";
        }
    }
}

}  // namespace
