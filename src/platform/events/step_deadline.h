// How long one printer step, and each call made to a print spooler for it,
// may wait before it fails as timed out (24).
#pragma once

int printerStepDeadlineMilliseconds();
