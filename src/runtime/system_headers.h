// The system headers that nearly every source of the library reaches through
// the runtime headers. Precompiled once per build (see VARNO_PCH), they are
// most of what each compile would otherwise parse again; sources still
// include what they use.
#pragma once

#include <limits.h>
#include <math.h>
#include <pthread.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <type_traits>
#include <utility>
