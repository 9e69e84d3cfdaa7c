/*
 * Writes blanks, always fewer than a full line: at width 80, a count of 85 gives 5.
 */
#include "support/spaces_item.h"

void writeSpaces(OutputTarget target, std::int16_t count) {
    const int spaces = count < 0 ? 0 : count % lineWidth(target);
    putCharacters(target, Text(static_cast<std::size_t>(spaces), ' '));
}
