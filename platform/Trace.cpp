// The trace lines, kept whether or not the trace window is shown; the
// window (platform/UiTrace.cpp) follows them through its two hooks.
#include "platform/Trace.h"

#include <cstdio>
#include <deque>

#include <unistd.h>

namespace
{

struct TraceState {
    // Never empty: the last element is the line still being written, which TracePrint extends
    // through back().
    std::deque<std::string> lines{std::string()};
    int limit = 10000;
    int echo = isatty(STDOUT_FILENO) ? 1 : 0;
    void (*appended)(std::string_view) = nullptr;
    void (*changed)() = nullptr;
};

TraceState &T()
{
    // Built on first use, so a trace from another file's static initialiser already finds it.
    static TraceState t;
    return t;
}

void Trim()
{
    while (int(T().lines.size()) > T().limit && T().lines.size() > 1)
        T().lines.pop_front();
}

void Refill()
{
    if (T().changed)
        T().changed();
}

} // namespace

void SetTraceWindowHooks(void (*appended)(std::string_view text), void (*changed)())
{
    T().appended = appended;
    T().changed = changed;
}

int TraceLineLimit()
{
    return T().limit;
}

void TracePrint(std::string_view text)
{
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        // "a\nb" adds "a" to the open line, starts a new one and leaves "b" there for the next
        // call to continue.
        T().lines.back() += text.substr(start, nl == text.npos ? text.npos : nl - start);
        if (nl == text.npos)
            break;
        T().lines.emplace_back();
        start = nl + 1;
    }
    // Runs once after the whole text, so the deque may exceed the limit until here.
    Trim();
    if (T().appended)
        T().appended(text);
    if (T().echo) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
}

void SetTraceEcho(int on)
{
    T().echo = on ? 1 : 0;
}

int TraceEcho()
{
    return T().echo;
}

void SetTraceLineLimit(int lines)
{
    // Zero or less becomes 1, as the open line must stay.
    T().limit = lines > 0 ? lines : 1;
    Trim();
    Refill();
}

std::string TraceContents()
{
    std::string all;
    for (std::size_t i = 0; i < T().lines.size(); ++i) {
        if (i)
            all += '\n';
        all += T().lines[i];
    }
    return all;
}

void ClearTrace()
{
    // One empty line remains for back() to extend.
    T().lines = {std::string()};
    Refill();
}
