// A printer chart whose device refuses one byte, at every place of the
// listing in turn, through the real printer device's write loop: the bytes
// that reach the printer are the clean listing with what the device took of
// the failed step sent again, then that step whole, and nothing else lost or
// doubled.
#include <cerrno>

#include <gtest/gtest.h>

#include "chart/printer_chart.h"
#include "errors/error_handler.h"
#include "platform/printer/printer_device.h"
#include "support/chart_request.h"
#include "support/listing_recovery.h"
#include "support/scripted_console.h"

namespace {

constexpr int DEADLINE = 50;        // milliseconds, shortened for the test
constexpr long LARGEST_TAKE = 997;  // a device that takes long writes in parts

enum class Refusal {
    NotReadyUntilTheDeadline,  // the write waits in vain
    WriteError,                // the write fails with EIO
};

// A printer that takes every byte, in parts, but once refuses the byte at
// index refused of what it has taken: it takes nothing more until the write
// that reached it has waited out its deadline, or fails that write with EIO.
struct RefusingPrinter {
    Refusal refusal = Refusal::NotReadyUntilTheDeadline;
    std::size_t refused = 0;
    bool refusing = false;  // reached the byte and not yet over it
    bool over = false;
    long long refusedSince = 0;
    long long now = 0;
    std::string received;
};

RefusingPrinter& printerOf(void* context) { return *static_cast<RefusingPrinter*>(context); }

long refusingWrite(void* context, int, const char* data, unsigned long size) {
    RefusingPrinter& p = printerOf(context);
    if (!p.over && p.received.size() == p.refused) {
        if (!p.refusing) {
            p.refusing = true;
            p.refusedSince = p.now;
        }
        if (p.refusal == Refusal::WriteError) {
            p.over = true;
            errno = EIO;
            return -1;
        }
        // The attempt at the deadline is the last one refused.
        if (p.now >= p.refusedSince + DEADLINE) p.over = true;
        errno = EAGAIN;
        return -1;
    }
    long take = std::min<long>(static_cast<long>(size), LARGEST_TAKE);
    if (!p.over && p.received.size() < p.refused) {
        take = std::min<long>(take, static_cast<long>(p.refused - p.received.size()));
    }
    p.received.append(data, static_cast<std::size_t>(take));
    return take;
}

PrinterSystem refusingSystem(RefusingPrinter& printer) {
    PrinterSystem system;
    system.context = &printer;
    system.exists = [](void*, const char*) { return true; };
    system.isRegularFile = [](void*, const char*) { return false; };
    system.open = [](void*, const char*, int) { return 3; };
    system.write = refusingWrite;
    system.waitWritable = [](void* c, int, int, int milliseconds) {
        printerOf(c).now += milliseconds;
        return 0;
    };
    system.sleep = [](void* c, int milliseconds) { printerOf(c).now += milliseconds; };
    system.nowMilliseconds = [](void* c) { return printerOf(c).now; };
    system.lock = [](void*, int, int) { return 0; };
    system.getStatus = [](void*, int, int*) {
        errno = ENOTTY;
        return -1;
    };
    system.setAbort = [](void*, int, int) { return -1; };
    system.isTerminal = [](void*, int) { return false; };
    system.makeRaw = [](void*, int) { return 0; };
    system.close = [](void*, int) { return 0; };
    return system;
}

struct ListingRun {
    RefusingPrinter printer;
    PrinterDeviceContext device;
    ProgramState state;
    KeyScript script;
    std::string failure;

    // The chart: from 10 December 1989 for 40 days, born 25 December 1960:
    // a birthday banner, the month and the year change, one-digit days.
    ListingRun(Refusal refusal, std::size_t refused, bool refuses) {
        printer.refusal = refusal;
        printer.refused = refused;
        printer.over = !refuses;
        device.system = refusingSystem(printer);
        device.devicePaths = {"/dev/usb/lp0"};
        device.stepDeadlineMilliseconds = DEADLINE;
        attachKeyScript(state.console, script);
        state.printer.device = realPrinterDevice(device);
        installErrorHandler(state);
        setChartRequest(state, {12, 10, 1989}, {12, 25, 1960}, 40);
        if (refuses) typeKeys(script, "\n");
        try {
            writePrinterChart(state);
        } catch (const InputEnded&) {
            failure = "the operator was asked more than once";
        } catch (const ProgramExit& exit) {
            failure = "the program ended with status " + std::to_string(exit.status);
        }
    }
};

TEST(PrinterRecoveryTest, EveryRefusedByteRepeatsExactlyItsStep) {
    const ListingRun cleanRun(Refusal::WriteError, 0, false);
    ASSERT_EQ(cleanRun.failure, "");
    const std::string clean = cleanRun.printer.received;
    ASSERT_NE(clean.find("--- HAPPY  29  BIRTHDAY ---"), std::string::npos);
    ASSERT_NE(clean.find("Sun  Dec 31  1989 "), std::string::npos);
    ASSERT_NE(clean.find("Mon  Jan 1  1990 "), std::string::npos);
    ASSERT_EQ(clean.substr(clean.size() - 3), "\f\r\n");
    const struct {
        Refusal refusal;
        const char* name;
        const char* message;
    } devices[] = {
        {Refusal::NotReadyUntilTheDeadline, "takes part, then not ready until the deadline",
         "DEVICE NOT READY. FIX AND PRESS ENTER."},
        {Refusal::WriteError, "fails with an error", "DEVICE NOT READY. FIX AND PRESS ENTER."},
    };
    for (const auto& d : devices) {
        SCOPED_TRACE(d.name);
        int wrong = 0;
        for (std::size_t k = 0; k < clean.size() && wrong < 5; ++k) {
            const ListingRun run(d.refusal, k, true);
            const std::string expected = listingAfterRefusal(clean, k);
            const bool right = run.failure.empty() && run.printer.received == expected &&
                               trimmedRow(run.state.console, 1) == d.message &&
                               trimmedRow(run.state.console, 2).empty() && run.script.keys.empty();
            if (!right) {
                ++wrong;
                std::size_t differs = 0;
                while (differs < expected.size() && differs < run.printer.received.size() &&
                       expected[differs] == run.printer.received[differs]) {
                    ++differs;
                }
                ADD_FAILURE() << "refused byte " << k << ": " << run.failure << "\nfrom byte " << differs
                              << " expected \"" << expected.substr(differs, 80) << "\"\n          got \""
                              << run.printer.received.substr(differs, 80) << "\"\n"
                              << screenText(run.state.console);
            }
        }
    }
}

}  // namespace
