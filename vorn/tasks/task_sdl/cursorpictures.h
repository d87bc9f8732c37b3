#ifndef VORN_TASKS_TASK_SDL_CURSORPICTURES_H
#define VORN_TASKS_TASK_SDL_CURSORPICTURES_H

namespace vorn {

// Number of text rows of a built-in cursor picture, laid out like an XPM
// image: a header, three colour lines, 32 pixel rows of 32 characters ("X"
// black, "." white, blank transparent) and the hotspot "x,y".
const int CURSOR_PICTURE_ROWS = 37;

// The picture of cursor type 1-9, or NULL for any other type.
const char* const* GetCursorPicture(int type);

// Builds the 32 x 32 data and mask bitmaps (4 bytes per row, leftmost pixel
// in the most significant bit) and reads the hotspot of a picture.
void BuildCursorBitmaps(const char* const* picture, unsigned char data[128],
                        unsigned char mask[128], int& hotX, int& hotY);

}  // namespace vorn

#endif
