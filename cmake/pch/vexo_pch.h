// Precompiled once per library: the standard headers most sources use, fmt,
// and Qt Widgets where the library is one of the window layer's.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QWidget>
#endif
