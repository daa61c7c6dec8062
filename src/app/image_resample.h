// Scaling a picture to a new size with bicubic (Catmull-Rom) sampling: the brag shrinks its screen capture.
#pragma once

#include <cstdint>

#include "engine/texture.h"

// Pixels to sample: rows one after another, 3 (RGB) or 4 (RGBA) bytes a pixel.
struct PixelView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 4;

    static PixelView Of(const engine::Image& image) { return {image.rgba.data(), image.width, image.height, 4}; }
};

float CubicHermite(float a, float b, float c, float d, float t);
// The pixel at (x, y), the coordinates held inside the picture.
const std::uint8_t* GetPixelClamped(const PixelView& image, int x, int y);
// Red in bits 0-7, green 8-15, blue 16-23, at normalised coordinates.
std::uint32_t SampleBicubic(const PixelView& image, float u, float v);
// An opaque RGBA picture of the new size; a side of 1 samples at 0. Empty for an empty source or size.
engine::Image ResizeImage(const PixelView& image, int width, int height);
