/*
 * Writes a window's calls on its client down as data that a test can compare: input becomes short
 * strings in events, paint requests become rectangles in painted. A left press takes the pointer
 * through host and a left release gives it back. Paint hands out the image itself, so a change
 * made to it shows from the next paint on.
 */
#include "tests/x11/RecordingClient.h"

namespace quelvarn::xtest {

namespace {

// A double left press at 30,40 reads "down left 30,40 double"; a button that is neither left nor
// right reads as middle.
std::string describe(const char* what, const kit::MouseEvent& event) {
    const char* button = event.button == kit::MouseButton::Left    ? "left"
                         : event.button == kit::MouseButton::Right ? "right"
                                                                   : "middle";
    return std::string(what) + " " + button + " " + std::to_string(event.x) + "," + std::to_string(event.y) +
           (event.doubleClick ? " double" : "");
}

} // namespace

// Every pixel differs from its neighbours, so a misplaced copy shows.
RecordingClient::RecordingClient(int width, int height) : image(width, height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = kit::rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(3 * y),
                                      static_cast<std::uint8_t>(x ^ y));
}

void RecordingClient::changeEveryPixel() {
    // Flips the colour bits and keeps the top byte, so a second call restores the pattern.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.at(x, y) ^= 0x00FFFFFFu;
}

const kit::Bitmap32& RecordingClient::paint(const kit::Rect& area) {
    painted.push_back(area);
    ++paints;
    return image;
}

void RecordingClient::mouseDown(const kit::MouseEvent& event) {
    events.push_back(describe("down", event));
    if (event.button == kit::MouseButton::Left && host) host->capturePointer();
}

void RecordingClient::mouseMove(int x, int y) {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    if (duringMove) duringMove();
}

void RecordingClient::mouseUp(const kit::MouseEvent& event) {
    events.push_back(describe("up", event));
    if (event.button == kit::MouseButton::Left && host) host->releasePointer();
}

} // namespace quelvarn::xtest
