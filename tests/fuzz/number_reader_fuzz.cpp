// Fuzzes the number syntax of typed input and numberValue: no crash, no
// undefined behaviour, only the errors 6 and 13, and every value that is kept
// finite and within single precision.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/list_input.h"
#include "console/number_reader.h"
#include "state/program_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text(reinterpret_cast<const char*>(data), size);
    try {
        const NumberReading reading = readNumber(text, 0);
        if (!std::isfinite(reading.value) || reading.end > text.size()) std::abort();
        if (reading.fitsSingle && !std::isfinite(reading.single)) std::abort();
    } catch (const ProgramError& error) {
        if (error.number != OVERFLOW_ERROR && error.number != TYPE_MISMATCH) std::abort();
    }
    try {
        if (!std::isfinite(numberValue(text))) std::abort();
    } catch (const ProgramError& error) {
        if (error.number != OVERFLOW_ERROR && error.number != TYPE_MISMATCH) std::abort();
    }
    return 0;
}
