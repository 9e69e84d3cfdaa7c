#include "state/screen_model.h"

void blankScreenModel(ScreenModel& screen) {
    for (ScreenRow& row : screen.cells) row.fill(BLANK);
    screen.row = 1;
    screen.column = 1;
}
