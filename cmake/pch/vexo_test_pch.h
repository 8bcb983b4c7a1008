// Precompiled for the test programs: the libraries' header and GoogleTest.
#pragma once

#include "vexo_pch.h"

#include <gtest/gtest.h>
