// Old path, kept until the last includer moves to "tandel_core/detail.hpp".
#pragma once

#include "tandel_core/detail.hpp"
