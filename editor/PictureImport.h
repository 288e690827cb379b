// A picture a teacher adds to an answer: BMP, PNG, JPEG or GIF as teachers have them,
// read by the system's imaging component and written as the 24-bit BMP the test screen
// draws, beside the test, under a name no other file has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pixels of a picture as 32-bit blue, green, red and alpha, row after row from the
// top.
struct PicturePixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> bgra;
};

// The picture's first frame as the imaging component decodes it. Raises CError, with a
// sentence for the teacher, for a file it cannot read as a picture.
PicturePixels DecodePicture(const std::wstring& path);

// The bytes of a 24-bit BMP file of the pixels, the transparent parts laid over white:
// the screen draws no transparency, and a white page is what the picture was meant on.
std::string BitmapFileOf(const PicturePixels& pixels);

// Writes the picture at source as a BMP file in folder, named after the source with
// ".bmp", " (2).bmp" and so on, the first name no file has: the name is taken by making
// the file, so two editors adding pictures at once never write one file. Returns the
// name, the "Image" value of an answer of a test in that folder. Raises CError.
std::wstring ImportPicture(const std::wstring& source, const std::wstring& folder);

// The name to try after `tries` names were taken.
std::wstring PictureNameToTry(const std::wstring& stem, int tries);
