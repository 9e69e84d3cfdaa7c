// The spooler's calls made through libcups: the SpoolerSystem record of
// the real scheduler, and the connections it keeps between calls.
#pragma once
#include "platform/events/step_deadline.h"
#include "platform/spooler/print_spooler.h"

// What the libcups calls keep between them: the connection of the job in
// progress (a job's document holds its connection until the job ends), the
// connection for the questions and the cancelling, and whether a pending
// Ctrl+C or ending signal cuts a wait on the scheduler short (once the
// program's signals wait on their descriptor), so that no such wait keeps
// them from being served.
struct SpoolerConnection {
    void* job = nullptr;
    void* questions = nullptr;
    bool watchSignals = false;
    // How long one call of the spooler's may wait on the scheduler: as long
    // as a printer step may wait for a device.
    int requestDeadlineMilliseconds = printerStepDeadlineMilliseconds();
    long long giveUpAt = 0;       // a wait ends at this monotonic time; 0: none
    bool deadlinePassed = false;  // a wait of the call ended for giveUpAt
    // The MIME type of a job's document; null: plain text, the listing's.
    const char* documentFormat = nullptr;
};

// The spooler reached through libcups, which honours CUPS_SERVER and the
// user's client.conf and lpoptions. It never asks for a password.
SpoolerSystem cupsSpoolerSystem(SpoolerConnection& connection);
