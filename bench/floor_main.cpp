// The floor program: a window like the game's, drawing the bare GL loop (a background and 400 sprites from one page
// in one draw call, bare_loop.h) at most so many frames a second, sleeping in between as the game does. It is what
// the game is held to beside it: its whole run of one frame for launch, its peak of resident memory, and the CPU it
// takes at 60 frames a second in a window.
//
//     moldacre-bench-floor [--frames N] [--seconds S] [--fps F]
//
// It draws N frames (default 1), or for S seconds, then prints one line: the milliseconds from the start of the
// program to the end of its first frame, the frames drawn, and the peak of its resident memory in MB.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <SDL.h>

#include "bare_loop.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int frames = 1;
    double seconds = 0.0;
    double fps = 60.0;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* value = argv[i + 1];
        if (std::strcmp(argv[i], "--frames") == 0)
            options->frames = std::atoi(value);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            options->seconds = std::atof(value);
        else if (std::strcmp(argv[i], "--fps") == 0)
            options->fps = std::atof(value);
        else
            return false;
    }
    return argc % 2 == 1 && options->fps > 0 && (options->frames > 0 || options->seconds > 0);
}

// The highest resident memory of the process so far, in MB.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: moldacre-bench-floor [--frames N] [--seconds S] [--fps F]\n");
        return 2;
    }
    engine::WindowOptions window;
    window.title = "Moldacre floor";
    window.width = bench::kWidth;
    window.height = bench::kHeight;
    window.designSize = bench::kDesign;
    window.resizable = false;
    std::string error;
    auto shown = engine::Window::Create(window, &error);
    if (!shown) {
        std::fprintf(stderr, "floor: %s\n", error.c_str());
        return 1;
    }
    const engine::TexturePtr page = engine::Texture::FromImage(bench::MakePage());
    page->Ensure();
    bench::BareLoop bare(shown->GetLetterbox().GetViewport(), page);
    if (!bare.Ready()) return 1;

    const auto frameTime = std::chrono::duration<double>(1.0 / options.fps);
    bench::Result result;
    double firstFrameMs = 0.0;
    for (int f = 0;; ++f) {
        const auto frameStart = Clock::now();
        if (options.seconds > 0 ? MillisecondsBetween(start, frameStart) >= options.seconds * 1000.0
                                : f >= options.frames)
            break;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        bare.Frame(f, result);
        shown->Swap();
        if (f == 0) firstFrameMs = MillisecondsBetween(start, Clock::now());
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(frameTime));
    }
    std::printf("floor: first frame %.1f ms, %d frames, peak resident %.1f MB\n", firstFrameMs, result.frames,
                PeakResidentMb());
    return 0;
}
