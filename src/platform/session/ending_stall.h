// How long, while the program ends by a signal, a reader of the transcript
// that takes nothing is waited for before what is left of the transcript is
// dropped.
#pragma once

int endingStallMilliseconds();
