// Whether a signal that ends the listing waits to be handled, for a wait in
// a library that cannot watch the signal descriptor itself.
#pragma once

// True when a blocked signal other than SIGTSTP, SIGCONT and SIGWINCH is
// pending: Ctrl+C's SIGINT, or one that ends the program. The signal stays
// pending, to be handled in the usual way.
bool endingSignalPending();
