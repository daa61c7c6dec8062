/*
 * Scales a picture by working backwards: for a pixel of the result it finds the matching place in
 * the source and blends the 4 by 4 pixels around it. CubicHermite is the blend along one line,
 * used first across four rows and then down their four results.
 */
#include "app/image_resample.h"

#include <algorithm>
#include <cmath>

float CubicHermite(float a, float b, float c, float d, float t) {
    // The curve passes through b at t = 0 and c at t = 1; a and d merely set its slopes there, (c
    // - a) / 2 and (d - b) / 2.
    const float qa = -a / 2.0f + 3.0f * b / 2.0f - 3.0f * c / 2.0f + d / 2.0f;
    const float qb = a - 5.0f * b / 2.0f + 2.0f * c - d / 2.0f;
    const float qc = -a / 2.0f + c / 2.0f;
    return qa * t * t * t + qb * t * t + qc * t + b;
}

const std::uint8_t* GetPixelClamped(const PixelView& image, int x, int y) {
    // The picture must have at least one pixel, since std::clamp needs its upper bound not below
    // its lower; ResizeImage checks this before sampling.
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    return image.data + (static_cast<std::size_t>(y) * image.width + x) * image.bytesPerPixel;
}

std::uint32_t SampleBicubic(const PixelView& image, float u, float v) {
    // Pixel centres lie half a unit in. With a width of 4, u = 0.5 gives x = 1.5: xi is 1, fx is
    // 0.5, and columns 0 to 3 are read.
    const float x = u * image.width - 0.5f, y = v * image.height - 0.5f;
    const int xi = static_cast<int>(x), yi = static_cast<int>(y);
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    std::uint32_t packed = 0;
    for (int channel = 0; channel < 3; ++channel) {
        float rows[4];
        for (int r = 0; r < 4; ++r) {
            float p[4];
            for (int col = 0; col < 4; ++col) p[col] = GetPixelClamped(image, xi - 1 + col, yi - 1 + r)[channel];
            rows[r] = CubicHermite(p[0], p[1], p[2], p[3], fx);
        }
        // The curve can overshoot: 0, 255, 255, 0 at t = 0.5 gives about 287, which unclamped
        // would spill into the next channel's bits.
        const float value = std::clamp(CubicHermite(rows[0], rows[1], rows[2], rows[3], fy), 0.0f, 255.0f);
        packed |= static_cast<std::uint32_t>(value) << (8 * channel);
    }
    return packed;
}

engine::Image ResizeImage(const PixelView& image, int width, int height) {
    engine::Image out;
    if (!image.data || image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // The first and last rows and columns sample 0 and 1 exactly; a single one samples 0.
    const auto at = [](int i, int n) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f; };
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const std::uint32_t colour = SampleBicubic(image, at(j, width), at(i, height));
            std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(i) * width + j) * 4];
            px[0] = colour & 0xff;
            px[1] = (colour >> 8) & 0xff;
            px[2] = (colour >> 16) & 0xff;
            px[3] = 255;
        }
    }
    return out;
}
