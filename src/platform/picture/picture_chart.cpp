/*
 * Draws a batch chart through the picture module onto standard output and turns the outcome into
 * an exit status. writePictureChart builds the request from the batch and today's date, then adds
 * appendPictureBytes as the writer and the standard output buffer as its context. Output failures
 * are exceptions on the program's side and error numbers on the module's, so they are converted at
 * that border and wrapped in OutputFailed again for reporting. Bytes still buffered after drawing
 * are flushed last.
 */
#include "platform/picture/picture_chart.h"

#include <cerrno>
#include <string>

#include "console/output_buffer.h"
#include "platform/picture/picture_module.h"
#include "platform/session/local_date.h"
#include "platform/streams/standard_output.h"
#include "platform/terminal/terminal_output.h"

namespace {

int pictureFormat(BatchFormat format) {
    switch (format) {
        case BatchFormat::Svg: return PICTURE_SVG;
        case BatchFormat::Png: return PICTURE_PNG;
        // Any format other than SVG and PNG falls through to PDF.
        default: break;
    }
    return PICTURE_PDF;
}

// Zero means success to the callers, so a failure that carries no error number is passed on as
// EIO.
int writeFailure(const OutputFailed& failure) { return failure.error != 0 ? failure.error : EIO; }

}  // namespace

int appendPictureBytes(void* context, const unsigned char* data, std::size_t size) {
    try {
        appendOutput(*static_cast<OutputBuffer*>(context), reinterpret_cast<const char*>(data), size);
        return 0;
    } catch (const OutputFailed& failure) {
        return writeFailure(failure);
    }
}

int flushPictureBytes(OutputBuffer& buffer) {
    try {
        flushOutput(buffer);
        return 0;
    } catch (const OutputFailed& failure) {
        return writeFailure(failure);
    }
}

PictureRequest pictureRequestOf(const BatchRequest& batch) {
    // The braces zero every field, so the writer stays null until the caller sets it.
    PictureRequest request{};
    request.startMonth = batch.start.month;
    request.startDay = batch.start.day;
    request.startYear = batch.start.year;
    request.birthMonth = batch.birth.month;
    request.birthDay = batch.birth.day;
    request.birthYear = batch.birth.year;
    request.daysToDisplay = batch.daysToDisplay;
    request.selection = static_cast<int>(batch.selection);
    request.format = pictureFormat(batch.format);
    request.width = batch.width;
    request.height = batch.height;
    const ChartDate today = localDate();
    request.todayMonth = static_cast<int>(today.month);
    request.todayDay = static_cast<int>(today.day);
    request.todayYear = static_cast<int>(today.year);
    return request;
}

bool pictureModuleReady() {
    std::string why;
    if (openPictureModule(why)) return true;
    writeProgramNote(why);
    return false;
}

int writePictureChart(const BatchRequest& batch) {
    PictureRequest request = pictureRequestOf(batch);
    request.write = appendPictureBytes;
    request.writeContext = &standardOutput();
    PictureOutcome outcome{};
    drawPictureThroughModule(request, outcome);
    // Write failures are told apart first because they carry an error number, while other failures
    // are explained by outcome.text.
    if (outcome.status == PICTURE_WRITE_FAILED) {
        reportWriteError(OutputFailed{outcome.error});
        return EXIT_WRITE_ERROR;
    }
    if (outcome.status != PICTURE_DRAWN) {
        writeProgramNote(outcome.text);
        return 1;
    }
    // A drawn picture may still sit partly in the buffer, so a full disk, say, may show only here
    // and must still change the exit status.
    if (const int error = flushPictureBytes(standardOutput()); error != 0) {
        reportWriteError(OutputFailed{error});
        return EXIT_WRITE_ERROR;
    }
    return 0;
}
