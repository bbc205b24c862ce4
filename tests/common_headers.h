// GoogleTest and the standard headers most test sources include: precompiled
// once per test executable (VARNO_PCH), they are the bulk of each test
// compile. Sources still include what they use.
#pragma once

#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <vector>
