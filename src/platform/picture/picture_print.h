// --format=pdf --printer=DESTINATION: the chart's PDF as a job of its own
// (application/pdf) on a print spooler destination.
#pragma once
#include <string>

#include "app/command_line.h"

// Draws the PDF into an unlinked temporary file, then sends it as one job.
// Returns 0, or the exit status after one line on standard error: the
// spooler's ErrorNumber (the job cancelled), 1 when the picture cannot be
// drawn, EXIT_WRITE_ERROR when the temporary file cannot be written.
int printPictureChart(const BatchRequest& batch, const std::string& destination);
