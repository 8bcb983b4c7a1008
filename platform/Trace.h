// The trace window: the program's standard input/output window. Trace
// lines are kept (at most the line limit, oldest dropped) whether or not
// the window is shown, so tests can read them; every trace line of the
// program goes through TracePrint.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

// Appends text; "\n" starts a new line. The text goes to standard output
// too while the echo is on.
void TracePrint(std::string_view text);
// The echo to standard output: on from the start when standard output is a
// terminal (a program started from a desktop has none to show it).
void SetTraceEcho(int on);
int TraceEcho();

template <typename... Args> void TracePrintf(fmt::format_string<Args...> format, Args &&...args)
{
    TracePrint(fmt::format(format, std::forward<Args>(args)...));
}

// The window (window layer, platform/UiTrace.cpp). The first call makes
// it (hidden for 0) and fills the hooks below; the shell calls it at start.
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
