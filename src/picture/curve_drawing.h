// The cycles' curves over the plot and their critical days' marks.
#pragma once
#include <cairo.h>
#include <cstddef>
#include <vector>

#include "picture/picture_days.h"
#include "picture/plot_pen.h"

// Each curve runs across its days' whole width, from half a day before the
// first to half a day after the last, as Bezier segments whose ends lie on
// the sine and whose control points follow its slope there; stroked
// piece by piece where the frame says so (a long dashed path stroked at once
// takes cairo far more memory than the image), the dashes going on from
// piece to piece.
void drawCurves(cairo_t* cr, const PlotArea& plot, CycleSelection selection, const std::vector<PictureDay>& days,
                std::size_t piece);
