#include "platform/Zeit.h"

#include "platform/Pausenmass.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include <fmt/core.h>

namespace
{
void (*paintHook)() = nullptr;
double delayScale = 1.0;
double delayRequested = 0.0;
} // namespace

void SetDelayScale(double factor)
{
    delayScale = factor > 0 && factor <= 1 ? factor : 1.0;
}

double DelayScale()
{
    return delayScale;
}

double DelayRequested()
{
    return delayRequested;
}

void SetPaintHook(void (*hook)())
{
    paintHook = hook;
}

void PaintWhileWaiting()
{
    if (paintHook)
        paintHook();
}

void Delay(double seconds)
{
    if (seconds > 0) {
        delayRequested += seconds;
        seconds *= delayScale;
    }
    if (!paintHook) {
        if (seconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return;
    }
    const double end = Timer() + seconds;
    for (double left = seconds; left > 0; left = end - Timer()) {
        paintHook();
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, kPaintSlice)));
    }
}

double Timer()
{
    using clock = std::chrono::steady_clock;
    static const clock::time_point start = clock::now();
    return std::chrono::duration<double>(clock::now() - start).count();
}

static std::tm localNow()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

std::string DateStr()
{
    std::tm tm = localNow();
    return fmt::format("{:02}-{:02}-{:04}", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

std::string TimeStr()
{
    std::tm tm = localNow();
    return fmt::format("{:02}:{:02}:{:02}", tm.tm_hour, tm.tm_min, tm.tm_sec);
}
