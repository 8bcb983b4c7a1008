// The trace window: the program's standard input/output window. Trace
// lines are kept (at most the line limit, oldest dropped) whether or not
// the window is shown, so tests can read them.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

// Appends text; "\n" starts a new line.
void TracePrint(std::string_view text);

template <typename... Args> void TracePrintf(fmt::format_string<Args...> format, Args &&...args)
{
    TracePrint(fmt::format(format, std::forward<Args>(args)...));
}

// The window (window layer, platform/UiTrace.cpp).
void ShowTraceWindow(int show);
int TraceWindowShown();
// Lines kept (10000 unless changed).
void SetTraceLineLimit(int lines);
// Everything kept, lines joined by "\n".
std::string TraceContents();
void ClearTrace();
int TraceLineLimit();
// The trace window's hooks: told of each text appended and of every other
// change of the kept lines; null for none.
void SetTraceWindowHooks(void (*appended)(std::string_view text), void (*changed)());
