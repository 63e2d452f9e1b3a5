// Reading screenshots and comparing their pixels.
#include "tests/harness/Image.h"

#include <png.h>

#include <cstdlib>
#include <utility>

namespace NorvTest {

// Each channel must be within the tolerance by itself: a difference of 10 in red alone fails a
// tolerance of 8.
bool SameColour(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
        && std::abs(a.blue - b.blue) <= tolerance;
}

bool Image::Load(std::string const& path)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The format is set between the two libpng steps, so that both the buffer size and the decoded
    // data use three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // The members change only here, after a full decode, so a failed load keeps the former
    // picture.
    rgb.swap(pixels);
    return true;
}

// The pixels must be width * height * 3 bytes, rows from the top without padding, because Pixel
// computes its offsets from the size alone.
void Image::Assign(int imageWidth, int imageHeight, std::vector<std::uint8_t> pixels)
{
    width = imageWidth;
    height = imageHeight;
    rgb = std::move(pixels);
}

bool Image::Save(std::string const& path) const
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Tests save what they look at many times a second: speed over size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// Outside the picture this gives a default Rgb, not an error. Inside, (3, 2) in a picture 10 wide
// starts at byte (2 * 10 + 3) * 3 = 69.
Rgb Image::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    std::size_t const at = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

bool Image::RegionIs(int x, int y, int regionWidth, int regionHeight, Rgb colour, int tolerance) const
{
    // The region must lie wholly inside: from x 90 in a picture 100 wide, a width of 10 passes and
    // 11 fails. Otherwise Pixel's default colour could count as a match.
    if (x < 0 || y < 0 || regionWidth <= 0 || regionHeight <= 0 || x + regionWidth > width
        || y + regionHeight > height)
        return false;
    for (int row = y; row < y + regionHeight; ++row) {
        for (int column = x; column < x + regionWidth; ++column) {
            if (!SameColour(Pixel(column, row), colour, tolerance))
                return false;
        }
    }
    return true;
}

bool Image::Matches(Image const& other, int tolerance) const
{
    // Sizes must be equal before pixels are compared; two empty pictures match.
    if (width != other.width || height != other.height)
        return false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!SameColour(Pixel(x, y), other.Pixel(x, y), tolerance))
                return false;
        }
    }
    return true;
}

} // namespace NorvTest
