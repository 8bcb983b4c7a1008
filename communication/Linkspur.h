// The link's own trace: what the transfers print while `testAusgabe` is set.
#pragma once

#include <string_view>

// Prints text to standard output (the trace window's console) and flushes,
// only while `testAusgabe` is set.
void linkSpur(std::string_view text);
