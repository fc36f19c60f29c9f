#pragma once
#include "common/system/os_version.h"
