// Old path, kept until the last includer moves to "tandel_core/measure.hpp".
#pragma once

#include "tandel_core/measure.hpp"
