#pragma once

#include "factor/factor_lu2.h"
